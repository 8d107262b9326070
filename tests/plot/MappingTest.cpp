/*
 * Checks how world units and picture pixels become device coordinates, on the screen and on a
 * printed page. A drawing takes its extents from the window record when it opens, so a test that
 * wants new ones closes the fixture's drawing and opens it again. World y grows upwards while
 * device y grows downwards. Coordinates that are too large or not finite become one marker value
 * that drawing code can test for. For the printer, the scale comes from the page size and the
 * print zoom.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace plot;

// At zoom 100 one world unit is 35 pixels, and the origin lies in the middle of the 1024 x 738
// picture.
class Mapping : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Open(0);
    shell::MDIrec1& r = shell::Record(0);
    r.ZoomPercent = 100;
    r.OriginX = 512;
    r.OriginY = 369;
    BeginDrawing(0);
  }
  void TearDown() override {
    EndDrawing();
    EngineFixture::TearDown();
  }
};

TEST_F(Mapping, WorldToDeviceAtFullZoom) {
  struct Case {
    double world;
    int x, y;
  };
  // Halves round to the even neighbour, so 512.5 goes down and 513.5 goes up.
  const Case cases[] = {
      {1, 547, 369 - 35},   {-1, 477, 369 + 35},
      {0, 512, 369},        {0.5 / 35, 512, 368},  // 512.5, 368.5
      {1.5 / 35, 514, 368},                        // 513.5 -> 514, 367.5 -> 368
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WorldToDeviceX(c.world), c.x) << c.world;
    EXPECT_EQ(WorldToDeviceY(c.world), c.y) << c.world;
  }
}

TEST_F(Mapping, TooLargeAndNonFiniteValuesBecomeThePositiveMarker) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The first value would map to device x 25000, past the limit of 20000. Overflow to the left
  // gives the same positive marker, so the side on which the point lay is lost.
  for (double x : {(25000.0 - 512) / 35, (-25000.0 - 512) / 35, 1e300, -1e300, nan, inf, -inf}) {
    EXPECT_EQ(WorldToDeviceX(x), DeviceMarker) << x;
    EXPECT_EQ(WorldToDeviceY(x), DeviceMarker) << x;
  }
  for (double x : {(2e15 - 512) / 35, (-2e15 - 512) / 35, nan, -inf}) {
    EXPECT_EQ(WorldToDeviceXF(x), RealMarker) << x;
  }
  // Just below the limit the value is kept (and rounds to the marker's value).
  EXPECT_EQ(WorldToDeviceX((19999.5 - 512) / 35), 20000);
  EXPECT_DOUBLE_EQ(WorldToDeviceXF(1), 547.0);
}

TEST_F(Mapping, PixelMappingsUseTheScrollAndTheDeviceScale) {
  // The scroll changes while the drawing is open, and these mappings pick it up at once. One
  // scroll unit counts 4 pixels: 10 + 4 * 25 = 110 and 30 - 4 * 5 = 10.
  shell::Record(0).ScrollX = 25;
  shell::Record(0).ScrollY = -5;
  EXPECT_EQ(PixelToDeviceX(10), 110);
  EXPECT_EQ(PixelToDeviceY(30), 10);
  // The scale multiplies after the scroll is added, 110 * 2 = 220, and the screen mapping leaves
  // it out. For 10000 the result would be 10100 * 2 = 20200, past the limit.
  DeviceScale = 2;
  EXPECT_EQ(PixelToDeviceX(10), 220);
  EXPECT_EQ(PixelToScreenX(10), 110);
  EXPECT_EQ(PixelToDeviceX(10000), DeviceMarker);
}

TEST_F(Mapping, ExtentsFollowOriginScrollAndZoom) {
  EndDrawing();
  shell::MDIrec1& r = shell::Record(0);
  r.ZoomPercent = 200;
  r.ScrollX = 50;
  r.ScrollY = -25;
  BeginDrawing(0);
  // In pixels from the origin the left edge is -(512 + 50) = -562 and the top is 369 - 25 = 344.
  // Dividing by 35 and by the zoom factor 2 gives world units.
  EXPECT_EQ(ViewXMin, -562);
  EXPECT_EQ(ViewYMin, -394);
  EXPECT_EQ(ViewXMax, 1024 - 562);
  EXPECT_EQ(ViewYMax, 738 - 394);
  EXPECT_DOUBLE_EQ(WorldXMin, -562.0 / 35 / 2);
  EXPECT_DOUBLE_EQ(WorldYMax, (738.0 - 394) / 35 / 2);
  EXPECT_DOUBLE_EQ(ClipRight, 1024);
  EXPECT_DOUBLE_EQ(ClipBottom, 738);
  // The picture's corners are the world extents.
  EXPECT_EQ(WorldToDeviceX(WorldXMin), 0);
  EXPECT_EQ(WorldToDeviceY(WorldYMin), 738);
  EXPECT_EQ(WorldToDeviceY(WorldYMax), 0);
}

TEST_F(Mapping, PrintFitScaleIsOneOnTheScreenWhateverThePrintZoom) {
  PrintZoom = 0.3;
  EXPECT_DOUBLE_EQ(PrintFitScale(), 1.0);
  EXPECT_EQ(DrawCanvas, shell::Record(0).ScreenForm->Surface());
}

TEST_F(Mapping, EveryDrawingStartsWithTheMainFontAndKeepsTheAnchor) {
  EndDrawing();
  Config.MainFont.Name = "ＭＳ ゴシック";
  Config.MainFont.Height = 12;
  // The alignment is set with no drawing open and must survive the opening, unlike the font.
  SetTextAlign(2, 1);
  BeginDrawing(0);
  EXPECT_EQ(DrawCanvas->Font(), Config.MainFont);
  EXPECT_EQ(TextAlignH, 2);
  EXPECT_EQ(TextAlignV, 1);
}

// The mapping is a value: made from a record without any drawing open (as a
// computation off the UI thread would), it is the open drawing's mapping,
// and its inverse takes picture pixels back to the world.
TEST_F(Mapping, OneValueForTheDrawingAndItsInverse) {
  EndDrawing();
  shell::MDIrec1& r = shell::Record(0);
  r.ZoomPercent = 160;
  r.ScrollX = 30;
  r.ScrollY = -12;
  // The arguments after the record are the device scale, the pixels per world unit and the
  // picture's width and height.
  const DrawingMapping m = MappingOf(r, 1.0, 35, 1024, 738);
  BeginDrawing(0);
  EXPECT_EQ(m.ViewXMin, ViewXMin);
  EXPECT_EQ(m.ViewYMax, ViewYMax);
  EXPECT_DOUBLE_EQ(m.WorldXMin, WorldXMin);
  EXPECT_DOUBLE_EQ(m.WorldYMax, WorldYMax);
  EXPECT_DOUBLE_EQ(m.ClipRight, ClipRight);
  EXPECT_DOUBLE_EQ(m.ZoomFactor, ZoomFactor);
  // These points stay far from the marker limit (7.5 units are 7.5 * 35 * 1.6 = 420 pixels), so
  // rounding the real result must give the integer mapping.
  for (double x : {-3.2, 0.0, 1.0, 7.5}) {
    EXPECT_EQ(platform::Round(m.DeviceX(x)), WorldToDeviceX(x)) << x;
    EXPECT_EQ(platform::Round(m.DeviceY(x)), WorldToDeviceY(x)) << x;
    EXPECT_NEAR(m.WorldX(m.DeviceX(x)), x, 1e-12) << x;
    EXPECT_NEAR(m.WorldY(m.DeviceY(x)), x, 1e-12) << x;
  }
  // A mapping at another scale leaves the open drawing alone.
  const DrawingMapping printed = MappingOf(r, 4.0, 35, 1024, 738);
  EXPECT_DOUBLE_EQ(printed.ClipRight, 4096);
  EXPECT_DOUBLE_EQ(DeviceScale, 1.0);
}

TEST(MarkerTest, LargeAndNonFiniteValuesAreTheMarker) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // NaN needs care in such a test, because every ordered comparison with it is false.
  for (double v : {20000.0, -20000.0, 1e300, nan, inf, -inf}) EXPECT_TRUE(IsDeviceMarker(v)) << v;
  for (double v : {0.0, 19999.9, -19999.9}) EXPECT_FALSE(IsDeviceMarker(v)) << v;
}

class PrinterScale : public testsupport::EngineFixture {};

TEST_F(PrinterScale, FitsTheWholePictureOnThePage) {
  // The width allows 4800 / 1024 = 4.6875 and the height (6600 - 100) / 738, about 8.8. The
  // smaller one times 0.9 is 4.21875, and the print zoom multiplies that.
  Open(0);
  shell::WindowTable.IsPrinting = 1;
  PrintZoom = 1.0;
  // Page 4800 x 6600 with a text height of 100: the width ratio is smaller.
  EXPECT_DOUBLE_EQ(PrintFitScale(), 4.21875);
  PrintZoom = 0.5;
  EXPECT_DOUBLE_EQ(PrintFitScale(), 4.21875 / 2);
  shell::WindowTable.IsPrinting = 0;
}

TEST_F(PrinterScale, IsMeasuredOncePerDocument) {
  Open(0);
  shell::WindowTable.IsPrinting = 1;
  PrintZoom = 1.0;
  printer_->BeginJob();
  BeginDrawing(0);
  EXPECT_DOUBLE_EQ(DeviceScale, 4.21875);
  SetFontSize(50, true);  // a figure changes the font: the page is measured in a fixed one
  EXPECT_DOUBLE_EQ(PrintFitScale(), 4.21875);
  EXPECT_DOUBLE_EQ(ClipRight, 1024 * 4.21875);
  EndDrawing();
  printer_->EndJob();
  shell::WindowTable.IsPrinting = 0;
  ASSERT_EQ(printer_->Documents().size(), 1u);
  EXPECT_EQ(printer_->Documents()[0].Title, "Orvantis");
}

}  // namespace
