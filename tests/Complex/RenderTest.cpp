// The renderer: every core against one, the drawing paths, progress, Escape.
#include <QApplication>
#include <QCursor>
#include <algorithm>
#include <set>

#include "programs/Complex/RenderCore.h"
#include "shared/plot/WindowDrawing.h"
#include "tests/Complex/ComplexFixture.h"

namespace complextest {
namespace {

using cplane::Kernel;
using cplane::Program;

struct KernelRegion {
  Kernel kernel;
  long double cx, cy, half;
  int N;
};

TEST(RenderCore, EveryCoreGivesTheCountsOfOneThread) {
  const KernelRegion regions[] = {
      {Kernel::Escape2, -0.75L, 0.1L, 1.6L, 300},
      {Kernel::Escape3, 0, 0, 1.5L, 200},
      {Kernel::Escape4, 0, 0.2L, 1.4L, 200},
      {Kernel::Escape5, 0.1L, 0, 1.3L, 200},
      {Kernel::Escape6, 0, 0, 1.3L, 200},
      {Kernel::Milnor, 0, 0, 10, 100},
      {Kernel::Thurston, 0.2L, 0, 2, 100},
      {Kernel::ExpMinusOne, 0, 0, 6, 30},
      {Kernel::Sine, 0, 0, 4, 50},
  };
  for (const KernelRegion& r : regions) {
    // An odd grid with a coarse dot too, so that rows and columns do not
    // line up with the ring of rows the workers fill.
    for (int dot : {1, 3}) {
      // Mind the order: KernelRegion lists the centre before the half width, but MakeGrid takes
      // the half width first. The 10 is the escape limit, the same for all regions.
      const cplane::Grid g = cplane::MakeGrid(71, 53, dot, r.half, r.cx, r.cy, 10, r.N, r.kernel);
      const std::vector<std::int32_t> one = cplane::ComputeCounts(g, 1);
      ASSERT_EQ(one.size(), static_cast<std::size_t>(g.Columns() * g.Rows()));
      for (int threads : {2, 7, 16})
        EXPECT_EQ(cplane::ComputeCounts(g, threads), one)
            << static_cast<int>(r.kernel) << " dot " << dot << " threads " << threads;
      // Not a flat picture: the test would prove nothing.
      EXPECT_GT(std::set<std::int32_t>(one.begin(), one.end()).size(), 3u);
    }
  }
}

TEST(RenderCore, RowsReachTheSinkInOrderAndStopWhenAsked) {
  struct Sink : cplane::RowSink {
    std::vector<int> rows;
    int stopAt = 5;
    void Progress(std::int32_t, double) override {}
    void Row(std::int32_t r, std::span<const std::int32_t>) override { rows.push_back(r); }
    // Compares for equality, so Stop has to be asked after each row: if two rows came between two
    // questions, the count could jump past stopAt. The value -1 never matches and lets the picture
    // finish.
    bool Stop() override { return static_cast<int>(rows.size()) == stopAt; }
  };
  const cplane::Grid g = cplane::MakeGrid(40, 300, 2, 2, 0, 0, 10, 100, Kernel::Escape2);
  // With eight threads, rows may be computed ahead of the sink, yet exactly five may be delivered.
  // The sink receives pixel positions, not row indices, so a dot of 2 gives 0, 2, 4, 6, 8.
  for (int threads : {1, 8}) {
    Sink s;
    EXPECT_FALSE(cplane::RenderRows(g, threads, s));
    EXPECT_EQ(s.rows, (std::vector<int>{0, 2, 4, 6, 8}));
    Sink all;
    all.stopAt = -1;
    EXPECT_TRUE(cplane::RenderRows(g, threads, all));
    EXPECT_EQ(all.rows.size(), static_cast<std::size_t>(g.Rows()));
    EXPECT_TRUE(std::is_sorted(all.rows.begin(), all.rows.end()));
  }
}

TEST(RenderCore, APictureBegunInsideAnotherComputesAlone) {
  const cplane::Grid g = cplane::MakeGrid(30, 20, 1, 2, 0, 0, 10, 100, Kernel::Escape2);
  const std::vector<std::int32_t> expected = cplane::ComputeCounts(g, 1);
  struct Sink : cplane::RowSink {
    const cplane::Grid* grid;
    std::vector<std::vector<std::int32_t>> inner;
    void Progress(std::int32_t, double) override {}
    void Row(std::int32_t r, std::span<const std::int32_t>) override {
      // Starts a second picture from inside the callback of the first, which cannot go on until
      // this returns. If the inner one waited for the outer to finish, neither would end. With dot
      // 1, row 4 comes exactly once.
      if (r == 4) inner.push_back(cplane::ComputeCounts(*grid, 8));
    }
    bool Stop() override { return false; }
  } sink;
  sink.grid = &g;
  EXPECT_TRUE(cplane::RenderRows(g, 8, sink));
  ASSERT_EQ(sink.inner.size(), 1u);
  EXPECT_EQ(sink.inner[0], expected);
  // An ordinary call afterwards shows that the nested picture left the renderer usable.
  EXPECT_EQ(cplane::ComputeCounts(g, 8), expected);
}

class RenderTest : public ComplexFixture {};

TEST_F(RenderTest, PicturesOfEveryCoreAndOfOneAreBitForBitEqual) {
  for (Program p : {Program::Sorrelgate, Program::Dunmerrow}) {
    Start(p);
    ImageScreen& screen = OpenImage(0);
    const int variants = p == Program::Sorrelgate ? 5 : 4;
    for (int v = 0; v < variants; ++v) {
      // Both fields are set for either program: the variants stand for degrees 2 to 6 in the one
      // and for models 0 to 3 in the other.
      F().Degree = v + 2;
      F().ModelIndex = v;
      F().DotSpacing = 1;
      F().PictureWidth = 121;
      F().PictureHeight = 87;
      F().IterationCount = 60;
      F().HalfWidth = p == Program::Sorrelgate ? 1.6L : 3;
      F().OverThreshold = p == Program::Sorrelgate ? 30001 : 60;
      cplane::Hooks.Threads = 1;
      plot::DrawWindow(0);
      // The picture itself; the hatch beyond it is the engine's.
      const QImage one = screen.Image().copy(0, 0, 121, 87);
      // The reference image is a deep copy, so drawing again into the same screen cannot alter it.
      cplane::Hooks.Threads = 0;
      plot::DrawWindow(0);
      EXPECT_TRUE(screen.Image().copy(0, 0, 121, 87) == one)
          << static_cast<int>(p) << " variant " << v;
    }
  }
}

TEST_F(RenderTest, ProgressRunsInStepsOfFivePercentAndEndsEmpty) {
  Start(Program::Sorrelgate);
  OpenImage(0);
  F().DotSpacing = 1;
  plot::DrawWindow(0);
  std::vector<std::string> expected;
  // Gives 21 texts from 0% to 100%, and the empty one makes 22. Comparing the whole list also
  // fails on a repeated, skipped or out-of-order step.
  for (int i = 0; i <= 100; i += 5)
    expected.push_back("[ESC]中断  計算中!(" + std::to_string(i) + "%)");
  expected.push_back("");
  EXPECT_EQ(status_, expected);
}

TEST_F(RenderTest, EscapeAfterRowKLeavesKRows) {
  Start(Program::Sorrelgate);
  testsupport::FakeScreen& screen = Open(0);
  F().PictureWidth = 960;
  F().PictureHeight = 540;
  // The second round runs on the same screen, so the poll counter, the status texts and the canvas
  // log are all cleared first. With blocks 10 pixels apart, a row has 960 / 10 + 1 = 97 of them.
  // For k = 4 the last block is at x = 960, y = 30 and reaches to 971, 41.
  for (int k : {1, 4}) {
    polls_ = 0;
    stopAfter_ = k;
    status_.clear();
    screen.canvas.ClearLog();
    plot::DrawWindow(0);
    const std::vector<std::string> rects = screen.canvas.Lines("rect");
    // The hatched background first, then k rows of 97 blocks.
    ASSERT_EQ(rects.size(), 1u + 97u * k) << k;
    EXPECT_EQ(rects.back(), "rect " + std::to_string(960) + " " + std::to_string((k - 1) * 10) +
                                " 971 " + std::to_string((k - 1) * 10 + 11));
    EXPECT_EQ(status_.back(), "");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

TEST_F(RenderTest, CoarseGridOfAFullHdPicture) {
  Start(Program::Sorrelgate);
  testsupport::FakeScreen& screen = Open(0);
  F().PictureWidth = 960;
  F().PictureHeight = 540;
  plot::DrawWindow(0);
  // 960 / 10 + 1 = 97 columns and 540 / 10 + 1 = 55 rows, as both edges carry a point, plus one
  // rectangle for the background.
  EXPECT_EQ(screen.canvas.Lines("rect").size(), 1u + 97u * 55u);
}

TEST_F(RenderTest, OddSizesNeverWriteOutsideThePicture) {
  Start(Program::Sorrelgate);
  ImageScreen& screen = OpenImage(0);
  F().DotSpacing = 1;
  F().CentreX = 1;  // every point escapes at once: dark, unlike the white hatch
  F().HalfWidth = 0.05L;
  F().PictureWidth = F().PictureHeight = 10;
  plot::DrawWindow(0);
  plot::DrawWindow(0);
  // This reference shows the hatch everywhere except in the top left 10 x 10 pixels, which hold
  // the small picture. The checks below therefore leave that corner out.
  const QImage hatch = screen.Image().copy();
  struct Size {
    int w, h;
  } sizes[] = {{101, 101}, {103, 105}, {104, 103}, {11, 10}};
  // The sizes are drawn one after another on the same screen. The last, 11 x 10, is much smaller
  // than the one before it, so it also checks that the hatch returns where the larger picture was.
  for (const Size& z : sizes) {
    F().PictureWidth = z.w;
    F().PictureHeight = z.h;
    plot::DrawWindow(0);
    const QImage& image = screen.Image();
    int outside = 0, inside = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        const bool changed = image.pixel(x, y) != hatch.pixel(x, y);
        // Copies are W wide; a band may show row H, the bitmap's last.
        if (x >= z.w || y > z.h) {
          if (x >= 10 || y >= 10) outside += changed;
        } else if (y < z.h && (x >= 10 || y >= 10)) {
          // A pixel that is light and the same as in the reference was not painted over. A dark
          // unchanged pixel proves nothing, since the hatch has dark parts and so does the
          // picture.
          const bool white = !changed && qGray(image.pixel(x, y)) > 200;
          inside += white;
        }
      }
    EXPECT_EQ(outside, 0) << z.w << "x" << z.h;
    EXPECT_EQ(inside, 0) << z.w << "x" << z.h;
  }
}

TEST_F(RenderTest, NeverEscapingPointsTakeTheSchemeOrTheOverColour) {
  Start(Program::Sorrelgate);
  ImageScreen& screen = OpenImage(0);
  F().DotSpacing = 1;
  F().PictureWidth = 40;
  F().PictureHeight = 40;
  F().HalfWidth = 0.01L;  // all inside the set around 0
  plot::DrawWindow(0);
  // k = N = 100 in the first scheme's seventh band: white.
  EXPECT_EQ(screen.Image().pixel(20, 20), qRgb(255, 255, 255));
  // The count N = 100 now reaches the threshold, so the over colour replaces the scheme's colour.
  // Under the default of 30001 it did not.
  F().OverThreshold = 100;
  F().OverColour = platform::Rgb(10, 20, 30);
  plot::DrawWindow(0);
  EXPECT_EQ(screen.Image().pixel(20, 20), qRgb(10, 20, 30));
  // L = 0: every point but c = 0 counts 0 and takes the under colour.
  F().EscapeLimit = 0;
  F().UnderColour = platform::Rgb(1, 2, 3);
  // With half width 0.01 the view lies around 0.5, well away from c = 0, the one point that would
  // still count N.
  F().CentreX = 0.5L;
  plot::DrawWindow(0);
  EXPECT_EQ(screen.Image().pixel(3, 7), qRgb(1, 2, 3));
}

TEST_F(RenderTest, DunmerrowCaptionNamesTheModelAtEachDrawing) {
  Start(Program::Dunmerrow);
  Open(0);
  std::vector<std::string> captions;
  shell::Hooks.SetCaption = [&](shell::ScreenWindow*, const std::string& c) {
    captions.push_back(c);
  };
  plot::DrawWindow(0);
  F().ModelIndex = 3;
  plot::DrawWindow(0);
  EXPECT_EQ(captions, (std::vector<std::string>{"画面1(ミルナー)", "画面1(sin(z))"}));
}

TEST_F(RenderTest, DunmerrowDefaultsColourUnsettledPointsOver) {
  Start(Program::Dunmerrow);
  ImageScreen& screen = OpenImage(0);
  // The model must be chosen before the record is reset, because the reset keeps it and loads its
  // defaults: 30 iterations and an over threshold of 30. The fields below are changed afterwards,
  // or the reset would overwrite them.
  F().ModelIndex = 2;
  shell::InitWindowRecord(shell::WindowTable, 0, false);
  F().DotSpacing = 1;
  F().PictureWidth = 20;
  F().PictureHeight = 20;
  // Each point counts N = 30, which meets the threshold of 30 and so takes the over colour.
  F().CentreX = 6000;  // |a| >= 5000: count N at once
  plot::DrawWindow(0);
  EXPECT_EQ(screen.Image().pixel(10, 10), qRgb(255, 0, 128));
}

}  // namespace
}  // namespace complextest

namespace complextest {
namespace {

class PrintPathTest : public ComplexFixture {
 protected:
  // The printed picture's filled rectangles of window 1.
  std::vector<std::string> PrintedRects() {
    plot::PrintWindows(1, 1, 1, 100, false, false);
    std::vector<std::string> rects;
    // With nothing printed, back() on the empty list would be undefined. The empty result makes
    // the callers' size checks fail instead.
    if (printer_->Documents().empty()) return rects;
    for (const std::string& line : printer_->Documents().back().Log)
      if (line.rfind("rect ", 0) == 0) rects.push_back(line);
    return rects;
  }
};

TEST_F(PrintPathTest, ScaledFromThePicturesPixels) {
  Start(Program::Sorrelgate);
  Open(0);
  F().PictureWidth = F().PictureHeight = 40;
  F().DotSpacing = 1;
  const std::vector<std::string> rects = PrintedRects();
  // 41 x 41 points, each a square two picture pixels wide about it; those
  // of column 0 and row 0 would start left of or above the page's picture,
  // which the engine refuses.
  ASSERT_GE(rects.size(), 40u * 40u);
  // Of 41 x 41 = 1681 points, column 0 and row 0 drop out, which leaves 1600. The margin of 4
  // allows for a few rectangles that are not picture points.
  EXPECT_LE(rects.size(), 40u * 40u + 4u);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(status_.back(), "");
}

TEST_F(PrintPathTest, AtThePrintersResolutionTheGridHasItsPixels) {
  Start(Program::Sorrelgate);
  Open(0);
  F().PictureWidth = F().PictureHeight = 40;
  F().DotSpacing = 1;
  // The grid is now laid over the printer's pixels: 2 * 84 = 168 pixels at a dot of 2 give 168 / 2
  // + 1 = 85 points each way, 7225 in all. Here the first row and column are not lost, unlike in
  // the scaled print.
  cplane::Hooks.ComputeAtPrinterResolution = true;
  const std::vector<std::string> rects = PrintedRects();
  // Scale 4.21875: hw = hh = Round(84.375) = 84; dot 1 is raised to 2.
  ASSERT_GE(rects.size(), 85u * 85u);
  EXPECT_LE(rects.size(), 85u * 85u + 4u);
  EXPECT_NE(std::find(rects.begin(), rects.end(), "rect 166 166 169 169"), rects.end());
}

}  // namespace
}  // namespace complextest
