#include "programs/Gasket/Graph.h"

#include <QImage>
#include <algorithm>
#include <cmath>

#include "platform/Round.h"
#include "shared/plot/Draw_g.h"
#include "shared/plot/ViewParams.h"
#include "shared/shell/Random.h"

namespace gasket {

const std::array<ColorRef, 17> BasicColors{
    0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFF00FF, 0x00FFFF, 0xFFFF00, 0xFFFFFF, 0x000000,
    0xFF7F7F, 0x00007F, 0x007F00, 0x7F0000, 0x7F007F, 0x007F7F, 0x7F7F00, 0xBFBFBF};

GasketFields& Fields(shell::MDIrec1& r) {
  if (!r.Own.HasValue()) r.Own.Set(GasketFields{});
  return r.Own.As<GasketFields>();
}

const GasketFields& Fields(const shell::MDIrec1& r) { return r.Own.As<GasketFields>(); }

void InitOwnFields(shell::MDIrec1& r) {
  r.Own.Set(GasketFields{});
  r.PointCount = 3;
  r.ControlPoints.fill({0.0, -1.0});
  r.ControlPoints[0] = {0.0, 0.0};
  r.ControlPoints[1] = {0.0, 3.0};
  r.ControlPoints[2] = {3.0, -3.0};
  r.ControlPoints[3] = {-3.0, -3.0};
}

int PickVertex(int s) {
  return static_cast<int>(shell::Random(static_cast<std::uint32_t>(s) * 100u) %
                          static_cast<std::uint32_t>(s));
}

namespace {

constexpr double RunawayLimit = 1e8;

// Where the points of one drawing go. On the screen every point is one
// pixel through the engine's pixel path. On the printer every point is a
// filled square of the printed size: written into the printer canvas's
// pixel layer when it has one (so that a PDF gets one image, not half a
// million rectangles), else drawn as rectangles.
class PointSink {
 public:
  PointSink() : printing_(shell::WindowTable.IsPrinting != 0) {
    if (printing_) half_ = plot::PrintFitScale() * plot::ViewParams.Zoom / 2;
  }

  void Plot(ColorRef color, double x, double y) {
    if (!printing_) {
      plot::DrawPixelWorld(color, x, y);
      return;
    }
    const double dx = plot::WorldToDeviceXF(x);
    const double dy = plot::WorldToDeviceYF(y);
    // Asked for at every point: a vector primitive in between (a trace line)
    // places the layer drawn so far.
    if (QImage* layer = plot::DrawCanvas ? plot::DrawCanvas->PixelImage() : nullptr) {
      FillSquare(*layer, color, dx, dy);
      return;
    }
    plot::SetDrawColor(color);
    plot::SetFillBrush(color, 1);
    plot::DrawDeviceRect(dx - half_, dy - half_, dx + half_, dy + half_);
  }

 private:
  // The pixels that a filled rectangle from (dx - h, dy - h) to
  // (dx + h, dy + h) covers (its second corner lies just outside), within
  // the picture: nothing lands outside the clip box.
  void FillSquare(QImage& layer, ColorRef color, double dx, double dy) const {
    const double x1 = dx - half_, y1 = dy - half_, x2 = dx + half_, y2 = dy + half_;
    if (!(std::abs(x1) < plot::DeviceMarker && std::abs(y1) < plot::DeviceMarker &&
          std::abs(x2) < plot::DeviceMarker && std::abs(y2) < plot::DeviceMarker))
      return;
    const int clipRight = std::min(static_cast<int>(plot::ClipRight), layer.width());
    const int clipBottom = std::min(static_cast<int>(plot::ClipBottom), layer.height());
    const int left = std::max(platform::Round(x1), 0);
    const int top = std::max(platform::Round(y1), 0);
    const int right = std::min(platform::Round(x2), clipRight);
    const int bottom = std::min(platform::Round(y2), clipBottom);
    if (left >= right || top >= bottom) return;
    const QRgb rgb =
        qRgb(platform::RedOf(color), platform::GreenOf(color), platform::BlueOf(color));
    for (int y = top; y < bottom; ++y) {
      auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
      std::fill(line + left, line + right, rgb);
    }
  }

