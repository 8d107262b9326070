#pragma once

#include <optional>
#include <span>
#include <vector>

#include "programs/Fringes/Fringes.h"

namespace marrowby {

// The figure routine: the window's circles read as ellipses.
void DrawFringes();
void DrawEllipseFamily();

// One crossing pair of circles and the sum of its radii.
struct PairCrossing {
  fringes::Crossing Points;
  double Sum = 0;
};
// Every circle of one family with every circle of the other (i outer, j
// inner), the step fixed.
std::vector<PairCrossing> CrossingPairs(fringes::Point c1, fringes::Point c2,
                                        const fringes::FringeFields& g, int n);
// The sum numbered `number` among the distinct sums of an ascending list
// (1 the smallest); none beyond their count.
std::optional<double> NumberedSum(std::span<const double> sorted, double number);

}  // namespace marrowby
