#include "programs/Quillfen/Sampling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "programs/Quillfen/FormulaCells.h"
#include "programs/Quillfen/FormulaParser.h"

namespace quillfen {

static_assert(RotationXMode == RotationX && RotationYMode == RotationY,
              "a rotation is rewritten in the mode of its type");

namespace {

constexpr double BoxXY = 10.0;
constexpr double BoxZ = 8.0;

struct Range {
  double Low;
  double High;
};

double& Coordinate(Point3& p, Axis a) {
  switch (a) {
    case Axis::X:
      return p.X;
    case Axis::Y:
      return p.Y;
    default:
      return p.Z;
  }
}

double CoordinateOf(const Point3& p, Axis a) {
  switch (a) {
    case Axis::X:
      return p.X;
    case Axis::Y:
      return p.Y;
    default:
      return p.Z;
  }
}

Range RangeOf(Axis a) { return a == Axis::Z ? Range{-BoxZ, BoxZ} : Range{-BoxXY, BoxXY}; }

bool Within(double v, Range r) { return v >= r.Low && v <= r.High; }

struct Face {
  Axis A;
  double K;
};

constexpr Face NearFaces[] = {{Axis::X, -BoxXY}, {Axis::X, BoxXY}, {Axis::Y, -BoxXY},
                              {Axis::Y, BoxXY},  {Axis::Z, -BoxZ}, {Axis::Z, BoxZ}};
constexpr Face FarFaces[] = {{Axis::Z, BoxZ},   {Axis::Z, -BoxZ}, {Axis::Y, BoxXY},
                             {Axis::Y, -BoxXY}, {Axis::X, BoxXY}, {Axis::X, -BoxXY}};

template <std::size_t N>
bool ClipToFirstFace(Point3& m, const Point3& q, const Face (&faces)[N]) {
  for (const Face& f : faces) {
    if (ClipToFace(m, q, f.A, f.K)) return true;
  }
  return false;
}

// A compiled text; nothing when it does not compile or cannot parse. The
// letters a drawing uses are not marked: only validation changes them.
std::optional<Formula> CompileText(std::string_view text, int mode) {
  CompiledCode c = CompileFormula(RewriteVariables(text, 0, mode, nullptr));
  if (c.SyntaxError) return std::nullopt;
  Formula f(std::move(c.Code));
  if (f.SyntaxError()) return std::nullopt;
  return f;
}

// Evaluates a compiled formula in cell n of the place for the window.
class SlotEvaluator {
 public:
  SlotEvaluator(QuillfenFields& window, int cell, SamplingPlace place)
      : ctx_(WindowContext(&window, place.Cells, cell, place.RandomState)),
        cell_(place.Cells.Cells[static_cast<std::size_t>(cell)]) {}

  double operator()(const Formula& f) {
    if (&f != last_) {
      cell_.Kind = CellKind::Formula;
      cell_.Code = f.Code();
      last_ = &f;
    }
    const Evaluation e = f.Evaluate(ctx_);
    cell_.Value = e.MathError ? InvalidValue : e.Value;
    return cell_.Value;
  }

