/*
 * Geometry and drawing for figures made of two circle families. MakeCentresFrame turns the two
 * centres into a frame, HyperbolaBranch and EllipseOfSum return points in it, and
 * DrawPolylineInCentresFrame takes them back to world coordinates; CircleCrossing works in world
 * coordinates throughout. Degenerate input gives nullopt, which callers must test. Colour, brush
 * and line style are state of the plot engine: the helpers that set them leave them set, and Mark
 * draws with whatever is current, so MarkPen belongs before it.
 */
#include "programs/Fringes/Fringes.h"

#include <algorithm>
#include <cmath>

#include "platform/Round.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/ViewParams.h"

namespace fringes {

// Puts in default fields on first use; the const overload cannot, so there the record must already
// hold them.
FringeFields& Fields(shell::MDIrec1& r) {
  if (!r.Own.HasValue()) r.Own.Set(FringeFields{});
  return r.Own.As<FringeFields>();
}

const FringeFields& Fields(const shell::MDIrec1& r) { return r.Own.As<FringeFields>(); }

void InitCommonFields(shell::MDIrec1& r, FringeFields f) {
  r.Own.Set(f);
  r.PointCount = 1;
  // Must come before the two centres are set, as it overwrites all control points.
  r.ControlPoints.fill({0.0, -1.0});
  r.ControlPoints[0] = {-1.0, 0.0};
  r.ControlPoints[1] = {1.0, 0.0};
}

std::optional<Crossing> CircleCrossing(Point c1, Point c2, double r1, double r2) {
  const double dx = c2.X - c1.X, dy = c2.Y - c1.Y;
  const double d = std::sqrt(dx * dx + dy * dy);
  // Written as negated comparisons so that NaN is refused too.
  if (!(r1 + r2 - d > 0) || !(d >= 1e-10)) return std::nullopt;
  // Distance from c1 along the centre line to the chord through both crossings. Centres (-1, 0)
  // and (1, 0) with radii 2 and 2 give a 1 and h 1.732, so the crossings are (0, 1.732) and (0,
  // -1.732).
  const double a = (r1 * r1 - r2 * r2 + d * d) / 2 / d;
  const double hh = r1 * r1 - a * a;
  // Negative when one circle lies inside the other: radii 1 and 5 at distance 2 give a -5 and hh
  // -24.
  if (!(hh >= 0)) return std::nullopt;
  const double h = std::sqrt(hh);
  const double u = dx / d, v = dy / d;
  const double bx = c1.X + a * u, by = c1.Y + a * v;
  return Crossing{{bx - h * v, by + h * u}, {bx + h * v, by - h * u}};
}

std::optional<CentresFrame> MakeCentresFrame(Point c1, Point c2) {
  CentresFrame f;
  f.M = {(c1.X + c2.X) / 2, (c1.Y + c2.Y) / 2};
  const double dx = c2.X - f.M.X, dy = c2.Y - f.M.Y;
  f.C = std::sqrt(dx * dx + dy * dy);
  if (!(f.C > 0) || !std::isfinite(f.C)) return std::nullopt;
  f.Ex = dx / f.C;
  f.Ey = dy / f.C;
  return f;
}

std::optional<std::vector<Point>> HyperbolaBranch(const CentresFrame& f, double a, double z,
                                                  double step) {
  const double bb = f.C * f.C - a * a;
  if (!(bb > 0) || !(z > 0)) return std::nullopt;
  // The Y values are counted, not summed, so that the last one does not
  // depend on the rounding of 400 additions.
  const int steps = platform::Round(40 / step);
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(steps) + 2);
  for (int k = 0; k <= steps + 1; ++k) {
    const double y = -20 / z + k * (step / z);
    points.push_back({a * std::sqrt(1 + y * y / bb), y});
  }
  return points;
}

DegreeTables::DegreeTables() {
  for (int i = 0; i <= 360; ++i) {
    Sin[i] = std::sin(i * M_PI / 180);
    Cos[i] = std::cos(i * M_PI / 180);
  }
}

