/*
 * Paints the sample picture of a window's look onto a canvas, from the record's colours, widths,
 * patterns and zoom plus the strokes and parts a look selects. PaintPreview turns the zoom into a
 * Frame, the origin and unit length in pixels that the drawing helpers share. The helpers then
 * paint back to front: background, grid, axes, figure, point, labels. Pen, brush and font live on
 * the canvas, so each helper sets what it needs before it draws.
 */
#include "shared/shell/ConditionPreview.h"

#include <algorithm>

#include "platform/Round.h"

namespace shell {

platform::PenStyle PenStyleOfPattern(std::uint16_t pattern) {
  return pattern == 0x3333 || pattern == 0x1111 ? platform::PenStyle::Dot
                                                : platform::PenStyle::Solid;
}

// The range test comes before the cast because the byte is a record's raw value and may match no
// enumerator; Clear counts as the highest accepted one.
platform::PenStyle StoredPenStyle(std::uint8_t style) {
  return style <= static_cast<std::uint8_t>(platform::PenStyle::Clear)
             ? static_cast<platform::PenStyle>(style)
             : platform::PenStyle::Solid;
}

namespace {

using platform::Round;

// Where the preview's origin sits and how long a unit is.
struct Frame {
  int Unit, Cx, Cy;
};

void Line(platform::Canvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

// The filled rectangle covers the previous preview; the brush is then left clear for the parts
// that follow.
void Background(platform::Canvas& c, const MDIrec1& r, const PreviewLook& look) {
  c.SetPen({look.Outline, 1, platform::PenStyle::Solid});
  c.SetBrush({r.BackColor, platform::BrushStyle::Solid});
  c.Rectangle(0, 0, c.Width(), c.Height());
  c.SetBrush({r.BackColor, platform::BrushStyle::Clear});
}

void Grid(platform::Canvas& c, const MDIrec1& r, const Frame& f) {
  const int w = c.Width(), h = c.Height(), d = f.Unit;
  c.SetPen({r.GridColor, r.GridWidth, PenStyleOfPattern(r.GridPattern)});
  // Cx / d units fit beside the origin; twice that also reaches the top, as Cy lies below the
  // middle. With Cx 93 and d 35, n is 4; with d 175 it is 0 and just the two lines through the
  // origin remain. The division needs d above zero.
  const int n = (f.Cx / d) * 2;
  for (int i = 0; i <= n; ++i) {
    // Below 100 % only every third unit line, so the grid stays readable.
    if (r.ZoomPercent < 100 && i % 3 != 0) continue;
    Line(c, 0, f.Cy + i * d, w, f.Cy + i * d);
    Line(c, 0, f.Cy - i * d, w, f.Cy - i * d);
    Line(c, f.Cx + i * d, 0, f.Cx + i * d, h);
    Line(c, f.Cx - i * d, 0, f.Cx - i * d, h);
  }
}

void Axes(platform::Canvas& c, const MDIrec1& r, const Frame& f, int tipInset) {
  const int w = c.Width(), h = c.Height(), tip = w - tipInset;
  c.SetPen({r.AxisColor, r.AxisWidth, PenStyleOfPattern(r.AxisPattern)});
  Line(c, 0, f.Cy, w, f.Cy);
  Line(c, tip, f.Cy, w - 8, f.Cy - 3);
  Line(c, tip, f.Cy, w - 8, f.Cy + 3);
  Line(c, f.Cx, 0, f.Cx, h);
  Line(c, f.Cx, 2, f.Cx + 3, 8);
  Line(c, f.Cx, 2, f.Cx - 3, 8);
}

void Parabola(platform::Canvas& c, const platform::PenSpec& pen, const Frame& f) {
  c.SetPen(pen);
  const int d = f.Unit;
  double x = 0.0;
  // Both branches grow outwards from the origin, each segment starting where the last one ended,
  // until x is about 10.1; y is subtracted because canvas rows count downwards.
  for (int step = 0; step < 101; ++step) {
    const double x2 = x + 0.1;
    const int y1 = Round(f.Cy - d * x * x), y2 = Round(f.Cy - d * x2 * x2);
    Line(c, Round(f.Cx + d * x), y1, Round(f.Cx + d * x2), y2);
    Line(c, Round(f.Cx - d * x), y1, Round(f.Cx - d * x2), y2);
    x = x2;
  }
}

void Point(platform::Canvas& c, const MDIrec1& r, const Frame& f) {
  // A tenth of a unit, but at least 3 pixels so the disc stays visible: unit 40 gives 4, unit 20
  // gives 3.
  const double rho = std::max(0.1 * f.Unit, 3.0);
  c.SetPen({r.Colors[1], r.LineWidths[1], StoredPenStyle(r.LineStyles[1])});
  c.SetBrush({r.Colors[1], platform::BrushStyle::Solid});
  c.Ellipse(Round(f.Cx - rho), Round(f.Cy - rho), Round(f.Cx + rho), Round(f.Cy + rho));
  c.SetBrush({r.Colors[1], platform::BrushStyle::Clear});
}

void Labels(platform::Canvas& c, const MDIrec1& r, const Frame& f, const PreviewLook& look,
            platform::FontSpec font) {
  font.Color = r.AxisColor;
  font.Bold = true;
  c.SetFont(font);
  // Keeps the canvas's text background colour and changes just its transparency, so the labels
  // don't blot out the lines beneath.
  c.SetBackground(c.BackColor(), true);
  c.TextOut(c.Width() - 25, f.Cy - look.XLabelRise, "ｘ");
  c.TextOut(f.Cx - 20, 5, "ｙ");
  c.TextOut(f.Cx - 12, f.Cy + 5, "O");
  c.TextOut(f.Cx + 3 * f.Unit - look.UnitMarkInset, f.Cy + 5, "3");
  c.TextOut(f.Cx + 5, f.Cy - 3 * f.Unit - 8, "3");
}

}  // namespace

void PaintPreview(platform::Canvas& c, const MDIrec1& r, const PreviewLook& look,
                  const platform::FontSpec& font) {
  if (look.TransparentFirst) c.SetBackground(r.BackColor, true);
  if (r.ZoomPercent < 10 || r.ZoomPercent > 500) return;
  Background(c, r, look);
  // The origin sits 20 pixels below the middle, which leaves more room above for the parabola. A
  // 186 by 186 canvas at zoom 100 with UnitPercent 35 gives unit 35 and origin (93, 113).
  const Frame f{Round(r.ZoomPercent * look.UnitPercent / 100.0), c.Width() / 2,
                c.Height() / 2 + 20};
  if (look.Grid) Grid(c, r, f);
  if (look.Axes) Axes(c, r, f, look.ArrowTipInset);
  if (look.Parabola) Parabola(c, *look.Parabola, f);
  if (look.Point) Point(c, r, f);
  if (look.Axes) Labels(c, r, f, look, font);
  c.SetPen({platform::Black, 1, platform::PenStyle::Solid});
}

}  // namespace shell
