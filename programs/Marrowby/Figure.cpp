/*
 * Draws two families of circles around the first two control points and the ellipses on which
 * their crossings lie: a point on circles of radii r1 and r2 has the distance sum r1 + r2 from the
 * centres. DrawEllipseFamily collects the crossing pairs, sorts their sums and then draws either
 * an ellipse for each distinct sum or just the one chosen by FigureNumber. Line style and colour
 * are shared drawing state, so the order of the calls decides which pen a mark or a curve gets.
 */
#include "programs/Marrowby/Figure.h"

#include <algorithm>
#include <cmath>

#include "platform/Round.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/ViewParams.h"

namespace marrowby {

namespace {

using fringes::CentresFrame;
using fringes::FringeFields;
using fringes::Mark;
using fringes::Point;

// Draws the ellipse of sum v; false when it degenerates.
bool DrawEllipse(const std::optional<CentresFrame>& frame, double v,
                 const fringes::DegreeTables& t) {
  if (!frame) return false;
  const auto points = fringes::EllipseOfSum(*frame, v, t);
  if (!points) return false;
  fringes::DrawPolylineInCentresFrame(*frame, *points);
  return true;
}

// The sums must be ascending, so that equal ones are neighbours and a comparison with the last one
// taken is enough. For 3, 3.0005 and 4 the second is skipped, and 4 gets the hue of place 2 of 3.
void AllEllipses(const std::vector<PairCrossing>& pairs, std::span<const double> sums,
                 const FringeFields& g, const std::optional<CentresFrame>& frame, double z,
                 const fringes::DegreeTables& t) {
  if (g.ShowIntersections)
    for (const PairCrossing& p : pairs) Mark(p.Points, 2 * z);
  // Set after the marks, which keep the pen DrawEllipseFamily chose for them.
  plot::SetLineStyle(0, 0xFFFF, static_cast<std::uint16_t>(fringes::HeldWidthItem(g) + 1));
  const auto count = static_cast<std::int32_t>(sums.size());
  double last = -1000;
  for (std::int32_t k = 0; k < count; ++k) {
    const double v = sums[static_cast<std::size_t>(k)];
    if (std::fabs(last - v) <= 0.001) continue;
    plot::SetDrawColor(plot::SchemeHueWheel(k, count));
    DrawEllipse(frame, v, t);
    last = v;
  }
}

void OneEllipse(const std::vector<PairCrossing>& pairs, std::span<const double> sums,
                const FringeFields& g, const std::optional<CentresFrame>& frame, double z,
                const fringes::DegreeTables& t) {
  plot::SetLineStyle(0, 0xFFFF, static_cast<std::uint16_t>(fringes::HeldWidthItem(g) + 1));
  plot::SetDrawColor(plot::ViewParams.Colors[1]);
  const auto sum = NumberedSum(sums, g.FigureNumber);
  if (!sum || !DrawEllipse(frame, *sum, t)) return;
  if (!g.ShowIntersections) return;
  // The ellipse may have used a wider pen, so the marks get their own width.
  plot::SetLineStyle(0, 0xFFFF, 2);
  for (const PairCrossing& p : pairs)
    if (std::fabs(p.Sum - *sum) <= 0.001) Mark(p.Points, 2 * z);
}

}  // namespace

// Pairs that don't cross leave no entry, so the list holds at most n * n pairs and may be empty.
std::vector<PairCrossing> CrossingPairs(Point c1, Point c2, const FringeFields& g, int n) {
  std::vector<PairCrossing> pairs;
  for (int i = 0; i < n; ++i) {
    const double r1 = fringes::RadiusOf(g.Radius1, fringes::EllipseStep, i);
    for (int j = 0; j < n; ++j) {
      const double r2 = fringes::RadiusOf(g.Radius2, fringes::EllipseStep, j);
      if (const auto x = fringes::CircleCrossing(c1, c2, r1, r2)) pairs.push_back({*x, r1 + r2});
    }
  }
  return pairs;
}

std::optional<double> NumberedSum(std::span<const double> sorted, double number) {
  // Whole numbers only, and none that a count of distinct sums can't reach.
  if (!(number >= 0.5 && number < 1e9)) return std::nullopt;
  // A NaN has failed the test above too, and the number now fits an int. For the sums 3, 3, 4 and
  // 5 the number 2 gives 4.
  const int wanted = platform::Round(number);
  const std::vector<double> distinct = fringes::DistinctAscending(sorted);
  if (wanted < 1 || wanted > static_cast<int>(distinct.size())) return std::nullopt;
  return distinct[static_cast<std::size_t>(wanted - 1)];
}

void DrawEllipseFamily() {
  shell::MDIrec1& r = shell::Record(plot::ViewParams.WindowIndex);
  const FringeFields& g = fringes::Fields(r);
  const double z = plot::ViewParams.Zoom;
  const int n = fringes::HeldCircleCount(g);
  const Point c1{r.ControlPoints[0].X, r.ControlPoints[0].Y};
  const Point c2{r.ControlPoints[1].X, r.ControlPoints[1].Y};
  const fringes::DegreeTables tables;

  fringes::DrawCircleFamilies(c1, c2, g, n, fringes::EllipseStep, z);
  fringes::MarkPen();

  const std::vector<PairCrossing> pairs = CrossingPairs(c1, c2, g, n);
  std::vector<double> sums;
  sums.reserve(pairs.size());
  for (const PairCrossing& p : pairs) sums.push_back(p.Sum);
  // AllEllipses and NumberedSum both rely on this order; pairs stays unsorted, as OneEllipse goes
  // through the whole of it.
  std::sort(sums.begin(), sums.end());

  const auto frame = fringes::MakeCentresFrame(c1, c2);
  if (g.AllIntersections)
    AllEllipses(pairs, sums, g, frame, z, tables);
  else
    OneEllipse(pairs, sums, g, frame, z, tables);
  fringes::DrawCentres(c1, c2, z);
}

void DrawFringes() { DrawEllipseFamily(); }

}  // namespace marrowby
