/*
 * Runs KochCurve on different generators and checks the pieces it produces. A KochGenerator
 * describes the curve, and Walk hands the pieces one by one to the sink's Piece and asks KeepGoing
 * at intervals whether to go on. Walk returns false when the sink stopped it; EndX and EndY then
 * give the point reached so far.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "programs/Nettlebrin/KochCurve.h"

namespace nettlebrintest {
namespace {

using nettlebrin::KochCurve;
using nettlebrin::KochGenerator;

struct Pieces {
  std::vector<std::array<double, 4>> pieces;
  std::int64_t polls = 0;
  std::int64_t stopAtPoll = -1;  // stop at this poll (1 = the first)
  void Piece(double x0, double y0, double x1, double y1) { pieces.push_back({x0, y0, x1, y1}); }
  // Counts first and compares afterwards, so with stopAtPoll = 3 the answers are true, true,
  // false. The default of -1 is not reached, since polls counts up from 0.
  bool KeepGoing() { return ++polls != stopAtPoll; }
};

// The number of turns, S in the comments below, is the size of the vector; one generator has S + 1
// pieces.
KochGenerator Generator(int a, int n, int level, std::vector<std::int32_t> turns) {
  KochGenerator g;
  g.AngleDivision = a;
  g.Division = n;
  g.Level = level;
  g.Turns = std::move(turns);
  return g;
}

TEST(KochCurve, DefaultsAreTheClassicCurve) {
  KochCurve curve(KochGenerator{});
  ASSERT_TRUE(curve.Drawable());
  Pieces p;
  EXPECT_TRUE(curve.Walk(p));
  ASSERT_EQ(p.pieces.size(), 4u);
  const double r3 = std::sqrt(3.0);
  // Four pieces of length 6 / 3 = 2, starting at (-3, 0): straight on, up at 60 degrees, down at
  // 60 degrees, straight on.
  const double ends[4][2] = {{-1, 0}, {0, r3}, {1, 0}, {3, 0}};
  double x = -3, y = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(p.pieces[i][0], x, 1e-12) << i;
    EXPECT_NEAR(p.pieces[i][1], y, 1e-12) << i;
    EXPECT_NEAR(p.pieces[i][2], ends[i][0], 1e-12) << i;
    EXPECT_NEAR(p.pieces[i][3], ends[i][1], 1e-12) << i;
    EXPECT_NEAR(std::hypot(p.pieces[i][2] - x, p.pieces[i][3] - y), 2, 1e-12) << i;
    x = p.pieces[i][2];
    y = p.pieces[i][3];
  }
  EXPECT_NEAR(curve.EndX(), 3, 1e-12);
  EXPECT_NEAR(curve.EndY(), 0, 1e-12);
}

// (S + 1)^L pieces of 6 / N^L, for divisions whose lengths do not divide
// exactly in binary; the classic curve always ends at (3, 0).
TEST(KochCurve, PieceCountsAndLengthsByLevel) {
  struct Case {
    int a, n, level;
    std::vector<std::int32_t> turns;
    std::size_t pieces;
    bool closesAtThree;
  };
  // In the third case A = 2 makes a turn unit 90 degrees. The turns add up to directions 0, 1, 0,
  // 3, 3, 0, 1, 0: four pieces to the right, with two up and two down cancelling out. Four times 6
  // / 4 leads from -3 to 3. Its piece count is 8^3 = 512.
  const Case cases[] = {
      {3, 3, 2, {1, 4, 1}, 16, true},
      {3, 3, 5, {1, 4, 1}, 1024, true},
      {2, 4, 3, {1, 3, 3, 0, 1, 1, 3}, 512, true},
      {5, 7, 3, {1, 2, 3, 4, 5, 6, 7, 8}, 729, false},
  };
  for (const Case& c : cases) {
    KochCurve curve(Generator(c.a, c.n, c.level, c.turns));
    Pieces p;
    ASSERT_TRUE(curve.Walk(p));
    ASSERT_EQ(p.pieces.size(), c.pieces) << c.n << " " << c.level;
    EXPECT_DOUBLE_EQ(curve.PieceCount(), static_cast<double>(c.pieces));
    const double length = 6 / std::pow(c.n, c.level);
    for (const auto& q : p.pieces) ASSERT_NEAR(std::hypot(q[2] - q[0], q[3] - q[1]), length, 1e-12);
    if (c.closesAtThree) {
      EXPECT_NEAR(curve.EndX(), 3, 1e-9) << c.n;
      EXPECT_NEAR(curve.EndY(), 0, 1e-9) << c.n;
    }
  }
}

TEST(KochCurve, GeneratorsThatDrawNothing) {
  for (const KochGenerator& g : {Generator(3, 4, 1, {1, 4, 1}),     // N > S
                                 Generator(3, 3, 1, {0, 0, 0}),     // T = 0
                                 Generator(3, 0, 1, {1, 4, 1})}) {  // no division at all
    KochCurve curve(g);
    EXPECT_FALSE(curve.Drawable());
    Pieces p;
    // Drawing nothing still counts as a finished walk, so the result is true.
    EXPECT_TRUE(curve.Walk(p));
    EXPECT_TRUE(p.pieces.empty());
  }
}

TEST(KochCurve, DirectionIndexIsNeverNegative) {
  struct Case {
    std::int64_t q, total, index;
  };
  // The % operator keeps the sign of the dividend: -13 % 6 is -1, and adding 6 gives 5. A negative
  // total counts by its size, so -5 with -4 gives 3.
  for (const Case c : {Case{0, 6, 0}, Case{7, 6, 1}, Case{-1, 6, 5}, Case{-6, 6, 0},
                       Case{-13, 6, 5}, Case{5, -4, 1}, Case{-5, -4, 3}})
    EXPECT_EQ(KochCurve::DirectionIndex(c.q, c.total), c.index) << c.q << " mod " << c.total;
  // Negative turns walk the tables backwards, within their bounds.
  KochCurve curve(Generator(3, 2, 2, {-1, -1, -2}));
  Pieces p;
  ASSERT_TRUE(curve.Walk(p));
  // Three turns make four pieces a level, and 4^2 is 16. The turns sum to -4, which is not zero,
  // so the curve is drawn.
  EXPECT_EQ(p.pieces.size(), 16u);
  for (const auto& q : p.pieces) ASSERT_TRUE(std::isfinite(q[2]) && std::isfinite(q[3]));
}

// A walk of a billion pieces stops at the first poll that says so.
TEST(KochCurve, TheSinkStopsTheWalkAtAPoll) {
  KochCurve curve(Generator(9, 9, 9, {1, 1, 1, 1, 1, 1, 1, 1, 1}));
  // Nine turns give ten pieces a level, and nine levels give 10^9.
  EXPECT_EQ(curve.PieceCount(), 1e9);
  Pieces p;
  p.stopAtPoll = 3;
  EXPECT_FALSE(curve.Walk(p));
  EXPECT_EQ(p.polls, 3);
  // A poll comes after PollInterval pieces, and no piece follows the one that answers false.
  EXPECT_EQ(static_cast<std::int64_t>(p.pieces.size()), 3 * KochCurve::PollInterval);
  EXPECT_EQ(curve.EndX(), p.pieces.back()[2]);
}

}  // namespace
}  // namespace nettlebrintest
