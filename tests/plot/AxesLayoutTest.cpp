// Where the grids and axes put their labels, in which fonts, how large the
// arrow heads are and how the trigonometric and polar grids thin with the
// zoom, each against the layout rules worked out independently here.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/QtCanvas.h"
#include "platform/Round.h"
#include "shared/plot/Background.h"
#include "shared/plot/Mapping.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace plot;
using platform::Round;

constexpr double Pi = 3.141592653589793;
constexpr int OriginX = 512;
constexpr int OriginY = 369;

// A text as drawn: its top-left corner and the font it was drawn in.
struct Drawn {
  std::string Text;
  int X = 0, Y = 0;
  int Height = 0;
  bool Bold = false;
  bool operator==(const Drawn&) const = default;
};

void PrintTo(const Drawn& d, std::ostream* os) {
  *os << '"' << d.Text << "\" at " << d.X << "," << d.Y << " font " << d.Height
      << (d.Bold ? " bold" : " plain");
}

struct Line {
  int X1, Y1, X2, Y2;
  bool operator==(const Line&) const = default;
};

void PrintTo(const Line& l, std::ostream* os) {
  *os << l.X1 << "," << l.Y1 << " - " << l.X2 << "," << l.Y2;
}

// The picture's layout at zoom z with the origin at (512, 369) and a unit of
// u pixels, as the rules describe it.
struct Layout {
  double Z = 1.0;
  double U = 35.0;

  double XMax() const { return (1024.0 - OriginX) / U / Z; }
  double XMin() const { return -OriginX / U / Z; }
  double YMax() const { return OriginY / U / Z; }
  double YMin() const { return (OriginY - 738.0) / U / Z; }
  int DevX(double x) const { return Round(x * Z * U + OriginX); }
  int DevY(double y) const { return Round(-y * Z * U + OriginY); }
  int Step() const { return Z < 0.5 ? 20 : Z < 1 ? 10 : 5; }
  bool Marked(int i) const { return Z > 2 || i % Step() == 0; }

  // The recording canvas measures a character as half the font height wide.
  static int Width(const std::string& s, int height) {
    int chars = 0;
    for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
    return chars * (height / 2);
  }
  // A text anchored at a world point: h 0 left, 1 centre, 2 right; v 0 above,
  // 1 centred, 2 below the point.
  Drawn At(const std::string& s, double x, double y, int h, int v, int height, bool bold) const {
    int X = DevX(x), Y = DevY(y);
    const int w = Width(s, height);
    X -= h == 2 ? w : h == 1 ? w / 2 : 0;
    Y -= v == 0 ? height : v == 1 ? height / 2 : 0;
    return {s, X, Y, height, bold};
  }
  bool Inside(const Drawn& d) const {
    return d.X >= 0 && d.Y >= 0 && d.X + Width(d.Text, d.Height) <= 1024 && d.Y + d.Height <= 738;
  }

