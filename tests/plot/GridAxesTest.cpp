#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "shared/plot/Background.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace plot;

struct Segment {
  int x1, y1, x2, y2;
};

// The device end points of every line drawn.
std::vector<Segment> Segments(const std::vector<std::string>& lines) {
  std::vector<Segment> out;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word;
    Segment g{};
    in >> word >> g.x1 >> g.y1 >> g.x2 >> g.y2;
    out.push_back(g);
  }
  return out;
}

class GridAxes : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    screen_ = &Open(0);
  }
  // Draws grid and axes of window 0 as a screen drawing does.
  void Draw(int zoom, int style, bool grid, bool axes, int originX = 512, int originY = 369) {
    shell::MDIrec1& r = shell::Record(0);
    r.ZoomPercent = zoom;
    r.AxisStyle = style;
    r.ShowGrid = grid;
    r.ShowAxes = axes;
    r.OriginX = originX;
    r.OriginY = originY;
    screen_->canvas.ClearLog();
    BeginDrawing(0);
    DrawGrid(true);
    DrawAxes();
    EndDrawing();
  }
  std::vector<std::string> Log(const char* kind) const { return screen_->canvas.Lines(kind); }
  // The texts drawn, in order.
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (const std::string& line : Log("text")) {
      std::istringstream in(line);
      std::string word, x, y, rest;
      in >> word >> x >> y;
      std::getline(in, rest);
      out.push_back(rest.substr(1));
    }
    return out;
  }
  // Where the grid lines that span the picture cross its edges: device x of
  // the vertical ones, device y of the horizontal ones.
  std::vector<int> SpanningLines(bool vertical) const {
    std::vector<int> at;
    for (const Segment& g : Segments(Log("line"))) {
      if (vertical && g.x1 == g.x2 && g.y1 == 738 && g.y2 == 0) at.push_back(g.x1);
      if (!vertical && g.y1 == g.y2 && g.x1 == 0 && g.x2 == 1024) at.push_back(g.y1);
    }
    std::sort(at.begin(), at.end());
    return at;
  }
  std::vector<int> VerticalLines() const { return SpanningLines(true); }
  std::vector<int> HorizontalLines() const { return SpanningLines(false); }
  bool HasLabel(const std::string& s) const {
    auto l = Labels();
    return std::find(l.begin(), l.end(), s) != l.end();
  }

  testsupport::FakeScreen* screen_ = nullptr;
};

TEST_F(GridAxes, Style96LeavesThePreviousPicture) {
  Draw(100, 96, true, true);
  EXPECT_TRUE(screen_->canvas.Primitives().empty());
}

TEST_F(GridAxes, Style109PaintsOnlyAHatchedBackground) {
  Draw(100, 109, false, false);
  const auto prims = screen_->canvas.Primitives();
  ASSERT_EQ(prims, std::vector<std::string>{"rect -1 -1 1024 738"});
  const auto brushes = Log("brush");
  EXPECT_NE(std::find(brushes.begin(), brushes.end(), "brush 000000 bdiagonal"), brushes.end());
  // Later shapes are outlines unless a figure sets a fill.
  EXPECT_EQ(screen_->canvas.Brush().Style, platform::BrushStyle::Clear);
}

TEST_F(GridAxes, PlainBackgroundIsASolidRectangleJustOutsideThePicture) {
  shell::Record(0).BackColor = platform::Rgb(0, 0, 0);
  Draw(100, 0, false, false);
  EXPECT_EQ(screen_->canvas.Primitives(), std::vector<std::string>{"rect -1 -1 1024 738"});
  const auto brushes = Log("brush");
  EXPECT_NE(std::find(brushes.begin(), brushes.end(), "brush 000000 solid"), brushes.end());
}

TEST_F(GridAxes, BelowFullZoomTheGridThinsToEveryFifthUnit) {
  Draw(80, 0, true, false);
  const double unit = 35 * 0.8;
  std::vector<int> expected;
  for (int i = -20; i <= 20; ++i) {
    const double x = 512 + i * unit;
    if (i % 5 == 0 && x >= 0 && x <= 1024) expected.push_back(static_cast<int>(std::nearbyint(x)));
  }
  EXPECT_EQ(VerticalLines(), expected);
}

