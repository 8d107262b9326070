/*
 * Checks what the drawing functions hand to the canvas, and when they hand over nothing. World
 * positions are mapped to device pixels, compared with the marker and the picture's edges, and
 * then drawn or left out. Some tests read the calls back as text lines from a recording canvas,
 * others draw into real images and look at the pixels. Pen, brush, font and alignment stay set
 * from one call to the next. A test that swaps the window's screen closes the drawing first and
 * leaves one open at its end for the teardown.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <string>
#include <vector>

#include "platform/QtCanvas.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace plot;
using platform::BrushStyle;
using platform::PenStyle;

// Window 0 with the world origin at (512, 369) and 35 pixels a unit, drawn
// on a recording canvas.
class Primitives : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    screen_ = &Open(0);
    shell::MDIrec1& r = shell::Record(0);
    r.ZoomPercent = 100;
    r.OriginX = 512;
    r.OriginY = 369;
    BeginDrawing(0);
    // Cleared after the drawing is open, so that nothing logged by the opening counts as a test's
    // output.
    screen_->canvas.ClearLog();
  }
  void TearDown() override {
    EndDrawing();
    EngineFixture::TearDown();
  }
  // Returns what was drawn since the last ClearLog, so a test with several cases clears the log
  // before each one.
  std::vector<std::string> Drawn() const { return screen_->canvas.Primitives(); }
  // World y of a device row.
  static double Row(double deviceY) { return (369 - deviceY) / 35; }
  // Inverse of the mapping at zoom 100, scale 1 and no scroll: Col(547) is 35 / 35 = 1. Row swaps
  // the sign because device rows count downwards.
  static double Col(double deviceX) { return (deviceX - 512) / 35; }

  testsupport::FakeScreen* screen_ = nullptr;
};

TEST_F(Primitives, LinesOutsideThePictureOrAtTheMarkerAreDroppedWhole) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;
    bool drawn;
  };
  // A line goes when both ends lie beyond the same edge. Row(739) is just past the bottom, while
  // ends exactly on rows 0 and 738 count as inside. An end at the marker drops the line even
  // though the other end, the origin, is inside.
  const Case cases[] = {
      {"both above", Col(10), Row(-50), Col(20), Row(-10), false},
      {"crossing the top", Col(10), Row(-50), Col(20), Row(10), true},
      {"both below", Col(10), Row(739), Col(20), Row(800), false},
      {"both left", Col(-5), Row(10), Col(-1), Row(20), false},
      {"both right", Col(1025), Row(10), Col(1100), Row(20), false},
      {"on the top and bottom edges", Col(10), Row(0), Col(10), Row(738), true},
      {"to the marker", 0, 0, 1e6, 0, false},
      {"to beyond 20000 pixels", 0, 0, Col(20000), 0, false},
      {"to a non-finite point", 0, 0, std::nan(""), 0, false},
  };
  for (const Case& c : cases) {
    screen_->canvas.ClearLog();
    DrawWorldLine(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Drawn().size(), c.drawn ? 1u : 0u) << c.name;
  }
  screen_->canvas.ClearLog();
  // (1, 1) maps to 512 + 35 = 547 and 369 - 35 = 334, and (-1, 0) to 477 and 369.
  DrawWorldLine(1, 1, -1, 0);
  EXPECT_EQ(Drawn(), std::vector<std::string>{"line 547 334 477 369"});
}

TEST_F(Primitives, PenStylesFromPatternWords) {
  struct Case {
    std::uint16_t pattern;
    PenStyle style;
  };
  // The word 0 gives the clear pen, and a word without a style of its own, here 0x1234, falls back
  // to solid.
  const Case cases[] = {{0, PenStyle::Clear},     {0xFFFF, PenStyle::Solid},
                        {0x3333, PenStyle::Dot},  {0x1111, PenStyle::Dot},
                        {0x5555, PenStyle::Dash}, {0x1234, PenStyle::Solid}};
  for (const Case& c : cases) {
    SetLineStyle(0, c.pattern, 5);
    EXPECT_EQ(DrawCanvas->Pen().Style, c.style) << c.pattern;
    EXPECT_EQ(DrawCanvas->Pen().Width, 5);
  }
}

TEST_F(Primitives, BrushesAndHatchesFromFillCodes) {
  struct Case {
    int code;
    BrushStyle brush;
    int hatch;
  };
  // Several codes share one pattern, such as 3 with 4 and 8 with 10 and 11, so a code can't be
  // recovered from its brush. The hatch -1 means that there is no hatch, for clear and solid
  // alike.
  const Case cases[] = {
      {0, BrushStyle::Clear, -1},
      {1, BrushStyle::Solid, -1},
      {2, BrushStyle::Horizontal, HS_HORIZONTAL},
      {3, BrushStyle::BDiagonal, HS_BDIAGONAL},
      {4, BrushStyle::BDiagonal, HS_BDIAGONAL},
      {5, BrushStyle::FDiagonal, HS_FDIAGONAL},
      {6, BrushStyle::FDiagonal, HS_FDIAGONAL},
      {7, BrushStyle::Cross, HS_CROSS},
      {8, BrushStyle::DiagCross, HS_DIAGCROSS},
      {9, BrushStyle::Vertical, HS_VERTICAL},
      {10, BrushStyle::DiagCross, HS_DIAGCROSS},
      {11, BrushStyle::DiagCross, HS_DIAGCROSS},
      {12, BrushStyle::Clear, -1},
      {99, BrushStyle::Clear, -1},
      {-3, BrushStyle::Clear, -1},
  };
  for (const Case& c : cases) {
    SetFillBrush(platform::Rgb(1, 2, 3), c.code);
    EXPECT_EQ(DrawCanvas->Brush().Style, c.brush) << c.code;
    // The colour is stored even when the style is clear.
    EXPECT_EQ(DrawCanvas->Brush().Color, platform::Rgb(1, 2, 3));
    EXPECT_EQ(PatternToHatch(c.code), c.hatch) << c.code;
  }
}

TEST_F(Primitives, DrawColorSetsPenAndFont) {
  // One call sets both, so text drawn after a colour change made for a line takes that colour too.
  SetDrawColor(platform::Rgb(10, 20, 30));
  EXPECT_EQ(DrawCanvas->Pen().Color, platform::Rgb(10, 20, 30));
  EXPECT_EQ(DrawCanvas->Font().Color, platform::Rgb(10, 20, 30));
  SetTextBackground(platform::Rgb(1, 1, 1), true);
  EXPECT_TRUE(DrawCanvas->BackTransparent());
  EXPECT_EQ(DrawCanvas->BackColor(), platform::Rgb(1, 1, 1));
}

TEST_F(Primitives, Circles) {
  struct Case {
    const char* name;
    double x, y, r;
    const char* drawn;  // null: nothing
  };
  // The centre is in world units but the radius is in device pixels. At radius 9600 only the right
  // edge is too far, 512 + 9600 = 10112. With radius 2.5 the edges 509.5, 366.5, 514.5 and 371.5
  // round to the even 510, 366, 514 and 372, so the box is 4 wide but 6 high.
  const Case cases[] = {
      {"plain", 1, 0, 10, "ellipse 537 359 557 379"},
      {"negative radius", 0, 0, -1, nullptr},
      {"centre at x 10000", 10000, 0, 1, nullptr},
      {"radius 10000", 0, 0, 10000, nullptr},
      {"edge beyond 10000 pixels", 0, 0, 9600, nullptr},
      {"half-pixel radius from the unrounded radius", 0, 0, 2.5, "ellipse 510 366 514 372"},
  };
  for (const Case& c : cases) {
    screen_->canvas.ClearLog();
    DrawWorldCircle(c.x, c.y, c.r);
    if (c.drawn)
      EXPECT_EQ(Drawn(), std::vector<std::string>{c.drawn}) << c.name;
    else
      EXPECT_TRUE(Drawn().empty()) << c.name;
  }
  // The complex-plane programs build the box from the rounded radius.
  Config.CircleBoxFromRoundedRadius = true;
  screen_->canvas.ClearLog();
  // Here 2.5 becomes 2 before it is added to the centre, and the box is a square of 4 by 4.
  DrawWorldCircle(0, 0, 2.5);
  EXPECT_EQ(Drawn(), std::vector<std::string>{"ellipse 510 367 514 371"});
}

TEST_F(Primitives, Rectangles) {
  // One coordinate at 20000 is enough to drop the rectangle, and 19999 is still kept. Both 1.5 and
  // 2.5 round to the even 2.
  DrawDeviceRect(1.5, 2.5, 10, 20000);
  EXPECT_TRUE(Drawn().empty());
  DrawDeviceRect(1.5, 2.5, 10, 19999);
  EXPECT_EQ(Drawn(), std::vector<std::string>{"rect 2 2 10 19999"});
  screen_->canvas.ClearLog();
  // A pixel rectangle must lie wholly inside the picture: -1 and 1025 are one pixel too far, and
  // the full 1024 x 738 passes.
  DrawPixelRect(-1, 0, 10, 10);
  DrawPixelRect(0, 0, 1025, 10);
  EXPECT_TRUE(Drawn().empty());
  DrawPixelRect(0, 0, 1024, 738);
  // The corners are passed on in the order given, so the second one, at row 334, lies above the
  // first.
  DrawWorldRect(0, 0, 1, 1);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"rect 0 0 1024 738", "rect 512 369 547 334"}));
}

TEST_F(Primitives, WorldTextAnchorsAndWholeBoxes) {
  SetFontSize(20, false);  // fake metric: 10 pixels a character, 20 high
  struct Case {
    const char* name;
    int h, v;
    double x, y;
    const char* drawn;
  };
  // The text is 20 pixels wide and 20 high. The first number shifts it left by 0, 10 or 20 pixels,
  // the second shifts it up by 20, 10 or 0, so "centred below" starts at 512 - 10 = 502. The whole
  // box must fit: 1004 + 20 = 1024 just does, and a bottom at row 19 puts the top at -1.
  const Case cases[] = {
      {"left bottom", 0, 0, 0, 0, "text 512 349 ab"},
      {"centred below", 1, 2, 0, 0, "text 502 369 ab"},
      {"right middle", 2, 1, 0, 0, "text 492 359 ab"},
      {"touching the right edge", 0, 2, Col(1004), 0, "text 1004 369 ab"},
      {"one pixel beyond the right edge", 0, 2, Col(1005), 0, nullptr},
      {"above the top", 0, 0, 0, Row(19), nullptr},
      {"at the marker", 0, 2, 1e6, 0, nullptr},
      {"at a point whose x is the marker but box fits", 2, 2, Col(20010), 0, nullptr},
  };
  for (const Case& c : cases) {
    screen_->canvas.ClearLog();
    SetTextAlign(c.h, c.v);
    DrawWorldText("ab", c.x, c.y);
    if (c.drawn)
      EXPECT_EQ(Drawn(), std::vector<std::string>{c.drawn}) << c.name;
    else
      EXPECT_TRUE(Drawn().empty()) << c.name;
  }
}

TEST_F(Primitives, PixelTextOfTheTwoProgramFamilies) {
  SetFontSize(20, false);
  // Without scroll the logged x equals the x passed in. The text is 20 pixels wide, so from -15 it
  // reaches column 5, and from -25 it ends at -5, outside the picture.
  shell::Record(0).ScrollX = 0;
  // Picture pixels: a text reaching into the picture from the left is drawn.
  DrawPixelText(-15, 10, "ab");
  DrawPixelText(-25, 10, "ab");
  EXPECT_EQ(Drawn(), std::vector<std::string>{"text -15 10 ab"});
  // Device pixels: only whole texts.
  Config.PixelText = PixelTextMode::Device;
  screen_->canvas.ClearLog();
  DrawPixelText(-1, 10, "ab");
  DrawPixelText(0, 10, "ab");
  EXPECT_EQ(Drawn(), std::vector<std::string>{"text 0 10 ab"});
}

TEST_F(Primitives, FontSizeScalesWithTheDevice) {
  SetFontSize(20, true);
  EXPECT_EQ(DrawCanvas->Font().Height, 20);
  EXPECT_TRUE(DrawCanvas->Font().Bold);
  // The scale is set by hand on the open drawing and takes effect at the next SetFontSize, 20 * 4
  // = 80.
  DeviceScale = 4;
  SetFontSize(20, false);
  EXPECT_EQ(DrawCanvas->Font().Height, 80);
  EXPECT_FALSE(DrawCanvas->Font().Bold);
  SetFontName("ＭＳ 明朝");
  EXPECT_EQ(DrawCanvas->Font().Name, "ＭＳ 明朝");
}

TEST_F(Primitives, PixelsStayInsideThePicture) {
  // The result tells whether the position could be mapped, not whether a pixel was set. Columns
  // 1024 and -1 return true and draw nothing, while the marker and NaN return false.
  EXPECT_TRUE(DrawPixelWorld(platform::Rgb(255, 0, 0), 0, 0));
  EXPECT_TRUE(
      DrawPixelWorld(platform::Rgb(255, 0, 0), Col(1024), 0));  // on the clip edge: no pixel
  EXPECT_TRUE(DrawPixelWorld(platform::Rgb(255, 0, 0), Col(-1), 0));
  EXPECT_FALSE(DrawPixelWorld(platform::Rgb(255, 0, 0), 1e8, 0));
  EXPECT_FALSE(DrawPixelWorld(platform::Rgb(255, 0, 0), std::nan(""), 0));
  // Red is logged as 0000ff because the colour value keeps red in its lowest byte.
  EXPECT_EQ(Drawn(), std::vector<std::string>{"pixel 512 369 0000ff"});
}

// Every fill code's canvas brush and device hatch name the same pattern.
TEST(BrushCodes, StyleAndHatchAgree) {
  auto hatchOf = [](BrushStyle b) -> std::int32_t {
    switch (b) {
      case BrushStyle::Horizontal:
        return HS_HORIZONTAL;
      case BrushStyle::Vertical:
        return HS_VERTICAL;
      case BrushStyle::FDiagonal:
        return HS_FDIAGONAL;
      case BrushStyle::BDiagonal:
        return HS_BDIAGONAL;
      case BrushStyle::Cross:
        return HS_CROSS;
      case BrushStyle::DiagCross:
        return HS_DIAGCROSS;
      default:
        return -1;
    }
  };
  // The range runs past the codes 0 to 12 on both sides, so the fallback of the two functions is
  // compared as well.
  for (std::int32_t code = -2; code <= 13; ++code)
    EXPECT_EQ(PatternToHatch(code), hatchOf(BrushStyleOfCode(code))) << code;
  // Clear and solid share the hatch -1, so the loop would not notice if one took the other's
  // place.
  EXPECT_EQ(BrushStyleOfCode(1), BrushStyle::Solid);
  EXPECT_EQ(BrushStyleOfCode(12), BrushStyle::Clear);
}

// A screen whose picture has scan lines, as the printer's pixel layer has.
class ImageScreen : public shell::ScreenWindow {
 public:
  ImageScreen() : canvas(1024, 738) {}
  // The canvas is a member, so the screen must outlive a drawing that is open on it.
  platform::Canvas* Surface() override { return &canvas; }
  bool IsShowing() const override { return true; }
  // There is no window to copy to. Tests read the canvas's image instead.
  void CopySurfaceToWindow() override {}
  platform::QtCanvas canvas;
};

TEST_F(Primitives, PointSquaresGoIntoThePixelLayerOrAreRectangles) {
  // Without a pixel layer: a filled rectangle in the point's colour.
  DrawWorldPointSquare(platform::Rgb(255, 0, 0), 0, 0, 2);
  EXPECT_EQ(Drawn(), std::vector<std::string>{"rect 510 367 514 371"});
  // The canvas comes from the record's screen when a drawing opens, so the screen is swapped only
  // between drawings.
  EndDrawing();

  ImageScreen image;
  shell::Record(0).ScreenForm = &image;
  BeginDrawing(0);
  DrawWorldPointSquare(platform::Rgb(0, 0, 255), 0, 0, 2);
  // This square spans columns 1021 to 1024 and rows 735 to 738, of which three each lie inside the
  // picture.
  DrawWorldPointSquare(platform::Rgb(0, 0, 255), Col(1023), Row(737), 2);  // cut at the edge
  DrawWorldPointSquare(platform::Rgb(0, 0, 255), 1e9, 0, 2);               // the marker
  EndDrawing();
  const QImage& picture = *image.canvas.Image();
  int blue = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) == qRgb(0, 0, 255)) ++blue;
  EXPECT_EQ(blue, 16 + 9);  // 4 x 4, and 3 x 3 inside the picture
  EXPECT_EQ(picture.pixel(510, 367), qRgb(0, 0, 255));
  // The right and bottom bounds are exclusive, so the first square covers columns 510 to 513 and
  // rows 367 to 370.
  EXPECT_NE(picture.pixel(514, 371), qRgb(0, 0, 255));
  EXPECT_EQ(picture.pixel(1023, 737), qRgb(0, 0, 255));
  // The local screen is destroyed when this test returns, so the record must point to the
  // fixture's screen again before the teardown.
  shell::Record(0).ScreenForm = screen_;
  BeginDrawing(0);
}

TEST_F(Primitives, CirclesThatLeaveNoMarkOnTheSurfaceAreNotDrawn) {
  // The surface: 1024 x 738 pixels, the origin at (512, 369); radii in
  // pixels. The far corners lie 631.3 pixels from the origin.
  struct Case {
    const char* name;
    double cx, cy, r;  // device centre and radius
    std::int32_t brush;
    std::uint16_t pen;
    bool drawn;
  };
  // What counts is whether the pen or the fill reaches the surface. A pen of width 9 adds 4.5
  // pixels on each side: the outline of radius 634 comes in to 629.5, and the circle at -203
  // reaches -203 + 200 + 4.5 = 1.5. With a pen of 1, the circle at -210 ends near -10. A solid
  // disc round the surface is drawn because its fill covers everything.
  const Case cases[] = {
      {"inside", 512, 369, 10, 0, 1, true},
      {"crossing the edges", 512, 369, 600, 0, 1, true},
      {"an outline round the whole surface", 512, 369, 700, 0, 1, false},
      {"a disc round the whole surface", 512, 369, 700, 1, 1, true},
      {"a wide outline whose inner edge reaches in", 512, 369, 634, 0, 9, true},
      {"outside on the left, reaching in", -150, 369, 200, 0, 1, true},
      {"wholly outside on the left", -210, 369, 200, 0, 1, false},
      {"a wide pen reaching in from the left", -203, 369, 200, 0, 9, true},
      {"a disc above", 512, -8, 3, 1, 1, false},
      {"a disc on the top edge", 512, -3, 3, 1, 1, true},
      {"beyond the right", 1100, 369, 50, 1, 1, false},
      {"beyond the bottom", 512, 800, 50, 0, 1, false},
  };
  for (const Case& c : cases) {
    SetFillBrush(platform::Rgb(0, 0, 255), c.brush);
    SetLineStyle(0, 0xFFFF, c.pen);
    screen_->canvas.ClearLog();
    DrawWorldCircle(Col(c.cx), Row(c.cy), c.r);
    EXPECT_EQ(Drawn().size(), c.drawn ? 1u : 0u) << c.name;
  }
}

TEST_F(Primitives, LeavingOutCirclesChangesNoPixel) {
  // Circles near each edge of the surface, from just inside to just
  // outside, and circles near the size of one round the surface, in thin
  // and wide pens, outlined and filled: the engine's picture is the same as
  // the canvas's own drawing of every circle.
  struct Circle {
    int cx, cy, r;
  };
  std::vector<Circle> circles;
  // The edge nearest the surface runs from 7 pixels outside to 1 pixel inside, which spans the
  // reach of each pen used below.
  for (int o = -7; o <= 1; ++o) {
    circles.push_back({-40 + o, 369, 40});
    circles.push_back({512, -40 + o, 40});
    circles.push_back({1024 + 40 - o, 369, 40});
    circles.push_back({512, 738 + 40 - o, 40});
  }
  for (int r = 628; r <= 642; r += 2) circles.push_back({512, 369, r});
  // Centred on the top left corner, so the far corner (1024, 738) is about 1262.2 pixels away and
  // the radii start just short of it.
  for (int r = 1262; r <= 1270; r += 2) circles.push_back({0, 0, r});
  EndDrawing();
  int left = 0, cases = 0;
  for (std::int32_t brush : {0, 1}) {
    for (std::uint16_t pen : {1, 2, 5, 9}) {
      for (const Circle& c : circles) {
        // Fresh canvases for each case, so that both pictures start out equal and no earlier
        // circle hides a difference.
        ImageScreen engine, direct;
        shell::Record(0).ScreenForm = &engine;
        BeginDrawing(0);
        SetDrawColor(platform::Rgb(255, 0, 0));
        SetFillBrush(platform::Rgb(0, 0, 255), brush);
        SetLineStyle(0, 0xFFFF, pen);
        DrawWorldCircle(Col(c.cx), Row(c.cy), c.r);
        EndDrawing();
        shell::Record(0).ScreenForm = &direct;
        BeginDrawing(0);
        SetDrawColor(platform::Rgb(255, 0, 0));
        SetFillBrush(platform::Rgb(0, 0, 255), brush);
        SetLineStyle(0, 0xFFFF, pen);
        // The box goes straight to the canvas, past the check that leaves circles out. Centre and
        // radius are whole numbers, so rounding can't make the two boxes differ.
        DrawCanvas->Ellipse(c.cx - c.r, c.cy - c.r, c.cx + c.r, c.cy + c.r);
        EndDrawing();
        ++cases;
        EXPECT_EQ(*engine.canvas.Image(), *direct.canvas.Image())
            << c.cx << " " << c.cy << " " << c.r << " brush " << brush << " pen " << pen;
        // The cases that were left out.
        shell::Record(0).ScreenForm = screen_;
        // The images can't tell whether a circle was left out or drawn without a trace, so the
        // same circle goes to the recording canvas a third time.
        screen_->canvas.ClearLog();
        BeginDrawing(0);
        SetFillBrush(platform::Rgb(0, 0, 255), brush);
        SetLineStyle(0, 0xFFFF, pen);
        DrawWorldCircle(Col(c.cx), Row(c.cy), c.r);
        EndDrawing();
        left += Drawn().empty();
      }
    }
  }
  // Both kinds are there: circles left out and circles drawn.
  EXPECT_GT(left, cases / 8);
  // The 49 circles in 8 settings of brush and pen make 392 cases, so the count must lie between 49
  // and 343. Without both bounds the comparison could pass while every circle was drawn.
  EXPECT_LT(left, cases - cases / 8);
  // The loop closed its last drawing, and TearDown ends one.
  BeginDrawing(0);
}

}  // namespace
