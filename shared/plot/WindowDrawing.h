#pragma once

#include <string>

namespace plot {

// Window drawing and the print job. A redraw asked for while a drawing is
// open (from a box the drawing shows) does nothing.
void DrawWindow(int n);
void PrintWindows(int first, int last, int copies, int zoomPercent, bool frame, bool blank);
void PumpOneMessage();
// The progress text of copy j of window number w (from 1).
std::string PrintProgressText(int windowNumber, int copy);
// True while a print job runs (redraws asked for meanwhile wait for its end).
bool PrintJobRunning();

}  // namespace plot
