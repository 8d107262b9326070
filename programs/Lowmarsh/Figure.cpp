#include "programs/Lowmarsh/Figure.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Round.h"
#include "programs/Lowmarsh/SpaceFilling.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/ViewParams.h"

namespace lowmarsh {

LowmarshFields& Fields(shell::MDIrec1& r) {
  if (!r.Own.HasValue()) r.Own.Set(LowmarshFields{});
  return r.Own.As<LowmarshFields>();
}

const LowmarshFields& Fields(const shell::MDIrec1& r) { return r.Own.As<LowmarshFields>(); }

void InitOwnFields(shell::MDIrec1& r) { r.Own.Set(LowmarshFields{}); }

namespace {

// Device values beyond this cannot be rounded to an int safely; a step that
// reaches one is left out (the curves lie far inside it at every zoom).
constexpr double DeviceLimit = 1e8;

// A current point in world units whose steps are drawn straight on a canvas
// through the open drawing's mapping, one move and one line a step. The
// mapping is copied once, so that its inline DeviceX/DeviceY keep their
// values in registers: the curves map a million points a drawing.
class CanvasTurtle {
 public:
  explicit CanvasTurtle(platform::Canvas& canvas) : canvas_(canvas), map_(plot::Drawing) {}

  void MoveTo(double x, double y) {
    px_ = x;
    py_ = y;
    deviceKnown_ = false;
  }

  void LineBy(double dx, double dy) {
    if (!deviceKnown_) {
      deviceValid_ = ToDevice(px_, py_, dx_, dy_);
      deviceKnown_ = true;
    }
    px_ += dx;
    py_ += dy;
    // The end is mapped from the new current point, which is the start of
    // the next step: one mapping a step.
    int x1 = 0, y1 = 0;
    const bool endValid = ToDevice(px_, py_, x1, y1);
    if (deviceValid_ && endValid) {
      canvas_.MoveTo(dx_, dy_);
      canvas_.LineTo(x1, y1);
    }
    dx_ = x1;
    dy_ = y1;
    deviceValid_ = endValid;
  }

 private:
  bool ToDevice(double x, double y, int& dx, int& dy) const {
    const double fx = map_.DeviceX(x);
    const double fy = map_.DeviceY(y);
    if (!(std::fabs(fx) < DeviceLimit && std::fabs(fy) < DeviceLimit)) return false;
    dx = platform::Round(fx);
    dy = platform::Round(fy);
    return true;
  }

  platform::Canvas& canvas_;
  const plot::DrawingMapping map_;
  double px_ = 0, py_ = 0;
  // The device point of (px_, py_), kept from the step that ended there.
  int dx_ = 0, dy_ = 0;
  bool deviceValid_ = false;
  bool deviceKnown_ = false;
};

// Values outside the controls' ranges never reach the record from the tool
// window; a record filled otherwise is still drawn within them.
int DepthOf(const LowmarshFields& f) { return std::clamp<int>(f.Depth, MinDepth, MaxDepth); }

void SetGridPen() {
  plot::SetDrawColor(plot::ViewParams.Colors[1]);
  plot::SetLineStyle(0, 0xFFFF, 1);
}

void SetCurvePen(const LowmarshFields& f) {
  plot::SetLineStyle(
      0, 0xFFFF, static_cast<std::uint16_t>(std::clamp<int>(f.PenWidth, MinPenWidth, MaxPenWidth)));
  plot::SetDrawColor(plot::ViewParams.Colors[0]);
}

// n + 1 vertical, then n + 1 horizontal lines of length `length` from
// (a cell - 3 - half, -3 - half) and (-3 - half, a cell - 3 - half): the
// cells about the curve's points, which lie `half` inside the cells' edges.
void DrawCellGrid(CanvasTurtle& t, int n, double cell, double half, double length) {
  SetGridPen();
  for (int a = 0; a <= n; ++a) {
    t.MoveTo(a * cell - 3 - half, -3 - half);
    t.LineBy(0, length);
  }
  for (int a = 0; a <= n; ++a) {
    t.MoveTo(-3 - half, a * cell - 3 - half);
    t.LineBy(length, 0);
  }
}

}  // namespace

void DrawHilbertCurve() {
  if (!plot::DrawCanvas) return;
  const LowmarshFields& f = Fields(plot::ViewParams.WindowIndex);
  const int depth = DepthOf(f);
  const CurveScale s = HilbertScale(depth);
  CanvasTurtle t(*plot::DrawCanvas);
  if (f.ShowSquares) DrawCellGrid(t, s.n, s.h, s.h / 2, s.h + 6);
  SetCurvePen(f);
  t.MoveTo(-3, -3);
  WalkHilbert(depth, s.h, t);
}

void DrawSierpinskiCurve() {
  if (!plot::DrawCanvas) return;
  const LowmarshFields& f = Fields(plot::ViewParams.WindowIndex);
  const int depth = DepthOf(f);
  const CurveScale s = SierpinskiScale(depth);
  CanvasTurtle t(*plot::DrawCanvas);
  if (f.ShowSquares) DrawCellGrid(t, s.n, 2 * s.h, s.h, 2 * s.h + 6);
  SetCurvePen(f);
  t.MoveTo(s.h - 3, -3);
  WalkSierpinski(depth, s.h, t);
}

void DrawSpaceFillingCurve() {
  if (Fields(plot::ViewParams.WindowIndex).CurveKind == SierpinskiKind)
    DrawSierpinskiCurve();
  else
    DrawHilbertCurve();
}

}  // namespace lowmarsh
