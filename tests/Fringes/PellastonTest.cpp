#include <map>
#include <set>

#include "FringesFixture.h"
#include "programs/Pellaston/Figure.h"
#include "programs/Pellaston/Pellaston.h"

namespace fringestest {
namespace {

class PellastonTest : public FringesFixture {
 protected:
  void SetUp() override {
    FringesFixture::SetUp();
    Start(pellaston::Descriptor());
  }
  // The guide curves' lines, grouped by their pen colour.
  static std::map<std::string, std::vector<Drawn>> CurvesByColour(const std::vector<Drawn>& all,
                                                                  int width) {
    std::map<std::string, std::vector<Drawn>> curves;
    for (const Drawn& d : Only(all, "line"))
      if (d.penWidth == width) curves[d.penColor].push_back(d);
    return curves;
  }
};

TEST_F(PellastonTest, DefaultsShowOnlyTheTwoCentreDots) {
  EXPECT_EQ(G(), fringes::FringeFields{});
  EXPECT_EQ(R().PointCount, 1);
  EXPECT_EQ(R().ShowAxes, 1);
  EXPECT_EQ(R().Colors[0], platform::Rgb(128, 128, 128));
  const auto all = Draw();
  const auto ellipses = Only(all, "ellipse");
  ASSERT_EQ(ellipses.size(), 2u);
  // Radius 2Z + 2 = 5.2 pixels about (-1, 0) and (1, 0), grey and filled.
  EXPECT_EQ(ellipses[0].v, (std::vector<int>{451, 364, 461, 374}));
  EXPECT_EQ(ellipses[1].v, (std::vector<int>{563, 364, 573, 374}));
  for (const Drawn& e : ellipses) {
    EXPECT_EQ(e.penColor, "808080");
    EXPECT_EQ(e.brush, "solid");
  }
  R().ShowAxes = 0;
  const auto plain = Draw();
  EXPECT_EQ(Only(plain, "ellipse").size(), 2u);
  EXPECT_TRUE(Only(plain, "line").empty());
}

TEST_F(PellastonTest, TenCirclesAllPairsGive36CrossingPairsAnd15Hyperbolas) {
  TenCircles();
  G().ShowGuideCurves = 1;
  const auto all = Draw();
  // 36 pairs, two marks each, of radius 2Z.
  const auto marks = Marks(all);
  ASSERT_EQ(marks.size(), 72u);
  std::set<int> differences;
  for (const Drawn& m : marks) {
    const double x = WorldX(DeviceCentreX(m)), y = WorldY(DeviceCentreY(m));
    differences.insert(static_cast<int>(std::lround((D2(x, y) - D1(x, y)) / 0.2)));
  }
  // One hyperbola for every difference r2 - r1 among the crossing pairs,
  // -1.4 to 1.4, each in its own colour, none for a difference without pairs.
  const auto curves = CurvesByColour(all, 2);
  ASSERT_EQ(curves.size(), 15u);
  std::set<int> drawn;
  for (const auto& [colour, lines] : curves) {
    std::set<int> of;
    for (const Drawn& l : lines) {
      const double x = WorldX(l.v[0]), y = WorldY(l.v[1]);
      of.insert(static_cast<int>(std::lround((D2(x, y) - D1(x, y)) / 0.2)));
    }
    ASSERT_EQ(of.size(), 1u) << colour;
    drawn.insert(*of.begin());
  }
  EXPECT_EQ(drawn, differences);
  EXPECT_EQ(drawn.size(), 15u);
  EXPECT_EQ(*drawn.begin(), -7);
  EXPECT_EQ(*drawn.rbegin(), 7);
  // The largest difference comes first in the sorted list: red.
  EXPECT_TRUE(curves.count("0000ff"));
}

TEST_F(PellastonTest, EquallyNumberedCirclesGiveOneCurveOnTheirSide) {
  G().CircleCount = 10;
  R().ShowAxes = 0;
  G().ShowGuideCurves = 1;
  struct Case {
    double r1, r2;
    double difference;  // d1 - d2 of the curve's points
  };
  for (const Case& c : {Case{0, 0, 0}, Case{0.6, 0.2, 0.4}, Case{0.2, 1.0, -0.8}}) {
    G().Radius1 = c.r1;
    G().Radius2 = c.r2;
    const auto all = Draw();
    const auto curves = CurvesByColour(all, 2);
    ASSERT_EQ(curves.size(), 1u) << c.r1;
    const auto& lines = curves.begin()->second;
    EXPECT_EQ(curves.begin()->first, "0000ff");
    EXPECT_GT(lines.size(), 100u);
    for (const Drawn& l : lines) {
      const double x = WorldX(l.v[0]), y = WorldY(l.v[1]);
      EXPECT_NEAR(D1(x, y) - D2(x, y), c.difference, 0.05) << c.r1;
      if (c.difference == 0) {
        EXPECT_EQ(l.v[0], 512);  // the perpendicular bisector
      }
    }
    // Marks of radius 2Z + 2 on equally numbered pairs.
    for (const Drawn& e : Only(all, "ellipse")) {
      if (e.penColor == "0000ff") {
        EXPECT_EQ(BoxWidth(e), 10);
      }
    }
  }
}

TEST_F(PellastonTest, CoincidentCentresGiveOnlyCirclesAndCentres) {
  TenCircles();
  G().ShowGuideCurves = 1;
  for (int all : {0, 1}) {
    G().AllIntersections = static_cast<std::uint8_t>(all);
    R().ControlPoints[1] = R().ControlPoints[0];
    const auto drawn = Draw();
    EXPECT_TRUE(Only(drawn, "line").empty());
    for (const Drawn& d : Only(drawn, "ellipse")) {
      EXPECT_EQ(d.penColor, "808080");
      for (int v : d.v) EXPECT_LT(std::abs(v), 10000);
    }
    EXPECT_EQ(Only(drawn, "ellipse").size(), 2u * 8 + 2 + 2);  // circles of radius > 0, dots
  }
}

TEST_F(PellastonTest, OnlyTheLastPairIsThickAndEarlierCirclesGoWhenNotKept) {
  G().CircleCount = 4;
  G().Radius1 = 0.5;
  G().Radius2 = 0.5;
  R().ShowAxes = 0;
  auto circles = [&] {
    std::vector<Drawn> out;
    for (const Drawn& e : Only(Draw(), "ellipse"))
      if (e.brush == "clear") out.push_back(e);
    return out;
  };
  auto kept = circles();
  ASSERT_EQ(kept.size(), 8u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(kept[i].penWidth, 1);
  EXPECT_EQ(kept[6].penWidth, 5);
  EXPECT_EQ(kept[7].penWidth, 5);
  // Radius r1(3) = 1.1 world units = 61.6 pixels about (-1, 0).
  EXPECT_EQ(kept[6].v, (std::vector<int>{394, 307, 518, 431}));
  G().KeepCircles = 0;
  const auto last = circles();
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[0].v, kept[6].v);
  // The crossings are still marked (only the last pair crosses here).
  EXPECT_EQ(Only(Draw(), "ellipse").size(), 2u + 2 + 2);
}

TEST_F(PellastonTest, CountsAreHeldToTheToolWindowsRanges) {
  TenCircles();
  G().ShowGuideCurves = 1;
  G().CircleCount = 100000;
  G().CurveWidthItem = 40;
  R().ZoomPercent = 10;  // every circle of 100 within the picture
  const auto all = Draw();
  std::size_t circles = 0;
  for (const Drawn& e : Only(all, "ellipse")) circles += e.brush == "clear";
  EXPECT_EQ(circles, 2u * 98 + 2);  // 100 a family, those of radius 0 left out
  EXPECT_FALSE(CurvesByColour(all, 10).empty());
  R().ZoomPercent = 160;
  G().CircleCount = -3;
  G().CurveWidthItem = -2;
  G().Radius1 = G().Radius2 = 1.2;
  const auto one = Draw();
  EXPECT_EQ(Only(one, "ellipse").size(), 2u + 2 + 2);
  ASSERT_FALSE(Only(one, "line").empty());
  for (const Drawn& l : Only(one, "line")) EXPECT_EQ(l.penWidth, 1);
}

}  // namespace
}  // namespace fringestest
