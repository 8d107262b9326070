// A printer's canvas merges consecutive line pieces that stay within one
// dot of the last point kept; everything else is drawn as it comes, in the
// order it came.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/Printer.h"
#include "platform/RecordingCanvas.h"
#include "tests/support/LinePaths.h"

using namespace platform;
using testsupport::LineSegment;

namespace {

// Runs a drawing on a recording canvas and returns its log, one string for each call recorded,
// with merging on unless told otherwise.
std::vector<std::string> Logged(const std::function<void(Canvas&)>& draw, bool merge = true) {
  RecordingCanvas c;
  c.SetMergeShortLines(merge);
  // Drops whatever the setup logged, so that only the drawing is compared.
  c.ClearLog();
  draw(c);
  // A merging canvas holds its latest line back until something ends the run; without this the
  // last line would be absent from the log.
  c.DrawPendingLine();
  return c.Log();
}

// A curve drawn as a figure draws it: a move to each piece's start, then
// the line to its end.
void Pieces(Canvas& c, const std::vector<DevicePoint>& points) {
  // n points make n - 1 pieces; an empty list or a single point draws nothing.
  for (std::size_t i = 1; i < points.size(); ++i) {
    c.MoveTo(points[i - 1].X, points[i - 1].Y);
    c.LineTo(points[i].X, points[i].Y);
  }
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(LineMerging, PiecesWithinADotOfTheLastPointKeptBecomeOneLine) {
  struct Case {
    const char* name;
    std::function<void(Canvas&)> draw;
    Lines log;
  };
  const PenSpec red{Rgb(255, 0, 0), 1};
  const PenSpec xorPen{Black, 1, PenStyle::Solid, PenMode::Xor};
  const std::vector<Case> cases = {
      {"longer pieces as they come",
       [](Canvas& c) {
         Pieces(c, {{0, 0}, {5, 0}, {5, 5}});
       },
       {"line 0 0 5 0", "line 5 0 5 5"}},
      {"a piece of a dot alone as it came",
       [](Canvas& c) {
         // (1,1) is within a dot of (0,0) on both axes, so the piece is held; (9,9) is not, so the
         // held line is drawn and a new one starts at (1,1).
         Pieces(c, {{0, 0}, {1, 1}, {9, 9}});
       },
       {"line 0 0 1 1", "line 1 1 9 9"}},
      {"short pieces round the point kept",
       [](Canvas& c) {
         // The four points after (10,10) differ from it by at most one on each axis, so only the
         // last of them, (9,9), is kept as the line's end.
         Pieces(c, {{10, 10}, {11, 10}, {11, 11}, {10, 11}, {9, 9}, {20, 10}});
       },
       {"line 10 10 9 9", "line 9 9 20 10"}},
      {"pieces that do not move",
       [](Canvas& c) {
         Pieces(c, {{3, 3}, {3, 3}, {3, 3}, {3, 4}});
       },
       {"line 3 3 3 4"}},
      {"a dot at a time leaves the point kept behind",
       [](Canvas& c) {
         // (2,0) is two dots from the kept (0,0), so the line to (1,0) is drawn and (1,0) becomes
         // the kept point; (3,0) does the same again.
         Pieces(c, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
       },
       {"line 0 0 1 0", "line 1 0 2 0", "line 2 0 3 0"}},
      {"line to line without moves",
       [](Canvas& c) {
         c.MoveTo(0, 0);
         c.LineTo(1, 0);
         c.LineTo(0, 1);
         c.LineTo(1, 1);
       },
       {"line 0 0 1 1"}},
      {"a move elsewhere ends the run",
       [](Canvas& c) {
         // The run ended at (1,1) and the move goes to (1,2). A move to the very point where the
         // run ended, as Pieces() makes, does not break it.
         Pieces(c, {{0, 0}, {1, 0}, {1, 1}});
         c.MoveTo(1, 2);
         c.LineTo(2, 2);
       },
       {"line 0 0 1 1", "line 1 2 2 2"}},
      {"a pen change after the line, in the old pen",
       [red](Canvas& c) {
         // The held line must be logged before the pen entry, or it would be drawn in red. The log
         // writes colours with red in the last two digits, hence 0000ff.
         Pieces(c, {{0, 0}, {1, 0}, {0, 1}});
         c.SetPen(red);
         c.LineTo(1, 1);
       },
       {"line 0 0 0 1", "pen 0000ff 1 solid copy", "line 0 1 1 1"}},
      {"every primitive after the line",
       [](Canvas& c) {
         const DevicePoint tri[] = {{0, 0}, {4, 0}, {0, 4}};
         const QImage image(2, 2, QImage::Format_RGB32);
         const std::function<void()> others[] = {
             [&] { c.Rectangle(0, 0, 4, 4); }, [&] { c.Ellipse(0, 0, 4, 4); },
             [&] { c.Polygon(tri); },          [&] { c.TextOut(0, 0, "x"); },
             [&] { c.SetPixel(0, 0, Black); }, [&] { c.DrawImage(0, 0, image); },
             [&] { c.PixelImage(); },          [&] { c.SetBrush({}); },
             [&] { c.SetFont({}); },           [&] { c.SetBackground(White, true); }};
         for (const auto& other : others) {
           Pieces(c, {{0, 0}, {1, 0}, {1, 1}});
           other();
         }
       },
       {"line 0 0 1 1", "rect 0 0 4 4", "line 0 0 1 1", "ellipse 0 0 4 4", "line 0 0 1 1",
        "polygon 0 0 4 0 0 4", "line 0 0 1 1", "text 0 0 x", "line 0 0 1 1", "pixel 0 0 000000",
        "line 0 0 1 1", "image 0 0 2 2", "line 0 0 1 1", "line 0 0 1 1", "brush ffffff solid",
        "line 0 0 1 1", "font ＭＳ Ｐゴシック 16 plain 000000", "line 0 0 1 1",
        "back ffffff transparent"}},
      {"xor pens do not merge",
       [xorPen](Canvas& c) {
         // An xor pen inverts what it passes over, so leaving out or joining pieces would change
         // the picture.
         c.SetPen(xorPen);
         Pieces(c, {{0, 0}, {1, 0}, {1, 1}});
       },
       {"pen 000000 1 solid xor", "line 0 0 1 0", "line 1 0 1 1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Logged(c.draw), c.log) << c.name;
  // Without merging (a screen's canvas) every piece is drawn.
  EXPECT_EQ(Logged(
                [](Canvas& c) {
                  Pieces(c, {{0, 0}, {1, 0}, {1, 1}, {5, 5}});
                },
                false),
            (Lines{"line 0 0 1 0", "line 1 0 1 1", "line 1 1 5 5"}));
}

TEST(LineMerging, AMergedCurveStaysWithinADotOfTheCurve) {
  // A spiral of 200000 pieces, most of them far below a dot, some longer.
  std::vector<DevicePoint> points;
  for (int i = 0; i <= 200000; ++i) {
    const double t = i * 1e-4;
    // t runs from 0 to 20, so the radius grows from 50 to 450 over ten turns. Even at 450 a step
    // is only about 0.14 dots; every 5000th point juts out by 30 to give the longer pieces.
    const double r = 50 + 400 * t / 20 + (i % 5000 == 0 ? 30 : 0);
    points.push_back({static_cast<int>(std::lround(2000 + r * std::cos(t * std::numbers::pi))),
                      static_cast<int>(std::lround(2000 + r * std::sin(t * std::numbers::pi)))});
  }
  const Lines plain = Logged([&](Canvas& c) { Pieces(c, points); }, false);
  const Lines merged = Logged([&](Canvas& c) { Pieces(c, points); });
  // Unmerged, each piece is logged, even one whose ends round to the same dot: 200001 points give
  // 200000 lines.
  ASSERT_EQ(plain.size(), points.size() - 1);
  // Merging must leave fewer than 25000 of the 200000 lines, so that a canvas that merges nothing
  // cannot pass.
  EXPECT_LT(merged.size() * 8, plain.size());
  EXPECT_LE(testsupport::FarthestFromPath(testsupport::LineSegments(plain),
                                          testsupport::LineSegments(merged)),
            1);
  // The check sees a curve that strays: the same spiral moved by two dots.
  Lines moved;
  for (const LineSegment& s : testsupport::LineSegments(merged))
    moved.push_back("line " + std::to_string(s.From.X + 2) + " " + std::to_string(s.From.Y) + " " +
                    std::to_string(s.To.X + 2) + " " + std::to_string(s.To.Y));
  EXPECT_GT(testsupport::FarthestFromPath(testsupport::LineSegments(plain),
                                          testsupport::LineSegments(moved)),
            1);
}

TEST(LineMerging, APrinterPageEndsWithTheLineItHeldBack) {
  FakePrinter p;
  // A printer's canvas merges without being asked to, unlike the recorder above, where it is set
  // by hand.
  EXPECT_TRUE(p.DocCanvas().MergesShortLines());
  p.BeginJob();
  p.BeginDoc("Orvantis");
  Pieces(p.DocCanvas(), {{0, 0}, {1, 0}, {1, 1}});
  // The run is still held back here and has to be drawn before the page changes; EndDoc() must do
  // the same for the piece on the second page.
  p.NewPage();
  Pieces(p.DocCanvas(), {{5, 5}, {5, 6}});
  p.EndDoc();
  p.EndJob();
  ASSERT_EQ(p.Documents().size(), 1u);
  EXPECT_EQ(p.Documents()[0].Log, (Lines{"line 0 0 1 1", "line 5 5 5 6"}));
  // The second page starts at log index 1, behind the first page's line. Had that line come out
  // after the page change, the index would be 0.
  EXPECT_EQ(p.Documents()[0].PageStarts, (std::vector<std::size_t>{1}));
}
