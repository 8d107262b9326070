#include "programs/dragon/Figure.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/Canvas.h"
#include "platform/Round.h"
#include "programs/dragon/DragonFold.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/ViewParams.h"

namespace dragon {

DragonFields& Fields(shell::MDIrec1& r) {
  if (!r.Own.HasValue()) r.Own.Set(DragonFields{});
  return r.Own.As<DragonFields>();
}

const DragonFields& Fields(const shell::MDIrec1& r) { return r.Own.As<DragonFields>(); }

void InitOwnFields(shell::MDIrec1& r) { r.Own.Set(DragonFields{}); }

namespace {

// Device values beyond this cannot be rounded to an int safely; a segment
// that reaches one is left out (the curve lies far inside it at every zoom).
constexpr double DeviceLimit = 1e8;

bool ToDevice(double x, double y, int& dx, int& dy) {
  const double fx = plot::WorldToDeviceXF(x), fy = plot::WorldToDeviceYF(y);
  if (!(std::fabs(fx) < DeviceLimit && std::fabs(fy) < DeviceLimit)) return false;
  dx = platform::Round(fx);
  dy = platform::Round(fy);
  return true;
}

// One copy of the curve drawn straight on the canvas from the world origin.
class CopyPainter {
 public:
  CopyPainter(platform::Canvas& canvas, bool cut, int width)
      : canvas_(canvas), cut_(cut), width_(width) {}

  void Segment(double u, double v) {
    DeviceSegment s{};
    const bool valid = ToDevice(px_, py_, s.x0, s.y0) && ToDevice(px_ + u, py_ + v, s.x1, s.y1);
    px_ += u;
    py_ += v;
    if (!valid) {
      hasPrevious_ = false;
      return;
    }
    if (cut_) s = CutCorner(s, width_);
    canvas_.MoveTo(s.x0, s.y0);
    canvas_.LineTo(s.x1, s.y1);
    // The stroke across the cut corner, from the previous segment's end.
    if (cut_ && hasPrevious_ && (previousX_ != s.x0 || previousY_ != s.y0)) {
      canvas_.MoveTo(previousX_, previousY_);
      canvas_.LineTo(s.x0, s.y0);
    }
    previousX_ = s.x1;
    previousY_ = s.y1;
    hasPrevious_ = true;
  }

 private:
  platform::Canvas& canvas_;
  bool cut_;
  int width_;
  double px_ = 0, py_ = 0;
  int previousX_ = 0, previousY_ = 0;
  bool hasPrevious_ = false;
};

// The start vectors of the four copies: +x, +y, -x, -y.
constexpr std::array<std::array<double, 2>, 4> StartVectors{{{4, 0}, {0, 4}, {-4, 0}, {0, -4}}};

}  // namespace

void DrawDragons() {
  if (!plot::DrawCanvas) return;
  const DragonFields& f = Fields(plot::ViewParams.WindowIndex);
  // The tool window keeps both within these; a record filled otherwise is
  // still drawn within them (a depth of 99 would never end).
  const int depth = std::clamp<int>(f.Depth, MinDepth, MaxDepth);
  const int w = std::clamp<int>(f.PenWidth, MinPenWidth, MaxPenWidth);
  plot::SetLineStyle(0, 0xFFFF, static_cast<std::uint16_t>(w));
  for (std::size_t i = 0; i < StartVectors.size(); ++i) {
    if (!f.DragonRotations[i]) continue;
    plot::SetDrawColor(CopyColors[i]);
    CopyPainter painter(*plot::DrawCanvas, f.RoundCorners != 0, w);
    DragonFold(depth, +1, StartVectors[i][0], StartVectors[i][1], painter);
  }
  plot::SetDrawColor(platform::Black);
  plot::SetLineStyle(0, 0xFFFF, 1);
  plot::SetFillBrush(platform::Black, 1);
  plot::DrawWorldCircle(0, 0, w + 3);
  plot::SetFillBrush(platform::Black, 99);
}

}  // namespace dragon
