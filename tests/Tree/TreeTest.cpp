/*
 * Checks tree growth as plain geometry and then as drawn pixels. The growth tests pass callbacks
 * that count or collect branches, so they need no screen. The fixture tests set fields of window
 * 0, redraw it on a recording canvas and turn the log back into lines that carry the pen in force,
 * whose colour separates tree, grid and axes. Each redraw clears the log first, so a test can
 * change fields and draw again, and label texts must be read before the next redraw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "programs/Tree/Figure.h"
#include "programs/Tree/Tree.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/View3D.h"
#include "shared/plot/WindowDrawing.h"
#include "tests/support/ProgramEngineFixture.h"

namespace treetest {
namespace {

using tree::Vec2;
using tree::Vec3;

TEST(TreeGrowth, BranchCountsAndShapes) {
  for (int d : {0, 1, 3, 7}) {
    int plane = 0, space = 0;
    tree::GrowTree2D([&](Vec2, Vec2, int) { ++plane; }, Vec2{0, -1}, d, 1, 0, 0.6, 0.5);
    tree::GrowTree3D([&](Vec3, Vec3, int) { ++space; }, Vec3{0, 0, -2}, d, 2, 0, 0, 0.6, 0.5, 0.5);
    // Each branch has two children in the plane and four in space, so the counts are the sums of
    // 2^k and 4^k for k from 0 to d: depth 3 gives 15 and 85.
    EXPECT_EQ(plane, (1 << (d + 1)) - 1) << d;
    EXPECT_EQ(space, ((1 << (2 * (d + 1))) - 1) / 3) << d;
  }
  // Angle 0: everything on the vertical above the trunk.
  tree::GrowTree2D(
      [](Vec2 a, Vec2 b, int) {
        EXPECT_NEAR(a.X, 0, 1e-15);
        EXPECT_NEAR(b.X, 0, 1e-15);
        EXPECT_GE(b.Y, a.Y);
      },
      Vec2{0, -1}, 4, 1, 0, 0.6, 0);
  // Angle 180: each child points straight back down its parent.
  std::vector<std::pair<Vec2, Vec2>> branches;
  tree::GrowTree2D(
      [&](Vec2 a, Vec2 b, int) {
        branches.push_back({a, b});
      },
      Vec2{0, -1}, 1, 1, 0, 0.5, M_PI);
  // The trunk ends at the origin and the child is half its length, so turned by 180 degrees it
  // ends at y = -0.5. The tolerance is needed because the sine of M_PI is not exactly 0.
  ASSERT_EQ(branches.size(), 3u);
  EXPECT_NEAR(branches[1].second.X, 0, 1e-12);
  EXPECT_NEAR(branches[1].second.Y, -0.5, 1e-12);
  // Space, polar turn 0: the polar children go on in their parent's direction.
  std::vector<std::pair<Vec3, Vec3>> b3;
  tree::GrowTree3D(
      [&](Vec3 a, Vec3 b, int) {
        b3.push_back({a, b});
      },
      Vec3{0, 0, -2}, 1, 2, 0, 0, 0.5, 0.3, 0);
  ASSERT_EQ(b3.size(), 5u);
  // The trunk is branch 0 and the polar children come last of the four. Each is 2 * 0.5 = 1 long
  // and starts at the origin, hence the tip at z = 1.
  for (std::size_t i : {3u, 4u}) {
    EXPECT_NEAR(b3[i].second.X, 0, 1e-12);
    EXPECT_NEAR(b3[i].second.Z, 1, 1e-12);
  }
}

TEST(TreeGrowth, ArrowStrokesAreAQuarterLongAt20DegreesFromTheReversedShaft) {
  const struct {
    double x1, y1, x2, y2;
  } shafts[] = {{0, 0, 1, 0}, {0, 0, 0, 3}, {1, 2, -2, -1}, {5, 5, 5, 5}};
  for (const auto& s : shafts) {
    double bx = s.x1 - s.x2, by = s.y1 - s.y2;
    const double l = std::hypot(bx, by);
    // A shaft of no length has no direction to divide out; its head is expected as if the shaft
    // pointed along +x, so the reversed direction is (-1, 0).
    if (l == 0) {
      bx = -1;
      by = 0;
    } else {
      bx /= l;
      by /= l;
    }
    const auto strokes = tree::ArrowHeadStrokes(s.x1, s.y1, s.x2, s.y2);
    double turns[2];
    for (int k = 0; k < 2; ++k) {
      const double ex = strokes[k].X - s.x2, ey = strokes[k].Y - s.y2;
      EXPECT_NEAR(std::hypot(ex, ey), 0.25, 1e-12);
      // Cross product over dot product gives the signed angle from the reversed shaft to the
      // stroke, so the order of the two strokes is checked as well: +20 first, then -20.
      turns[k] = std::atan2(bx * ey - by * ex, bx * ex + by * ey) * 180 / M_PI;
    }
    EXPECT_NEAR(turns[0], 20, 1e-9);
    EXPECT_NEAR(turns[1], -20, 1e-9);
  }
  const auto h = tree::ArrowHeadStrokes(0, 0, 1, 0);
  EXPECT_NEAR(h[0].X, 1 - 0.25 * std::cos(20 * M_PI / 180), 1e-12);
  EXPECT_NEAR(std::fabs(h[0].Y), 0.25 * std::sin(20 * M_PI / 180), 1e-12);
}

struct Line {
  int x1, y1, x2, y2;
  int width;
  std::string colour;
};

class TreeFixture : public testsupport::ProgramEngineFixture {
 protected:
  void SetUp() override {
    ProgramEngineFixture::SetUp();
    screen_ = &StartOnScreen(tree::Descriptor());
  }
  tree::TreeFields& T() { return tree::Fields(0); }
  shell::MDIrec1& R() { return shell::Record(0); }

  // Replays the log in order: a "pen" entry only updates the current colour and width, and each
  // "line" entry takes them over. Other kinds of entry are skipped.
  std::vector<Line> DrawLines() {
    screen_->canvas.ClearLog();
    plot::DrawWindow(0);
    std::vector<Line> lines;
    std::string colour;
    int width = 0;
    for (const std::string& s : screen_->canvas.Log()) {
      std::istringstream in(s);
      std::string kind;
      in >> kind;
      if (kind == "pen") {
        in >> colour >> width;
      } else if (kind == "line") {
        Line l{0, 0, 0, 0, width, colour};
        in >> l.x1 >> l.y1 >> l.x2 >> l.y2;
        lines.push_back(l);
      }
    }
    return lines;
  }
  std::vector<Line> Tree(const std::vector<Line>& all) {
    std::vector<Line> out;
    for (const Line& l : all)
      if (l.colour == "ff0000") out.push_back(l);
    return out;
  }

  testsupport::FakeScreen* screen_ = nullptr;
};

TEST_F(TreeFixture, DefaultPlaneTreeHas15BranchesFromTheTrunk) {
  EXPECT_EQ(T(), tree::TreeFields{});
  EXPECT_EQ(R().Show3D, 0);
  const auto lines = Tree(DrawLines());
  ASSERT_EQ(lines.size(), 15u);
  // The trunk from (0, -1) to (0, 0), 56 pixels a unit about (512, 369).
  EXPECT_EQ((std::vector<int>{lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2}),
            (std::vector<int>{512, 425, 512, 369}));
  // The first children: 0.6 long at +30 and -30 degrees from the vertical.
  EXPECT_EQ((std::vector<int>{lines[1].x1, lines[1].y1, lines[1].x2, lines[1].y2}),
            (std::vector<int>{512, 369, 529, 340}));
  const auto second = lines[8];
  EXPECT_EQ((std::vector<int>{second.x1, second.y1, second.x2, second.y2}),
            (std::vector<int>{512, 369, 495, 340}));
  for (const Line& l : lines) EXPECT_EQ(l.width, 1);
}

TEST_F(TreeFixture, SpaceTreeOfDepthFiveHas1365Branches) {
  R().Show3D = 1;
  T().Depth = 5;
  const auto all = DrawLines();
  EXPECT_EQ(all.size(), 1365u);  // grid and axes off: only the tree
  EXPECT_EQ(Tree(all).size(), 1365u);
  // The trunk stands up from (0, 0, -2) to the origin.
  double sx, sy, ox, oy;
  // Projects with the view that the redraw just set up, so this has to come before the view angle
  // changes.
  plot::Project3D(sx, sy, 0, 0, -2);
  plot::Project3D(ox, oy, 0, 0, 0);
  EXPECT_EQ(all[0].x1, platform::Round(512 + 56 * sx));
  EXPECT_EQ(all[0].y1, platform::Round(369 - 56 * sy));
  EXPECT_EQ(all[0].x2, platform::Round(512 + 56 * ox));
  EXPECT_EQ(all[0].y2, platform::Round(369 - 56 * oy));
  // A view angle turns it.
  T().ViewAngles[1] += 40;
  const auto turned = DrawLines();
  EXPECT_EQ(turned.size(), 1365u);
  std::size_t moved = 0;
  // Counts branches whose tip changed its pixel column; the bound is below 1365 because rounding
  // can leave some tips in the same column.
  for (std::size_t i = 0; i < all.size(); ++i) moved += turned[i].x2 != all[i].x2;
  EXPECT_GT(moved, 1000u);
}

TEST_F(TreeFixture, DepthAndWidthAreHeldToTheToolWindowsRanges) {
  struct Case {
    std::uint8_t space;
    int depth;
    std::size_t branches;
  };
  // The counts show the depth really used: 65535 = 2^16 - 1 is depth 15 in the plane, 87381 = (4^9
  // - 1) / 3 is depth 8 in space, and 3 and 5 are depth 1.
  for (const Case& c : {Case{0, 40, 65535}, Case{1, 12, 87381}, Case{0, -4, 3}, Case{1, 0, 5}}) {
    R().Show3D = c.space;
    T().Depth = c.depth;
    EXPECT_EQ(DrawLines().size(), c.branches) << c.depth;
  }
  R().Show3D = 0;
  T().Depth = 1;
  // 0x10003 draws 3 wide, not 9, so the high bits are dropped before the width is held to 1 to 9.
  for (const auto& [width, drawn] : {std::pair{0, 1}, std::pair{100, 9}, std::pair{0x10003, 3}}) {
    T().PenWidth = width;
    for (const Line& l : DrawLines()) EXPECT_EQ(l.width, drawn) << width;
  }
}

TEST_F(TreeFixture, SpaceAxesHaveTwoStrokeArrowHeadsAndLabels) {
  R().Show3D = 1;
  R().ShowAxes = 1;
  R().ShowGrid = 1;
  T().Depth = 1;
  const auto all = DrawLines();
  std::size_t grid = 0, axes = 0;
  for (const Line& l : all) {
    grid += l.colour == "808080" && l.width == 1;
    axes += l.colour == "000000" && l.width == 2;
  }
  EXPECT_EQ(grid, 30u);
  EXPECT_EQ(axes, 6u + 3 * 2);
  // Each positive axis: the shaft, then two strokes of 0.25 units (14
  // pixels) back from its tip at 20 degrees either side.
  std::vector<Line> axis;
  for (const Line& l : all)
    if (l.colour == "000000") axis.push_back(l);
  // The first three black lines are half-axes without heads; from index 3 on come groups of three,
  // so the 12 lines give k = 3, 6 and 9.
  for (std::size_t k = 3; k < axis.size(); k += 3) {
    const Line& shaft = axis[k];
    const double bx = shaft.x1 - shaft.x2, by = shaft.y1 - shaft.y2;
    for (const Line& s : {axis[k + 1], axis[k + 2]}) {
      EXPECT_EQ(s.x1, shaft.x2);
      EXPECT_EQ(s.y1, shaft.y2);
      const double ex = s.x2 - s.x1, ey = s.y2 - s.y1;
      EXPECT_NEAR(std::hypot(ex, ey), 14, 1.0);
      const double turn = std::fabs(std::atan2(bx * ey - by * ex, bx * ex + by * ey)) * 180 / M_PI;
      // The ends are whole pixels, and one pixel across a 14-pixel stroke already turns it by
      // about 4 degrees.
      EXPECT_NEAR(turn, 20, 5) << k;
    }
  }
  const auto texts = screen_->canvas.Lines("text");
  std::vector<std::string> words;
  // Keeps what follows the last space of the entry, which is the label itself without its
  // position.
  for (const std::string& t : texts) words.push_back(t.substr(t.rfind(' ') + 1));
  EXPECT_EQ(words, (std::vector<std::string>{"ｘ", "ｙ", "ｚ", "O"}));
  EXPECT_EQ(plot::TextAlignH, 0);
  EXPECT_EQ(plot::TextAlignV, 2);
}

TEST_F(TreeFixture, SpaceWithoutGridAndAxesClearsTheBackgroundOnly) {
  R().Show3D = 1;
  R().ShowAxes = 1;  // the plane's axes are not drawn in space...
  R().ShowGrid = 0;
  T().Depth = 1;
  const auto all = DrawLines();
  EXPECT_EQ(Tree(all).size(), 5u);
  EXPECT_EQ(screen_->canvas.Lines("text").size(), 4u);  // ...only the space axes
  R().ShowAxes = 0;
  const auto bare = DrawLines();
  EXPECT_EQ(bare.size(), 5u);
  EXPECT_TRUE(screen_->canvas.Lines("text").empty());
}

}  // namespace
}  // namespace treetest
