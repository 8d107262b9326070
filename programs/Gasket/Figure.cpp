#include "programs/Gasket/Figure.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "platform/Round.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/ViewParams.h"
#include "shared/table/Random.h"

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

namespace {

constexpr double RunawayLimit = 1e8;

// The points on the screen: one pixel a point through the engine's inline
// pixel path, straight into the picture's scan lines.
struct ScreenPoints {
  static constexpr bool HasInlinePath = true;
  void Plot(ColorRef color, double x, double y) const { plot::DrawPixelWorld(color, x, y); }
  // The same in two halves without a call: where the point goes
  // (plot::SlowPixel when it needs Plot), and the store.
  static std::int64_t Locate(double x, double y) { return plot::PixelOfWorld(x, y); }
  static void Put(std::int64_t pixel, ColorRef color) { plot::StorePixelAt(pixel, color); }
};

// The points on the printer: filled squares of the printed size, in the
// printer's pixel layer when it has one (the engine's point squares).
class PrinterPoints {
 public:
  static constexpr bool HasInlinePath = false;
  PrinterPoints() : half_(plot::PrintFitScale() * plot::ViewParams.Zoom / 2) {}

  void Plot(ColorRef color, double x, double y) const {
    plot::DrawWorldPointSquare(color, x, y, half_);
  }

 private:
  double half_;
};

void SetPenAndBrush(ColorRef color) {
  plot::SetDrawColor(color);
  plot::SetFillBrush(color, 1);
}

// The chaos game of the window being drawn; Multi chooses the colouring.
// The chaos game's state while it runs, in locals that the pixel stores
// cannot touch.
template <bool Multi, class Points>
class Game {
 public:
  Game(const shell::MDIrec1& r, int s, double ratio, ColorRef figure)
      : s_(s), ratio_(ratio), rest_(1 - ratio), figure_(figure) {
    x_ = r.ControlPoints[0].X;
    y_ = r.ControlPoints[0].Y;
    for (int k = 1; k <= s; ++k) {
      vx_[static_cast<std::size_t>(k)] = r.ControlPoints[static_cast<std::size_t>(k)].X;
      vy_[static_cast<std::size_t>(k)] = r.ControlPoints[static_cast<std::size_t>(k)].Y;
    }
  }

  // Jumps from step `from` up to before step `to`, each from the point it
  // plots; a trace, when given, draws each jump. False once the game runs
  // away (|R| > 1) or the point is no longer finite.
  template <class Trace>
  bool Play(int from, int to, const Trace& trace) {
    if constexpr (Points::HasInlinePath && std::is_same_v<Trace, std::nullptr_t>) {
      // The untraced jumps run in a loop without a call; a point that needs
      // one (the first, which fetches the pixel target) takes one step of
      // the general loop.
      while (from < to) {
        from = PlayInline(from, to);
        if (from == RanAway) return false;
        if (from == to) break;
        if (!PlayAny(from, from + 1, trace)) return false;
        ++from;
      }
      return true;
    } else {
      return PlayAny(from, to, trace);
    }
  }

 private:
  static constexpr int RanAway = -1;