  // Every label of the number axes, in drawing order, and the axis names.
  std::vector<Drawn> NumberAxes(const std::string& xName) const {
    std::vector<Drawn> out;
    const int font = Round(std::sqrt(Z) * 20);
    const double lo = -0.35 / Z;
    auto add = [&](const Drawn& d) {
      if (Inside(d)) out.push_back(d);
    };
    for (int i = 1; i <= Round(XMax()) - 1; ++i)
      if (Marked(i)) add(At(std::to_string(i), i, lo, 1, 2, font, false));
    add(At("０", lo, lo, 2, 2, font, false));
    for (int i = 1; i <= Round(-XMin()) - 1; ++i)
      if (Marked(i)) add(At(std::to_string(-i), -i, lo, 1, 2, font, false));
    YLabels(out, font);
    Names(out, xName);
    return out;
  }
  void YLabels(std::vector<Drawn>& out, int font) const {
    const double lo = -0.35 / Z;
    for (int i = 1; i <= Round(-YMin()) - 1; ++i) {
      const Drawn d = At(std::to_string(-i), lo, -i, 2, 1, font, false);
      if (Marked(i) && Inside(d)) out.push_back(d);
    }
    for (int i = 1; i <= Round(YMax()) - 1; ++i) {
      const Drawn d = At(std::to_string(i), lo, i, 2, 1, font, false);
      if (Marked(i) && Inside(d)) out.push_back(d);
    }
  }
  void Names(std::vector<Drawn>& out, const std::string& xName) const {
    const int font = Round(std::sqrt(Z) * 24);
    out.push_back(At(xName, XMax() - 0.4 / Z, 0.2 / Z, 2, 0, font, true));
    out.push_back(At("ｙ", 0.2 / Z, YMax() - 0.3 / Z, 0, 2, font, true));
  }
  // The degree axes' labels.
  std::vector<Drawn> DegreeAxes() const {
    std::vector<Drawn> out;
    const int font = Z < 1 ? Round(std::sqrt(Z) * 16) : Round(std::sqrt(Z) * 16 * 0.9);
    const int markStep = Z < 0.5 ? 12 : Z < 1 ? 6 : 3;
    const double lo = -0.35 / Z;
    auto labelled = [&](int i) { return Z > 2 ? i % 2 == 0 : i % markStep == 0; };
    auto add = [&](const Drawn& d) {
      if (Inside(d)) out.push_back(d);
    };
    for (int i = 1; i <= Round(2 * XMax() - Pi / 2); ++i)
      if (labelled(i)) add(At(std::to_string(i * 30) + "ﾟ", i * Pi / 6, lo, 1, 2, font, false));
    add(At("０", lo, lo, 2, 2, font, false));
    for (int i = 1; i <= Round(-2 * XMin() + Pi / 6); ++i)
      if (labelled(i)) add(At(std::to_string(-i * 30) + "ﾟ", -i * Pi / 6, lo, 1, 2, font, false));
    YLabels(out, font);
    Names(out, "θ");
    return out;
  }
  // The axis lines and their arrow heads, back b and aside a world units.
  std::vector<Line> Arrows(double b, double a) const {
    const int top = DevY(YMax()), right = DevX(XMax());
    return {
        {DevX(0), DevY(YMin()), DevX(0), top},        {DevX(0), top, DevX(a), DevY(YMax() - b)},
        {DevX(0), top, DevX(-a), DevY(YMax() - b)},   {DevX(XMin()), DevY(0), right, DevY(0)},
        {right, DevY(0), DevX(XMax() - b), DevY(-a)}, {right, DevY(0), DevX(XMax() - b), DevY(a)},
    };
  }
};

class AxesLayout : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    screen_ = &Open(0);
  }
  void Draw(int zoom, int style, bool grid, bool axes) {
    shell::MDIrec1& r = shell::Record(0);
    r.ZoomPercent = zoom;
    r.AxisStyle = style;
    r.ShowGrid = grid;
    r.ShowAxes = axes;
    r.OriginX = OriginX;
    r.OriginY = OriginY;
    screen_->canvas.ClearLog();
    BeginDrawing(0);
    DrawGrid(true);
    DrawAxes();
    EndDrawing();
  }
  // The texts in drawing order with the font each was drawn in.
  std::vector<Drawn> Texts() const {
    std::vector<Drawn> out;
    int height = 0;
    bool bold = false;
    for (const std::string& line : screen_->canvas.Log()) {
      std::istringstream in(line);
      std::string word;
      in >> word;
      if (word == "font") {
        // font <name, maybe with blanks> <height> <bold|plain> <colour>
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        height = std::stoi(words[words.size() - 3]);
        bold = words[words.size() - 2] == "bold";
      } else if (word == "text") {
        Drawn d;
        in >> d.X >> d.Y;
        std::getline(in, d.Text);
        d.Text = d.Text.substr(1);
        d.Height = height;
        d.Bold = bold;
        out.push_back(d);
      }
    }
    return out;
  }
  std::vector<Line> Lines() const {
    std::vector<Line> out;
    for (const std::string& line : screen_->canvas.Lines("line")) {
      std::istringstream in(line);
      std::string word;
      Line l{};
      in >> word >> l.X1 >> l.Y1 >> l.X2 >> l.Y2;
      out.push_back(l);
    }
    return out;
  }
  // Without grid lines the first six lines drawn are the axes and arrows.
  std::vector<Line> FirstSix() const {
    const std::vector<Line> all = Lines();
    return all.size() < 6 ? all : std::vector<Line>(all.begin(), all.begin() + 6);
  }
  // Device x of the vertical lines that span the picture, sorted.
  std::vector<int> VerticalLines() const {
    std::vector<int> xs;
    for (const Line& l : Lines())
      if (l.X1 == l.X2 && l.Y1 == 738 && l.Y2 == 0) xs.push_back(l.X1);
    std::sort(xs.begin(), xs.end());
    return xs;
  }

  testsupport::FakeScreen* screen_ = nullptr;
};

