// The condition dialog's preview, drawn on the recording canvas.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "platform/RecordingCanvas.h"
#include "shared/shell/ConditionDialog.h"

namespace {

using shell::ConditionVariant;
using shell::LayoutOf;
using shell::MDIrec1;

constexpr int W = shell::PreviewSize, H = shell::PreviewSize;
// The origin lies 20 pixels below the middle: with a preview of 186 pixels, Cx is 93 and Cy is
// 113.
constexpr int Cx = W / 2, Cy = H / 2 + 20;

// Each part gets a colour of its own so that the tests can pick its lines out of the log. The log
// writes colours as blue, green, red: the grid's Rgb(1, 2, 3) appears as 030201, the figure as
// ff0000 and the point as 0000ff.
MDIrec1 Record(int zoom, bool grid, bool axes) {
  MDIrec1 r;
  r.ZoomPercent = zoom;
  r.ShowGrid = grid;
  r.ShowAxes = axes;
  r.GridColor = platform::Rgb(1, 2, 3);
  r.AxisColor = platform::Rgb(4, 5, 6);
  r.Colors[0] = platform::Rgb(0, 0, 255);
  r.Colors[1] = platform::Rgb(255, 0, 0);
  r.LineWidths[0] = 2;
  r.LineWidths[1] = 1;
  r.LineStyles[1] = 2;
  return r;
}

struct Line {
  int x1, y1, x2, y2;
};

// The lines drawn with a pen of the given colour.
std::vector<Line> LinesInColour(const platform::RecordingCanvas& c, const std::string& hex) {
  std::vector<Line> lines;
  // A line entry carries no colour, so the last pen entry before it decides. Lines logged before
  // the first pen are left out.
  bool inColour = false;
  for (const std::string& entry : c.Log()) {
    std::istringstream in(entry);
    std::string kind;
    in >> kind;
    if (kind == "pen") {
      std::string colour;
      in >> colour;
      inColour = colour == hex;
    } else if (kind == "line" && inColour) {
      Line l{};
      in >> l.x1 >> l.y1 >> l.x2 >> l.y2;
      lines.push_back(l);
    }
  }
  return lines;
}

platform::FontSpec Font() {
  platform::FontSpec f;
  f.Name = "ＭＳ ゴシック";
  f.Height = 13;
  return f;
}

TEST(ConditionPreview, GridShowsEveryThirdLineBelowHundredPercent) {
  struct Case {
    int zoom;
    std::set<int> rows;  // y of the horizontal grid lines
  };
  // 90 %: d = Round(31.5) = 32 (ties to even), n = (93 div 32) * 2 = 4, so
  // only i = 0 and 3. 100 %: d = 35, n = 4, every i.
  const Case cases[] = {
      {90, {Cy - 96, Cy, Cy + 96}},
      {100, {Cy - 140, Cy - 105, Cy - 70, Cy - 35, Cy, Cy + 35, Cy + 70, Cy + 105, Cy + 140}},
  };
  for (const Case& c : cases) {
    platform::RecordingCanvas canvas(W, H);
    shell::PaintConditionPreview(canvas, Record(c.zoom, true, false),
                                 LayoutOf(ConditionVariant::Gasket), Font());
    // Sets, so that a line drawn twice counts once. Rows beyond the preview are expected too, such
    // as Cy + 140 = 253 at 100 %, because the canvas records lines without clipping them.
    std::set<int> rows, columns;
    for (const Line& l : LinesInColour(canvas, "030201")) {
      if (l.y1 == l.y2) {
        EXPECT_EQ(l.x1, 0);
        EXPECT_EQ(l.x2, W);
        rows.insert(l.y1);
      } else {
        EXPECT_EQ(l.x1, l.x2);
        // Moves the column by Cy - Cx = 20 so that one expected set serves both directions: at 90
        // % the column at 93 + 96 = 189 becomes 209, which is Cy + 96.
        columns.insert(l.x1 - Cx + Cy);  // same offsets as the rows
      }
    }
    EXPECT_EQ(rows, c.rows) << c.zoom;
    EXPECT_EQ(columns, c.rows) << c.zoom;
  }
}

TEST(ConditionPreview, BackgroundAxesLabelsAndNothingOutsideTheZoomRange) {
  platform::RecordingCanvas canvas(W, H);
  MDIrec1 r = Record(100, false, true);
  r.BackColor = platform::Rgb(10, 20, 30);
  shell::PaintConditionPreview(canvas, r, LayoutOf(ConditionVariant::Curves), Font());
  const auto rects = canvas.Lines("rect");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0], "rect 0 0 186 186");
  const auto axes = LinesInColour(canvas, "060504");
  // The horizontal axis comes first, and the vertical one starts at index 3.
  ASSERT_EQ(axes.size(), 6u);
  EXPECT_EQ(axes[0].y1, Cy);
  EXPECT_EQ(axes[3].x1, Cx);
  const std::vector<std::string> texts = canvas.Lines("text");
  // At 100 % a unit is 35 pixels, so the 3 on the horizontal axis stands at 93 + 105 - 8 = 190,
  // past the right edge at 186. It is still recorded.
  const std::vector<std::string> expected = {
      "text 161 91 ｘ", "text 73 5 ｙ", "text 81 118 O",
      "text 190 118 3",  // cx + 3d - 8 lies beyond the preview at 100 %
      "text 98 0 3"};
  EXPECT_EQ(texts, expected);

  // One below and one above the accepted range of 10 to 500. Nothing at all may be drawn then, not
  // even the background.
  for (int zoom : {9, 501}) {
    platform::RecordingCanvas untouched(W, H);
    shell::PaintConditionPreview(untouched, Record(zoom, true, true),
                                 LayoutOf(ConditionVariant::Gasket), Font());
    EXPECT_TRUE(untouched.Primitives().empty()) << zoom;
  }
}

