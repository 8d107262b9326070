#include <algorithm>
#include <set>

#include "TriangleFixture.h"
#include "platform/Round.h"
#include "shared/plot/ViewParams.h"

namespace trianglestest {
namespace {

using Rows = std::vector<std::vector<std::string>>;

const char* const White = "ffffff";
const char* const Red = "0000ff";     // RGB(255, 0, 0) as bbggrr
const char* const Yellow = "00ffff";  // RGB(255, 255, 0)
const char* const Green = "00ff00";   // RGB(0, 255, 0)

// The squares of a cell drawing (the background is a rectangle too).
std::vector<Drawn> CellsOf(std::vector<Drawn> rects, int side) {
  std::erase_if(rects, [side](const Drawn& d) { return d.x2 - d.x != side || d.y2 - d.y != side; });
  return rects;
}

TEST_F(TriangleFixture, DefaultsDrawElevenRowsOfWhiteNumbersInFourCharacterCells) {
  EXPECT_EQ(R().BackColor, platform::Black);
  EXPECT_EQ(R().Colors[0], platform::Rgb(255, 255, 255));
  EXPECT_EQ(R().Colors[1], platform::Rgb(128, 128, 128));
  const auto texts = Texts();
  const Rows rows = RowsOf(texts);
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[4], (std::vector<std::string>{"1", "4", "6", "4", "1"}));
  EXPECT_EQ(rows[10][5], "252");
  // Zoom 160 %: font size Round(sqrt(1.6) x 12) = 15, digits 7 x 15 on the
  // recording canvas; Round(4 x 1.1) = 4 characters a cell.
  for (const Drawn& d : texts) {
    EXPECT_EQ(d.text.size(), 4u) << d.text;
    EXPECT_EQ(d.font, White);
  }
  EXPECT_EQ(texts[0].x, 512 - (3 * 4 * 7) / 2);
  EXPECT_EQ(texts[0].y, 8);
  EXPECT_EQ(texts[1].x, 512 - (4 * 4 * 7) / 2);
  EXPECT_EQ(texts[2].x - texts[1].x, 28);
  EXPECT_EQ(texts[1].y, 8 + 18 + 4);
  // Transparent text on the black background, no outline on the squares.
  const auto& log = screen_->canvas.Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "back ffffff transparent"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "font ＭＳ ゴシック 15 plain ffffff"), log.end());
  EXPECT_EQ(texts[0].pen.substr(texts[0].pen.size() - 10), "clear copy");
  // The pen is solid again afterwards.
  EXPECT_EQ(screen_->canvas.Lines("pen").back(), "pen ffffff 1 solid copy");
}

struct WidthCase {
  int rows;
  int cellChars;
  std::string widest;
};

TEST_F(TriangleFixture, TheWidestNumberOfTheLastRowKeepsOneBlankToItsLeft) {
  for (const WidthCase& c : {WidthCase{1, 2, "1"}, WidthCase{2, 2, "2"}, WidthCase{3, 2, "3"},
                             WidthCase{5, 3, "10"}, WidthCase{9, 4, "126"}}) {
    F().RowCount = c.rows;
    const auto texts = Texts();
    ASSERT_EQ(RowsOf(texts).size(), static_cast<std::size_t>(c.rows + 1));
    const std::string expected = " " + c.widest;
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [&](const Drawn& d) { return d.text == expected; }),
              texts.end())
        << c.rows;
    for (const Drawn& d : texts) EXPECT_EQ(d.text.size(), static_cast<std::size_t>(c.cellChars));
  }
}

TEST_F(TriangleFixture, NumberModeDrawsAtMostRowSixtyWithItsExactCentre) {
  // A narrow font keeps the wide rows inside a wide picture.
  shell::FullScreenWidth = 19000;
  screens_.clear();
  screen_ = &Open(0);
  R().ZoomPercent = 10;  // font size Round(sqrt(0.1) x 12) = 4: digits 2 x 4
  for (const int n : {60, 100, 999}) {
    F().RowCount = n;
    const Rows rows = RowsOf(Texts());
    ASSERT_EQ(rows.size(), 61u) << n;
    ASSERT_EQ(rows[60].size(), 61u);
    EXPECT_EQ(rows[60][30], "118264581564861424");
    EXPECT_EQ(rows[60][29], "114449595062769120");
    EXPECT_EQ(rows[60][0], "1");
  }
}

