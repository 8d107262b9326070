#include "programs/Quillfen/Preview3D.h"

#include "platform/Round.h"
#include "programs/Quillfen/Record3D.h"
#include "shared/shell/ConditionDialog.h"

namespace quillfen {

namespace {

using platform::Round;

void Line(platform::Canvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

platform::PenStyle StoredPenStyle(std::uint8_t style) {
  return style <= static_cast<std::uint8_t>(platform::PenStyle::Clear)
             ? static_cast<platform::PenStyle>(style)
             : platform::PenStyle::Solid;
}

void Grid(platform::Canvas& c, const shell::MDIrec1& r, int u, int cx, int cy) {
  const int w = c.Width(), h = c.Height();
  c.SetPen({r.GridColor, r.GridWidth, shell::PenStyleOfPattern(r.GridPattern)});
  const int n = 2 * (cx / u);
  for (int i = 0; i <= n; ++i) {
    if (r.ZoomPercent < 100 && i % 3 != 0) continue;
    Line(c, 0, cy + i * u, w, cy + i * u);
    Line(c, 0, cy - i * u, w, cy - i * u);
    Line(c, cx + i * u, 0, cx + i * u, h);
    Line(c, cx - i * u, 0, cx - i * u, h);
  }
}

void Axes(platform::Canvas& c, const shell::MDIrec1& r, int cx, int cy) {
  const int w = c.Width(), h = c.Height();
  c.SetPen({r.AxisColor, r.AxisWidth, shell::PenStyleOfPattern(r.AxisPattern)});
  Line(c, 0, cy, w, cy);
  Line(c, w - 3, cy, w - 8, cy - 3);
  Line(c, w - 3, cy, w - 8, cy + 3);
  Line(c, cx, 0, cx, h);
  Line(c, cx, 2, cx + 3, 8);
  Line(c, cx, 2, cx - 3, 8);
}

void Parabola(platform::Canvas& c, const shell::MDIrec1& r, int u, int cx, int cy) {
  c.SetPen({r.Colors[0], 1, StoredPenStyle(r.LineStyles[0])});
  double t = 0.0;
  for (int step = 0; step < 101; ++step) {
    const double t2 = t + 0.1;
    const int y1 = Round(cy - u * t * t), y2 = Round(cy - u * t2 * t2);
    Line(c, Round(cx + u * t), y1, Round(cx + u * t2), y2);
    Line(c, Round(cx - u * t), y1, Round(cx - u * t2), y2);
    t = t2;
  }
}

void Labels(platform::Canvas& c, const shell::MDIrec1& r, int u, int cx, int cy,
            platform::FontSpec font) {
  font.Bold = true;
  font.Color = r.AxisColor;
  c.SetFont(font);
  c.TextOut(c.Width() - 25, cy - 20, "ｘ");
  c.TextOut(cx - 20, 5, "ｙ");
  c.TextOut(cx - 12, cy + 5, "O");
  c.TextOut(cx + 3 * u - 4, cy + 5, "3");
  c.TextOut(cx + 5, cy - 3 * u - 8, "3");
}

}  // namespace

void PaintPreview3D(platform::Canvas& c, const shell::MDIrec1& r, const platform::FontSpec& font) {
  c.SetBackground(r.BackColor, true);
  if (r.ZoomPercent < 10 || r.ZoomPercent > 500) return;
  const QuillfenFields* own = FindFields(r);
  const bool grid = own ? own->Show3DGrid != 0 : false;
  const bool axes = own ? own->Show3DAxes != 0 : false;
  c.SetPen({r.BackColor, 1, platform::PenStyle::Solid});
  c.SetBrush({r.BackColor, platform::BrushStyle::Solid});
  c.Rectangle(0, 0, c.Width(), c.Height());
  c.SetBrush({r.BackColor, platform::BrushStyle::Clear});
  const int u = Round(r.ZoomPercent * 25 / 100.0);
  const int cx = c.Width() / 2, cy = c.Height() / 2 + 20;
  if (grid) Grid(c, r, u, cx, cy);
  if (axes) Axes(c, r, cx, cy);
  Parabola(c, r, u, cx, cy);
  if (axes) Labels(c, r, u, cx, cy, font);
  c.SetPen({platform::Black, 1, platform::PenStyle::Solid});
}

}  // namespace quillfen
