/*
 * Tables of inputs and expected results pin down the text, number and colour helpers, which need
 * no window. The view parameter and 3D tests run on the engine fixture, because they read window
 * records or the global View3D. For 3D, InitView3D and then SetupView3DAngles prepare that global;
 * Project3D reads it and returns its result through its first two arguments. The last test draws
 * through a fake screen and compares the recorded primitives.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Services.h"
#include "platform/SystemMetrics.h"
#include "shared/plot/NumberText.h"
#include "shared/plot/View3D.h"
#include "shared/plot/ViewParams.h"
#include "shared/table/WindowTable.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace plot;

TEST(TextHelpers, TrimZeros) {
  struct Case {
    const char *in, *out;
  };
  // Zeros go only after a decimal point, and the point goes with them when nothing follows it:
  // "3.000" gives "3", while "40" and "100" stay whole.
  for (const Case& c :
       {Case{"2.500", "2.5"}, Case{"3.000", "3"}, Case{"40", "40"}, Case{"0.0", "0"},
        Case{"10.0100", "10.01"}, Case{"100", "100"}, Case{"-2.000", "-2"}})
    EXPECT_EQ(TrimZeros(c.in), c.out) << c.in;
}

TEST(TextHelpers, IntToText) {
  // The second argument is a minimum width filled with blanks on the left; a longer number is not
  // cut, as 12345 in width 2 shows.
  EXPECT_EQ(IntToText(-7, 4), "  -7");
  EXPECT_EQ(IntToText(12345, 2), "12345");
  EXPECT_EQ(IntToText(42, 0), "42");
  // Written as a subtraction because 2147483648 does not fit an int, so the minus sign cannot
  // simply be put before it.
  EXPECT_EQ(IntToText(-2147483647 - 1, 0), "-2147483648");
}

TEST(TextHelpers, RealToText) {
  struct Case {
    double x;
    int decimals;
    const char* text;
  };
  // Rounding to the asked decimals comes first, then trailing zeros drop: 0.1 + 0.2 at 15 decimals
  // is 0.300000000000000 and becomes "0.3". A value that rounds to zero loses its sign, so -0.0001
  // at 2 decimals gives "0".
  const Case cases[] = {
      {0.1, 15, "0.1"},
      {1e-12, 3, "0"},
      {3.14159, 2, "3.14"},
      {5, 3, "5"},
      // The asked decimals of the double, past its precision too.
      {12.3, 15, "12.300000000000001"},
      {0.1, 17, "0.10000000000000001"},
      {1.0 / 3, 17, "0.33333333333333331"},
      {1e-8, 8, "0.00000001"},
      {1e20, 2, "100000000000000000000"},
      {0.1 + 0.2, 15, "0.3"},
      {-0.0001, 2, "0"},
      {-1e-11, 5, "0"},
      {-2.5, 1, "-2.5"},
      {1.0 / 3, 15, "0.333333333333333"},
      {123456789, 0, "123456789"},
      {-0.0, 3, "0"},
      {2.0 / 3, 2, "0.67"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RealToText(c.x, c.decimals), c.text) << c.x << " " << c.decimals;
}

TEST(TextHelpers, TextToInt) {
  struct Case {
    const char* text;
    int value;
  };
  // Leading blanks and one sign are accepted; anything else that is not a digit, even a trailing
  // blank, makes the whole text 0. Values beyond 32 bits also give 0 instead of being clamped, so
  // callers cannot tell a failure from a real zero.
  const Case cases[] = {{"12a", 0},         {"", 0},
                        {"-15", -15},       {"  42", 42},
                        {"+7", 7},          {"2147483647", 2147483647},
                        {"2147483648", 0},  {"-2147483648", -2147483647 - 1},
                        {"99999999999", 0}, {"1 ", 0},
                        {"-", 0},           {"1.5", 0},
                        {"+-5", 0},         {"++5", 0}};
  for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << c.text;
}

TEST(TextHelpers, CaptionFileName) {
  struct Case {
    const char* path;
    const char* name;
  };
  // The folder goes first, so a dot in "/data.d/" does not count. Then four characters go from the
  // first dot on: "my.pic.dnw" loses ".pic" and becomes "my.dnw". The Japanese names show that
  // characters are counted, not bytes.
  for (const Case& c :
       {Case{"/home/user/sample.qvx", "sample"}, Case{"c:\\data\\my.pic.dnw", "my.dnw"},
        Case{"noext", "noext"}, Case{"/data.d/f", "f"}, Case{"x.q", "x"},
        Case{"/u/渦.巻き図形.srl", "渦形.srl"}, Case{"/u/図.ｓｒｌ", "図"}}) {
    EXPECT_EQ(plot::CaptionFileName(c.path), c.name) << c.path;
  }
}

TEST(NumberHelpers, PointDistance) {
  EXPECT_DOUBLE_EQ(PointDistance(0, 0, 3, 4), 5);
  // A coordinate of 2e10 yields the marker 1e20 instead of the true distance; 1e10 is still
  // measured.
  EXPECT_DOUBLE_EQ(PointDistance(0, 0, 2e10, 0), 1e20);
  EXPECT_DOUBLE_EQ(PointDistance(0, 0, 0, -2e10), 1e20);
  EXPECT_DOUBLE_EQ(PointDistance(0, 0, 1e10, 0), 1e10);
}

TEST(NumberHelpers, DefaultZoomFromTheScreen) {
  struct Case {
    int w, h, zoom;
  };
  // The values fit the smaller of width / 640 and height / 460 as a percentage, rounded to tens
  // and held between 10 and 500. For 1920 x 1000 these are 300 and 217, hence 220; 800 x 575 gives
  // 125 both ways and rounds to the even ten, 120.
  const Case cases[] = {{1024, 738, 160},  {800, 575, 120}, {800, 560, 120}, {640, 460, 100},
                        {6400, 4600, 500}, {32, 23, 10},    {1, 1, 10},      {1920, 1000, 220}};
  for (const Case& c : cases) {
    shell::FullScreenWidth = c.w;
    shell::FullScreenHeight = c.h;
    EXPECT_EQ(shell::DefaultZoom(), c.zoom) << c.w << "x" << c.h;
  }
  // The sizes are globals, so without this the last case would carry over into later tests.
  shell::FullScreenWidth = 1024;
  shell::FullScreenHeight = 738;
}

TEST(NumberHelpers, ArrowHeadVectors) {
  const float c = std::cos(65 * M_PI / 180), s = std::sin(65 * M_PI / 180);
  float o1, o2, o3, o4;
  // Both ends coincide, so there is no direction to take; the result is that of A = 1, B = 0. The
  // outputs are the first three arguments and the last one, forming two vectors of length 1/2.
  ArrowHeadVectors(o1, o2, o3, 0, 0, 0, 0, o4);
  EXPECT_FLOAT_EQ(o1, c / 2);
  EXPECT_FLOAT_EQ(o2, -s / 2);
  EXPECT_FLOAT_EQ(o3, c / 2);
  EXPECT_FLOAT_EQ(o4, s / 2);
  // A horizontal segment: A = 0, B = 1.
  ArrowHeadVectors(o1, o2, o3, 0, 0, 2, 0, o4);
  EXPECT_FLOAT_EQ(o1, s / 2);
  EXPECT_FLOAT_EQ(o2, c / 2);
  EXPECT_FLOAT_EQ(o3, -s / 2);
  EXPECT_FLOAT_EQ(o4, c / 2);
}

TEST(HueWheel, BandsAroundTheCircle) {
  using platform::Rgb;
  struct Case {
    int k, m;
    platform::ColorRef color;
  };
  // Six equal bands run red, yellow, green, cyan, blue, magenta and back to red, so k = m equals k
  // = 0. Within a band one channel moves linearly: 1 of 7 is 6/7 of the first band, and 255 x 6/7
  // = 218.6 gives green 219.
  const Case cases[] = {{0, 60, Rgb(255, 0, 0)},    {10, 60, Rgb(255, 255, 0)},
                        {30, 60, Rgb(0, 255, 255)}, {60, 60, Rgb(255, 0, 0)},
                        {5, 60, Rgb(255, 128, 0)},  {1, 7, Rgb(255, 219, 0)},
                        {20, 60, Rgb(0, 255, 0)},   {40, 60, Rgb(0, 0, 255)},
                        {50, 60, Rgb(255, 0, 255)}, {15, 60, Rgb(128, 255, 0)}};
  for (const Case& c : cases) EXPECT_EQ(SchemeHueWheel(c.k, c.m), c.color) << c.k << "/" << c.m;
}

class ViewParamsCopy : public testsupport::EngineFixture {};

TEST_F(ViewParamsCopy, TakesTheNamedWindowNotTheCurrentOne) {
  shell::Record(2).Colors[0] = platform::Rgb(1, 2, 3);
  shell::Record(2).Colors[10] = platform::Rgb(4, 5, 6);
  shell::Record(2).ZoomPercent = 250;
  // Differs from the window copied below, so reading the current window's record would fail the
  // checks.
  shell::CurrentWindow = 0;
  CopyViewParams(2);
  EXPECT_EQ(ViewParams.WindowIndex, 2);
  EXPECT_EQ(ViewParams.Colors[0], platform::Rgb(1, 2, 3));
  EXPECT_EQ(ViewParams.Colors[10], platform::Rgb(4, 5, 6));
  EXPECT_DOUBLE_EQ(ViewParams.Zoom, 2.5);
}

class View3DTest : public testsupport::EngineFixture {
 protected:
  // The fixture's own set-up runs first; both angles at zero make x the depth axis for the tests
  // that follow.
  void SetUp() override {
    EngineFixture::SetUp();
    InitView3D();
    SetupView3DAngles(0, 0);
  }
};

TEST_F(View3DTest, ProjectsTowardsTheViewer) {
  double sx, sy;
  Project3D(sx, sy, 0, 0, 1);
  EXPECT_NEAR(sx, 0, 1e-12);
  // At depth 0 the scale is 40/50 = 0.8, and world z upwards becomes negative screen y.
  EXPECT_NEAR(sy, -0.8, 1e-12);
  Project3D(sx, sy, 1, 0, 0);
  EXPECT_NEAR(sx, 0, 1e-12);
  EXPECT_NEAR(sy, 0, 1e-12);
  // A point on the right of the picture at depth 1 shrinks by 40/49.
  Project3D(sx, sy, 1, -1, 0);
  // Screen x runs against world y, so y = -1 lands at +40/49, about 0.816.
  EXPECT_NEAR(sx, -1 * 40.0 / 49 * -1, 1e-12);
  EXPECT_DOUBLE_EQ(View3D.Focal, -40);
}

TEST_F(View3DTest, RejectsPointsBehindOrAtTheMarker) {
  double sx, sy;
  Project3D(sx, sy, 31, 0, 0);
  EXPECT_EQ(sx, 20000);
  EXPECT_EQ(sy, 20000);
  Project3D(sx, sy, 20000, 0, 0);
  EXPECT_EQ(sx, 20000);
  // Ordered comparisons with NaN are false, so a bare "beyond the limit" test would let it
  // through.
  Project3D(sx, sy, std::nan(""), 0, 0);
  EXPECT_EQ(sx, 20000);
  // x = 30 lies at depth -30 with these angles: accepted.
  Project3D(sx, sy, 30, 0, 0);
  EXPECT_LT(std::fabs(sx), 20000);
  // Looking down (first angle 90 degrees) the depth is z: beyond 45 rejected.
  SetupView3DAngles(90, 0);
  Project3D(sx, sy, 0, 0, 46);
  EXPECT_EQ(sx, 20000);
  Project3D(sx, sy, 0, 0, 44);
  EXPECT_LT(std::fabs(sx), 20000);
}

TEST_F(View3DTest, EachCoordinateGetsTheMarkerOnItsOwn) {
  double sx, sy;
  View3D.ViewScale = 30000;
  Project3D(sx, sy, 0, 0, 1);  // sy = -0.8 x 30000
  // The product is -24000, yet the marker is positive whatever the sign of the overflow, and sx
  // keeps its own value.
  EXPECT_EQ(sy, 20000);
  EXPECT_NEAR(sx, 0, 1e-9);
}

TEST_F(View3DTest, LabelBeyondTheEndOfASegment) {
  testsupport::FakeScreen& screen = Open(0);
  shell::Record(0).ZoomPercent = 100;
  shell::Record(0).OriginX = 512;
  shell::Record(0).OriginY = 369;
  BeginDrawing(0);
  SetFontSize(10, false);
  SetTextAlign(0, 2);
  screen.canvas.ClearLog();
  // The anchor lies 0.5 units past (1, 0), seen from (0, 0): 512 + 1.5 x 35 = 564.5, drawn at 564.
  DrawLabelBeyond("X", 1, 0, 0, 0, 0.5);
  // Coinciding ends give no direction to extend, so nothing is drawn; the expected list holds only
  // the X.
  DrawLabelBeyond("Y", 1, 1, 1, 1, 0.5);
  EXPECT_EQ(screen.canvas.Primitives(), std::vector<std::string>{"text 564 369 X"});  // at (1.5, 0)
  EndDrawing();
}

}  // namespace