// The 202 segments are 101 pairs, each a segment and its mirror image. Dragon has no parabola,
// just as its dialog has no figure button.
TEST(ConditionPreview, ParabolaAndPointByProgram) {
  struct Case {
    ConditionVariant variant;
    std::size_t parabolaSegments;
    bool point;
  };
  const Case cases[] = {{ConditionVariant::Gasket, 202, true},
                        {ConditionVariant::Fringes, 202, true},
                        {ConditionVariant::Curves, 202, false},
                        {ConditionVariant::Triangles, 202, false},
                        {ConditionVariant::Dragon, 0, false}};
  for (const Case& c : cases) {
    platform::RecordingCanvas canvas(W, H);
    shell::PaintConditionPreview(canvas, Record(100, false, false), LayoutOf(c.variant), Font());
    const auto parabola = LinesInColour(canvas, "ff0000");
    EXPECT_EQ(parabola.size(), c.parabolaSegments);
    // Skipped for Dragon, whose list is empty. The first step is a tenth of the 35-pixel unit, 3.5
    // to either side of Cx = 93, which gives the two halves rounded below.
    if (!parabola.empty()) {
      // The first segment starts at the origin; its mirror image too.
      EXPECT_EQ(parabola[0].x1, Cx);
      EXPECT_EQ(parabola[0].y1, Cy);
      EXPECT_EQ(parabola[0].x2, 96);  // Round(96.5), ties to even
      EXPECT_EQ(parabola[1].x2, 90);  // Round(89.5)
    }
    EXPECT_EQ(canvas.Lines("ellipse").size(), c.point ? 1u : 0u);
  }
}

// At 10 % a tenth of the unit is below one pixel, so the minimum of 3 gives 93 - 3 to 93 + 3
// across and 113 - 3 to 113 + 3 down, the same ellipse as at 100 %. At 500 % the vertical edges
// are 95.5 and 130.5, rounded to 96 and 130.
TEST(ConditionPreview, PointIsADiscOfAtLeastThreePixels) {
  struct Case {
    int zoom;
    std::string ellipse;
  };
  // rho = max(0.1 d, 3): 100 % gives 3.5, so Round(89.5) = 90 and
  // Round(96.5) = 96; 500 % gives d = 175, rho 17.5.
  const Case cases[] = {{10, "ellipse 90 110 96 116"},
                        {100, "ellipse 90 110 96 116"},
                        {500, "ellipse 76 96 110 130"}};
  for (const Case& c : cases) {
    platform::RecordingCanvas canvas(W, H);
    shell::PaintConditionPreview(canvas, Record(c.zoom, false, false),
                                 LayoutOf(ConditionVariant::Gasket), Font());
    EXPECT_EQ(canvas.Lines("ellipse"), std::vector<std::string>{c.ellipse}) << c.zoom;
    // Filled in the point colour, outlined in its pen style (dotted).
    const auto brushes = canvas.Lines("brush");
    // Searched for rather than compared with the whole list, as other parts of the preview may set
    // brushes and pens too.
    EXPECT_NE(std::find(brushes.begin(), brushes.end(), "brush 0000ff solid"), brushes.end());
    const auto pens = canvas.Lines("pen");
    // The width 1 and the dots come from the second entries of LineWidths and LineStyles set in
    // Record.
    EXPECT_NE(std::find(pens.begin(), pens.end(), "pen 0000ff 1 dot copy"), pens.end());
  }
}

// Gaps in the pattern are not enough for a dotted pen: 0x5555 alternates its bits and still gives
// a solid one, as does the empty pattern 0x0000.
TEST(ConditionPreview, PenStyleOfPattern) {
  using platform::PenStyle;
  const std::pair<std::uint16_t, PenStyle> cases[] = {{0x3333, PenStyle::Dot},
                                                      {0x1111, PenStyle::Dot},
                                                      {0x5555, PenStyle::Solid},
                                                      {0x0000, PenStyle::Solid},
                                                      {0xFFFF, PenStyle::Solid}};
  for (const auto& [pattern, style] : cases)
    EXPECT_EQ(shell::PenStyleOfPattern(pattern), style) << pattern;
}

}  // namespace
