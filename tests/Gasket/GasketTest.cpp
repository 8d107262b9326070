#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <set>
#include <sstream>

#include "GasketFixture.h"
#include "platform/QtCanvas.h"
#include "platform/Round.h"
#include "shared/plot/ViewParams.h"
#include "shared/table/Random.h"

namespace gaskettest {
namespace {

struct Pixel {
  int x, y;
  std::string color;
};

Pixel ParsePixel(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  Pixel p;
  in >> word >> p.x >> p.y >> p.color;
  return p;
}

TEST_F(GasketFixture, DefaultDrawingHas101PointsFourMarkersAndTheStartSquare) {
  const auto pixels = Draw();
  ASSERT_EQ(pixels.size(), 101u);
  EXPECT_EQ(pixels[0], "pixel 512 369 ff0000");  // the start point, in the figure colour
  for (const std::string& p : pixels) EXPECT_EQ(ParsePixel(p).color, "ff0000") << p;
  // Markers: radius 2Z + 2 = 5.2 pixels about each point, the box from the
  // unrounded radius; 56 pixels a unit at 160 %.
  EXPECT_EQ(screen_->canvas.Lines("ellipse"),
            (std::vector<std::string>{"ellipse 507 364 517 374", "ellipse 507 196 517 206",
                                      "ellipse 675 532 685 542", "ellipse 339 532 349 542"}));
  // The start point's square, 0.2 units wide, over its circle.
  EXPECT_EQ(screen_->canvas.Lines("rect").back(), "rect 506 375 518 363");
  const auto prims = screen_->canvas.Primitives();
  EXPECT_EQ(prims.back(), "rect 506 375 518 363");
  EXPECT_TRUE(screen_->canvas.Lines("line").empty());
  EXPECT_EQ(G().SeedValid, 1);
  EXPECT_GE(G().RandomSeed, 0);
  EXPECT_LT(G().RandomSeed, 50000);
}

TEST_F(GasketFixture, PointsFollowTheChaosGameFromTheSeed) {
  const auto pixels = Draw();
  shell::RandSeed = static_cast<std::uint32_t>(G().RandomSeed);
  double x = 0, y = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Pixel p = ParsePixel(pixels[i]);
    EXPECT_EQ(p.x, platform::Round(512 + 56 * x)) << i;
    EXPECT_EQ(p.y, platform::Round(369 - 56 * y)) << i;
    const int k = gasket::PickVertex(3) + 1;
    x = 0.5 * x + 0.5 * R().ControlPoints[k].X;
    y = 0.5 * y + 0.5 * R().ControlPoints[k].Y;
  }
}

TEST_F(GasketFixture, MoreIterationsKeepTheFirstPointsAndAddTheRest) {
  const auto first = Draw();
  const std::int32_t seed = G().RandomSeed;
  G().IterationCount = 200;
  const auto second = Draw();
  ASSERT_EQ(second.size(), 201u);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), second.begin()));
  EXPECT_EQ(G().RandomSeed, seed);
  // Scrolling replays the same choices, moved (a point exactly between two
  // pixels may round to the other neighbour once moved: ties go to even).
  R().ScrollX = 25;
  const auto moved = Draw();
  ASSERT_EQ(moved.size(), second.size());
  for (std::size_t i = 0; i < moved.size(); ++i) {
    EXPECT_NEAR(ParsePixel(moved[i]).x, ParsePixel(second[i]).x + 25, 1) << i;
    EXPECT_EQ(ParsePixel(moved[i]).y, ParsePixel(second[i]).y) << i;
  }
}

TEST_F(GasketFixture, DroppingTheSeedGivesANewPictureThatThenStays) {
  const auto first = Draw();
  const std::int32_t seed = G().RandomSeed;
  G().SeedValid = 0;
  const auto second = Draw();
  EXPECT_NE(G().RandomSeed, seed);
  EXPECT_NE(first, second);
  EXPECT_EQ(Draw(), second);
}