  bool printing_;
  double half_ = 0.0;
};

void SetPenAndBrush(ColorRef color) {
  plot::SetDrawColor(color);
  plot::SetFillBrush(color, 1);
}

// The chaos game of the window being drawn; Multi chooses the colouring.
template <bool Multi>
void RunChaosGame() {
  shell::MDIrec1& r = shell::Record(plot::ViewParams.WindowIndex);
  GasketFields& g = Fields(r);
  const auto& colors = plot::ViewParams.Colors;
  const double z = plot::ViewParams.Zoom;
  // The parameter window keeps S within these bounds; the game must not
  // read past the vertices whatever the record holds.
  const int s = std::clamp(r.PointCount, MinVertices, MaxVertices);
  const int n = g.IterationCount;
  const int t = g.TraceCount;
  const double ratio = g.DivisionRatio;
  const double rest = 1 - ratio;
  const bool showPoints = g.ShowPoints != 0;

  if (g.SeedValid) {
    shell::RandSeed = static_cast<std::uint32_t>(g.RandomSeed);
  } else {
    g.RandomSeed = static_cast<std::int32_t>(shell::Random(50000));
    shell::RandSeed = static_cast<std::uint32_t>(g.RandomSeed);
    g.SeedValid = 1;
  }

  shell::WorldPoint p = r.ControlPoints[0];
  SetPenAndBrush(colors[1]);
  plot::SetLineStyle(0, 0xFFFF, 1);

  {
    PointSink sink;
    ColorRef c = 0;
    for (int i = 0; i <= n; ++i) {
      sink.Plot(Multi ? c : colors[0], p.X, p.Y);
      const int k = PickVertex(s) + 1;
      const shell::WorldPoint& v = r.ControlPoints[static_cast<std::size_t>(k)];
      const shell::WorldPoint next{ratio * p.X + rest * v.X, ratio * p.Y + rest * v.Y};
      if constexpr (Multi) c = MixColor(c, BasicColors[static_cast<std::size_t>(k)]);
      if (i < t) {
        SetPenAndBrush(Multi ? c : colors[1]);
        plot::DrawWorldLine(p.X, p.Y, next.X, next.Y);
        if (showPoints) plot::DrawWorldCircle(next.X, next.Y, z + 2);
      }
      p = next;
      // A run-away game (|R| > 1) ends here; a non-finite point too.
      if (!(std::abs(p.X) <= RunawayLimit && std::abs(p.Y) <= RunawayLimit)) break;
    }
  }

  if (!showPoints) return;
  SetPenAndBrush(colors[1]);
  plot::SetLineStyle(0, 0xFFFF, 1);
  if constexpr (Multi) {
    for (int i = 1; i <= s; ++i) {
      const ColorRef v = BasicColors[static_cast<std::size_t>(i)];
      plot::SetDrawColor(v ^ 0xFFFFFF);
      plot::SetFillBrush(v, 1);
      const shell::WorldPoint& q = r.ControlPoints[static_cast<std::size_t>(i)];
      plot::DrawWorldCircle(q.X, q.Y, 2 * z + 2);
    }
    SetPenAndBrush(colors[1]);
  } else {
    for (int i = 0; i <= s; ++i) {
      const shell::WorldPoint& q = r.ControlPoints[static_cast<std::size_t>(i)];
      plot::DrawWorldCircle(q.X, q.Y, 2 * z + 2);
    }
  }
  const shell::WorldPoint& o = r.ControlPoints[0];
  plot::DrawWorldRect(o.X - 0.1, o.Y - 0.1, o.X + 0.1, o.Y + 0.1);
}

}  // namespace

void DrawGasketMulticolor() { RunChaosGame<true>(); }
void DrawGasketSingle() { RunChaosGame<false>(); }

void DrawGasket() {
  if (Fields(plot::ViewParams.WindowIndex).Multicolor)
    DrawGasketMulticolor();
  else
    DrawGasketSingle();
}

}  // namespace gasket
