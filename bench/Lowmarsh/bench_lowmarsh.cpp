// A redraw of the Hilbert curve at depth 9 (262143 segments) and of the
// Sierpinski curve at depth 9 (1048576 segments) against the same lines,
// mapped beforehand, drawn straight on the same kind of canvas with the same
// pen.
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "platform/QtCanvas.h"
#include "platform/Round.h"
#include "platform/Services.h"
#include "platform/SystemMetrics.h"
#include "programs/Lowmarsh/Figure.h"
#include "programs/Lowmarsh/Lowmarsh.h"
#include "programs/Lowmarsh/SpaceFilling.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/table/WindowTable.h"

namespace {

using benchsupport::Screen;
using benchsupport::Seconds;

// The curve's device points, from the record's mapping as the engine makes
// it (160 %, 35 pixels a unit, the origin and no scrolling).
struct DevicePath {
  // A reference, so the record must outlive the path; zoom and origin are read anew for each
  // point.
  const shell::MDIrec1& r;
  // The current position in curve units, kept unrounded. Only the stored device points are
  // rounded, so rounding errors do not add up along the curve.
  double x, y;
  std::vector<platform::DevicePoint> points;
  void Add() {
    // At 160 % a unit is 1.6 x 35 = 56 pixels, so x = -3 lies 168 pixels left of the origin.
    // Device y grows downwards, hence the minus sign: y = -3 lies 168 pixels below it.
    const double unit = r.ZoomPercent / 100.0 * 35;
    points.push_back(
        {platform::Round(x * unit + r.OriginX), platform::Round(-y * unit + r.OriginY)});
  }
  // The step the curve walkers call. It stores only the end of each segment, so the starting point
  // must be added before a walk begins.
  void LineBy(double dx, double dy) {
    x += dx;
    y += dy;
    Add();
  }
};

// Clears with a white pen as well as a white brush, so that the rectangle's outline is white too,
// then draws each segment with its own MoveTo and LineTo. With fewer than two points only the
// background is drawn.
void DrawDirectly(platform::QtCanvas& canvas, const std::vector<platform::DevicePoint>& points) {
  canvas.SetBrush({platform::White, platform::BrushStyle::Solid});
  canvas.SetPen({platform::White, 1});
  canvas.Rectangle(0, 0, canvas.Width(), canvas.Height());
  canvas.SetPen({platform::Rgb(0, 0, 255), 1});
  for (std::size_t i = 1; i < points.size(); ++i) {
    canvas.MoveTo(points[i - 1].X, points[i - 1].Y);
    canvas.LineTo(points[i].X, points[i].Y);
  }
}

struct Result {
  double ours, direct;
  long differ;
  // One less than the points: the Hilbert curve at depth 9 visits 4^9 = 262144 points and so has
  // 262143 segments.
  std::size_t segments;
};

// Expects the screen to be attached to window 0 and the depth to be set already. The path is
// worked out before the clock runs, so the direct side is timed for drawing alone.
Result Measure(Screen& screen, std::int32_t kind) {
  lowmarsh::Fields(0).CurveKind = kind;
  const shell::MDIrec1& r = shell::Record(0);
  const int depth = lowmarsh::Fields(0).Depth;
  DevicePath path{r, 0, 0, {}};
  // The two walks start at different places: Sierpinski's at h to the right of the corner (-3,
  // -3), Hilbert's on the corner itself.
  if (kind == lowmarsh::SierpinskiKind) {
    const double h = lowmarsh::SierpinskiScale(depth).h;
    path.x = h - 3;
    path.y = -3;
    path.Add();
    lowmarsh::WalkSierpinski(depth, h, path);
  } else {
    path.x = path.y = -3;
    path.Add();
    lowmarsh::WalkHilbert(depth, lowmarsh::HilbertScale(depth).h, path);
  }
  platform::QtCanvas direct(shell::FullScreenWidth, shell::FullScreenHeight);
  // Interleaved, so that both see the same state of a shared machine.
  Result res{1e30, 1e30, 0, path.points.size() - 1};
  for (int round = 0; round < 15; ++round) {
    res.ours = std::min(res.ours, Seconds([] { plot::DrawWindow(0); }));
    res.direct = std::min(res.direct, Seconds([&] { DrawDirectly(direct, path.points); }));
  }
  // Both canvases still hold the pictures of the last round, which are compared pixel by pixel
  // outside the timing.
  const QImage& a = *screen.canvas.Image();
  const QImage& b = *direct.Image();
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) res.differ += a.pixel(x, y) != b.pixel(x, y);
  return res;
}

}  // namespace

int main(int argc, char** argv) {
  benchsupport::UseOffscreenPlatform();
  QGuiApplication app(argc, argv);
  benchsupport::UseFixedMetrics();
  const shell::ProgramSetup setup(lowmarsh::Descriptor());
  shell::InitWindowTable(shell::WindowTable);
  Screen screen(shell::FullScreenWidth, shell::FullScreenHeight);
  shell::MDIrec1& r = shell::Record(0);
  r.InUse = 1;
  r.ScreenForm = &screen;
  // Set once for both measurements; Measure reads it back for the path, so redraw and direct
  // drawing go equally deep.
  lowmarsh::Fields(0).Depth = 9;

  const Result hilbert = Measure(screen, 0);
  const Result sierpinski = Measure(screen, lowmarsh::SierpinskiKind);
  std::printf(
      "Hilbert curve at depth 9, %zu segments: redraw (background and curve) %.2f ms against the "
      "same lines drawn straight on a canvas %.2f ms (best of 15 interleaved; %ld pixels differ)\n",
      hilbert.segments, hilbert.ours * 1e3, hilbert.direct * 1e3, hilbert.differ);
  std::printf("hilbert: %.2f\n", hilbert.ours / hilbert.direct);
  std::printf(
      "Sierpinski curve at depth 9, %zu segments: redraw %.2f ms against the same lines drawn "
      "straight %.2f ms (%ld pixels differ)\n",
      sierpinski.segments, sierpinski.ours * 1e3, sierpinski.direct * 1e3, sierpinski.differ);
  std::printf("sierpinski: %.2f\n", sierpinski.ours / sierpinski.direct);
  // The screen is destroyed before the setup, which was declared earlier, so the record lets go of
  // it here.
  r.ScreenForm = nullptr;
  return 0;
}