TEST_F(GasketFixture, RatioOneStaysOnTheStartAndZeroJumpsOntoVertices) {
  G().DivisionRatio = 1;
  for (const std::string& p : Draw()) EXPECT_EQ(p, "pixel 512 369 ff0000");
  G().DivisionRatio = 0;
  const auto pixels = Draw();
  const std::set<std::string> vertices{"pixel 512 201 ff0000", "pixel 680 537 ff0000",
                                       "pixel 344 537 ff0000"};
  for (std::size_t i = 1; i < pixels.size(); ++i) EXPECT_TRUE(vertices.count(pixels[i])) << i;
}

TEST_F(GasketFixture, TracedJumpsAreLinesWithCirclesAtTheirLandings) {
  G().TraceCount = 1;
  Draw();
  const auto lines = screen_->canvas.Lines("line");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("line 512 369 ", 0), 0u) << lines[0];
  // One trace circle (radius Z + 2) and the four markers.
  EXPECT_EQ(screen_->canvas.Lines("ellipse").size(), 5u);
  G().ShowPoints = 0;
  Draw();
  EXPECT_EQ(screen_->canvas.Lines("line").size(), 1u);
  EXPECT_TRUE(screen_->canvas.Lines("ellipse").empty());
  EXPECT_TRUE(screen_->canvas.Lines("rect").empty() ||
              screen_->canvas.Lines("rect").back() != "rect 506 375 518 363");
  // With more traced jumps than jumps, the last landing is reached by a line only.
  G().IterationCount = 5;
  G().TraceCount = 10;
  EXPECT_EQ(Draw().size(), 6u);
  EXPECT_EQ(screen_->canvas.Lines("line").size(), 6u);
}

TEST_F(GasketFixture, ManyColoursStartBlackAndMixTheVertexColours) {
  G().Multicolor = 1;
  const auto pixels = Draw();
  ASSERT_EQ(pixels.size(), 101u);
  EXPECT_EQ(ParsePixel(pixels[0]).color, "000000");
  shell::RandSeed = static_cast<std::uint32_t>(G().RandomSeed);
  gasket::ColorRef c = 0;
  for (std::size_t i = 1; i < pixels.size(); ++i) {
    c = gasket::MixColor(c, gasket::BasicColors[gasket::PickVertex(3) + 1]);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%06x", static_cast<unsigned>(c & 0xFFFFFFu));
    EXPECT_EQ(ParsePixel(pixels[i]).color, hex) << i;
  }
  // Pure colours: halfway towards 255 in one component, the others cleared.
  EXPECT_EQ(gasket::MixColor(0, 0x0000FF), 0x00007Fu);
  EXPECT_EQ(gasket::MixColor(0x00007F, 0x0000FF), 0x0000BFu);
  EXPECT_EQ(gasket::MixColor(0x0000BF, 0x00FF00), 0x007F00u);
  // Markers: the vertices only, filled in their colours; then the square.
  EXPECT_EQ(screen_->canvas.Lines("ellipse").size(), 3u);
  EXPECT_EQ(screen_->canvas.Primitives().back(), "rect 506 375 518 363");
}

TEST_F(GasketFixture, VertexCountIsHeldToTwoToFifteenWhenDrawing) {
  for (std::size_t i = 16; i < shell::MaxControlPoints; ++i) R().ControlPoints[i] = {100, 100};
  R().PointCount = 40;
  G().DivisionRatio = 0;
  const auto pixels = Draw();
  EXPECT_EQ(pixels.size(), 101u);  // no point jumped to an unused entry far away
  EXPECT_EQ(screen_->canvas.Lines("ellipse").size(), 16u);
  R().PointCount = 1;
  Draw();
  EXPECT_EQ(screen_->canvas.Lines("ellipse").size(), 3u);
}

TEST_F(GasketFixture, NoPixelLandsOutsideThePicture) {
  G().DivisionRatio = 1;
  // Exactly on the right and the bottom edge of the picture.
  R().ZoomPercent = 100;
  R().ControlPoints[0] = {512.0 / 35, -369.0 / 35};
  EXPECT_TRUE(Draw().empty());
  // A run-away game stops when it leaves the plane's usable part.
  G().DivisionRatio = 10;
  R().ControlPoints[0] = {0.5, 0.5};
  G().IterationCount = 500000;
  const auto pixels = Draw();
  EXPECT_LT(pixels.size(), 20u);
  for (const std::string& line : pixels) {
    const Pixel p = ParsePixel(line);
    EXPECT_TRUE(p.x >= 0 && p.x < 1024 && p.y >= 0 && p.y < 738) << line;
  }
}

