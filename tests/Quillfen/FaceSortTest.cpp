// The two depth comparisons and the Shell sort of the face list.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <vector>

#include "programs/Quillfen/FaceSort.h"

namespace {

using namespace quillfen;

class FaceSort : public ::testing::Test {
 protected:
  void SetUp() override { t_ = MakeFaceTables(); }

  void Depths(int face, std::array<float, 4> x, int cornerCount = 4) {
    for (int c = 0; c < 4; ++c) t_->Corners[face][c].X = x[c];
    t_->Order[face] = {face, FunctionFace, static_cast<std::uint8_t>(cornerCount)};
  }

  std::vector<int> SortedFaces(int n, bool cutting) {
    t_->FaceCount = n;
    SortFaces(*t_, cutting);
    std::vector<int> faces;
    for (int k = 0; k < n; ++k) faces.push_back(t_->Order[k].Face);
    return faces;
  }

  std::unique_ptr<FaceTables> t_;
};

TEST_F(FaceSort, PlainComparisonTakesRangesThenSumsOfThreeCorners) {
  struct Case {
    std::array<float, 4> a, b;
    bool aAfterB, bAfterA;
  };
  const Case cases[] = {
      {{5, 5, 5, 0}, {0, 1, 2, 0}, true, false},          // ranges apart
      {{1, 1, 1, 0}, {0, 0, 3, 0}, true, true},           // equal sums tie both ways
      {{1, 1, 1.5f, 0}, {0, 0, 3, 0}, true, false},       // the larger sum is nearer
      {{1, 1, 1, 100}, {1, 1, 1.5f, -100}, false, true},  // corner 3 is not looked at
  };
  for (const Case& c : cases) {
    Depths(0, c.a);
    Depths(1, c.b);
    EXPECT_EQ(c.aAfterB, CompareFaceDepth(*t_, 0, 1));
    EXPECT_EQ(c.bAfterA, CompareFaceDepth(*t_, 1, 0));
    EXPECT_EQ(c.aAfterB, FaceDrawsAfter(*t_, t_->Order[0], t_->Order[1]));
  }
}

TEST_F(FaceSort, CuttingComparisonWeighsCornersZeroAndTwoTwice) {
  struct Case {
    std::array<float, 4> a;
    int aCorners;
    std::array<float, 4> b;
    bool aAfterB, bAfterA;
  };
  const Case cases[] = {
      {{0, 0, 0, 4}, 4, {1, 1, 1, 1}, false, true},     // overlapping ranges: 4 against 6
      {{5, 5, 5, 5}, 4, {0, 0, 0, 4}, true, false},     // ranges apart
      {{0, 0, 3, -100}, 3, {1, 1, 1, 1}, true, false},  // a triangle repeats corner 2: 9 against 6
      {{0, 4, 0, 0}, 4, {1, 0, 1, 0}, true, true},      // 4 against 4, overlapping
  };
  for (const Case& c : cases) {
    Depths(0, c.a, c.aCorners);
    Depths(1, c.b);
    EXPECT_EQ(c.aAfterB, CompareFaceDepthCut(*t_, 0, 1));
    EXPECT_EQ(c.bAfterA, CompareFaceDepthCut(*t_, 1, 0));
    EXPECT_EQ(c.aAfterB, FaceDrawsAfterCut(*t_, t_->Order[0], t_->Order[1]));
  }
}

TEST_F(FaceSort, MinMax4FindsTheLeastAndGreatest) {
  struct Case {
    double a, b, c, d, least, greatest;
  };
  for (const Case& c : {Case{1, 2, 3, 4, 1, 4}, Case{4, 3, 2, 1, 1, 4}, Case{2, 2, 2, 2, 2, 2},
                        Case{0, -1, 5, -3, -3, 5}}) {
    double least = 99, greatest = -99;
    MinMax4(c.a, c.b, c.c, c.d, least, greatest);
    EXPECT_EQ(c.least, least);
    EXPECT_EQ(c.greatest, greatest);
  }
}

TEST_F(FaceSort, EqualKeysOfThreeFacesComeOutReversed) {
  for (int k = 0; k < 3; ++k) Depths(k, {1, 1, 1, 1});
  EXPECT_EQ((std::vector<int>{2, 1, 0}), SortedFaces(3, false));
  for (int k = 0; k < 3; ++k) Depths(k, {1, 1, 1, 1});
  EXPECT_EQ((std::vector<int>{2, 1, 0}), SortedFaces(3, true));
}

TEST_F(FaceSort, EveryLengthEndsSortedFarToNear) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> depth(-10, 10);
  for (const int n : {0, 1, 2, 3, 4, 5, 13, 14, 40, 41, 121, 1000, MaxFaces}) {
    SCOPED_TRACE(n);
    for (int k = 0; k < n; ++k)
      Depths(k, {depth(random), depth(random), depth(random), depth(random)});
    for (const bool cutting : {false, true}) {
      const std::vector<int> faces = SortedFaces(n, cutting);
      std::vector<bool> seen(static_cast<std::size_t>(n));
      for (int f : faces) seen.at(static_cast<std::size_t>(f)) = true;
      for (bool s : seen) EXPECT_TRUE(s);
      // Nothing drawn later is strictly farther than what comes before it.
      for (int k = 1; k < n; ++k) {
        const DepthKey a =
            cutting ? CutDepthKey(*t_, faces[k - 1], 4) : PlainDepthKey(*t_, faces[k - 1]);
        const DepthKey b = cutting ? CutDepthKey(*t_, faces[k], 4) : PlainDepthKey(*t_, faces[k]);
        EXPECT_LE(a.Sum, b.Sum) << k;
      }
      // Order is rebuilt from the faces' own entries on the next sort.
      for (int k = 0; k < n; ++k) t_->Order[k] = {k, FunctionFace, 4};
    }
  }
}

TEST_F(FaceSort, ShellSortGapsDecideTheOrderOfTies) {
  // Keys 1, 0, 1, 0, 1 (faces 0..4): the pass with gap 4 moves face 4 before
  // face 0, the pass with gap 1 then sorts with ties reversed as they meet.
  for (int k = 0; k < 5; ++k) {
    const float v = k % 2 == 0 ? 1.0f : 0.0f;
    Depths(k, {v, v, v, v});
  }
  EXPECT_EQ((std::vector<int>{3, 1, 0, 2, 4}), SortedFaces(5, false));
}

}  // namespace
