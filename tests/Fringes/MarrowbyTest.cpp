/*
 * Draws Marrowby's figure on a recording canvas and works back from the logged pixels to the
 * ellipses. Each test sets the fields, calls Draw and sorts the primitives by kind, pen and brush.
 * Ellipses are recognised by the sum of a point's distances from the two centres, counted in steps
 * of 0.2, the default radius step.
 */
#include <set>

#include "FringesFixture.h"
#include "programs/Marrowby/Figure.h"
#include "programs/Marrowby/Marrowby.h"

namespace fringestest {
namespace {

class MarrowbyTest : public FringesFixture {
 protected:
  void SetUp() override {
    FringesFixture::SetUp();
    Start(marrowby::Descriptor());
  }
  static std::vector<Drawn> Curves(const std::vector<Drawn>& all) {
    std::vector<Drawn> out;
    // Width 3 comes from the default width item 2. A test that changes the item would find no
    // curves here.
    for (const Drawn& d : Only(all, "line"))
      if (d.penWidth == 3) out.push_back(d);
    return out;
  }
  // The focal-distance sums of the drawn ellipse lines, in 0.2 steps.
  std::set<int> SumsOf(const std::vector<Drawn>& lines) const {
    std::set<int> sums;
    for (const Drawn& l : lines) {
      const double x = WorldX(l.v[0]), y = WorldY(l.v[1]);
      // A pixel is about 0.018 units, far less than half a step of 0.2, so rounding removes the
      // error of whole pixel coordinates.
      sums.insert(static_cast<int>(std::lround((D1(x, y) + D2(x, y)) / 0.2)));
    }
    return sums;
  }
};

TEST_F(MarrowbyTest, DefaultsDifferOnlyInTheCurveWidth) {
  fringes::FringeFields expected;
  expected.CurveWidthItem = 2;
  EXPECT_EQ(G(), expected);
  const auto all = Draw();
  // One circle of radius 0 in each family draws nothing, which leaves the two centre dots.
  EXPECT_EQ(Only(all, "ellipse").size(), 2u);
}

TEST_F(MarrowbyTest, EllipseNumberOneIsTheSmallestSumWithOnlyItsCrossingsMarked) {
  TenCircles();
  G().AllIntersections = 0;
  struct Case {
    double number;
    int sumSteps;  // the sum in steps of 0.2
    std::size_t pairs;
  };
  // The radii are 0 to 9 steps and the centres 10 steps apart, so crossing pairs need a sum above
  // 10. Sum 11 comes from 2 + 9 to 9 + 2, eight pairs; sum 18 only from 9 + 9.
  for (const Case& c : {Case{1, 11, 8}, Case{2, 12, 7}, Case{8, 18, 1}}) {
    G().FigureNumber = c.number;
    const auto all = Draw();
    const auto lines = Curves(all);
    EXPECT_EQ(lines.size(), 180u) << c.number;
    for (const Drawn& l : lines) EXPECT_EQ(l.penColor, "0000ff");
    EXPECT_EQ(SumsOf(lines), std::set<int>{c.sumSteps}) << c.number;
    const auto marks = Marks(all);
    // Each pair of circles crosses at two points.
    EXPECT_EQ(marks.size(), 2 * c.pairs) << c.number;
    for (const Drawn& m : marks) {
      EXPECT_EQ(m.penWidth, 2);
      const double x = WorldX(DeviceCentreX(m)), y = WorldY(DeviceCentreY(m));
      EXPECT_NEAR(D1(x, y) + D2(x, y), 0.2 * c.sumSteps, 0.04) << c.number;
    }
  }
  // Beyond the distinct sums: circles and centres only.
  G().FigureNumber = 9;
  const auto none = Draw();
  EXPECT_TRUE(Only(none, "line").empty());
  EXPECT_TRUE(Marks(none).empty());
}

TEST_F(MarrowbyTest, AllEllipsesGiveOneEllipseForEveryDistinctSum) {
  TenCircles();
  const auto all = Draw();
  // 8 + 7 + ... + 1 = 36 crossing pairs with two marks each.
  EXPECT_EQ(Marks(all).size(), 72u);
  std::set<std::string> colours;
  for (const Drawn& l : Curves(all)) colours.insert(l.penColor);
  // Sums 2.2 to 3.6, the largest one included; the smallest one red.
  EXPECT_EQ(colours.size(), 8u);
  EXPECT_TRUE(colours.count("0000ff"));
  std::set<int> expected;
  for (int s = 11; s <= 18; ++s) expected.insert(s);
  EXPECT_EQ(SumsOf(Curves(all)), expected);
}

TEST_F(MarrowbyTest, CoincidentCentresDrawNoEllipse) {
  TenCircles();
  R().ControlPoints[1] = R().ControlPoints[0];
  // Concentric circles do not cross, so both the single ellipse and the all-ellipses mode must
  // come out empty.
  for (int all : {0, 1}) {
    G().AllIntersections = static_cast<std::uint8_t>(all);
    const auto drawn = Draw();
    EXPECT_TRUE(Only(drawn, "line").empty());
    EXPECT_TRUE(Marks(drawn).empty());
  }
}

}  // namespace
}  // namespace fringestest
