/*
 * Pins down the text log that the recording canvas keeps instead of drawing, since other tests can
 * compare against those strings. One test makes a call on a fresh canvas and compares the whole
 * log with a single line; the other covers the invented text sizes and the filters over the log.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "platform/RecordingCanvas.h"

using namespace platform;

TEST(RecordingCanvas, LogsEachCallInItsFormat) {
  struct Case {
    std::function<void(RecordingCanvas&)> call;
    std::string line;
  };
  const DevicePoint triangle[] = {{0, 0}, {10, 0}, {5, -5}};
  const Case cases[] = {
      {[](auto& c) {
         // The colour is printed as six hex digits in the order blue, green, red, so Rgb(0, 128,
         // 255) further down becomes ff8000.
         c.SetPen({Rgb(255, 0, 0), 2, PenStyle::Dot, PenMode::Xor});
       },
       "pen 0000ff 2 dot xor"},
      {[](auto& c) {
         c.SetPen({Black, 1, PenStyle::DashDotDot, PenMode::NotXor});
       },
       "pen 000000 1 dashdotdot notxor"},
      {[](auto& c) {
         c.SetBrush({Rgb(0, 128, 255), BrushStyle::DiagCross});
       },
       "brush ff8000 diagcross"},
      {[](auto& c) {
         c.SetBrush({White, BrushStyle::Clear});
       },
       "brush ffffff clear"},
      {[](auto& c) {
         c.SetFont({"ＭＳ ゴシック", 20, true, false, false, false, Rgb(1, 2, 3)});
       },
       "font ＭＳ ゴシック 20 bold 030201"},
      {[](auto& c) { c.SetBackground(Rgb(0, 0, 16), true); }, "back 100000 transparent"},
      {[](auto& c) { c.SetBackground(White, false); }, "back ffffff opaque"},
      {[](auto& c) {
         // MoveTo leaves no line of its own; its point turns up as the start of the line that
         // follows.
         c.MoveTo(1, 2);
         c.LineTo(-3, 4);
       },
       "line 1 2 -3 4"},
      {[](auto& c) { c.Rectangle(0, 1, 2, 3); }, "rect 0 1 2 3"},
      {[](auto& c) { c.Ellipse(4, 5, 6, 7); }, "ellipse 4 5 6 7"},
      {[&](auto& c) { c.Polygon(triangle); }, "polygon 0 0 10 0 5 -5"},
      {[](auto& c) { c.TextOut(5, 6, "確認 x"); }, "text 5 6 確認 x"},
      {[](auto& c) { c.SetPixel(7, 8, Rgb(0, 0, 255)); }, "pixel 7 8 ff0000"},
      {[](auto& c) { c.DrawImage(1, 2, QImage(3, 2, QImage::Format_RGB32)); }, "image 1 2 3 2"},
  };
  for (const Case& k : cases) {
    RecordingCanvas c;
    k.call(c);
    EXPECT_EQ(c.Log(), std::vector<std::string>{k.line});
  }
}

TEST(RecordingCanvas, FakeMetricAndFilters) {
  RecordingCanvas c(640, 480);
  EXPECT_EQ(c.Width(), 640);
  EXPECT_EQ(c.Height(), 480);
  FontSpec f;
  f.Height = 21;
  c.SetFont(f);
  // Each character counts as half the font height, rounded down: 21 / 2 is 10. The string has four
  // characters but eight bytes in UTF-8, so bytes must not be counted.
  EXPECT_EQ(c.TextWidth("ab確認"), 4 * 10);
  EXPECT_EQ(c.TextHeight("ab確認"), 21);
  EXPECT_EQ(c.TextWidth(""), 0);

  c.SetPen({});
  c.Rectangle(0, 0, 1, 1);
  c.SetBrush({});
  c.SetBackground(White, true);
  c.TextOut(0, 0, "pen");
  // Pen, brush and background lines only set state and are left out here.
  EXPECT_EQ(c.Primitives(), (std::vector<std::string>{"rect 0 0 1 1", "text 0 0 pen"}));
  // Lines are picked by their leading word. The text line also contains "pen", but at its end, and
  // must not be found.
  EXPECT_EQ(c.Lines("pen"), (std::vector<std::string>{"pen 000000 1 solid copy"}));
  EXPECT_EQ(c.Lines("text"), (std::vector<std::string>{"text 0 0 pen"}));
  c.ClearLog();
  EXPECT_TRUE(c.Log().empty());
  EXPECT_EQ(c.Font().Height, 21);  // the state outlives the log
}