TEST_F(GasketFixture, PrintedPointsAreSquaresOfThePrintedSize) {
  G().IterationCount = 10;
  plot::PrintWindows(1, 1, 1, 100, true, true);
  ASSERT_EQ(printer_->Documents().size(), 1u);
  std::vector<std::string> rects;
  for (const std::string& line : printer_->Documents()[0].Log)
    if (line.rfind("rect ", 0) == 0) rects.push_back(line);
  // Scale 4.21875, zoom 1.6: squares of 6.75 printer pixels about the
  // start point (2160, 1556.71875).
  EXPECT_EQ(std::count(rects.begin(), rects.end(), "rect 2157 1553 2163 1560"), 1);
  int squares = 0;
  for (const std::string& r : rects) {
    std::istringstream in(r.substr(5));
    int x1, y1, x2, y2;
    in >> x1 >> y1 >> x2 >> y2;
    if (x2 - x1 >= 6 && x2 - x1 <= 7 && y2 - y1 >= 6 && y2 - y1 <= 7) ++squares;
  }
  EXPECT_EQ(squares, 11);
}

// A printer whose pages are images, so that the points go through the
// canvas's pixel layer as on a real printer.
class ImagePrinter : public platform::PrinterService {
 public:
  std::string PrinterName() const override { return "Image"; }
  int PageWidth() const override { return 1200; }
  int PageHeight() const override { return 1650; }
  int TextHeight(const platform::FontSpec&, std::string_view) const override { return 100; }
  void BeginJob() override {}
  void BeginDoc(const std::string&) override {
    page = QImage(PageWidth(), PageHeight(), QImage::Format_RGB32);
    page.fill(Qt::white);
    painter.begin(&page);
    if (!canvas)
      canvas = std::make_unique<platform::QtCanvas>(painter, PageWidth(), PageHeight());
    else
      canvas->Rebind(painter, PageWidth(), PageHeight());
    open = true;
  }
  platform::Canvas& DocCanvas() override { return *canvas; }
  void NewPage() override {}
  void EndDoc() override {
    canvas->Flush();
    painter.end();
    open = false;
  }
  void AbortDoc() override { EndDoc(); }
  void EndJob() override {}
  bool DocOpen() const override { return open; }

  QImage page;
  QPainter painter;
  std::unique_ptr<platform::QtCanvas> canvas;
  bool open = false;
};

TEST_F(GasketFixture, PrintedPointsGoThroughThePixelLayerAndStayInsideThePicture) {
  auto printer = std::make_unique<ImagePrinter>();
  ImagePrinter* p = printer.get();
  platform::SetPrinter(std::move(printer));
  G().DivisionRatio = 1;
  // Scale 1.0546875: the picture ends at x 1080; the start point's square
  // of 1.6875 pixels about x 1080.3 reaches past that edge.
  R().ControlPoints[0] = {(1080.3 / 1.0546875 - 512) / 56, 0};
  G().ShowPoints = 0;
  plot::PrintWindows(1, 1, 1, 100, false, false);
  const int y = platform::Round(369 * 1.0546875);
  EXPECT_EQ(p->page.pixel(1079, y), qRgb(0, 0, 255));
  EXPECT_EQ(p->page.pixel(1080, y), qRgb(255, 255, 255));
  EXPECT_EQ(p->page.pixel(1081, y), qRgb(255, 255, 255));
}

TEST_F(GasketFixture, APrintedGasketMakesASmallPdf) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("gasket.pdf").toStdString();
  platform::SetPrinter(platform::MakePdfPrinter(file, 150));
  G().IterationCount = 200000;
  plot::PrintWindows(1, 1, 1, 100, true, true);
  const qint64 size = QFileInfo(QString::fromStdString(file)).size();
  EXPECT_GT(size, 0);
  // One image, not 200,000 rectangles (which take some 30 bytes each).
  EXPECT_LT(size, 1'500'000);
}

}  // namespace
}  // namespace gaskettest
