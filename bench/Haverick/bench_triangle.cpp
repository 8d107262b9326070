// Pascal's triangle in cells at 1000 rows (500,500 squares, the odd entries
// ticked) against the same squares in the same colours drawn straight onto
// the canvas from a list made beforehand.
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "platform/QtCanvas.h"
#include "platform/Services.h"
#include "platform/SystemMetrics.h"
#include "programs/Haverick/Haverick.h"
#include "programs/Triangles/Figure.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/ViewParams.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/table/WindowTable.h"

namespace {

using benchsupport::Screen;
using benchsupport::Seconds;

struct Square {
  int x, y;
  platform::ColorRef color;
};

// The squares of the drawing, worked out before the clock runs.
std::vector<Square> SquaresOf(int rows, int side, int centre, platform::ColorRef plain,
                              platform::ColorRef odd) {
  std::vector<Square> squares;
  triangles::RemainderRows remainders(triangles::TriangleKind::Pascal, rows - 1, 2);
  for (int r = 1; r <= rows; ++r) {
    int x = triangles::CellRowLeft(triangles::TriangleKind::Pascal, centre, r, side);
    const int y = 8 + (r - 1) * side;
    for (const std::int32_t q : remainders.Row()) {
      squares.push_back({x, y, q ? odd : plain});
      x += side;
    }
    remainders.Advance();
  }
  return squares;
}

// The background and the squares, each colour set once a run of squares.
void DrawDirectly(platform::Canvas& c, const std::vector<Square>& squares, int w, int h) {
  c.SetPen({platform::Black, 1, platform::PenStyle::Clear});
  c.SetBrush({platform::Black, platform::BrushStyle::Solid});
  c.Rectangle(0, 0, w + 1, h + 1);
  platform::ColorRef last = squares.front().color ^ 1;
  for (const Square& s : squares) {
    if (s.color != last) {
      c.SetBrush({s.color, platform::BrushStyle::Solid});
      last = s.color;
    }
    c.Rectangle(s.x, s.y, s.x + 2, s.y + 2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchsupport::UseOffscreenPlatform();
  QGuiApplication app(argc, argv);
  benchsupport::UseFixedMetrics();
  const shell::ProgramSetup setup(haverick::Descriptor());
  shell::InitWindowTable(shell::WindowTable);
  // A picture that holds the whole triangle: 1000 rows of 2-pixel squares.
  shell::FullScreenWidth = 2048;
  shell::FullScreenHeight = 2016;
  const int w = shell::FullScreenWidth, h = shell::FullScreenHeight;
  Screen screen(w, h);
  shell::MDIrec1& r = shell::Record(0);
  r.InUse = 1;
  r.ScreenForm = &screen;
  r.ZoomPercent = 25;  // Round(0.25 x 4) = 1, so squares of 2
  triangles::TriangleFields& f = triangles::Fields(0);
  f.ShowNumbers = 0;
  f.RowCount = 999;
  f.RemainderFlags[1] = 1;

  const platform::ColorRef odd = triangles::RemainderHue(1, 2);
  const std::vector<Square> squares = SquaresOf(1000, 2, w / 2, platform::White, odd);
  platform::QtCanvas reference(w, h);

  plot::DrawWindow(0);
  DrawDirectly(reference, squares, w, h);
  // Interleaved, so that both see the same state of a shared machine.
  double ours = 1e30, direct = 1e30;
  for (int round = 0; round < 15; ++round) {
    ours = std::min(ours, Seconds([] { plot::DrawWindow(0); }));
    direct = std::min(direct, Seconds([&] { DrawDirectly(reference, squares, w, h); }));
  }

  // Both drew the same picture.
  const QImage& a = *screen.canvas.Image();
  const QImage& b = *reference.Image();
  long differ = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) differ += a.pixel(x, y) != b.pixel(x, y);

  std::printf(
      "Pascal's triangle in cells, 1000 rows (%zu squares of 2 pixels, odd entries ticked, "
      "with the background) %.2f ms against the same squares drawn straight onto the canvas "
      "%.2f ms (best of 15 interleaved; %ld pixels differ)\n",
      squares.size(), ours * 1e3, direct * 1e3, differ);
  std::printf("triangle: %.2f\n", ours / direct);
  r.ScreenForm = nullptr;
  return 0;
}
