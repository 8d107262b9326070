#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace nettlebrin {

// A generalised Koch curve: the segment from (-3, 0) to (3, 0) is replaced
// by a generator of S + 1 pieces of 1/N of its length, piece i + 1 turned by
// turns[i] x pi/A from piece i, and so on down to level L.
struct KochGenerator {
  int AngleDivision = 3;                     // A
  int Division = 3;                          // N
  int Level = 1;                             // L
  std::vector<std::int32_t> Turns{1, 4, 1};  // S entries
};

// The walk of one curve: direction tables made once, then one piece after
// another in the order of the curve. Every PollInterval pieces the sink is
// asked whether to go on, so that a curve of a billion pieces can be
// stopped.
class KochCurve {
 public:
  static constexpr std::int64_t PollInterval = 4096;

  explicit KochCurve(const KochGenerator& g);

  // False when the generator draws nothing: more divisions than turns, or
  // turns that add up to zero.
  bool Drawable() const { return drawable_; }
  double PieceLength() const { return pieceLength_; }
  // (S + 1)^L.
  double PieceCount() const;

  // Calls sink.Piece(x0, y0, x1, y1) for every piece from (-3, 0) and
  // sink.KeepGoing() every PollInterval pieces; false when the sink stopped
  // the walk. EndX/EndY are where the walk got to.
  template <class Sink>
  bool Walk(Sink& sink);
  double EndX() const { return x_; }
  double EndY() const { return y_; }

  // The direction index of a turn total: q mod T, never negative.
  static std::int64_t DirectionIndex(std::int64_t q, std::int64_t total);

 private:
  template <class Sink>
  bool Subdivide(int level, Sink& sink);
  template <class Sink>
  bool Piece(Sink& sink);

  std::vector<std::int32_t> turns_;
  std::int64_t total_ = 0;  // T
  bool drawable_ = false;
  double pieceLength_ = 0;
  int level_ = 1;
  std::vector<double> cos_, sin_;
  std::int64_t q_ = 0;
  std::int64_t sincePoll_ = 0;
  double x_ = -3, y_ = 0;
};

template <class Sink>
bool KochCurve::Walk(Sink& sink) {
  q_ = 0;
  sincePoll_ = 0;
  x_ = -3;
  y_ = 0;
  if (!drawable_) return true;
  return Subdivide(level_, sink);
}

// The level counts down to the pieces: (S + 1)^L of them exactly, whatever
// the rounding of the lengths.
template <class Sink>
bool KochCurve::Subdivide(int level, Sink& sink) {
  if (level <= 0) return Piece(sink);
  if (!Subdivide(level - 1, sink)) return false;
  for (const std::int32_t turn : turns_) {
    q_ += turn;
    if (!Subdivide(level - 1, sink)) return false;
  }
  return true;
}

template <class Sink>
bool KochCurve::Piece(Sink& sink) {
  const auto j = static_cast<std::size_t>(DirectionIndex(q_, total_));
  const double nx = x_ + pieceLength_ * cos_[j];
  const double ny = y_ + pieceLength_ * sin_[j];
  sink.Piece(x_, y_, nx, ny);
  x_ = nx;
  y_ = ny;
  if (++sincePoll_ >= PollInterval) {
    sincePoll_ = 0;
    if (!sink.KeepGoing()) return false;
  }
  return true;
}

}  // namespace nettlebrin
