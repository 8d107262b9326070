#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "LowmarshFixture.h"
#include "platform/Round.h"
#include "programs/Lowmarsh/SpaceFilling.h"

namespace lowmarshtest {
namespace {

std::int64_t Pow4(int k) { return std::int64_t{1} << (2 * k); }

// 56 device pixels a unit at the default 160 %, origin at (512, 369).
TEST_F(LowmarshFixture, HilbertCurveOfDepthOneWithItsCells) {
  F().Depth = 1;
  F().ShowSquares = 1;
  const auto lines = DrawLines();
  const std::vector<Line> expected{// the 2 x 2 cells of side 6 from -6 to 6
                                   {176, 705, 176, 33},
                                   {512, 705, 512, 33},
                                   {848, 705, 848, 33},
                                   {176, 705, 848, 705},
                                   {176, 369, 848, 369},
                                   {176, 33, 848, 33},
                                   // the curve
                                   {344, 537, 680, 537},
                                   {680, 537, 680, 201},
                                   {680, 201, 344, 201}};
  EXPECT_EQ(lines, expected);
  const auto pens = screen_->canvas.Lines("pen");
  ASSERT_GE(pens.size(), 2u);
  EXPECT_NE(std::find(pens.begin(), pens.end(), "pen 808080 1 solid copy"), pens.end());
  EXPECT_EQ(pens.back(), "pen ff0000 1 solid copy");
}

TEST_F(LowmarshFixture, SierpinskiCurveOfDepthOneAndItsGridLines) {
  F().Depth = 1;
  F().CurveKind = 1;
  F().ShowSquares = 1;
  F().PenWidth = 3;
  const auto lines = DrawLines();
  ASSERT_EQ(lines.size(), 10u + 16u);
  // Grid lines at -4, -2, 0, 2, 4 both ways.
  for (int a = 0; a < 5; ++a) {
    const int at = 512 + 56 * (2 * a - 4);
    EXPECT_EQ(lines[static_cast<std::size_t>(a)], (Line{at, 369 + 224, at, 369 - 224})) << a;
    const int row = 369 - 56 * (2 * a - 4);
    EXPECT_EQ(lines[static_cast<std::size_t>(5 + a)], (Line{512 - 224, row, 512 + 224, row})) << a;
  }
  // (-2,-3), (-1,-2), (1,-2), (2,-3), (3,-2), ...
  EXPECT_EQ(lines[10], (Line{400, 537, 456, 481}));
  EXPECT_EQ(lines[11], (Line{456, 481, 568, 481}));
  EXPECT_EQ(lines[12], (Line{568, 481, 624, 537}));
  EXPECT_EQ(lines[13], (Line{624, 537, 680, 481}));
  EXPECT_EQ(lines.back().x2, 400);
  EXPECT_EQ(lines.back().y2, 537);
  EXPECT_EQ(screen_->canvas.Lines("pen").back(), "pen ff0000 3 solid copy");
}

// Segment counts on the canvas, and the closed curve ends where it began.
TEST_F(LowmarshFixture, SegmentCountsOfBothCurves) {
  for (int d = 1; d <= 7; ++d) {
    F().Depth = d;
    F().CurveKind = 0;
    const auto hilbert = DrawLines();
    EXPECT_EQ(static_cast<std::int64_t>(hilbert.size()), Pow4(d) - 1) << d;
    EXPECT_EQ(hilbert.front().x1, 344);
    EXPECT_EQ(hilbert.front().y1, 537);
    EXPECT_EQ(hilbert.back().x2, 344);
    EXPECT_EQ(hilbert.back().y2, 201);
    F().CurveKind = 1;
    const auto sierpinski = DrawLines();
    ASSERT_EQ(static_cast<std::int64_t>(sierpinski.size()), Pow4(d + 1)) << d;
    EXPECT_EQ(sierpinski.back().x2, sierpinski.front().x1) << d;
    EXPECT_EQ(sierpinski.back().y2, sierpinski.front().y1) << d;
    for (std::size_t i = 1; i < sierpinski.size(); ++i)
      ASSERT_TRUE(sierpinski[i].x1 == sierpinski[i - 1].x2 &&
                  sierpinski[i].y1 == sierpinski[i - 1].y2)
          << d << " " << i;
  }
}

// A record that holds a depth outside the tool window's range (an old or a
// hand-made record) is drawn at the nearest depth the window offers.
TEST_F(LowmarshFixture, DepthsOutsideTheRangeAreDrawnAtTheNearestBound) {
  struct Case {
    std::int32_t depth;
    std::int64_t segments;
  };
  for (const Case c : {Case{0, 3}, Case{-7, 3}, Case{99, Pow4(9) - 1}}) {
    F().Depth = c.depth;
    EXPECT_EQ(static_cast<std::int64_t>(DrawLines().size()), c.segments) << c.depth;
  }
  F().Depth = 2;
  F().PenWidth = 40;
  DrawLines();
  EXPECT_EQ(screen_->canvas.Lines("pen").back(), "pen ff0000 9 solid copy");
}

TEST_F(LowmarshFixture, PrintingDrawsTheCurveAtThePrintScaleWithTheSamePenWidth) {
  F().Depth = 1;
  F().PenWidth = 2;
  plot::PrintWindows(1, 1, 1, 100, false, false);
  ASSERT_EQ(printer_->Documents().size(), 1u);
  std::vector<Line> lines;
  std::string pen;
  for (const std::string& s : printer_->Documents()[0].Log) {
    if (s.rfind("line ", 0) == 0) lines.push_back(ParseLine(s));
    if (s.rfind("pen ", 0) == 0) pen = s;
  }
  ASSERT_EQ(lines.size(), 3u);
  // The three segments are equally long and at right angles.
  const int side = lines[0].x2 - lines[0].x1;
  EXPECT_GT(side, 6 * 56);
  EXPECT_EQ(lines[0].y1, lines[0].y2);
  EXPECT_EQ(lines[1].x1, lines[1].x2);
  EXPECT_NEAR(lines[1].y1 - lines[1].y2, side, 1);  // each end rounded on its own
  EXPECT_NEAR(lines[2].x1 - lines[2].x2, side, 1);
  EXPECT_EQ(pen, "pen ff0000 2 solid copy");
}

// The curve's device points are the engine's mapping of the drawing, each
// rounded on its own, at a zoom and scroll position that round unevenly, on
// the screen and at the printer's scale.
TEST_F(LowmarshFixture, CurvePointsAreTheDrawingsMappingOfTheWorldPoints) {
  F().Depth = 3;
  shell::MDIrec1& r = shell::Record(0);
  r.ZoomPercent = 137;
  r.ScrollX = -13;
  r.ScrollY = 7;
  r.OriginX += 1;
  struct WorldPath {
    double x = -3, y = -3;
    std::vector<std::pair<double, double>> points{{-3, -3}};
    void LineBy(double dx, double dy) {
      x += dx;
      y += dy;
      points.emplace_back(x, y);
    }
  } path;
  lowmarsh::WalkHilbert(3, lowmarsh::HilbertScale(3).h, path);
  const auto expected = [&path] {
    std::vector<Line> lines;
    for (std::size_t i = 1; i < path.points.size(); ++i) {
      const auto [x0, y0] = path.points[i - 1];
      const auto [x1, y1] = path.points[i];
      lines.push_back(
          {platform::Round(plot::WorldToDeviceXF(x0)), platform::Round(plot::WorldToDeviceYF(y0)),
           platform::Round(plot::WorldToDeviceXF(x1)), platform::Round(plot::WorldToDeviceYF(y1))});
    }
    return lines;
  };
  // The open drawing's mapping is kept after the drawing ends.
  const std::vector<Line> drawn = DrawLines();
  EXPECT_EQ(drawn, expected());

  plot::PrintWindows(1, 1, 1, 100, false, false);
  ASSERT_EQ(printer_->Documents().size(), 1u);
  ASSERT_NE(plot::DeviceScale, 1.0);
  std::vector<Line> printed;
  for (const std::string& s : printer_->Documents()[0].Log)
    if (s.rfind("line ", 0) == 0) printed.push_back(ParseLine(s));
  EXPECT_EQ(printed, expected());
}

}  // namespace
}  // namespace lowmarshtest