// Every line of the grid (whole units, every fifth below 100 %) that lies on
// the picture is drawn, none beyond it. Each loop runs to its edge rounded
// to the nearest unit: where the edge rounds down, the last line lies just
// inside the picture.
TEST_F(GridAxes, SquareGridLinesRunToTheEdgesOfThePicture) {
  struct Case {
    int originX, scrollY, zoom;
    int left, right, top, bottom;  // the outermost lines in device pixels
  };
  const Case cases[] = {
      // The right edge 14.63 units from the origin: line 14 at 1002, 15 beyond.
      {512, 0, 100, 22, 1002, 19, 719},
      // 14.29 units: line 14 at x 1014 is the last, and drawn.
      {524, 0, 100, 34, 1014, 19, 719},
      {512, 0, 80, 92, 932, 89, 649},
      {524, 0, 80, 104, 944, 89, 649},
      // The left edge 14.29 units away and the top edge 11.26: lines -14 at
      // x 10 and 11 at y 9.
      {500, 25, 100, 10, 990, 9, 709},
      // The bottom edge 11.26 units away: line -11 at y 729.
      {524, -25, 100, 34, 1014, 29, 729},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "origin " << c.originX << ", scroll " << c.scrollY << ", zoom " << c.zoom);
    shell::Record(0).ScrollY = c.scrollY;
    Draw(c.zoom, 0, true, false, c.originX);
    const double unit = 35 * c.zoom / 100.0;
    const int every = c.zoom < 100 ? 5 : 1;
    // The lines whose device position p lies on the picture.
    auto expected = [&](int origin, int size) {
      std::vector<int> at;
      for (int i = -100; i <= 100; ++i) {
        const double p = origin + i * unit;
        if (i % every == 0 && p >= 0 && p <= size)
          at.push_back(static_cast<int>(std::nearbyint(p)));
      }
      return at;
    };
    const std::vector<int> xs = VerticalLines(), ys = HorizontalLines();
    EXPECT_EQ(xs, expected(c.originX, 1024));
    EXPECT_EQ(ys, expected(369 + c.scrollY, 738));
    ASSERT_FALSE(xs.empty() || ys.empty());
    EXPECT_EQ(xs.front(), c.left);
    EXPECT_EQ(xs.back(), c.right);
    EXPECT_EQ(ys.front(), c.top);
    EXPECT_EQ(ys.back(), c.bottom);
  }
}

TEST_F(GridAxes, NumberLabelsFollowTheZoom) {
  struct Case {
    int zoom;
    std::vector<const char*> present, absent;
  };
  const Case cases[] = {
      {80, {"10", "-10"}, {"5", "-5", "1"}},
      {200, {"5", "-5"}, {"1", "2", "4"}},
      {300, {"1", "2", "3", "-1", "-4"}, {}},
  };
  for (const Case& c : cases) {
    Draw(c.zoom, 0, false, true);
    for (const char* s : c.present) EXPECT_TRUE(HasLabel(s)) << c.zoom << " " << s;
    for (const char* s : c.absent) EXPECT_FALSE(HasLabel(s)) << c.zoom << " " << s;
    EXPECT_TRUE(HasLabel("０"));
    EXPECT_TRUE(HasLabel("ｘ"));
    EXPECT_TRUE(HasLabel("ｙ"));
  }
}

TEST_F(GridAxes, TheLastIntegerBeforeTheEdgeIsNeverMarked) {
  // At 300 % a unit is 105 pixels: 1082 pixels right of the origin is 10.30
  // units, 1113 is 10.60.
  Draw(300, 0, false, true, 1024 - 1082);
  EXPECT_TRUE(HasLabel("9"));
  EXPECT_FALSE(HasLabel("10"));
  Draw(300, 0, false, true, 1024 - 1113);
  EXPECT_TRUE(HasLabel("10"));
}

TEST_F(GridAxes, AxisNamesByStyle) {
  struct Case {
    int style;
    const char* name;
  };
  for (const Case& c : {Case{0, "ｘ"}, Case{1, "ｂ"}, Case{2, "ａ"}, Case{97, "ｘ"},
                        Case{109, "ｘ"}, Case{5, "θ"}, Case{3, "ｘ"}}) {
    Draw(100, c.style, false, true);
    EXPECT_TRUE(HasLabel(c.name)) << c.style;
  }
}

