// Face brushes, the polygon primitives and what the face drawing puts on
// the recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "programs/Quillfen/FaceDrawing.h"
#include "tests/Quillfen/SurfaceFixture.h"

namespace surfacetest {
namespace {

using namespace quillfen;
using platform::Rgb;

// Expected brushes for a colour index and a shade. The bright indices 9 to 14 follow 500 times the
// shade: 0.3 gives 150 in the main channels. Above 255 those stay at 255 and the rest goes to the
// other channels, so 0.6 gives 300 - 256 = 44 and 1.0 gives 244. An index outside 0 to 15 yields
// the default brush.
TEST(FaceBrushTable, ShadedColoursByIndex) {
  struct Case {
    int index;
    double shade;
    FaceBrush brush;
  };
  // A colour that no other row expects, so row 0 shows that the passed background comes back
  // unshaded.
  const platform::ColorRef back = Rgb(1, 2, 3);
  auto solid = [](platform::ColorRef c) { return FaceBrush{true, c, 1}; };
  const Case cases[] = {
      {0, 0.6, {true, back, 99}},
      {1, 0.6, solid(Rgb(152, 0, 0))},
      {2, 0.6, solid(Rgb(0, 152, 0))},
      {3, 0.6, solid(Rgb(152, 152, 0))},
      {4, 0.6, solid(Rgb(0, 0, 152))},
      {5, 0.6, solid(Rgb(152, 0, 152))},
      {6, 0.6, solid(Rgb(0, 152, 152))},
      {7, 0.6, solid(Rgb(77, 77, 77))},
      {8, 0.6, solid(Rgb(38, 38, 38))},
      {9, 0.6, solid(Rgb(255, 44, 44))},
      {10, 0.6, solid(Rgb(44, 255, 44))},
      {11, 0.6, solid(Rgb(255, 255, 44))},
      {12, 0.6, solid(Rgb(44, 44, 255))},
      {13, 0.6, solid(Rgb(255, 44, 255))},
      {14, 0.6, solid(Rgb(44, 255, 255))},
      {15, 0.6, solid(Rgb(152, 152, 152))},
      {9, 0.3, solid(Rgb(150, 0, 0))},
      {14, 0.3, solid(Rgb(0, 150, 150))},
      {10, 0.511, solid(Rgb(0, 255, 0))},  // 255.5 rounds to the even 256
      {10, 1.0, solid(Rgb(244, 255, 244))},
      {16, 0.6, {}},
      {-1, 0.6, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.brush, ShadedBrush(c.index, c.shade, back)) << c.index << " at " << c.shade;
  }
}

// The axes and grid are switched off after the base setup, so face and polygon counts in these
// tests belong to the function alone unless a test turns them on again.
class FaceDrawing : public SurfaceFixture {
 protected:
  void SetUp() override {
    SurfaceFixture::SetUp();
    SetAxesAndGrid(false, false);
  }
  // Gives a colour the six-digit form used in the canvas log's pen and brush lines. The buffer has
  // room for seven digits and the terminator.
  std::string Hex(platform::ColorRef c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06x", static_cast<unsigned>(c));
    return buf;
  }
};

TEST_F(FaceDrawing, FlatFunctionAtTheDefaultAnglesShowsItsFrontInFullGreen) {
  W().PaintFaces = 1;
  Graph(1, "0", 10, 10, "0", "5");
  ASSERT_EQ(100, FacesBuilt());
  for (int k = 0; k < 100; ++k) {
    EXPECT_EQ((FaceBrush{true, Rgb(0, 255, 0), 1}), FaceBrushOf(*drawing_, tables_->Order[k]));
  }
  // Seen from below, the same faces take the back index (1) at shade 0.51.
  F(1).FaceColorIndex = 10;
  // Index 10 gives a green in the table above, so a pure red proves that the back index was used.
  W().ViewAngles = {340, 160};
  ASSERT_EQ(100, FacesBuilt());
  EXPECT_EQ((FaceBrush{true, Rgb(130, 0, 0), 1}), FaceBrushOf(*drawing_, tables_->Order[0]));
  // Line mode clears the brush; a face without a plane leaves it alone.
  W().PaintFaces = 0;
  ASSERT_EQ(100, FacesBuilt());
  EXPECT_EQ((FaceBrush{true, 0, 99}), FaceBrushOf(*drawing_, tables_->Order[0]));
  // Works on a copy, so the sorted table keeps its entry. The result is the default brush, unlike
  // the valid one that line mode returns.
  FaceSortEntry degenerate = tables_->Order[0];
  degenerate.Kind = DegenerateFace;
  EXPECT_EQ(FaceBrush{}, FaceBrushOf(*drawing_, degenerate));
}

TEST_F(FaceDrawing, PolygonAndPolylineDrawOnlyThreeToFiveMappedCorners) {
  Drawing();
  // The first n points are used, and every prefix of three or more is a proper outline. The
  // polyline stays open, so n corners give n - 1 lines; two or six corners draw nothing.
  const WorldPointF pts[6] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
  struct Case {
    int n;
    int polygons, lines;
  };
  for (const Case& c :
       {Case{2, 0, 0}, Case{3, 1, 2}, Case{4, 1, 3}, Case{5, 1, 4}, Case{6, 0, 0}}) {
    screen_->canvas.ClearLog();
    DrawWorldPolygon(c.n, pts);
    DrawWorldPolyline(c.n, pts);
    EXPECT_EQ(c.polygons, static_cast<int>(screen_->canvas.Lines("polygon").size())) << c.n;
    EXPECT_EQ(c.lines, static_cast<int>(screen_->canvas.Lines("line").size())) << c.n;
  }
  screen_->canvas.ClearLog();
  // Device y grows downwards: the corner (1, 1) lands at 512 + 40 = 552 and 369 - 40 = 329.
  DrawWorldPolygon(3, pts);
  // Origin (512, 369), 25 pixels a unit at 160 %: 40 pixels.
  EXPECT_EQ((std::vector<std::string>{"polygon 512 369 552 369 552 329"}),
            screen_->canvas.Lines("polygon"));
  // At 40 pixels a unit the second corner would lie at x = 40512. One such corner drops the whole
  // shape, and nothing is clipped or drawn in part.
  const WorldPointF far[3] = {{0, 0}, {1000, 0}, {0, 1}};
  screen_->canvas.ClearLog();
  DrawWorldPolygon(3, far);
  DrawWorldPolyline(3, far);
  EXPECT_TRUE(screen_->canvas.Primitives().empty());
}

TEST_F(FaceDrawing, ACornerAtTheMarkerSkipsTheWholeFace) {
  Graph(1, "0", 2, 1, "0", "5");
  ASSERT_EQ(2, FacesBuilt());
  // FacesBuilt has already drawn both faces, so the log is emptied to count what DrawFaces alone
  // adds.
  screen_->canvas.ClearLog();
  // Order holds the drawing sequence and Face the index into Projected, so the corner has to be
  // reached through the entry.
  tables_->Projected[tables_->Order[0].Face][2] = {static_cast<float>(FaceMarker), 0};
  DrawFaces(*drawing_);
  EXPECT_EQ(1u, screen_->canvas.Lines("polygon").size());
  std::array<WorldPointF, 5> p{};
  EXPECT_FALSE(GetFaceCorner(*drawing_, tables_->Order[0], 2, p, 0));
  // Works because the first entry in Order is face 0 here. The last argument below is the place in
  // p to fill, so corner 1 ends up in p[3], with its Y negated.
  tables_->Projected[0][1] = {1.5f, 2.5f};
  EXPECT_TRUE(GetFaceCorner(*drawing_, tables_->Order[0], 1, p, 3));
  EXPECT_EQ(1.5f, p[3].X);
  EXPECT_EQ(-2.5f, p[3].Y);
}

// Kind 1 draws one polygon for each of the 3 x 2 cells; without edges its pen turns clear and one
// wide, whatever LineWidth says. Kind 0 draws a dot at four corners of six faces, 24 in all, and
// there the width sets the dot's radius while the pen stays at 1.
TEST_F(FaceDrawing, LineModeDrawsOutlinesDotsOrNothingByKindAndEdges) {
  struct Case {
    int drawKind, edges, width;
    int polygons, ellipses;
    const char* pen;  // the pen of the faces
  };
  const Case cases[] = {
      {1, 1, 3, 6, 0, "pen 008000 3 solid copy"},
      {1, 0, 3, 6, 0, "pen 000000 1 clear copy"},
      {0, 1, 2, 0, 24, "pen 008000 1 solid copy"},
  };
  for (const Case& c : cases) {
    FunctionRecord& f = Graph(1, "X", 3, 2, "0", "5");
    f.DrawKind = static_cast<std::int16_t>(c.drawKind);
    f.EdgeFaces = static_cast<std::uint8_t>(c.edges);
    f.LineWidth = static_cast<std::int16_t>(c.width);
    screen_->canvas.ClearLog();
    ASSERT_EQ(6, FacesBuilt());
    EXPECT_EQ(c.polygons, static_cast<int>(screen_->canvas.Lines("polygon").size()));
    const auto ellipses = screen_->canvas.Lines("ellipse");
    EXPECT_EQ(c.ellipses, static_cast<int>(ellipses.size()));
    const auto& log = screen_->canvas.Log();
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), c.pen)) << c.pen;
    if (!ellipses.empty()) {
      // Radius 1.6 x 2 + 1 = 4.2 device pixels about each corner.
      std::istringstream in(ellipses[0].substr(8));
      int x1, y1, x2, y2;
      in >> x1 >> y1 >> x2 >> y2;
      // Twice 4.2 is 8.4, which comes out as 8 whole pixels.
      EXPECT_EQ(8, x2 - x1);
      EXPECT_EQ(8, y2 - y1);
    }
  }
}