TEST_F(AxesLayout, NumberLabelsStandAtTheirAnchorsInTheZoomsFonts) {
  for (int zoom : {40, 80, 100, 150, 300}) {
    SCOPED_TRACE(zoom);
    Draw(zoom, 0, false, true);
    const Layout layout{zoom / 100.0};
    EXPECT_EQ(Texts(), layout.NumberAxes("ｘ"));
  }
  // Worked by hand at 100 %: "5" of font 20, 10 pixels wide, centred under
  // x = 5 (687) with its top 0.35 units (12 pixels) below the axis.
  Draw(100, 0, false, true);
  const std::vector<Drawn> texts = Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), Drawn{"5", 682, 381, 20, false}), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), Drawn{"ｘ", 998, 338, 24, true}), texts.end());
}

TEST_F(AxesLayout, DegreeLabelsStandAtTheirAnchorsInTheZoomsFonts) {
  for (int zoom : {40, 80, 150, 300}) {
    SCOPED_TRACE(zoom);
    Draw(zoom, 5, false, true);
    EXPECT_EQ(Texts(), Layout{zoom / 100.0}.DegreeAxes());
  }
}

TEST_F(AxesLayout, ArrowHeadsOfTheSquareGridKeepTheirPixelsInEveryProgram) {
  // 10 pixels back and 5 aside whatever the zoom and the unit.
  for (int unit : {25, 35}) {
    for (int zoom : {50, 100, 300}) {
      SCOPED_TRACE(::testing::Message() << "unit " << unit << " zoom " << zoom);
      Config.UnitPixels = unit;
      Draw(zoom, 0, false, true);
      const Layout layout{zoom / 100.0, static_cast<double>(unit)};
      const double zs = layout.Z * unit / 25.0;
      // The grid draws the axes before the ticks and labels come.
      const std::vector<Line> six = FirstSix();
      EXPECT_EQ(six, layout.Arrows(0.4 / zs, 0.2 / zs));
      ASSERT_EQ(six.size(), 6u);
      EXPECT_NEAR(six[1].Y2 - six[1].Y1, 10, 1);
      EXPECT_NEAR(six[1].X2 - six[1].X1, 5, 1);
      EXPECT_NEAR(six[4].X1 - six[4].X2, 10, 1);
    }
  }
}

TEST_F(AxesLayout, ArrowHeadsOfTheTrigonometricAndPolarGridsScaleWithTheUnit) {
  // 0.4 and 0.2 units at zoom 1: 14 and 7 pixels of a 35-pixel unit.
  for (int style : {3, 5, 97}) {
    for (int zoom : {50, 100, 300}) {
      SCOPED_TRACE(::testing::Message() << "style " << style << " zoom " << zoom);
      Draw(zoom, style, false, true);
      const Layout layout{zoom / 100.0};
      const std::vector<Line> expected = layout.Arrows(0.4 / layout.Z, 0.2 / layout.Z);
      EXPECT_EQ(FirstSix(), expected);
      EXPECT_NEAR(expected[1].Y2 - expected[1].Y1, 14, 1);
      EXPECT_NEAR(expected[1].X2 - expected[1].X1, 7, 1);
    }
  }
}

