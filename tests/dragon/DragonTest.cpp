/*
 * Checks the dragon curve first as plain numbers and then as a drawn figure. The folding tests
 * pass a Path to DragonFold, which hands it one vector after another, and compare the points that
 * add up. The fixture starts the program on a fake screen that logs each drawing call. Its tests
 * change the fields of window 0, redraw through Draw and compare the logged lines, pens and
 * brushes. Expected coordinates are whole pixels with y growing downwards, so an upward step in
 * the curve lowers the pixel number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "programs/dragon/Dragon.h"
#include "programs/dragon/DragonFold.h"
#include "programs/dragon/Figure.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/WindowDrawing.h"
#include "tests/support/ProgramEngineFixture.h"

namespace dragontest {
namespace {

using dragon::DeviceSegment;

// Receives the vectors of DragonFold and adds them up. The list starts with the origin, so n
// segments give n + 1 points.
struct Path {
  std::vector<std::pair<double, double>> points{{0, 0}};
  void Segment(double u, double v) {
    points.emplace_back(points.back().first + u, points.back().second + v);
  }
};

TEST(DragonFold, SmallDepthsByHand) {
  using Points = std::vector<std::pair<double, double>>;
  // One fold replaces the vector (4, 0) by two legs at a right angle, (2, 2) and (2, -2).
  Path one;
  dragon::DragonFold(1, +1, 4, 0, one);
  EXPECT_EQ(one.points, (Points{{0, 0}, {2, 2}, {4, 0}}));
  // The second fold splits (2, 2) into (0, 2) and (2, 0), and (2, -2) into (0, -2) and (2, 0). The
  // two legs thus bulge to opposite sides.
  Path two;
  dragon::DragonFold(2, +1, 4, 0, two);
  EXPECT_EQ(two.points, (Points{{0, 0}, {0, 2}, {2, 2}, {2, 0}, {4, 0}}));
}

// 2^n segments of length 4 / sqrt(2)^n that end at (4, 0), each turning by
// a right angle from the one before, and no segment walked twice.
TEST(DragonFold, EveryDepthEndsAtTheStartVectorWithRightAngles) {
  for (int n = 1; n <= 15; ++n) {
    Path p;
    dragon::DragonFold(n, +1, 4, 0, p);
    ASSERT_EQ(p.points.size(), (std::size_t{1} << n) + 1) << n;
    EXPECT_NEAR(p.points.back().first, 4, 1e-9) << n;
    EXPECT_NEAR(p.points.back().second, 0, 1e-9) << n;
    // Each fold shortens the segments by the factor sqrt(2); at depth 2 they are 4 / 2 = 2 long.
    const double length = 4 / std::pow(std::sqrt(2.0), n);
    double pu = 0, pv = 0;
    for (std::size_t i = 1; i < p.points.size(); ++i) {
      const double u = p.points[i].first - p.points[i - 1].first;
      const double v = p.points[i].second - p.points[i - 1].second;
      ASSERT_NEAR(std::hypot(u, v), length, 1e-9) << n << " " << i;
      // The first segment has no predecessor to compare with. From the second on, a dot product of
      // 0 with the one before means a right angle.
      if (i > 1) {
        ASSERT_NEAR(u * pu + v * pv, 0, 1e-9) << n << " " << i;
      }
      pu = u;
      pv = v;
    }
  }
}

TEST(DragonFold, CutCornerShortensLongSegmentsOnly) {
  struct Case {
    DeviceSegment in;
    int w;
    DeviceSegment out;
  };
  // A segment with |dx| + |dy| above 4w loses 2w of that sum at each end. With w = 2 the vertical
  // 10 to 50 becomes 14 to 46; the diagonal gives up 2 on each axis, which is also 4 in all.
  const Case cases[] = {
      {{10, 10, 10, 50}, 2, {10, 14, 10, 46}},  // vertical, downwards
      {{10, 50, 10, 10}, 2, {10, 46, 10, 14}},  // vertical, upwards
      {{50, 10, 10, 10}, 3, {44, 10, 16, 10}},  // horizontal, leftwards
      {{0, 0, 20, -20}, 2, {2, -2, 18, -18}},   // diagonal
      {{0, 0, 4, 0}, 1, {0, 0, 4, 0}},          // |dx| + |dy| = 4w: whole
      {{0, 0, 3, 3}, 2, {0, 0, 3, 3}},          // short diagonal: whole
      {{0, 0, 5, 0}, 1, {2, 0, 3, 0}},          // just long enough
  };
  for (const Case& c : cases)
    EXPECT_EQ(dragon::CutCorner(c.in, c.w), c.out) << c.in.x0 << "," << c.in.y0 << " w " << c.w;
}

// The figure on a recording screen: 56 pixels a unit at the default 160 %,
// origin at (512, 369).
class DragonFixture : public testsupport::ProgramEngineFixture {
 protected:
  void SetUp() override {
    ProgramEngineFixture::SetUp();
    screen_ = &StartOnScreen(dragon::Descriptor());
  }
  dragon::DragonFields& F() { return dragon::Fields(0); }
  std::vector<std::string> Draw(const char* kind) {
    // Emptied first, so that the lines returned come from this one drawing.
    screen_->canvas.ClearLog();
    plot::DrawWindow(0);
    return screen_->canvas.Lines(kind);
  }
  // The pen colours the lines are drawn in, one entry a run of lines.
  std::vector<std::string> LineColours() {
    // Works on the log of the last Draw, which therefore has to come first. Pen entries change the
    // current colour, and a line adds it only where it differs from the last one noted.
    std::vector<std::string> colours;
    std::string pen;
    for (const std::string& s : screen_->canvas.Log()) {
      // Takes the six hex digits after "pen ". They stand in the order blue, green, red, so
      // "ff0000" is blue.
      if (s.rfind("pen ", 0) == 0) pen = s.substr(4, 6);
      if (s.rfind("line ", 0) == 0 && (colours.empty() || colours.back() != pen))
        colours.push_back(pen);
    }
    return colours;
  }
  testsupport::FakeScreen* screen_ = nullptr;
};

TEST_F(DragonFixture, DefaultIsDepthTwoInBlueWithTheOriginDot) {
  // The curve spans 4 units of 56 pixels, from 512 to 736. At depth 2 a segment is 2 units or 112
  // pixels long, so the first one rises from 369 to 257.
  EXPECT_EQ(Draw("line"),
            (std::vector<std::string>{"line 512 369 512 257", "line 512 257 624 257",
                                      "line 624 257 624 369", "line 624 369 736 369"}));
  EXPECT_EQ(LineColours(), (std::vector<std::string>{"ff0000"}));
  const auto prims = screen_->canvas.Primitives();
  ASSERT_FALSE(prims.empty());
  EXPECT_EQ(prims.back(), "ellipse 508 365 516 373");  // radius w + 3 = 4 pixels
  const auto brushes = screen_->canvas.Lines("brush");
  ASSERT_GE(brushes.size(), 2u);
  // The dot is filled with a solid brush, and the clear one is set again after it.
  EXPECT_EQ(brushes[brushes.size() - 2], "brush 000000 solid");
  EXPECT_EQ(brushes.back(), "brush 000000 clear");
}

TEST_F(DragonFixture, DepthOneAndTheFourCopiesInTheirColours) {
  F().Depth = 1;
  EXPECT_EQ(Draw("line"),
            (std::vector<std::string>{"line 512 369 624 257", "line 624 257 736 369"}));
  // The copies are quarter turns of the first about the origin, so each starts at 512 369.
  F().DragonRotations = {1, 1, 1, 1};
  const auto lines = Draw("line");
  // +x, +y, -x, -y: blue, magenta, green, red.
  EXPECT_EQ(lines, (std::vector<std::string>{"line 512 369 624 257", "line 624 257 736 369",
                                             "line 512 369 400 257", "line 400 257 512 145",
                                             "line 512 369 400 481", "line 400 481 288 369",
                                             "line 512 369 624 481", "line 624 481 512 593"}));
  EXPECT_EQ(LineColours(), (std::vector<std::string>{"ff0000", "ff00ff", "00ff00", "0000ff"}));
}

TEST_F(DragonFixture, NoCopyTickedDrawsOnlyTheDot) {
  F().DragonRotations = {0, 0, 0, 0};
  EXPECT_TRUE(Draw("line").empty());
  EXPECT_EQ(screen_->canvas.Lines("ellipse").size(), 1u);
}

TEST_F(DragonFixture, CutCornersShortenTheSegmentsAndBridgeTheCorners) {
  F().RoundCorners = 1;
  // With pen width 1 each end loses 2 pixels: the first segment, 369 to 257, becomes 367 to 259.
  // The bridge from 512 259 to 514 257 is drawn after the segment it leads to, because it needs
  // both cut ends.
  EXPECT_EQ(Draw("line"), (std::vector<std::string>{"line 512 367 512 259", "line 514 257 622 257",
                                                    "line 512 259 514 257", "line 624 259 624 367",
                                                    "line 622 257 624 259", "line 626 369 734 369",
                                                    "line 624 367 626 369"}));
  // Segments of at most 4w pixels are left whole: the curve as without cuts.
  F().Depth = 15;
  // At depth 15 a segment measures 224 / sqrt(2)^15, about 1.2 pixels, far below 4w = 36, so no
  // corner is cut.
  F().PenWidth = 9;
  F().RoundCorners = 0;
  const auto sharp = Draw("line");
  F().RoundCorners = 1;
  EXPECT_EQ(Draw("line"), sharp);
  EXPECT_EQ(sharp.size(), 32768u);
}

TEST_F(DragonFixture, ValuesOutsideTheRangesAreDrawnAtTheNearestBound) {
  F().Depth = 99;  // would never end
  // 99 is drawn as depth 15, which makes 2^15 = 32768 segments.
  EXPECT_EQ(Draw("line").size(), 32768u);
  F().Depth = -3;
  F().PenWidth = 0;
  // -3 is drawn as depth 1, which makes two segments.
  EXPECT_EQ(Draw("line").size(), 2u);
  std::string pen;  // the pen of the first line
  // Stops at the first line, so that pens set later in the drawing do not count.
  for (const std::string& s : screen_->canvas.Log()) {
    if (s.rfind("line ", 0) == 0) break;
    if (s.rfind("pen ", 0) == 0) pen = s;
  }
  EXPECT_EQ(pen, "pen ff0000 1 solid copy");
}

}  // namespace
}  // namespace dragontest
