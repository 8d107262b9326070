// The engine's cost over drawing directly: one million world lines and one
// million world points into a 1024 x 738 picture, through the plot engine
// on the Qt image canvas, against the same drawing done with QPainter and
// scan-line writes on a QImage. Both sides map world to device the same way.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/QtCanvas.h"
#include "platform/Round.h"
#include "platform/Services.h"
#include "platform/SystemMetrics.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/table/WindowTable.h"

namespace {

// main draws the same generated segments four ways, engine lines and points on one side, QPainter
// lines and raw pixel writes on the other, and prints how many times longer the engine takes. The
// engine gets its canvas through record 0 of the window table, so the metrics, the table and the
// screen are put in place before the first drawing.
constexpr int Count = 1000000;
constexpr int Width = 1024, Height = 738;
constexpr double Unit = 35.0 * 1.6;  // 35 pixels a unit at the default zoom of 160 %

struct Segment {
  double x1, y1, x2, y2;
};

class Screen : public shell::ScreenWindow {
 public:
  Screen() : canvas(Width, Height) {}
  platform::Canvas* Surface() override { return &canvas; }
  bool IsShowing() const override { return true; }
  void CopySurfaceToWindow() override {}
  platform::QtCanvas canvas;
};

std::vector<Segment> MakeSegments() {
  std::vector<Segment> s(Count);
  std::uint32_t state = 1;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    // Keeps the upper 24 of the 32 bits, since the low bits of a generator with a power-of-two
    // modulus repeat soonest, and scales them to 0 up to but not including 1.
    return (state >> 8) / double(1 << 24);
  };
  for (Segment& g : s) {
    g.x1 = (next() - 0.5) * Width / Unit;
    g.y1 = (next() - 0.5) * Height / Unit;
    // Short strokes, as figures draw them: up to about 20 pixels.
    g.x2 = g.x1 + (next() - 0.5) * 40 / Unit;
    g.y2 = g.y1 + (next() - 0.5) * 40 / Unit;
  }
  return s;
}

double Seconds(auto&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Takes a copy, so sorting leaves the caller's order alone. It needs at least one value; of the
// seven here it picks index 3.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int DevX(double x) { return platform::Round(x * Unit + Width / 2); }
// Device rows grow downwards, hence the minus: y = 1 lands at 369 - 56 = 313.
int DevY(double y) { return platform::Round(-y * Unit + Height / 2); }

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps a platform the caller already chose. Qt picks its platform when the
  // application object is made, so this comes first.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  platform::SetMetrics(std::make_unique<platform::FixedSystemMetrics>());
  shell::InitWindowTable(shell::WindowTable);
  Screen screen;
  shell::Record(0).InUse = 1;
  shell::Record(0).ScreenForm = &screen;
  const std::vector<Segment> segments = MakeSegments();

  auto engineLines = [&] {
    plot::BeginDrawing(0);
    plot::SetDrawColor(platform::Rgb(0, 0, 255));
    plot::SetLineStyle(0, 0xFFFF, 1);
    for (const Segment& g : segments) plot::DrawWorldLine(g.x1, g.y1, g.x2, g.y2);
    plot::EndDrawing();
  };
  QImage image(Width, Height, QImage::Format_RGB32);
  image.fill(Qt::white);
  auto directLines = [&] {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(0, 0, 255), 0));
    for (const Segment& g : segments)
      p.drawLine(QPoint(DevX(g.x1), DevY(g.y1)), QPoint(DevX(g.x2), DevY(g.y2)));
  };
  auto enginePoints = [&] {
    plot::BeginDrawing(0);
    for (const Segment& g : segments) plot::DrawPixelWorld(platform::Rgb(255, 0, 0), g.x1, g.y1);
    plot::EndDrawing();
  };
  auto directPoints = [&] {
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const Segment& g : segments) {
      const int x = DevX(g.x1), y = DevY(g.y1);
      // A generated 0 gives y = -369 / 56, which maps to row 738, one past the last, so without
      // this test the write would leave the image.
      if (x >= 0 && y >= 0 && x < Width && y < Height)
        reinterpret_cast<std::uint32_t*>(bits + y * stride)[x] = 0xFFFF0000u;
    }
  };

  std::vector<double> lineRatios, pointRatios;
  for (int round = 0; round < 7; ++round) {
    // Both sides are timed within one round, so a slow spell of the machine tends to hit both and
    // partly cancels in the ratio.
    lineRatios.push_back(Seconds(engineLines) / Seconds(directLines));
    pointRatios.push_back(Seconds(enginePoints) / Seconds(directPoints));
  }
  std::printf(
      "canvas: time of 1,000,000 short world lines and 1,000,000 world points through the engine "
      "on the image canvas over the same drawing done directly with QPainter and scan-line writes "
      "on a QImage (median of 7 paired runs; lower is better, goal 1.3)\n");
  std::printf("lines: %.3f\n", Median(lineRatios));
  std::printf("points: %.3f\n", Median(pointRatios));
  return 0;
}