 private:
  EvalContext ctx_;
  FormulaCell& cell_;
  const Formula* last_ = nullptr;  // the formula whose code the cell holds
};

struct Domain {
  double Low = 0.0;
  double Step = 0.0;
};

// The domain between two bound texts in n divisions; nothing when a bound
// does not compile, the span is too small or the step is not finite.
std::optional<Domain> DomainOf(std::string_view minText, std::string_view maxText, int divisions,
                               QuillfenFields& window, SamplingPlace place) {
  const std::optional<Formula> lo = CompileText(minText, DomainMode);
  const std::optional<Formula> hi = CompileText(maxText, DomainMode);
  if (!lo || !hi) return std::nullopt;
  SlotEvaluator evaluate(window, BoundCell, place);
  const double low = evaluate(*lo);
  const double high = evaluate(*hi);
  if (!(high > low) || !(high - low >= MinimumSpan)) return std::nullopt;
  const double step = (high - low) / divisions;
  if (!std::isfinite(high - low) || !std::isfinite(step)) return std::nullopt;
  return Domain{low, step};
}

// Both directions of a function's grid: divisions held to the arrays and
// the two domains; nothing when either domain has nothing to sample.
struct GridDomains {
  int ns = 0, nt = 0;
  Domain s, t;
};

std::optional<GridDomains> GridDomainsOf(const FunctionRecord& f, QuillfenFields& window,
                                         SamplingPlace place) {
  GridDomains g;
  g.ns = HeldDivisions(f.DivisionsS);
  g.nt = HeldDivisions(f.DivisionsT);
  const std::optional<Domain> s = DomainOf(f.DomainMinS, f.DomainMaxS, g.ns, window, place);
  if (!s) return std::nullopt;
  const std::optional<Domain> t = DomainOf(f.DomainMinT, f.DomainMaxT, g.nt, window, place);
  if (!t) return std::nullopt;
  g.s = *s;
  g.t = *t;
  return g;
}

bool Beyond(const Point3& p) {
  return !(std::fabs(p.X) <= CoordinateLimit && std::fabs(p.Y) <= CoordinateLimit &&
           std::fabs(p.Z) <= CoordinateLimit);
}

bool Reaching(const Point3& p) {
  return !(std::fabs(p.X) < CoordinateLimit && std::fabs(p.Y) < CoordinateLimit &&
           std::fabs(p.Z) < CoordinateLimit);
}

void StoreNode(SampledGrids& g, int i, int j, const Point3& p) {
  const auto r = static_cast<std::size_t>(i);
  const auto c = static_cast<std::size_t>(j);
  g.X[r][c] = p.X;
  g.Y[r][c] = p.Y;
  g.Z[r][c] = p.Z;
}

// One row of nodes: P0 and P1 are the ends of the segment from node i - 1
// to node i; the node before is stored clipped, or invalid when an end lies
// beyond the limit. The sampler thus evaluates one point past the domain.
template <class PointAt, class IsOut>
void SampleRow(SampledGrids& g, int j, int divisions, PointAt pointAt, IsOut isOut) {
  Point3 p0 = pointAt(0);
  for (int i = 1; i <= divisions + 1; ++i) {
    Point3 p1 = pointAt(i);
    if (isOut(p0) || isOut(p1)) {
      StoreNode(g, i - 1, j, {InvalidNode, InvalidNode, InvalidNode});
    } else {
      ClipSegmentKeep(p0, p1);
      StoreNode(g, i - 1, j, p0);
    }
    p0 = p1;
  }
}

}  // namespace

bool PointInBox(double x, double y, double z) {
  return x >= -BoxXY && x <= BoxXY && y >= -BoxXY && y <= BoxXY && z >= -BoxZ && z <= BoxZ;
}

bool ClipToFace(Point3& m, const Point3& q, Axis a, double k) {
  const Axis b = a == Axis::X ? Axis::Y : (a == Axis::Y ? Axis::Z : Axis::X);
  const Axis c = a == Axis::X ? Axis::Z : (a == Axis::Y ? Axis::X : Axis::Y);
  const double ma = CoordinateOf(m, a);
  const double qa = CoordinateOf(q, a);
  if (ma == qa) return false;
  if (k < std::min(ma, qa) || k > std::max(ma, qa)) return false;
  const double mb = CoordinateOf(m, b);
  const double mc = CoordinateOf(m, c);
  const double nb = (CoordinateOf(q, b) - mb) * (k - ma) / (qa - ma) + mb;
  const double nc = (CoordinateOf(q, c) - mc) * (k - ma) / (qa - ma) + mc;
  if (!Within(nb, RangeOf(b)) || !Within(nc, RangeOf(c))) return false;
  Coordinate(m, a) = k;
  Coordinate(m, b) = nb;
  Coordinate(m, c) = nc;
  return true;
}

bool ClipSegment(Point3& p0, Point3& p1) {
  const bool in0 = PointInBox(p0);
  const bool in1 = PointInBox(p1);
  const Point3 start = p0;
  if (!in0 && !ClipToFirstFace(p0, p1, NearFaces)) return false;
  if (!in1 && !ClipToFirstFace(p1, start, FarFaces)) return false;
  return true;
}

void ClipSegmentKeep(Point3& p0, Point3& p1) {
  if (ClipSegment(p0, p1)) return;
  p0 = p1 = {InvalidNode, InvalidNode, InvalidNode};
}

int HeldDivisions(std::uint16_t divisions) {
  return std::clamp(static_cast<int>(divisions), 1, MaxDivisions);
}

SamplingPlace ProgramPlace() { return {FormulaSlot, shell::RandSeed}; }

bool SampleGraph(QuillfenFields& window, int n, SampledGrids& grids, SamplingPlace place) {
  const FunctionRecord& f = window.Function(n);
  if (f.ExpressionX.Empty()) return false;
  place.Cells.MakeEmpty(1, 9);
  const std::optional<Formula> z = CompileText(f.ExpressionX, GraphMode);
  if (!z) return false;
  const std::optional<GridDomains> g = GridDomainsOf(f, window, place);
  if (!g) return false;
  const int ns = g->ns, nt = g->nt;
  const Domain* xs = &g->s;
  const Domain* ys = &g->t;

  SlotEvaluator evaluate(window, ExpressionCell, place);
  double y = ys->Low;
  for (int j = 0; j <= nt; ++j) {
    place.Cells.SetNumber(CellY, y);
    const double rowY = y;
    y += ys->Step;
    double x = xs->Low;
    auto pointAt = [&](int i) {
      // Rows accumulate their x by repeated addition.
      if (i > 0) x += xs->Step;
      place.Cells.SetNumber(CellX, x);
      return Point3{x, rowY, evaluate(*z)};
    };
    SampleRow(grids, j, ns, pointAt, Beyond);
  }
  window.FunctionSampled[static_cast<std::size_t>(n - 1)] = 1;
  return true;
}

bool SampleParametric(QuillfenFields& window, int n, SampledGrids& grids, SamplingPlace place) {
  const FunctionRecord& f = window.Function(n);
  if (f.ExpressionX.Empty() || f.ExpressionY.Empty() || f.ExpressionZ.Empty()) return false;
  place.Cells.MakeEmpty(1, 9);
  const std::optional<Formula> fx = CompileText(f.ExpressionX, f.FunctionType);
  const std::optional<Formula> fy = CompileText(f.ExpressionY, f.FunctionType);
  const std::optional<Formula> fz = CompileText(f.ExpressionZ, f.FunctionType);
  if (!fx || !fy || !fz) return false;
  const std::optional<GridDomains> g = GridDomainsOf(f, window, place);
  if (!g) return false;
  const int ns = g->ns, nt = g->nt;
  const Domain* ss = &g->s;
  const Domain* ts = &g->t;

  SlotEvaluator evaluate(window, ExpressionCell, place);
  double t = ts->Low;
  for (int j = 0; j <= nt; ++j) {
    place.Cells.SetNumber(CellT, t);
    t += ts->Step;
    double s = ss->Low;
    auto pointAt = [&](int i) {
      if (i > 0) s += ss->Step;
      place.Cells.SetNumber(CellS, s);
      const double px = evaluate(*fx);
      const double py = evaluate(*fy);
      return Point3{px, py, evaluate(*fz)};
    };
    SampleRow(grids, j, ns, pointAt, Reaching);
  }
  window.FunctionSampled[static_cast<std::size_t>(n - 1)] = 1;
  return true;
}

bool SampleRevolution(QuillfenFields& window, int n, SampledGrids& grids, SamplingPlace place) {
  const FunctionRecord& f = window.Function(n);
  if (f.ExpressionX.Empty()) return false;
  place.Cells.MakeEmpty(1, 9);
  // The curve's only parameter is X: S and T have no value in it.
  place.Cells.MakeEmpty(CellS, CellT);
  const std::optional<Formula> curve = CompileText(f.ExpressionX, f.FunctionType);
  if (!curve) return false;
  const int ns = HeldDivisions(f.DivisionsS);
  const int nt = HeldDivisions(f.DivisionsT);
  const std::optional<Domain> xs = DomainOf(f.DomainMinS, f.DomainMaxS, ns, window, place);
  if (!xs) return false;

  // The curve is evaluated once, every ring of the surface takes it as it
  // is: X accumulates by repeated addition as in the other samplers, one
  // point past the domain for the far end of the last node's segment.
  struct CurvePoint {
    double X = 0.0, Y = 0.0;
  };
  std::array<CurvePoint, MaxDivisions + 2> profile{};
  SlotEvaluator evaluate(window, ExpressionCell, place);
  double x = xs->Low;
  for (int i = 0; i <= ns + 1; ++i) {
    if (i > 0) x += xs->Step;
    place.Cells.SetNumber(CellX, x);
    profile[static_cast<std::size_t>(i)] = {x, evaluate(*curve)};
  }
  // The turn runs so that the front of a face (its face colour) is, for a
  // positive radius, the side away from the x axis, and the side towards +y
  // round the y axis, as the front of an f(x, y) surface is its top.
  const bool aboutX = f.FunctionType == RotationX;
  for (int j = 0; j <= nt; ++j) {
    // The last ring is the first one, so the surface closes without a seam.
    const double angle = 2.0 * std::numbers::pi * (j % nt) / nt;
    const double c = std::cos(angle), s = std::sin(angle);
    auto pointAt = [&](int i) {
      const CurvePoint& p = profile[static_cast<std::size_t>(i)];
      return aboutX ? Point3{p.X, p.Y * c, -p.Y * s} : Point3{p.X * c, p.Y, -p.X * s};
    };
    SampleRow(grids, j, ns, pointAt, Reaching);
  }
  window.FunctionSampled[static_cast<std::size_t>(n - 1)] = 1;
  return true;
}

bool SampleFunction(QuillfenFields& window, int n, SampledGrids& grids, SamplingPlace place) {
  if (!window.HasBlock() || n < 1 || n > FunctionCount) return false;
  switch (window.Function(n).FunctionType) {
    case GraphXY:
      return SampleGraph(window, n, grids, place);
    case Parametric:
      return SampleParametric(window, n, grids, place);
    case RotationX:
    case RotationY:
      return SampleRevolution(window, n, grids, place);
    default:
      return false;
  }
}

}  // namespace quillfen
