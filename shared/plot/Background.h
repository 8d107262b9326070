#pragma once

// Background, grids and axes of the open drawing, from its window record.

namespace plot {

void ClearBackground();
void DrawSquareGrid(bool clear);
void DrawTrigGrid();
void DrawPolarGrid();
void DrawGrid(bool clear);
void DrawNumberAxes();
void DrawDegreeAxes();
void DrawRadianAxes();
void DrawPiLabel(int k, double x, double y);
void DrawAxes();
void DrawPrintFrame(bool frame, bool blank);

}  // namespace plot
