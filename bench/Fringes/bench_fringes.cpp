// A Pellaston redraw of 100 circles a family, all pairs, with the guide
// curves, and a space tree of depth 8, each against the same primitives
// (recorded once from the program's own drawing) drawn directly with
// QPainter on a QImage, as the canvas benchmark measures the engine; also
// against their replay on our own image canvas, and the time of one
// Pellaston drag step at 100 circles.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "platform/QtCanvas.h"
#include "platform/RecordingCanvas.h"
#include "platform/Services.h"
#include "platform/SystemMetrics.h"
#include "programs/Fringes/Fringes.h"
#include "programs/Pellaston/Pellaston.h"
#include "programs/Tree/Figure.h"
#include "programs/Tree/Tree.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/Program.h"
#include "shared/table/WindowTable.h"

namespace {

using benchsupport::BestSeconds;
using benchsupport::ScreenOn;
using benchsupport::Seconds;

// One recorded canvas call, parsed ahead of the timing.
struct Op {
  // The kind decides which of the other fields count. Back has no field of its own for its colour
  // and borrows brush.Color, with transparent beside it.
  enum Kind { Pen, Brush, Font, Back, Line, Rect, Ellipse, Text } kind;
  // Two points as x1 y1 x2 y2 for Line, Rect and Ellipse. Text fills only the first two, and the
  // rest stay zero.
  int v[4]{};
  platform::PenSpec pen;
  platform::BrushSpec brush;
  platform::FontSpec font;
  bool transparent = false;
  std::string text;
};

// Reads the word as base 16, so "ff" gives 255. std::stoul throws on a word that does not start as
// a number, and nothing here catches that, so a malformed log ends the run.
platform::ColorRef Colour(const std::string& hex) {
  return static_cast<platform::ColorRef>(std::stoul(hex, nullptr, 16));
}

// A word that is not listed, "solid" among them, falls through to Solid; BrushStyleNamed below
// does the same.
platform::PenStyle PenStyleNamed(const std::string& s) {
  using P = platform::PenStyle;
  if (s == "dash") return P::Dash;
  if (s == "dot") return P::Dot;
  if (s == "dashdot") return P::DashDot;
  if (s == "dashdotdot") return P::DashDotDot;
  if (s == "clear") return P::Clear;
  return P::Solid;
}

platform::BrushStyle BrushStyleNamed(const std::string& s) {
  using B = platform::BrushStyle;
  if (s == "clear") return B::Clear;
  if (s == "horizontal") return B::Horizontal;
  if (s == "vertical") return B::Vertical;
  if (s == "fdiagonal") return B::FDiagonal;
  if (s == "bdiagonal") return B::BDiagonal;
  if (s == "cross") return B::Cross;
  if (s == "diagcross") return B::DiagCross;
  return B::Solid;
}

// Turns the log into ops in the order of its lines. The order must be kept, because a pen, brush
// or font holds for the shapes that come after it. All string work happens here, so Replay and
// PaintDirectly spend their timed runs on drawing only.
std::vector<Op> Parse(const std::vector<std::string>& log) {
  std::vector<Op> ops;
  for (const std::string& line : log) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    Op op{};
    if (kind == "pen") {
      std::string colour, style, mode;
      in >> colour >> op.pen.Width >> style >> mode;
      op.kind = Op::Pen;
      op.pen.Color = Colour(colour);
      op.pen.Style = PenStyleNamed(style);
      op.pen.Mode = mode == "xor"      ? platform::PenMode::Xor
                    : mode == "notxor" ? platform::PenMode::NotXor
                                       : platform::PenMode::Copy;
    } else if (kind == "brush") {
      std::string colour, style;
      in >> colour >> style;
      op.kind = Op::Brush;
      op.brush = {Colour(colour), BrushStyleNamed(style)};
    } else if (kind == "font") {
      // The name may hold blanks: the last three words are the rest.
      const std::size_t c = line.rfind(' '), b = line.rfind(' ', c - 1), h = line.rfind(' ', b - 1);
      op.kind = Op::Font;
      // The name begins after the five characters of "font " and ends at the blank h. In "font
      // Times New 13 bold ff" the blanks are h = 14, b = 17 and c = 22, so the name is the 9
      // characters from 5, "Times New", and the height the 2 characters from 15, "13".
      op.font.Name = line.substr(5, h - 5);
      op.font.Height = std::stoi(line.substr(h + 1, b - h - 1));
      op.font.Bold = line.compare(b + 1, c - b - 1, "bold") == 0;
      op.font.Color = Colour(line.substr(c + 1));
    } else if (kind == "back") {
      std::string colour, mode;
      in >> colour >> mode;
      op.kind = Op::Back;
      op.brush.Color = Colour(colour);
      op.transparent = mode == "transparent";
    } else if (kind == "line" || kind == "rect" || kind == "ellipse" || kind == "text") {
      op.kind = kind == "line"      ? Op::Line
                : kind == "rect"    ? Op::Rect
                : kind == "ellipse" ? Op::Ellipse
                                    : Op::Text;
      in >> op.v[0] >> op.v[1];
      if (op.kind == Op::Text) {
        // getline takes the rest of the line with the blank that parts it from y. Erasing just
        // that one character keeps blanks with which the text itself begins.
        std::getline(in, op.text);
        if (!op.text.empty()) op.text.erase(0, 1);
      } else {
        in >> op.v[2] >> op.v[3];
      }
    } else {
      // A line of another kind gives no op, so it is left out of both replays and of the count of
      // primitives.
      continue;
    }
    ops.push_back(op);
  }
  return ops;
}