std::optional<std::vector<Point>> EllipseOfSum(const CentresFrame& f, double v,
                                               const DegreeTables& t) {
  const double a = v / 2;
  const double bb = a * a - f.C * f.C;
  if (!(bb >= 1e-5)) return std::nullopt;
  const double b = std::sqrt(bb);
  std::vector<Point> points;
  points.reserve(181);
  // The point at 360 degrees closes the curve. The minus makes up for ToWorld, whose Y axis points
  // down when centre 2 lies to the right.
  for (int deg = 0; deg <= 360; deg += 2) points.push_back({a * t.Cos[deg], -b * t.Sin[deg]});
  return points;
}

std::vector<double> DistinctAscending(std::span<const double> sorted) {
  std::vector<double> distinct;
  for (double v : sorted)
    if (distinct.empty() || std::fabs(distinct.back() - v) > 0.001) distinct.push_back(v);
  return distinct;
}

void DrawSegmentInCentresFrame(const CentresFrame& f, double x1, double y1, double x2, double y2) {
  const Point p = f.ToWorld(x1, y1), q = f.ToWorld(x2, y2);
  plot::DrawWorldLine(p.X, p.Y, q.X, q.Y);
}

void DrawPolylineInCentresFrame(const CentresFrame& f, std::span<const Point> points) {
  for (std::size_t i = 1; i < points.size(); ++i)
    DrawSegmentInCentresFrame(f, points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y);
}

namespace {

void CircleIfPositive(Point c, double r, double z) {
  // Skips circles that a negative start radius or step has not yet made positive. The centre is
  // passed in world units, the radius scaled beforehand.
  if (r > 0) plot::DrawWorldCircle(c.X, c.Y, r * plot::UnitPixels() * z);
}

}  // namespace

void DrawCircleFamilies(Point c1, Point c2, const FringeFields& g, int n, double step, double z) {
  plot::SetDrawColor(plot::ViewParams.Colors[0]);
  plot::SetFillBrush(plot::ViewParams.Colors[0], 0);
  plot::SetLineStyle(0, 0xFFFF, 1);
  if (g.KeepCircles) {
    // Stops before circle n - 1, which is drawn thick below; with n 1 nothing is drawn here.
    for (int i = 0; i <= n - 2; ++i) {
      CircleIfPositive(c1, RadiusOf(g.Radius1, step, i), z);
      CircleIfPositive(c2, RadiusOf(g.Radius2, step, i), z);
    }
  }
  plot::SetLineStyle(0, 0xFFFF, 5);
  CircleIfPositive(c1, RadiusOf(g.Radius1, step, n - 1), z);
  CircleIfPositive(c2, RadiusOf(g.Radius2, step, n - 1), z);
}

void DrawCentres(Point c1, Point c2, double z) {
  plot::SetDrawColor(plot::ViewParams.Colors[0]);
  plot::SetFillBrush(plot::ViewParams.Colors[0], 1);
  plot::SetLineStyle(0, 0xFFFF, 1);
  plot::DrawWorldCircle(c1.X, c1.Y, 2 * z + 2);
  plot::DrawWorldCircle(c2.X, c2.Y, 2 * z + 2);
}

void MarkPen() {
  const platform::ColorRef c = plot::ViewParams.Colors[1];
  plot::SetDrawColor(c);
  plot::SetFillBrush(c, 1);
  plot::SetLineStyle(0, 0xFFFF, 1);
}

void Mark(const Crossing& x, double radius) {
  plot::DrawWorldCircle(x.P.X, x.P.Y, radius);
  plot::DrawWorldCircle(x.Q.X, x.Q.Y, radius);
}

int HeldCircleCount(const FringeFields& g) {
  // A count of 0 is drawn as 1 and 250 as 100, while the record keeps its value.
  return std::clamp(g.CircleCount, MinCircles, MaxCircles);
}

int HeldWidthItem(const FringeFields& g) { return std::clamp(g.CurveWidthItem, 0, MaxWidthItem); }

}  // namespace fringes