TEST_F(AxesLayout, TheTrigonometricGridThinsItsVerticalLinesWithTheZoom) {
  struct Case {
    int zoom;
    int every;  // in sixths of pi
  };
  for (const Case& c : {Case{40, 12}, Case{80, 12}, Case{100, 3}, Case{200, 3}, Case{300, 1}}) {
    SCOPED_TRACE(c.zoom);
    for (int style : {3, 5}) {
      Draw(c.zoom, style, true, false);
      const Layout layout{c.zoom / 100.0};
      std::vector<int> expected;
      // Lines beyond the picture's edges are the primitives' to skip.
      auto add = [&](double x) {
        const int d = layout.DevX(x);
        if (d >= 0 && d <= 1024) expected.push_back(d);
      };
      for (int i = 0; i <= Round(2 * layout.XMax()); ++i)
        if (i % c.every == 0) add(i * Pi / 6);
      for (int i = 1; i <= Round(-2 * layout.XMin()); ++i)
        if (i % c.every == 0) add(-i * Pi / 6);
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(VerticalLines(), expected) << "style " << style;
    }
  }
}

TEST_F(AxesLayout, ThePolarGridThinsItsCirclesBelowFullZoom) {
  for (int zoom : {50, 80, 100, 150}) {
    SCOPED_TRACE(zoom);
    Draw(zoom, 97, true, false);
    const Layout layout{zoom / 100.0};
    const int n = Round(1024 / 35.0 / layout.Z);
    // Outlines round the whole picture are the primitive's to skip: those
    // whose inner edge (a pixel of rounding and half the pen within the
    // path, two more of the primitive's margin) passes beyond its far corner.
    const double corner = std::hypot(1024.0 - OriginX, 738.0 - OriginY);
    std::vector<int> expected;
    for (int i = 1; i <= n; ++i)
      if ((layout.Z >= 1 || i % 5 == 0) && i * layout.Z * 35 - 3 <= corner) expected.push_back(i);
    std::vector<int> radii;
    for (const std::string& line : screen_->canvas.Lines("ellipse")) {
      std::istringstream in(line);
      std::string word;
      int x1, y1, x2, y2;
      in >> word >> x1 >> y1 >> x2 >> y2;
      EXPECT_EQ(x1 + x2, 2 * OriginX);
      EXPECT_EQ(y1 + y2, 2 * OriginY);
      // Radius i units of Z x 35 pixels.
      radii.push_back(Round((x2 - x1) / 2.0 / (layout.Z * 35)));
    }
    EXPECT_EQ(radii, expected);
  }
}

// The hatched background on a real canvas: lines rising to the right.
class PaintedScreen : public shell::ScreenWindow {
 public:
  platform::Canvas* Surface() override { return &canvas; }
  bool IsShowing() const override { return true; }
  void CopySurfaceToWindow() override {}
  platform::QtCanvas canvas{1024, 738};
};

TEST_F(AxesLayout, TheHatchedBackgroundRunsBackDiagonally) {
  PaintedScreen screen;
  shell::MDIrec1& r = shell::Record(0);
  r.ScreenForm = &screen;
  r.AxisStyle = 109;
  r.ShowGrid = r.ShowAxes = 0;
  screen.canvas.SetBackground(platform::White, false);
  BeginDrawing(0);
  ClearBackground();
  EndDrawing();
  const QImage& img = *screen.canvas.Image();
  int black = 0;
  for (int y = 100; y < 140; ++y)
    for (int x = 100; x < 140; ++x) {
      if (img.pixel(x, y) != 0xFF000000u) continue;
      ++black;
      EXPECT_EQ(img.pixel(x + 1, y - 1), 0xFF000000u) << x << "," << y;
      EXPECT_NE(img.pixel(x + 1, y + 1), 0xFF000000u) << x << "," << y;
    }
  EXPECT_EQ(black, 40 * 40 / 8);
  r.ScreenForm = nullptr;
}

}  // namespace