// Issues the ops on a canvas through the same interface the program draws with. Set against
// Measure's time for the whole redraw, this shows what the program's own work adds to the drawing
// calls.
void Replay(platform::Canvas& c, const std::vector<Op>& ops) {
  for (const Op& op : ops) {
    switch (op.kind) {
      case Op::Pen:
        c.SetPen(op.pen);
        break;
      case Op::Brush:
        c.SetBrush(op.brush);
        break;
      case Op::Font:
        c.SetFont(op.font);
        break;
      case Op::Back:
        c.SetBackground(op.brush.Color, op.transparent);
        break;
      case Op::Line:
        c.MoveTo(op.v[0], op.v[1]);
        c.LineTo(op.v[2], op.v[3]);
        break;
      case Op::Rect:
        c.Rectangle(op.v[0], op.v[1], op.v[2], op.v[3]);
        break;
      case Op::Ellipse:
        c.Ellipse(op.v[0], op.v[1], op.v[2], op.v[3]);
        break;
      case Op::Text:
        c.TextOut(op.v[0], op.v[1], op.text);
        break;
    }
  }
}

QColor QtColour(platform::ColorRef c) {
  return QColor(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c));
}

// The same calls with QPainter on a QImage, antialiasing off.
void PaintDirectly(QImage& image, const std::vector<Op>& ops) {
  // The painter lives for the whole list, so its pen, brush and font carry over from op to op; its
  // destructor ends the painting on the image.
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  QFont font;
  for (const Op& op : ops) {
    switch (op.kind) {
      case Op::Pen: {
        // Width 0 is Qt's cosmetic pen, one pixel wide whatever the transform; widths of 2 and
        // more are passed on as they are.
        QPen pen(QtColour(op.pen.Color), op.pen.Width <= 1 ? 0 : op.pen.Width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        if (op.pen.Style == platform::PenStyle::Clear) pen.setStyle(Qt::NoPen);
        p.setPen(pen);
        break;
      }
      case Op::Brush:
        p.setBrush(op.brush.Style == platform::BrushStyle::Clear
                       ? QBrush(Qt::NoBrush)
                       : QBrush(QtColour(op.brush.Color)));
        break;
      case Op::Font:
        // QFont wants a pixel size above zero, so a height of 0 or less becomes 1. The font object
        // is kept across ops because the Text case reads its pixel size.
        font.setPixelSize(std::max(op.font.Height, 1));
        font.setBold(op.font.Bold);
        p.setFont(font);
        break;
      case Op::Back:
        break;
      case Op::Line:
        p.drawLine(op.v[0], op.v[1], op.v[2], op.v[3]);
        break;
      case Op::Rect:
        // Qt takes a corner and a size where the op holds two corners: 10 20 30 50 becomes a
        // rectangle at (10, 20), 20 wide and 30 high.
        p.drawRect(op.v[0], op.v[1], op.v[2] - op.v[0], op.v[3] - op.v[1]);
        break;
      case Op::Ellipse:
        p.drawEllipse(op.v[0], op.v[1], op.v[2] - op.v[0], op.v[3] - op.v[1]);
        break;
      case Op::Text:
        // drawText places the baseline, so the font's pixel size is added to y: text at y 100 in a
        // font of 13 has its baseline at 113.
        p.drawText(op.v[0], op.v[1] + font.pixelSize(), QString::fromStdString(op.text));
        break;
    }
  }
}

// The program's engine set-up, as the application makes it, and window 0
// in use.
std::unique_ptr<shell::ProgramSetup> Install(const shell::ProgramDescriptor& d) {
  // The caller owns the setup and holds it for as long as it draws with this program. The table is
  // initialised here too, so settings of window 0 belong after this call.
  auto setup = std::make_unique<shell::ProgramSetup>(d);
  shell::InitWindowTable(shell::WindowTable);
  shell::Record(0).InUse = 1;
  return setup;
}

// The best times in seconds: the program's redraw, QPainter on a QImage, and the replay on our
// canvas.
struct Result {
  double ours, direct, canvas;
  std::size_t primitives;
};

// The program's redraw of window 0 against the replay of what it drew,
// interleaved so that both see the same state of a shared machine.
Result Measure(int rounds) {
  const int w = shell::FullScreenWidth, h = shell::FullScreenHeight;
  // The first drawing goes to the recorder and is not timed; its log supplies the ops for both
  // replays.
  ScreenOn<platform::RecordingCanvas> recorder(w, h);
  shell::Record(0).ScreenForm = &recorder;
  plot::DrawWindow(0);
  const std::vector<Op> ops = Parse(recorder.canvas.Log());
  ScreenOn<platform::QtCanvas> screen(w, h);
  ScreenOn<platform::QtCanvas> replayed(w, h);
  QImage image(w, h, QImage::Format_RGB32);
  shell::Record(0).ScreenForm = &screen;
  // The times start far above what a round can take, so the first round replaces them and std::min
  // then keeps the fastest.
  Result r{1e30, 1e30, 1e30, ops.size()};
  for (int i = 0; i < rounds; ++i) {
    r.ours = std::min(r.ours, Seconds([] { plot::DrawWindow(0); }));
    r.direct = std::min(r.direct, Seconds([&] { PaintDirectly(image, ops); }));
    r.canvas = std::min(r.canvas, Seconds([&] { Replay(replayed.canvas, ops); }));
  }
  // The record points at a local screen, which is gone once this returns, so the pointer is
  // cleared first.
  shell::Record(0).ScreenForm = nullptr;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QGuiApplication is constructed, so this call has to come
  // before it.
  benchsupport::UseOffscreenPlatform();
  QGuiApplication app(argc, argv);
  benchsupport::UseFixedMetrics();

  auto setup = Install(pellaston::Descriptor());
  fringes::FringeFields& g = fringes::Fields(0);
  g.CircleCount = 100;
  g.AllIntersections = 1;
  g.ShowGuideCurves = 1;
  const Result fringes = Measure(15);
  // A drag step: the centre moved by one snap step, then the redraw.
  shell::Record(0).ScreenForm = nullptr;
  ScreenOn<platform::QtCanvas> dragged(shell::FullScreenWidth, shell::FullScreenHeight);
  shell::Record(0).ScreenForm = &dragged;
  int moves = 0;
  const auto dragStep = [&moves] {
    // The remainder runs 0, 1, 2, so x goes -1.0, -0.8, -0.6 and back to -1.0. Each call thus
    // finds the point somewhere else than the one before left it.
    shell::Record(0).ControlPoints[0].X = -1.0 + 0.2 * (moves++ % 3);
    plot::DrawWindow(0);
  };
  const double step = BestSeconds(15, dragStep);
  g.ShowGuideCurves = 0;
  // Starts the positions over at -1.0, so the runs with and without guide curves go through the
  // same ones.
  moves = 0;
  const double stepNoCurves = BestSeconds(15, dragStep);
  shell::Record(0).ScreenForm = nullptr;

  // The old setup is destroyed before the next is made. Assigning straight from Install would
  // construct the new one while the old still lived, and destroy the old one last.
  setup.reset();
  setup = Install(tree::Descriptor());
  shell::Record(0).Show3D = 1;
  tree::Fields(0).Depth = 8;
  const Result trees = Measure(15);

  std::printf(
      "Pellaston redraw of 100 circles a family, all pairs, guide curves on (%zu canvas calls) "
      "%.2f ms against the same calls drawn with QPainter on a QImage %.2f ms (replayed on our "
      "image canvas %.2f ms, ratio %.2f); a drag step at 100 circles %.2f ms with the guide "
      "curves, %.2f ms without (goal under 16 ms); space tree of depth 8 (%zu canvas calls) "
      "%.2f ms against QPainter %.2f ms (our canvas %.2f ms, ratio %.2f); best of 15 "
      "interleaved\n",
      fringes.primitives, fringes.ours * 1e3, fringes.direct * 1e3, fringes.canvas * 1e3,
      fringes.ours / fringes.canvas, step * 1e3, stepNoCurves * 1e3, trees.primitives,
      trees.ours * 1e3, trees.direct * 1e3, trees.canvas * 1e3, trees.ours / trees.canvas);
  // Below 1 the program's whole redraw is faster than plain QPainter: 3 ms against 2 ms prints
  // 1.50. The ratio in the text above is taken against our own canvas instead.
  std::printf("fringes: %.2f\n", fringes.ours / fringes.direct);
  std::printf("tree: %.2f\n", trees.ours / trees.direct);
  return 0;
}
