#include "programs/Pellaston/Figure.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "shared/plot/Primitives.h"
#include "shared/plot/ViewParams.h"

namespace pellaston {

namespace {

using fringes::CentresFrame;
using fringes::FringeFields;
using fringes::Mark;
using fringes::Point;
using fringes::RadiusOf;

// Draws the hyperbola branch of a; false when there is none.
bool DrawBranch(const std::optional<CentresFrame>& frame, double a, double z, double step) {
  if (!frame) return false;
  const auto points = fringes::HyperbolaBranch(*frame, a, z, step);
  if (!points) return false;
  fringes::DrawPolylineInCentresFrame(*frame, *points);
  return true;
}

// Equally numbered circles: their crossings and the one hyperbola through
// them (the radius difference is the same for every pair).
void EquallyNumbered(Point c1, Point c2, const FringeFields& g, int n, double z) {
  int crossed = 0;
  for (int i = 0; i < n; ++i) {
    const auto x = fringes::CircleCrossing(c1, c2, RadiusOf(g.Radius1, g.RadiusStep, i),
                                           RadiusOf(g.Radius2, g.RadiusStep, i));
    if (!x) continue;
    ++crossed;
    if (g.ShowIntersections) Mark(*x, 2 * z + 2);
  }
  if (!g.ShowGuideCurves || crossed == 0) return;
  plot::SetLineStyle(0, 0xFFFF, static_cast<std::uint16_t>(fringes::HeldWidthItem(g) + 1));
  const double a = std::fabs(g.Radius2 - g.Radius1) / 2;
  DrawBranch(fringes::MakeCentresFrame(c1, c2), g.Radius1 > g.Radius2 ? a : -a, z, 0.1);
}

// Every circle with every circle of the other family, and one hyperbola a
// distinct radius difference, coloured by its place in the sorted list.
void AllPairs(Point c1, Point c2, const FringeFields& g, int n, double z) {
  std::vector<double> differences;
  differences.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double r1 = RadiusOf(g.Radius1, g.RadiusStep, i);
    for (int j = 0; j < n; ++j) {
      const double r2 = RadiusOf(g.Radius2, g.RadiusStep, j);
      const auto x = fringes::CircleCrossing(c1, c2, r1, r2);
      if (!x) continue;
      differences.push_back(r2 - r1);
      if (g.ShowIntersections) Mark(*x, 2 * z);
    }
  }
  if (!g.ShowGuideCurves) return;
  // Descending, as an exchange sort would leave them (equal values are
  // interchangeable), in n log n: 10,000 values are sorted at every drag step.
  std::sort(differences.begin(), differences.end(), std::greater<>());
  plot::SetLineStyle(0, 0xFFFF, static_cast<std::uint16_t>(fringes::HeldWidthItem(g) + 1));
  const auto frame = fringes::MakeCentresFrame(c1, c2);
  if (!frame) return;
  const auto count = static_cast<std::int32_t>(differences.size());
  double last = -1000, prev = 9999999;
  for (std::int32_t k = 0; k < count; ++k) {
    const double v = differences[static_cast<std::size_t>(k)];
    if (std::fabs(last - v) <= 0.001) continue;
    plot::SetDrawColor(plot::SchemeHueWheel(k, count));
    if (v == prev) continue;
    prev = v;
    if (!DrawBranch(frame, -v / 2, z, 0.2)) continue;
    last = v;
  }
}

}  // namespace

void DrawHyperbolaFamily() {
  shell::MDIrec1& r = shell::Record(plot::ViewParams.WindowIndex);
  const FringeFields& g = fringes::Fields(r);
  const double z = plot::ViewParams.Zoom;
  const int n = fringes::HeldCircleCount(g);
  const Point c1{r.ControlPoints[0].X, r.ControlPoints[0].Y};
  const Point c2{r.ControlPoints[1].X, r.ControlPoints[1].Y};

  fringes::DrawCircleFamilies(c1, c2, g, n, g.RadiusStep, z);
  fringes::MarkPen();
  if (g.AllIntersections)
    AllPairs(c1, c2, g, n, z);
  else
    EquallyNumbered(c1, c2, g, n, z);
  fringes::DrawCentres(c1, c2, z);
}

void DrawFringes() { DrawHyperbolaFamily(); }

}  // namespace pellaston