TEST_F(TrinomialFixture, ThreeRowsOfTheTrinomialTriangle) {
  F().RowCount = 3;
  const auto texts = Texts();
  EXPECT_EQ(
      RowsOf(texts),
      (Rows{
          {"1"}, {"1", "1", "1"}, {"1", "2", "3", "2", "1"}, {"1", "3", "6", "7", "6", "3", "1"}}));
  // Cells of Round(2 x 1.1) = 2 characters; row r starts at
  // c - ((2r + 1) x k x cw) div 2.
  EXPECT_EQ(texts[0].x, 512 - (3 * 2 * 7) / 2);
  EXPECT_EQ(texts[1].x, 512 - (5 * 2 * 7) / 2);
  EXPECT_EQ(texts[2].x - texts[1].x, 14);
}

TEST_F(TrinomialFixture, NumberModeDrawsAtMostRowForty) {
  shell::FullScreenWidth = 19000;
  shell::FullScreenHeight = 1200;
  screens_.clear();
  screen_ = &Open(0);
  R().ZoomPercent = 10;
  F().RowCount = 41;
  const Rows rows = RowsOf(Texts());
  ASSERT_EQ(rows.size(), 41u);
  ASSERT_EQ(rows[40].size(), 81u);
  EXPECT_EQ(rows[40][40], "934837217271732457");
}

TEST_F(TriangleFixture, AllRemaindersOfThreeTickedTakeRedYellowAndGreen) {
  F().Divisor = 3;
  for (int r = 0; r < 3; ++r) F().RemainderFlags[static_cast<std::size_t>(r)] = 1;
  const auto texts = Texts();
  triangles::RemainderRows remainders(triangles::TriangleKind::Pascal, 10, 3);
  std::size_t i = 0;
  const char* const hue[] = {Red, Yellow, Green};
  std::set<std::string> seen;
  for (int n = 0; n <= 10; ++n, remainders.Advance())
    for (const std::int32_t q : remainders.Row()) {
      ASSERT_LT(i, texts.size());
      EXPECT_EQ(texts[i].font, hue[q]) << texts[i].text;
      seen.insert(texts[i++].font);
    }
  EXPECT_EQ(i, texts.size());
  EXPECT_EQ(seen.size(), 3u);
  // The same three colours from the colour routine, which also sets the
  // brush and the transparent text background.
  plot::CopyViewParams(0);
  plot::BeginDrawing(0);
  EXPECT_EQ(triangles::RemainderColor(1, 6), platform::Rgb(255, 255, 0));
  EXPECT_EQ(screen_->canvas.Brush().Color, platform::Rgb(255, 255, 0));
  EXPECT_TRUE(screen_->canvas.BackTransparent());
  F().RemainderFlags[1] = 0;
  EXPECT_EQ(triangles::RemainderColor(1, 6), platform::Rgb(255, 255, 255));
  plot::EndDrawing();
}

TEST_F(TriangleFixture, CellModeDrawsTheOddEntriesInTheirHueAsTheSierpinskiPattern) {
  F().ShowNumbers = 0;
  F().RowCount = 255;
  F().RemainderFlags[1] = 1;
  R().ZoomPercent = 25;  // squares of Round(1) -> 2 pixels
  shell::FullScreenHeight = 600;
  screens_.clear();
  screen_ = &Open(0);
  const auto cells = CellsOf(Squares(), 2);
  // Rows 0..255, all inside the picture: 256 x 257 / 2 squares, no text.
  ASSERT_EQ(cells.size(), 256u * 257u / 2u);
  // Hue 1 of 5: RGB(204, 255, 0).
  ASSERT_EQ(plot::SchemeHueWheel(1, 5), platform::Rgb(204, 255, 0));
  const std::string hex = "00ffcc";
  std::size_t i = 0, oddCount = 0;
  for (int r = 1; r <= 256; ++r)
    for (int k = 0; k < r; ++k, ++i) {
      const Drawn& d = cells[i];
      EXPECT_EQ(d.x, 512 + platform::Round(-r * 2 / 2.0) + 2 * k);
      EXPECT_EQ(d.y, 8 + 2 * (r - 1));
      // Row r - 1, entry k is odd exactly when k's bits lie within r - 1's.
      const bool isOdd = (k & (r - 1)) == k;
      EXPECT_EQ(d.brush, isOdd ? hex : White) << r << " " << k;
      oddCount += isOdd;
    }
  EXPECT_EQ(oddCount, 6561u);  // 3^8
  EXPECT_TRUE(screen_->canvas.Lines("text").empty());
}