  // The jumps from `from` on while their points take the inline path: the
  // step whose point needs the general path (not yet plotted), `to`, or
  // RanAway.
  //
  // A chunk of jumps is played and located first and its pixels stored
  // after, so that the vertex reads keep clear of the pixel stores: a read
  // whose low twelve address bits meet those of an earlier store whose
  // address is still being computed waits for it, and with a store between
  // each two jumps that tied every jump to the last one's store (half again
  // as slow, as the stack and the picture happened to lie).
  int PlayInline(int from, int to) {
    constexpr int Chunk = 256;
    std::int64_t pixels[Chunk];
    ColorRef colors[Chunk];
    double x = x_, y = y_;
    ColorRef c = c_;
    std::uint32_t state = shell::RandSeed;
    // In locals: a pixel store, of 32 bits, could alias a member of the
    // same size.
    const int s = s_;
    const ColorRef figure = figure_;
    const double ratio = ratio_, rest = rest_;
    int i = from;
    for (;;) {
      const int m = std::min(Chunk, to - i);
      int played = 0;
      bool slow = false, ranAway = false;
      while (played < m) {
        const std::int64_t pixel = Points::Locate(x, y);
        if (pixel == plot::SlowPixel) {
          slow = true;
          break;
        }
        pixels[played] = pixel;
        if constexpr (Multi) colors[played] = c;
        const auto k = static_cast<std::size_t>(PickVertex(state, s) + 1);
        x = ratio * x + rest * vx_[k];
        y = ratio * y + rest * vy_[k];
        if constexpr (Multi) c = MixColor(c, BasicColors[k]);
        ++played;
        if (!(std::abs(x) <= RunawayLimit && std::abs(y) <= RunawayLimit)) {
          ranAway = true;
          break;
        }
      }
      for (int j = 0; j < played; ++j) {
        if (pixels[j] >= 0) Points::Put(pixels[j], Multi ? colors[j] : figure);
      }
      i += played;
      if (slow || ranAway || i >= to) {
        shell::RandSeed = state;
        x_ = x;
        y_ = y;
        c_ = c;
        return ranAway ? RanAway : i;
      }
    }
  }

  template <class Trace>
  bool PlayAny(int from, int to, const Trace& trace) {
    double x = x_, y = y_;
    ColorRef c = c_;
    std::uint32_t state = shell::RandSeed;
    bool going = true;
    for (int i = from; i < to; ++i) {
      points_.Plot(Multi ? c : figure_, x, y);
      const auto k = static_cast<std::size_t>(PickVertex(state, s_) + 1);
      const double nx = ratio_ * x + rest_ * vx_[k];
      const double ny = ratio_ * y + rest_ * vy_[k];
      if constexpr (Multi) c = MixColor(c, BasicColors[k]);
      if constexpr (!std::is_same_v<Trace, std::nullptr_t>) trace(x, y, nx, ny, c);
      x = nx;
      y = ny;
      if (!(std::abs(x) <= RunawayLimit && std::abs(y) <= RunawayLimit)) {
        going = false;
        break;
      }
    }
    shell::RandSeed = state;
    x_ = x;
    y_ = y;
    c_ = c;
    return going;
  }

  Points points_;
  int s_;
  double ratio_, rest_;
  ColorRef figure_;
  double x_, y_;
  ColorRef c_ = 0;  // the running colour starts black
  std::array<double, MaxVertices + 1> vx_{}, vy_{};
};

template <bool Multi, class Points>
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
  const bool showPoints = g.ShowPoints != 0;

  if (g.SeedValid) {
    shell::RandSeed = static_cast<std::uint32_t>(g.RandomSeed);
  } else {
    g.RandomSeed = static_cast<std::int32_t>(shell::Random(50000));
    shell::RandSeed = static_cast<std::uint32_t>(g.RandomSeed);
    g.SeedValid = 1;
  }

  SetPenAndBrush(colors[1]);
  plot::SetLineStyle(0, 0xFFFF, 1);

  Game<Multi, Points> game(r, s, ratio, colors[0]);
  // The first T jumps are traced; the rest is the hot loop.
  const int traced = std::clamp(t, 0, std::max(n + 1, 0));
  const auto trace = [&](double x, double y, double nx, double ny, ColorRef c) {
    SetPenAndBrush(Multi ? c : colors[1]);
    plot::DrawWorldLine(x, y, nx, ny);
    if (showPoints) plot::DrawWorldCircle(nx, ny, z + 2);
  };
  if (game.Play(0, traced, trace)) game.Play(traced, n + 1, nullptr);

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

template <bool Multi>
void ChaosGame() {
  if (shell::WindowTable.IsPrinting)
    RunChaosGame<Multi, PrinterPoints>();
  else
    RunChaosGame<Multi, ScreenPoints>();
}

}  // namespace

void DrawGasketMulticolor() { ChaosGame<true>(); }
void DrawGasketSingle() { ChaosGame<false>(); }

void DrawGasket() {
  if (Fields(plot::ViewParams.WindowIndex).Multicolor)
    DrawGasketMulticolor();
  else
    DrawGasketSingle();
}

}  // namespace gasket
