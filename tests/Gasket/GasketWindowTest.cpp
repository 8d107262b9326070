/*
 * Runs the complete gasket program, with its main window, figure windows and tool window, and
 * drives it the way a user would: typing, clicking, dragging and switching windows. An input
 * travels from a control into the window's record, from there into a redraw, and ends up in the
 * picture's pixels, so the tests check the record, the picture or both. Slots count from 0 while
 * titles count from 1, so Record(0), Fields(0) and Screen(0) belong to 画面1. The seed in each
 * record links successive drawings: while SeedValid is 1, a redraw replays the same jumps.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest/QTest>
#include <memory>

#include "platform/MessageBoxes.h"
#include "platform/Printer.h"
#include "platform/Services.h"
#include "platform/SystemMetrics.h"
#include "programs/Gasket/Figure.h"
#include "programs/Gasket/Gasket.h"
#include "programs/Gasket/ToolWindow.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/Shell.h"
#include "shared/shell/SpinEdit.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ProgramWindowFixture.h"
#include "tests/support/UserClicks.h"

namespace gaskettest {
namespace {

// The whole program on the offscreen platform.
class GasketWindowTest : public testsupport::ProgramWindowFixture<gasket::GasketToolWindow> {
 protected:
  void SetUp() override { Start(gasket::Descriptor()); }

  // The picture's pixels in a colour.
  static std::vector<QPoint> PixelsOf(const shell::FigureWindow* w, QRgb color) {
    // The scan goes row by row, so the result is ordered by position and not by drawing order.
    // Points that fall on the same pixel count once.
    std::vector<QPoint> found;
    const QImage& image = *w->Picture();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == color) found.push_back({x, y});
    return found;
  }
};

// The figure colour in Qt's channel order; the canvas log writes the same colour as ff0000, blue
// first.
const QRgb Blue = qRgb(0, 0, 255);

TEST_F(GasketWindowTest, StartsWithItsTitleAndAToolWindowShowingTheDefaults) {
  EXPECT_EQ(qApp->property("ProgramTitle").toString(), QStringLiteral("Halvorn"));
  EXPECT_EQ(Tool().windowTitle(), QStringLiteral("画面<1>の入力"));
  EXPECT_EQ(Tool().SpinW()->text(), QStringLiteral("3"));
  EXPECT_EQ(Tool().SpinN()->text(), QStringLiteral("100"));
  EXPECT_EQ(Tool().SpinR()->text(), QStringLiteral("0.5"));
  EXPECT_EQ(Tool().SpinTR()->text(), QStringLiteral("0"));
  EXPECT_TRUE(Tool().CheckBox5()->isChecked());
  EXPECT_FALSE(Tool().CheckColor()->isChecked());
  EXPECT_EQ(Tool().SpinN()->MaxValue(), 500000);
  // The designed client area; a form grows only where its texts need it.
  EXPECT_TRUE(testsupport::Grown(Tool().size(), QSize(175, 165)));
  EXPECT_EQ(shell::HelpFilePath, shell::ProgramFolder + "Gasket.HLP");
  // The first drawing is on window 1's picture.
  EXPECT_FALSE(PixelsOf(Screen(0), Blue).empty());
}

TEST_F(GasketWindowTest, RaisingTheJumpsKeepsThePointsAndAddsMore) {
  // Start-up has already drawn the window and fixed its seed, so this is the picture of 100 jumps
  // to compare with.
  const auto before = PixelsOf(Screen(0), Blue);
  const std::int32_t seed = gasket::Fields(0).RandomSeed;
  Type(Tool().SpinN(), "200");
  EXPECT_EQ(gasket::Fields(0).IterationCount, 200);
  EXPECT_EQ(gasket::Fields(0).RandomSeed, seed);
  const auto after = PixelsOf(Screen(0), Blue);
  // No exact count is possible here, because several of the added points can share a pixel or hit
  // one that is already blue.
  EXPECT_GT(after.size(), before.size());
  // New points land between the old ones in scan order, so each old point has to be searched for;
  // comparing the beginnings of the two lists would not work.
  for (const QPoint& p : before)
    EXPECT_NE(std::find(after.begin(), after.end(), p), after.end()) << p.x() << "," << p.y();
}

TEST_F(GasketWindowTest, ValuesAreStoredWithinTheControlsRanges) {
  Type(Tool().SpinW(), "9");
  EXPECT_EQ(shell::Record(0).PointCount, 9);
  Type(Tool().SpinR(), "-12");  // typing runs through "-", "-1" and "-12"
  // -12 is below the lower bound and is stored as -10.
  EXPECT_EQ(gasket::Fields(0).DivisionRatio, -10.0);
  Type(Tool().SpinTR(), "12345");  // four characters at most
  EXPECT_EQ(Tool().SpinTR()->text(), QStringLiteral("1234"));
  // The text and the record may differ: the control still shows 1234 while the field is held at
  // 1000.
  EXPECT_EQ(gasket::Fields(0).TraceCount, 1000);
}

TEST_F(GasketWindowTest, RedrawButtonGivesANewSeedEachTime) {
  // SeedValid is still 1 from the start-up drawing, so the next draw keeps 1234, and a different
  // value afterwards can only come from the button.
  gasket::Fields(0).RandomSeed = 1234;
  plot::DrawWindow(0);
  Tool().BitBtn1()->click();
  const std::int32_t first = gasket::Fields(0).RandomSeed;
  EXPECT_NE(first, 1234);
  EXPECT_EQ(gasket::Fields(0).SeedValid, 1);
  Tool().BitBtn1()->click();
  EXPECT_NE(gasket::Fields(0).RandomSeed, first);
}

TEST_F(GasketWindowTest, ManyColoursRedrawTheSamePointsInVertexColours) {
  const auto blue = PixelsOf(Screen(0), Blue);
  Tool().CheckColor()->click();
  EXPECT_EQ(gasket::Fields(0).Multicolor, 1);
  EXPECT_TRUE(PixelsOf(Screen(0), Blue).size() < blue.size());
  const QImage& image = *Screen(0)->Picture();
  int coloured = 0;
  // The comparison adds 1 for each formerly blue pixel that is not white now. A total equal to
  // blue.size() means that no point moved or vanished.
  for (const QPoint& p : blue) coloured += image.pixel(p) != qRgb(255, 255, 255);
  EXPECT_EQ(coloured, static_cast<int>(blue.size()));  // the same places, other colours
}

TEST_F(GasketWindowTest, DraggingAVertexSnapsAndRedrawsAndRefillsTheToolWindow) {
  shell::FigureWindow* w = Screen(0);
  // Vertex 2 at (3, -3): picture pixel (680, 537).
  Mouse(w, QEvent::MouseMove, {680, 537}, Qt::NoButton, Qt::NoButton);
  // The number in the hint is the index into ControlPoints; entry 0 is the start point and has a
  // text of its own.
  EXPECT_EQ(w->HintText(), "点(2)を移動");
  Mouse(w, QEvent::MouseMove, {512, 369}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(w->HintText(), "始点を移動");
  const QImage before = *w->Picture();
  // The press is exactly on the vertex, so the release position alone decides the result. Both
  // coordinates land on the nearest multiple of 0.2: -2.696 is 0.096 away from -2.6 but 0.104 away
  // from -2.8.
  Mouse(w, QEvent::MouseButtonPress, {680, 537}, Qt::LeftButton, Qt::LeftButton);
  Mouse(w, QEvent::MouseMove, {700, 520}, Qt::NoButton, Qt::LeftButton);
  Mouse(w, QEvent::MouseButtonRelease, {700, 520}, Qt::LeftButton, Qt::NoButton);
  // (700 - 512) / 56 = 3.357 -> 3.4; -(520 - 369) / 56 = -2.696 -> -2.6.
  EXPECT_EQ(shell::Record(0).ControlPoints[2], (shell::WorldPoint{3.4, -2.6}));
  EXPECT_NE(*w->Picture(), before);
  EXPECT_EQ(gasket::Fields(0).SeedValid, 1);
}

TEST_F(GasketWindowTest, SwitchingWindowsShowsTheirValuesAndChangesNoRecord) {
  Type(Tool().SpinN(), "300");
  Main().Command("WINDOW_NEW")->trigger();
  gasket::GasketToolWindow& tool = Tool();
  EXPECT_EQ(tool.windowTitle(), QStringLiteral("画面<2>の入力"));
  EXPECT_EQ(tool.SpinN()->text(), QStringLiteral("100"));
  // Copied before window 1 is activated again, because refilling the controls changes their values
  // and could write them back into a record.
  const shell::MDIrec1 first = shell::Record(0);
  Main().MdiArea()->setActiveSubWindow(Screen(0));
  EXPECT_EQ(tool.SpinN()->text(), QStringLiteral("300"));
  EXPECT_EQ(tool.windowTitle(), QStringLiteral("画面<1>の入力"));
  EXPECT_EQ(gasket::Fields(0), first.Own.As<gasket::GasketFields>());
  EXPECT_EQ(gasket::Fields(1).IterationCount, 100);
}

TEST_F(GasketWindowTest, ResetRefillsTheToolWindowWithTheDefaults) {
  Type(Tool().SpinN(), "300");
  Type(Tool().SpinW(), "5");
  Tool().CheckColor()->click();
  // The answer has to be waiting before the command is triggered, since the reset asks its
  // question while trigger() is still running.
  boxes_->Answer(platform::BoxResult::Yes);
  Main().Command("EDIT_RESET")->trigger();
  EXPECT_EQ(Tool().SpinN()->text(), QStringLiteral("100"));
  EXPECT_EQ(Tool().SpinW()->text(), QStringLiteral("3"));
  EXPECT_FALSE(Tool().CheckColor()->isChecked());
  EXPECT_TRUE(Tool().CheckBox5()->isChecked());
  EXPECT_EQ(gasket::Fields(0).IterationCount, 100);
  EXPECT_EQ(shell::Record(0).PointCount, 3);
  EXPECT_EQ(gasket::Fields(0).Multicolor, 0);
}

// A print command walks the window table; afterwards the tool window must
// still edit the window it shows, not the last slot the job looked at.
TEST_F(GasketWindowTest, ToolWindowEditsTheActiveWindowAfterAPrintCommand) {
  QApplication::processEvents();
  const std::size_t before = PixelsOf(Screen(0), Blue).size();
  Main().RunPrintJob(1, 10, 1, 100);
  EXPECT_EQ(shell::CurrentWindow, 0);
  // The control is looked up through the main window's current tool window, so the typing goes to
  // whichever one is current after the job.
  Type(Main().CurrentToolWindow()->findChild<QWidget*>("SpinN"), "2000");
  QApplication::processEvents();
  EXPECT_EQ(gasket::Fields(0).IterationCount, 2000);
  // HasValue comes first so that Fields is asked only about slots that hold a value.
  for (int n = 1; n < shell::SlotCount(); ++n)
    EXPECT_FALSE(shell::Record(n).Own.HasValue() && gasket::Fields(n).IterationCount == 2000);
  EXPECT_GT(PixelsOf(Screen(0), Blue).size(), before);
}

}  // namespace
}  // namespace gaskettest

namespace gaskettest {
namespace {

// Each press of the redraw button is a new game: a new picture, not only a
// new seed; any other redraw keeps the picture of the last press.
TEST_F(GasketWindowTest, RedrawTwiceGivesTwoDifferentPictures) {
  ASSERT_EQ(Tool().BitBtn1()->text(), QStringLiteral("再描画(&D)"));
  // Picture() gives access to the window's own image, which later redraws change; copy() keeps the
  // pixels of this moment.
  const QImage start = Screen(0)->Picture()->copy();
  Tool().BitBtn1()->click();
  const QImage first = Screen(0)->Picture()->copy();
  Tool().BitBtn1()->click();
  const QImage second = Screen(0)->Picture()->copy();
  EXPECT_NE(first, start);
  EXPECT_NE(second, first);
  EXPECT_NE(PixelsOf(Screen(0), Blue), std::vector<QPoint>{});
  // A draw without the button finds the seed still valid and must reproduce the second picture
  // pixel for pixel.
  plot::DrawWindow(0);
  EXPECT_EQ(*Screen(0)->Picture(), second);
}

}  // namespace
}  // namespace gaskettest

namespace gaskettest {
namespace {

// The user opens 画面2 and 画面3, tiles them, clicks 画面2, then opens a
// new window and cancels its conditions: 画面2 is current and active again,
// whichever window the workspace activated when the new one closed.
TEST_F(GasketWindowTest, ACancelledNewWindowLeavesTheWindowClickedBeforeCurrent) {
  ASSERT_TRUE(testsupport::ClickToolButton(Main(), "ToolWindowNew"));
  ASSERT_TRUE(testsupport::ClickToolButton(Main(), "ToolWindowNew"));
  // Two new windows beside the first one fill slots 0 to 2, so the cancelled window below would
  // take slot 3.
  ASSERT_NE(Screen(2), nullptr);
  Main().Command("WINDOW_ARRANGE")->trigger();
  testsupport::ClickTitleBar(*Screen(1));
  ASSERT_EQ(Main().MdiArea()->activeSubWindow(), Screen(1));
  ASSERT_EQ(Tool().windowTitle(), QStringLiteral("画面<2>の入力"));

  // The condition dialog runs as the program runs it, and the user cancels.
  shell::SetModal(nullptr);
  // Arranged before the click that opens the dialog, because a modal dialog holds up that click
  // until it is closed. The result tells afterwards whether the button was really pressed.
  const auto cancelled = testsupport::ClickInNextModal(QStringLiteral("CancelBtn"));
  ASSERT_TRUE(testsupport::ClickToolButton(Main(), "ToolWindowNew"));
  QApplication::processEvents();
  EXPECT_TRUE(*cancelled);
  // Cancelling must give the slot back, not only close the window.
  EXPECT_EQ(shell::Record(3).InUse, 0);
  EXPECT_EQ(Main().MdiArea()->subWindowList().size(), 3);

  EXPECT_EQ(shell::CurrentWindow, 1);
  EXPECT_EQ(Main().MdiArea()->activeSubWindow(), Screen(1));
  EXPECT_EQ(Tool().windowTitle(), QStringLiteral("画面<2>の入力"));
  EXPECT_EQ(Main().ToolZoom()->text(), QString::number(shell::Record(1).ZoomPercent));
  // Scrolling shows which window the tool bar really acts on: only slot 1 may move, by -25, while
  // slots 0 and 2 stay at 0.
  ASSERT_TRUE(testsupport::ClickToolButton(Main(), "ToolUp"));
  for (int n : {0, 1, 2}) EXPECT_EQ(shell::Record(n).ScrollY, n == 1 ? -25 : 0) << n;
}

}  // namespace
}  // namespace gaskettest