TEST_F(TrinomialFixture, CellRowsHaveTwoRMinusOneSquaresFromTheirLeftEdge) {
  F().ShowNumbers = 0;
  F().RowCount = 3;
  const auto cells = CellsOf(Squares(), 6);  // Round(1.6 x 4) = 6
  ASSERT_EQ(cells.size(), 1u + 3u + 5u + 7u);
  EXPECT_EQ(cells[0].x, 512 - 6);
  EXPECT_EQ(cells[1].x, 512 - 12);
  EXPECT_EQ(cells[1].y, 8 + 6);
  EXPECT_EQ(cells[9].x, 512 - 24);
  EXPECT_EQ(cells[15].x, 512 - 24 + 6 * 6);
}

TEST_F(TriangleFixture, ThousandRowsOfCellsStopAtThePictureAndScrollingBringsMore) {
  F().ShowNumbers = 0;
  F().RowCount = 999;
  const auto first = CellsOf(Squares(), 6);
  // Rows whose squares end inside the 738-pixel picture: y + 6 <= 738.
  const int rowsShown = (738 - 8 - 6) / 6 + 1;
  int inside = 0;
  for (int r = 1; r <= rowsShown; ++r)
    for (int k = 0; k < r; ++k) {
      const int x = 512 + platform::Round(-r * 6 / 2.0) + 6 * k;
      inside += x >= 0 && x + 6 <= 1024;
    }
  EXPECT_EQ(static_cast<int>(first.size()), inside);
  R().ScrollY = -100;  // the picture shows 400 pixels further down
  const auto scrolled = CellsOf(Squares(), 6);
  // The first row at or below picture pixel 400 is row 67 at 8 + 66 x 6.
  EXPECT_EQ(scrolled.front().y, 404 - 400);
  EXPECT_LE(scrolled.back().y + 6, 738);
  EXPECT_GT(scrolled.back().y, first.back().y - 400 + 300);
}

TEST_F(TriangleFixture, PrintingLaysOutTheScreensGridAtThePrintersScale) {
  F().Divisor = 3;
  F().RemainderFlags[2] = 1;
  const auto screen = Texts();
  plot::PrintWindows(1, 1, 1, 100, true, true);
  ASSERT_EQ(printer_->Documents().size(), 1u);
  const auto printed = Replay(printer_->Documents()[0].Log, "text");
  // Scale 4.21875: the printer's digits, 31 pixels wide, divided by it
  // give the screen's 7 again, so the cells fall where they do on the
  // screen. The fake printer measures every text 100 high: 24 screen
  // pixels, rows Round(24 + 7 x 4 / 10) + 4 = 31 apart.
  ASSERT_EQ(printed.size(), screen.size());
  for (std::size_t i = 0; i < screen.size(); ++i) {
    EXPECT_EQ(printed[i].text, screen[i].text);
    EXPECT_EQ(printed[i].x, platform::Round(screen[i].x * 4.21875)) << i;
    const int row = (screen[i].y - 8) / 22;
    EXPECT_EQ(printed[i].y, platform::Round((8 + 31 * row) * 4.21875)) << i;
    EXPECT_EQ(printed[i].font, screen[i].font) << i;
  }
}

TEST_F(TriangleFixture, ARecordOutsideTheRangesIsDrawnWithinThem) {
  F().Divisor = 0;  // would divide by zero
  F().RowCount = -5;
  const Rows rows = RowsOf(Texts());
  EXPECT_EQ(rows, (Rows{{"1"}, {"1", "1"}}));  // one row, divisor 2
  F().ShowNumbers = 0;
  F().Divisor = 1000;  // remainders beyond the flags
  F().RowCount = 100000;
  EXPECT_FALSE(CellsOf(Squares(), 6).empty());
}

}  // namespace
}  // namespace trianglestest
