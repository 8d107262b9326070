/*
 * Covers drawing one window and printing a range of windows. DrawWindow opens a drawing, lets the
 * program's hook draw the figure and copies the picture to the window. PrintWindows runs the same
 * hook once for each copy, with a document for each copy and one printer job around them all. Both
 * change global state such as the current window, the cancel flag and the printing flag, and the
 * tests check what is left of it, also after a figure throws. A redraw asked for in between is
 * turned away during a drawing and put off during a job.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Printer.h"
#include "platform/Services.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/WindowDrawing.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PdfPages.h"

namespace {

using namespace plot;

class WindowDrawing : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The hooks capture the fixture, so they are valid only while it lives. The window number is
    // recorded before the figure runs, so a figure that throws is still listed.
    Config.DrawWindowGraph = [this](int n) {
      drawn.push_back(n);
      if (figure) figure(n);
    };
    Config.ShowPrintProgress = [this](const std::string& text) { progress.push_back(text); };
  }
  std::vector<int> drawn;
  std::vector<std::string> progress;
  std::function<void(int)> figure;
};

TEST_F(WindowDrawing, DrawsGridAxesAndFigureThenCopiesThePicture) {
  testsupport::FakeScreen& screen = Open(2);
  shell::Record(2).ShowAxes = 1;
  // Both globals start with values that DrawWindow has to change, so the checks below can't pass
  // by chance.
  shell::CurrentWindow = 0;
  shell::PrintAborted = 1;
  DrawWindow(2);
  EXPECT_EQ(drawn, std::vector<int>{2});
  EXPECT_EQ(shell::CurrentWindow, 2);
  EXPECT_EQ(shell::PrintAborted, 0);
  EXPECT_EQ(screen.copies, 1);
  EXPECT_FALSE(screen.canvas.Lines("text").empty());  // the axis labels
}

// A box that a figure shows runs a message loop; a redraw asked for from
// there, of the same window or another, must not draw over the open one.
TEST_F(WindowDrawing, ARedrawAskedForWhileADrawingIsOpenIsTurnedAway) {
  testsupport::FakeScreen& first = Open(0);
  testsupport::FakeScreen& second = Open(1);
  // A zoom unlike window 0's, so that a mapping taken from this window would show in the
  // comparison below.
  shell::Record(1).ZoomPercent = 250;
  figure = [&](int n) {
    // Only window 0 asks for redraws. Its second drawing at the end asks again and is again turned
    // away, so the list gains just one 0.
    if (n != 0) return;
    const DrawingMapping before = Drawing;
    platform::Canvas* canvas = DrawCanvas;
    for (int m : {0, 1}) DrawWindow(m);
    EXPECT_EQ(DrawCanvas, canvas);
    EXPECT_EQ(DrawWindowIndex, 0);
    EXPECT_EQ(Drawing.ZoomFactor, before.ZoomFactor);
    EXPECT_EQ(shell::CurrentWindow, 0);
  };
  DrawWindow(0);
  EXPECT_EQ(drawn, std::vector<int>{0});
  EXPECT_EQ(first.copies, 1);
  EXPECT_EQ(second.copies, 0);
  // Once it has ended, both draw as usual.
  DrawWindow(1);
  DrawWindow(0);
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 0}));
}

TEST_F(WindowDrawing, InvalidWindowsAreSkipped) {
  testsupport::FakeScreen& hidden = Open(1);
  hidden.showing = false;
  testsupport::FakeScreen& bare = Open(2);
  bare.hasSurface = false;
  shell::CurrentWindow = 4;
  // Window 1 is hidden, 2 has no surface, and the others were never opened or lie outside the
  // table. None of them may become the current window.
  for (int n : {-1, 1, 2, 3, 10, 1000}) DrawWindow(n);
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(shell::CurrentWindow, 4);
  EXPECT_EQ(hidden.copies, 0);
}

TEST_F(WindowDrawing, Show3DClearsOnlyTheBackground) {
  testsupport::FakeScreen& screen = Open(0);
  shell::Record(0).Show3D = 1;
  shell::Record(0).ShowAxes = shell::Record(0).ShowGrid = 1;
  DrawWindow(0);
  // The one rectangle is the cleared background. Grid and axes are missing although both are
  // switched on.
  EXPECT_EQ(screen.canvas.Primitives(), std::vector<std::string>{"rect -1 -1 1024 738"});
  // The complex-plane and 3D programs always draw grid and axes.
  Config.IgnoreShow3D = true;
  screen.canvas.ClearLog();
  DrawWindow(0);
  EXPECT_GT(screen.canvas.Primitives().size(), 1u);
}

TEST_F(WindowDrawing, IntegerDivisionByZeroEndsTheDrawingSilently) {
  testsupport::FakeScreen& screen = Open(0);
  figure = [](int) {
    DrawWorldLine(0, 0, 1, 1);
    throw IntegerDivideByZero{};
  };
  // The line drawn before the throw stays on the canvas, but the unfinished picture isn't copied
  // to the window.
  EXPECT_NO_THROW(DrawWindow(0));
  EXPECT_EQ(screen.canvas.Lines("line").size(), 1u);
  EXPECT_EQ(screen.copies, 0);
  // Any other error passes to the caller.
  figure = [](int) { throw std::runtime_error("boom"); };
  // That the figure runs again also shows that the first drawing was closed, since an open one
  // would turn this call away.
  EXPECT_THROW(DrawWindow(0), std::runtime_error);
}

class PrintJob : public WindowDrawing {};

// A division by zero ends the figure of that copy; the copy itself is
// finished and sent, with the fake and with the PDF printer alike.
TEST_F(PrintJob, ACopyEndedByADivisionByZeroIsStillSent) {
  Open(0);
  figure = [](int) {
    DrawWorldLine(0, 0, 1, 1);
    throw IntegerDivideByZero{};
  };
  // Windows are numbered from 1 here, while records and hooks count from 0. After the first and
  // last window come the copies and the zoom in percent.
  EXPECT_NO_THROW(PrintWindows(1, 1, 2, 100, true, false));
  ASSERT_EQ(printer_->Documents().size(), 2u);
  for (const auto& doc : printer_->Documents()) {
    EXPECT_FALSE(doc.Aborted);
    // The frame after the figure is drawn too.
    EXPECT_TRUE(std::any_of(doc.Log.begin(), doc.Log.end(),
                            [](const std::string& l) { return l.rfind("rect 1 1 ", 0) == 0; }));
  }

  QTemporaryDir dir;
  const QString path = dir.filePath("out.pdf");
  // This replaces the fixture's fake printer, so printer_ must not be used from here on.
  platform::SetPrinter(platform::MakePdfPrinter(path.toStdString(), 72));
  EXPECT_NO_THROW(PrintWindows(1, 1, 2, 100, true, false));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pdf = f.readAll();
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  // Both copies reached the file.
  EXPECT_EQ(testsupport::PdfPages(pdf), 2);
}

TEST_F(PrintJob, PrintsEachOpenWindowOfTheRangeInCopies) {
  Open(0);
  Open(2);
  // Window 2 isn't open and is skipped without a document. The copies of one window are finished
  // before the next begins, so the hook sees 0, 0, 2, 2.
  PrintWindows(1, 3, 2, 100, true, true);
  ASSERT_EQ(printer_->Documents().size(), 4u);
  for (const auto& doc : printer_->Documents()) {
    EXPECT_EQ(doc.Title, "Orvantis");
    EXPECT_FALSE(doc.Aborted);
    EXPECT_EQ(doc.Pages, 1);
  }
  EXPECT_EQ(drawn, (std::vector<int>{0, 0, 2, 2}));
  EXPECT_EQ(progress,
            (std::vector<std::string>{"画面1の1枚目を印刷中です.", "画面1の2枚目を印刷中です.",
                                      "画面3の1枚目を印刷中です.", "画面3の2枚目を印刷中です."}));
  EXPECT_EQ(shell::CurrentWindow, 2);
  EXPECT_EQ(shell::WindowTable.IsPrinting, 0);
  EXPECT_DOUBLE_EQ(shell::WindowTable.PrintZoom, 1.0);
  // All four documents belong to a single job.
  EXPECT_EQ(printer_->Jobs(), 1);
}

TEST_F(PrintJob, FiguresSeeThePrinterAndTheFrameIsDrawn) {
  Open(0);
  double scale = 0;
  figure = [&](int) {
    EXPECT_EQ(shell::WindowTable.IsPrinting, 1);
    // The scale is kept from inside the figure, where the printer's drawing is open, for the sums
    // below.
    scale = DeviceScale;
  };
  PrintWindows(1, 1, 1, 50, true, true);
  EXPECT_DOUBLE_EQ(scale, 4.21875 / 2);
  EXPECT_DOUBLE_EQ(PrintZoom, 0.5);
  const auto& log = printer_->Documents().at(0).Log;
  // The scale is 2.109375, so the picture is 2160 wide, and 1556.71875 rounds to a height of 1557.
  const int right = static_cast<int>(std::nearbyint(1024 * scale));
  const int bottom = static_cast<int>(std::nearbyint(738 * scale));
  const std::string frame = "rect 1 1 " + std::to_string(right) + " " + std::to_string(bottom);
  // The frame must come last, or what is drawn after it could cover it.
  EXPECT_EQ(log.back(), frame);
  // The page to the right of the picture, from column 2161 on, is blanked over the full page
  // height.
  const std::string blankRight = "rect " + std::to_string(right + 1) + " 0 4800 6600";
  EXPECT_NE(std::find(log.begin(), log.end(), blankRight), log.end());
}

TEST_F(PrintJob, CopiesBelowOneOrWindowsNotInUsePrintNothing) {
  Open(0);
  PrintWindows(1, 4, 0, 100, true, true);
  EXPECT_TRUE(printer_->Documents().empty());
  // The current window moves to the last one of the range, index 3, although that window isn't
  // open and nothing was printed.
  EXPECT_EQ(shell::CurrentWindow, 3);
  PrintWindows(2, 2, 3, 100, true, true);
  EXPECT_TRUE(printer_->Documents().empty());
  // Window numbers outside the table are skipped, not read.
  PrintWindows(-5, 50, 1, 100, true, true);
  EXPECT_EQ(printer_->Documents().size(), 1u);
}

TEST_F(PrintJob, CancelTakesEffectAfterTheCopyInProgress) {
  Open(0);
  Open(1);
  // The flag is set while the first copy is being drawn. That copy is completed, and the other
  // five of the 2 x 3 are not started.
  figure = [](int) { shell::PrintAborted = 1; };
  PrintWindows(1, 2, 3, 100, true, true);
  EXPECT_EQ(printer_->Documents().size(), 1u);
  EXPECT_EQ(shell::WindowTable.IsPrinting, 0);
}

TEST_F(PrintJob, AnErrorAbandonsTheDocumentAndEndsTheJob) {
  Open(0);
  figure = [](int) { throw std::runtime_error("printer on fire"); };
  EXPECT_THROW(PrintWindows(1, 1, 2, 100, true, true), std::runtime_error);
  // The second copy is never begun, so the abandoned document is the only one. The job and the
  // printing flag are closed down before the error reaches the caller.
  ASSERT_EQ(printer_->Documents().size(), 1u);
  EXPECT_TRUE(printer_->Documents()[0].Aborted);
  EXPECT_FALSE(printer_->DocOpen());
  EXPECT_EQ(shell::WindowTable.IsPrinting, 0);
  EXPECT_FALSE(PrintJobRunning());

  figure = nullptr;
  // Here the error comes from the printer before a figure can run, and the printing flag must be
  // cleared on that path too.
  printer_->FailNextBegin();
  EXPECT_THROW(PrintWindows(1, 1, 1, 100, true, true), platform::PrinterError);
  EXPECT_EQ(shell::WindowTable.IsPrinting, 0);
}

TEST_F(PrintJob, RedrawsAskedForDuringTheJobWaitForItsEnd) {
  testsupport::FakeScreen& screen = Open(0);
  Open(1);
  figure = [&](int n) {
    // The redraw after the job runs this figure as well. Without the test for printing it would
    // ask for yet another redraw.
    if (shell::WindowTable.IsPrinting) {
      shell::PrintAborted = 0;
      DrawWindow(0);  // as a tool window's handler would, through the pump
      EXPECT_EQ(shell::PrintAborted, 0) << "the cancel flag must survive";
    }
    (void)n;
  };
  PrintWindows(1, 2, 2, 100, true, true);
  EXPECT_EQ(printer_->Documents().size(), 4u);  // no stray document
  // Each of the four copies asked for window 0, and the requests were merged into one.
  EXPECT_EQ(screen.copies, 1);                  // drawn once, after the job
  EXPECT_EQ(drawn, (std::vector<int>{0, 0, 1, 1, 0}));
}

TEST_F(PrintJob, TwoPagesACopyWithAConditionsEntry) {
  Open(0);
  std::vector<int> conditions;
  // With this hook set, each copy gets a second page in the same document, and the hook receives
  // the window's index, counted from 0.
  Config.PrintConditionsPage = [&](int n) { conditions.push_back(n); };
  PrintWindows(1, 1, 2, 100, true, true);
  ASSERT_EQ(printer_->Documents().size(), 2u);
  EXPECT_EQ(printer_->Documents()[0].Pages, 2);
  EXPECT_EQ(conditions, (std::vector<int>{0, 0}));
}

}  // namespace
