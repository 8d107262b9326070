/*
 * Prepares the walk of a Koch curve: checks the generator, works out the piece length and
 * tabulates the directions, so that the walk itself needs no trigonometry.
 */
#include "programs/Nettlebrin/KochCurve.h"

#include <cmath>
#include <numbers>

namespace nettlebrin {

KochCurve::KochCurve(const KochGenerator& g) : turns_(g.Turns), level_(g.Level) {
  for (const std::int32_t t : turns_) total_ += t;
  const int steps = static_cast<int>(turns_.size());
  drawable_ = g.Division <= steps && total_ != 0 && g.Division > 0 && g.AngleDivision > 0;
  if (!drawable_) return;
  // The base line runs from -3 to 3. With N = 3 and level 2 a piece is 6 / 9 long.
  double length = 6;
  for (int i = 0; i < level_; ++i) length /= g.Division;
  pieceLength_ = length;
  // One entry a direction index (0 .. T - 1 are read; T as the sum itself).
  const std::int64_t entries = std::abs(total_) + 1;
  cos_.resize(static_cast<std::size_t>(entries));
  sin_.resize(static_cast<std::size_t>(entries));
  for (std::int64_t i = 0; i < entries; ++i) {
    const double a = static_cast<double>(i) * std::numbers::pi / g.AngleDivision;
    cos_[static_cast<std::size_t>(i)] = std::cos(a);
    sin_[static_cast<std::size_t>(i)] = std::sin(a);
  }
}

double KochCurve::PieceCount() const {
  return drawable_ ? std::pow(static_cast<double>(turns_.size() + 1), level_) : 0.0;
}

// The % operator keeps the sign of q, so -2 with a total of 6 gives -2 and then 4. The total must
// not be 0, which drawable_ rules out for the walk.
std::int64_t KochCurve::DirectionIndex(std::int64_t q, std::int64_t total) {
  if (total < 0) total = -total;
  const std::int64_t j = q % total;
  return j < 0 ? j + total : j;
}

}  // namespace nettlebrin
