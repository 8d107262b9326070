/*
 * Paints what lies under a figure: the back colour, then the grid, then ticks and labels, from the
 * record of DrawWindowIndex. DrawGrid and DrawAxes each branch on its AxisStyle, and the axis
 * lines with their arrows come with the grid, not with the labels. Lines and texts are placed in
 * world units, and lengths divided by the zoom keep their size on the canvas. Pen, brush, font and
 * text alignment are shared state that one routine leaves to the next. A drawing must be open, as
 * DrawCanvas is dereferenced.
 */
#include "shared/plot/Background.h"

#include <cmath>
#include <string>

#include "platform/Round.h"
#include "platform/Services.h"
#include "shared/plot/NumberText.h"
#include "shared/plot/Primitives.h"
#include "shared/table/WindowTable.h"

namespace plot {

using detail::DropPixelTarget;
using detail::IsPrinting;
using detail::PictureBottom;
using detail::PictureRight;
using platform::Round;
using shell::Record;

namespace {

platform::Canvas& Canvas() { return *DrawCanvas; }

const shell::MDIrec1& DrawRecord() { return Record(DrawWindowIndex); }

// Keeps the pen's style and width but puts its mode back to Copy, so that a mode left by earlier
// drawing does not affect the fill's outline.
void SetPenColorOnly(ColorRef color) {
  platform::PenSpec pen = Canvas().Pen();
  pen.Color = color;
  pen.Mode = platform::PenMode::Copy;
  Canvas().SetPen(pen);
}

// Each arrow head is two strokes 0.4 / zs long and 0.2 / zs wide to either side. Dividing by zs
// offsets the zoom: at zs = 2 a stroke reaches back 0.2 world units, which covers as many pixels
// as 0.4 at zs = 1.
void AxisLinesAndArrows(double zs) {
  const shell::MDIrec1& r = DrawRecord();
  SetDrawColor(r.AxisColor);
  SetLineStyle(0, r.AxisPattern, static_cast<std::uint16_t>(r.AxisWidth));
  DrawWorldLine(0, WorldYMin, 0, WorldYMax);
  DrawWorldLine(0, WorldYMax, 0.2 / zs, WorldYMax - 0.4 / zs);
  DrawWorldLine(0, WorldYMax, -0.2 / zs, WorldYMax - 0.4 / zs);
  DrawWorldLine(WorldXMin, 0, WorldXMax, 0);
  DrawWorldLine(WorldXMax, 0, WorldXMax - 0.4 / zs, -0.2 / zs);
  DrawWorldLine(WorldXMax, 0, WorldXMax - 0.4 / zs, 0.2 / zs);
}

void GridPen() {
  const shell::MDIrec1& r = DrawRecord();
  SetDrawColor(r.GridColor);
  SetLineStyle(0, r.GridPattern, static_cast<std::uint16_t>(r.GridWidth));
}

void HorizontalGridLines() {
  const bool everyLine = ZoomFactor >= 1;
  // The first loop starts at 0 and the second at 1, so the line through the origin is drawn once.
  // A bound rounded past the view, such as 8 for 7.6, gives a line that DrawWorldLine drops.
  for (int i = 0; i <= Round(-WorldYMin); ++i)
    if (everyLine || i % 5 == 0) DrawWorldLine(WorldXMin, -i, WorldXMax, -i);
  for (int i = 1; i <= Round(WorldYMax); ++i)
    if (everyLine || i % 5 == 0) DrawWorldLine(WorldXMin, i, WorldXMax, i);
}

int LabelStep() { return ZoomFactor < 0.5 ? 20 : ZoomFactor < 1 ? 10 : 5; }

bool Marked(int i) { return ZoomFactor > 2 || i % LabelStep() == 0; }

// Integer ticks and labels of the y axis, for every axes style.
void IntegerYAxis(double lo, double tk) {
  SetTextAlign(2, 1);
  for (int i = 1; i <= Round(-WorldYMin) - 1; ++i)
    if (Marked(i)) {
      DrawWorldLine(-tk, -i, tk, -i);
      DrawWorldText(IntToText(-i, 0), lo, -i);
    }
  SetTextAlign(2, 1);
  for (int i = 1; i <= Round(WorldYMax) - 1; ++i)
    if (Marked(i)) {
      DrawWorldLine(-tk, i, tk, i);
      DrawWorldText(IntToText(i, 0), lo, i);
    }
}

// Changes the font to bold and the alignment too, so the axes routines call it after their number
// labels.
void AxisNames(const char* xName) {
  const double z = ZoomFactor;
  SetFontSize(Round(std::sqrt(z) * 24), true);
  SetTextAlign(2, 0);
  DrawWorldText(xName, WorldXMax - 0.4 / z, 0.2 / z);
  SetTextAlign(0, 2);
  DrawWorldText("ｙ", 0.2 / z, WorldYMax - 0.3 / z);
}

void TickPen() {
  SetDrawColor(DrawRecord().AxisColor);
  SetLineStyle(0, 0xFFFF, 2);
}

void ResetPen() { SetLineStyle(0, 0xFFFF, 1); }

// The degree and radian axes differ only in their labels and x name.
void AngleAxes(bool radians) {
  if (!DrawRecord().ShowAxes) return;
  const double z = ZoomFactor;
  const int markStep = z < 0.5 ? 12 : z < 1 ? 6 : 3;
  SetFontSize(z < 1 ? Round(std::sqrt(z) * 16) : Round(std::sqrt(z) * 16 * 0.9), false);
  const double lo = -0.35 / z, tk = 0.15 / z;
  TickPen();
  // The index i counts steps of 30 degrees from the origin and k is the same with its sign. Above
  // zoom 2 each step has a tick and each second one a label; at zoom 1 to 2 both come at every
  // third step, 90 degrees apart.
  auto mark = [&](int i, double x, int k) {
    const bool everyTick = z > 2;
    const bool tick = everyTick || i % markStep == 0;
    const bool label = everyTick ? i % 2 == 0 : i % markStep == 0;
    if (tick) DrawWorldLine(x, tk, x, -tk);
    if (!label) return;
    if (radians)
      DrawPiLabel(k, x, lo);
    else
      DrawWorldText(std::to_string(k * 30) + "ﾟ", x, lo);
  };
  SetTextAlign(1, 2);
  for (int i = 1; i <= Round(2 * WorldXMax - M_PI / 2); ++i) mark(i, i * M_PI / 6, i);
  SetTextAlign(2, 2);
  DrawWorldText("０", lo, lo);
  SetTextAlign(1, 2);
  for (int i = 1; i <= Round(-2 * WorldXMin + M_PI / 6); ++i) mark(i, -i * M_PI / 6, -i);
  IntegerYAxis(lo, tk);
  AxisNames(radians ? "ｘ" : "θ");
  ResetPen();
}

}  // namespace

void ClearBackground() {
  const shell::MDIrec1& r = DrawRecord();
  SetDrawColor(r.BackColor);
  // SetDrawColor has coloured pen and font already; this call adds the Copy mode.
  SetPenColorOnly(r.BackColor);
  const int right = PictureRight(), bottom = PictureBottom();
  DropPixelTarget();
  if (r.AxisStyle == 109) {
    platform::Canvas* target = TargetDC();
    if (target) {
      const platform::BrushSpec previous = target->Brush();
      target->SetBrush({platform::Black, BrushStyleOfCode(4)});
      target->Rectangle(-1, -1, right, bottom);
      target->SetBrush(previous);
    }
    platform::BrushSpec brush = Canvas().Brush();
    brush.Color = r.BackColor;
    brush.Style = platform::BrushStyle::Clear;
    Canvas().SetBrush(brush);
    return;
  }
  Canvas().SetBrush({r.BackColor, platform::BrushStyle::Solid});
  // Starting at -1 puts the upper and left outline outside the picture, and the pen has the fill's
  // colour, so no border shows.
  Canvas().Rectangle(-1, -1, right, bottom);
  Canvas().SetBrush({r.BackColor, platform::BrushStyle::Clear});
}

void DrawSquareGrid(bool clear) {
  if (clear) ClearBackground();
  const shell::MDIrec1& r = DrawRecord();
  GridPen();
  if (r.ShowGrid) {
    const bool everyLine = ZoomFactor >= 1;
    for (int i = 0; i <= Round(WorldXMax); ++i)
      if (everyLine || i % 5 == 0) DrawWorldLine(i, WorldYMin, i, WorldYMax);
    for (int i = 1; i <= Round(-WorldXMin); ++i)
      if (everyLine || i % 5 == 0) DrawWorldLine(-i, WorldYMin, -i, WorldYMax);
    HorizontalGridLines();
  }
  if (r.ShowAxes) AxisLinesAndArrows(ZoomFactor * Config.UnitPixels / 25.0);
  ResetPen();
}

void DrawTrigGrid() {
  ClearBackground();
  const shell::MDIrec1& r = DrawRecord();
  GridPen();
  if (r.ShowGrid) {
    const double z = ZoomFactor;
    // With 30 degrees a step, lines stand 30 degrees apart above zoom 2, 90 apart from zoom 1 to 2
    // and 360 apart below 1.
    auto drawn = [z](int i) { return z > 2 || (z >= 1 ? i % 3 == 0 : i % 12 == 0); };
    for (int i = 0; i <= Round(2 * WorldXMax); ++i)
      if (drawn(i)) DrawWorldLine(i * M_PI / 6, WorldYMin, i * M_PI / 6, WorldYMax);
    for (int i = 1; i <= Round(-2 * WorldXMin); ++i)
      if (drawn(i)) DrawWorldLine(-i * M_PI / 6, WorldYMin, -i * M_PI / 6, WorldYMax);
    HorizontalGridLines();
  }
  if (r.ShowAxes) AxisLinesAndArrows(ZoomFactor);
  ResetPen();
}

void DrawPolarGrid() {
  ClearBackground();
  const shell::MDIrec1& r = DrawRecord();
  GridPen();
  if (r.ShowGrid) {
    const double z = ZoomFactor, unit = Config.UnitPixels;
    const int n = Round(shell::FullScreenWidth / unit / z);
    for (int i = 1; i <= n; ++i)
      if (z >= 1 || i % 5 == 0) DrawWorldCircle(0, 0, i * z * unit);
    const double l = shell::FullScreenWidth / unit / z;
    // Each pass draws a whole diameter, so twelve steps of 15 degrees fill the circle. The
    // horizontal one, k = 0, is left out when the x axis will take its place.
    for (int k = r.ShowAxes ? 1 : 0; k <= 11; ++k) {
      const double a = k * M_PI / 12;
      DrawWorldLine(l * std::cos(a), l * std::sin(a), -l * std::cos(a), -l * std::sin(a));
    }
  }
  if (r.ShowAxes) AxisLinesAndArrows(ZoomFactor);
  ResetPen();
}

// Only the square grid heeds clear: the trigonometric and polar grids clear in any case, and style
// 96 neither clears nor draws.
void DrawGrid(bool clear) {
  switch (DrawRecord().AxisStyle) {
    case 3:
    case 5:
      DrawTrigGrid();
      break;
    case 96:
      break;
    case 97:
      DrawPolarGrid();
      break;
    default:
      DrawSquareGrid(clear);
  }
}

void DrawNumberAxes() {
  const shell::MDIrec1& r = DrawRecord();
  if (!r.ShowAxes) return;
  const double z = ZoomFactor;
  SetFontSize(Round(std::sqrt(z) * 20), false);
  const double lo = -0.35 / z, tk = 0.15 / z;
  TickPen();
  SetTextAlign(1, 2);
  for (int i = 1; i <= Round(WorldXMax) - 1; ++i)
    if (Marked(i)) {
      DrawWorldLine(i, tk, i, -tk);
      DrawWorldText(IntToText(i, 0), i, lo);
    }
  SetTextAlign(2, 2);
  DrawWorldText("０", lo, lo);
  SetTextAlign(1, 2);
  for (int i = 1; i <= Round(-WorldXMin) - 1; ++i)
    if (Marked(i)) {
      DrawWorldLine(-i, tk, -i, -tk);
      DrawWorldText(IntToText(-i, 0), -i, lo);
    }
  IntegerYAxis(lo, tk);
  AxisNames(r.AxisStyle == 1 ? "ｂ" : r.AxisStyle == 2 ? "ａ" : "ｘ");
  ResetPen();
}

void DrawDegreeAxes() { AngleAxes(false); }

void DrawRadianAxes() { AngleAxes(true); }

// Counts k in steps of 30 degrees and writes only multiples of 180: 6 gives π, 12 gives 2π, and 3
// or 9 give nothing.
void DrawPiLabel(int k, double x, double y) {
  const int d = k * 30;
  if (d == 180)
    DrawWorldText("π", x, y);
  else if (d == -180)
    DrawWorldText("-π", x, y);
  else if (d % 180 == 0)
    DrawWorldText(std::to_string(k / 6) + "π", x, y);
}

void DrawAxes() {
  switch (DrawRecord().AxisStyle) {
    case 3:
      DrawRadianAxes();
      break;
    case 5:
      DrawDegreeAxes();
      break;
    case 96:
      break;
    default:
      DrawNumberAxes();
  }
}

void DrawPrintFrame(bool frame, bool blank) {
  if (!IsPrinting()) return;
  const int right = PictureRight(), bottom = PictureBottom();
  DropPixelTarget();
  // The white boxes cover whatever the figure drew right of or below the picture. They come before
  // the frame and leave a clear brush, so the frame is neither covered nor filled.
  if (blank) {
    platform::PrinterService& printer = platform::Printer();
    const int pw = printer.PageWidth(), ph = printer.PageHeight();
    SetDrawColor(platform::White);
    Canvas().SetBrush({platform::White, platform::BrushStyle::Solid});
    platform::PenSpec pen = Canvas().Pen();
    pen.Width = 1;
    Canvas().SetPen(pen);
    Canvas().Rectangle(right + 1, 0, pw, ph);
    Canvas().Rectangle(0, bottom + 1, pw, ph);
    Canvas().SetBrush({platform::White, platform::BrushStyle::Clear});
  }
  if (frame) {
    SetDrawColor(platform::Black);
    SetLineStyle(0, 0xFFFF, 3);
    Canvas().Rectangle(1, 1, right, bottom);
  }
}

}  // namespace plot