TEST_F(FaceDrawing, PaintModeFillsShadedFacesWithEdgesAndNoNumbers) {
  SetAxesAndGrid(true, false);
  W().PaintFaces = 1;
  FunctionRecord& f = Graph(1, "0", 4, 4, "0", "5");
  f.LineWidth = 3;
  f.EdgeColor = Rgb(9, 8, 7);
  screen_->canvas.ClearLog();
  // Called for the drawing it makes; the axes add to the face count but not to the 16 polygons.
  FacesBuilt();
  EXPECT_EQ(16u, screen_->canvas.Lines("polygon").size());
  const auto& log = screen_->canvas.Log();
  EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "brush 00ff00 solid"));
  EXPECT_NE(log.end(),
            std::find(log.begin(), log.end(), "pen " + Hex(Rgb(9, 8, 7)) + " 3 solid copy"));
  // The last word of a text line is the string written. A set merges the letters that are written
  // twice, so the comparison shows just that no number appears.
  std::set<std::string> texts;
  for (const std::string& t : screen_->canvas.Lines("text"))
    texts.insert(t.substr(t.rfind(' ') + 1));
  EXPECT_EQ((std::set<std::string>{"x", "y", "z"}), texts);
}

TEST_F(FaceDrawing, AxesAloneDrawArrowsLettersNumbersAndNoGrid) {
  SetAxesAndGrid(true, false);
  screen_->canvas.ClearLog();
  ASSERT_EQ(92, FacesBuilt());
  // Keeps repeats, because here the number of times each string is written is what is tested.
  std::multiset<std::string> texts;
  for (const std::string& t : screen_->canvas.Lines("text"))
    texts.insert(t.substr(t.rfind(' ') + 1));
  // Both x-axis end cells and both y-axis end cells draw their arrow, and
  // each writes its letter; the z axis has one top cell.
  EXPECT_EQ(2u, texts.count("x"));
  EXPECT_EQ(2u, texts.count("y"));
  EXPECT_EQ(1u, texts.count("z"));
  for (const char* n : {"2", "-2", "4", "-4", "6", "-6"}) EXPECT_EQ(3u, texts.count(n)) << n;
  for (const char* n : {"8", "-8"}) EXPECT_EQ(2u, texts.count(n)) << n;
  // No grid: only axis segments and arrow strokes.
  EXPECT_TRUE(screen_->canvas.Lines("polygon").empty());
  // Kept as the base for the second half, where the grid must add to these lines and replace none
  // of them.
  const std::size_t axisLines = screen_->canvas.Lines("line").size();
  EXPECT_LT(axisLines, 200u);

  SetAxesAndGrid(true, true);
  screen_->canvas.ClearLog();
  // Fewer than 92 + 400 = 492 entries, yet the line count below still contains all the axis lines
  // besides 400 x 4 = 1600 grid strokes.
  ASSERT_EQ(416, FacesBuilt());
  // Each of the 400 floor cells outlines itself in four strokes of the grid colour.
  EXPECT_EQ(axisLines + 1600u, screen_->canvas.Lines("line").size());
}

}  // namespace
}  // namespace surfacetest