TEST_F(GridAxes, DegreeAxesMarksFollowTheZoom) {
  Draw(150, 5, false, true);
  for (const char* s : {"90ﾟ", "180ﾟ", "270ﾟ", "-90ﾟ"}) EXPECT_TRUE(HasLabel(s)) << s;
  EXPECT_FALSE(HasLabel("30ﾟ"));
  EXPECT_FALSE(HasLabel("60ﾟ"));
  Draw(300, 5, false, true);
  for (const char* s : {"60ﾟ", "120ﾟ", "-60ﾟ"}) EXPECT_TRUE(HasLabel(s)) << s;
  EXPECT_FALSE(HasLabel("30ﾟ"));
  EXPECT_FALSE(HasLabel("90ﾟ"));
  // A tick every 30 degrees on the positive side, up to 2 x right edge - pi/2.
  const double worldXMax = 512.0 / 105;
  const int ticks = static_cast<int>(std::nearbyint(2 * worldXMax - M_PI / 2));
  int positiveTicks = 0;
  for (const Segment& g : Segments(Log("line"))) {
    if (g.x1 == g.x2 && g.x1 > 512 && std::abs(g.y1 - g.y2) < 40 && g.y1 < 369) ++positiveTicks;
  }
  EXPECT_EQ(positiveTicks, ticks);
}

TEST_F(GridAxes, RadianAxesLabelOnlyMultiplesOfPi) {
  Draw(300, 3, false, true);
  EXPECT_TRUE(HasLabel("π"));
  EXPECT_TRUE(HasLabel("-π"));
  for (const std::string& s : Labels()) {
    EXPECT_EQ(s.find("ﾟ"), std::string::npos);
    EXPECT_NE(s, "1π");
  }
}

TEST_F(GridAxes, PiLabels) {
  shell::Record(0).ZoomPercent = 100;
  BeginDrawing(0);
  SetFontSize(10, false);
  SetTextAlign(1, 1);
  struct Case {
    int k;
    const char* text;
  };
  for (const Case& c : {Case{6, "π"}, Case{-6, "-π"}, Case{12, "2π"}, Case{-18, "-3π"}, Case{3, ""},
                        Case{0, "0π"}}) {
    screen_->canvas.ClearLog();
    DrawPiLabel(c.k, 1, 1);
    if (*c.text)
      EXPECT_EQ(Labels(), std::vector<std::string>{c.text}) << c.k;
    else
      EXPECT_TRUE(Labels().empty()) << c.k;
  }
  EndDrawing();
}

TEST_F(GridAxes, PolarDiametersStartAt15DegreesWhenTheAxesShow) {
  auto diameters = [&] {
    int n = 0;
    for (const Segment& g : Segments(Log("line"))) {
      // A diameter runs through the origin, from one side to the other.
      if (g.x1 + g.x2 == 1024 && g.y1 + g.y2 == 738 &&
          std::abs(g.x1 - g.x2) + std::abs(g.y1 - g.y2) > 1000)
        ++n;
    }
    return n;
  };
  Draw(100, 97, true, false);
  EXPECT_EQ(diameters(), 12);
  EXPECT_FALSE(Log("ellipse").empty());
  Draw(100, 97, true, true);
  // Eleven diameters, and the x axis, which runs from edge to edge through
  // the origin too.
  EXPECT_EQ(diameters(), 11 + 1);
}

TEST_F(GridAxes, EveryRoutineLeavesAThinSolidPen) {
  for (int style : {0, 3, 5, 97, 109}) {
    Draw(100, style, true, true);
    EXPECT_EQ(screen_->canvas.Pen().Width, 1) << style;
    EXPECT_EQ(screen_->canvas.Pen().Style, platform::PenStyle::Solid) << style;
  }
}

TEST_F(GridAxes, PrintFrameOnlyWhilePrinting) {
  shell::Record(0).ZoomPercent = 100;
  BeginDrawing(0);
  screen_->canvas.ClearLog();
  DrawPrintFrame(true, true);
  EXPECT_TRUE(screen_->canvas.Primitives().empty());
  EndDrawing();
}

}  // namespace
