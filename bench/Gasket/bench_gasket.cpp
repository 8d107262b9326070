// A gasket redraw of 500,000 jumps against the bare chaos game writing the
// same pixels into an image, and the time of a default redraw (what a drag
// redraws at every mouse step).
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
#include "programs/Gasket/Figure.h"
#include "programs/Gasket/Gasket.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/table/Random.h"
#include "shared/table/WindowTable.h"

namespace {

using benchsupport::BestSeconds;
using benchsupport::Screen;

// What any program of the game must do at the least: clear the picture,
// then play the game with the same choices from the same seed and the same
// mapping, one pixel a point into the image's scan lines.
void BareChaosGame(QImage& image, std::uint32_t seed, int n, int s, const shell::MDIrec1& r) {
  image.fill(Qt::white);
  const double zoom = r.ZoomPercent / 100.0;
  const double ox = r.OriginX + r.ScrollX, oy = r.OriginY + r.ScrollY;
  const int w = image.width(), h = image.height();
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const QRgb blue = qRgb(0, 0, 255);
  std::uint32_t state = seed;
  double x = r.ControlPoints[0].X, y = r.ControlPoints[0].Y;
  for (int i = 0; i <= n; ++i) {
    const int dx = platform::Round(x * zoom * 35 + ox);
    const int dy = platform::Round(-y * zoom * 35 + oy);
    if (dx >= 0 && dy >= 0 && dx < w && dy < h)
      reinterpret_cast<QRgb*>(bits + dy * stride)[dx] = blue;
    const int k = gasket::PickVertex(state, s) + 1;
    x = 0.5 * x + 0.5 * r.ControlPoints[k].X;
    y = 0.5 * y + 0.5 * r.ControlPoints[k].Y;
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchsupport::UseOffscreenPlatform();
  QGuiApplication app(argc, argv);
  benchsupport::UseFixedMetrics();
  const shell::ProgramSetup setup(gasket::Descriptor());
  shell::InitWindowTable(shell::WindowTable);
  Screen screen(shell::FullScreenWidth, shell::FullScreenHeight);
  shell::MDIrec1& r = shell::Record(0);
  r.InUse = 1;
  r.ScreenForm = &screen;

  plot::DrawWindow(0);  // picks the window's seed
  const double defaultRedraw = BestSeconds(50, [] { plot::DrawWindow(0); });

  const int n = 500000;
  gasket::Fields(0).IterationCount = n;
  const auto seed = static_cast<std::uint32_t>(gasket::Fields(0).RandomSeed);
  QImage reference(shell::FullScreenWidth, shell::FullScreenHeight, QImage::Format_RGB32);
  // Interleaved, so that both see the same state of a shared machine.
  double ours = 1e30, bare = 1e30;
  for (int round = 0; round < 25; ++round) {
    ours = std::min(ours, BestSeconds(1, [] { plot::DrawWindow(0); }));
    bare =
        std::min(bare, BestSeconds(1, [&] { BareChaosGame(reference, seed, n, r.PointCount, r); }));
  }

  // Both drew the same points.
  const QImage& picture = *screen.canvas.Image();
  long differ = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      differ +=
          (picture.pixel(x, y) == qRgb(0, 0, 255)) != (reference.pixel(x, y) == qRgb(0, 0, 255));

  std::printf(
      "gasket redraw of %d jumps (background, points, markers) %.2f ms against a bare program "
      "that clears a QImage and plays the chaos game into it %.2f ms (best of 25 interleaved; %ld "
      "pixels differ, the markers'); a "
      "default redraw of 100 "
      "jumps, as while dragging, %.3f ms\n",
      n, ours * 1e3, bare * 1e3, differ, defaultRedraw * 1e3);
  std::printf("gasket: %.2f\n", ours / bare);
  r.ScreenForm = nullptr;
  return 0;
}
