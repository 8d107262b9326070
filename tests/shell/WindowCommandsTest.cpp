/*
 * Runs the shell's commands by name and follows their effect through the window's record, the
 * widgets and the draw counts in seen. The tests rely on a window already open in slot 0. Dialog
 * answers, message boxes, the browser and the printer are scripted by the fixture, so an answer
 * has to be set before the command that asks for it. Slots count from 0 while captions count from
 * 1, so slot 1 is titled 画面2.
 */
#include <QClipboard>
#include <QImage>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>

#include "ShellFixture.h"
#include "shared/shell/SpinEdit.h"

namespace shelltest {
namespace {

TEST_F(ShellTest, NewWindowTakesTheLowestFreeSlotWithDefaultsAndItsOwnToolWindow) {
  Run("WINDOW_NEW");
  ASSERT_NE(Screen(1), nullptr);
  EXPECT_EQ(Screen(1)->windowTitle(), QStringLiteral("画面2"));
  EXPECT_EQ(shell::CurrentWindow, 1);
  EXPECT_EQ(dialogs_, 1);
  EXPECT_GE(seen.draws[1], 1);
  ASSERT_NE(Main().CurrentToolWindow(), nullptr);
  EXPECT_EQ(Main().CurrentToolWindow()->windowTitle(), QStringLiteral("画面<2>の入力"));
  EXPECT_TRUE(Main().CurrentToolWindow()->isVisible());

  Run("WINDOW_NEW");
  ASSERT_NE(Screen(2), nullptr);
  // Zoom and scroll are moved off their defaults so that the window opened next in this slot would
  // show any value left over from the closed one.
  shell::Record(1).ZoomPercent = 300;
  shell::Record(1).ScrollX = 50;
  Screen(1)->close();
  EXPECT_EQ(shell::Record(1).InUse, 0);
  EXPECT_EQ(shell::Record(1).ScreenForm, nullptr);

  // Slots 0 and 2 are still open here, so the new window must fill the gap at 1 and not go on to
  // slot 3.
  Run("WINDOW_NEW");
  ASSERT_NE(Screen(1), nullptr);
  EXPECT_EQ(Screen(1)->windowTitle(), QStringLiteral("画面2"));
  EXPECT_EQ(shell::Record(1).ZoomPercent, 160);
  EXPECT_EQ(shell::Record(1).ScrollX, 0);
  EXPECT_EQ(Main().ToolZoom()->text(), QStringLiteral("160"));
  EXPECT_EQ(Main().MdiArea()->subWindowList().size(), 3);
}

TEST_F(ShellTest, CancelledConditionsRemoveTheNewWindowAgain) {
  dialogAnswer_ = false;
  Run("WINDOW_NEW");
  // By the time the dialog is cancelled the window exists, so both its record and its subwindow
  // have to go, and slot 0 gets its tool window back.
  EXPECT_EQ(shell::Record(1).InUse, 0);
  EXPECT_EQ(Main().MdiArea()->subWindowList().size(), 1);
  EXPECT_EQ(shell::CurrentWindow, 0);
  ASSERT_NE(Main().CurrentToolWindow(), nullptr);
  EXPECT_EQ(Main().CurrentToolWindow()->windowTitle(), QStringLiteral("画面<1>の入力"));
}

// Which window is current once a new window's conditions were cancelled,
// by the program's choice. The window of slot 0 was opened again after
// those of slots 1 and 2, slot 2 is active, and the cancelled window takes
// the free slot 3: the workspace then activates the window it made first
// (slot 1), which neither rule chooses.
struct AfterCancelCase {
  shell::WindowAfterCancel rule;
  int current;  // the slot the rule makes current
};

// Runs the shell under TestProgram's descriptor with just the cancel rule replaced by the test's
// parameter.
class NewWindowCancelled : public ShellTest, public ::testing::WithParamInterface<AfterCancelCase> {
 protected:
  shell::ProgramDescriptor Program() override {
    shell::ProgramDescriptor d = TestProgram();
    d.AfterNewWindowCancel = GetParam().rule;
    return d;
  }
};

TEST_P(NewWindowCancelled, TheProgramsRuleChoosesTheCurrentAndActiveWindow) {
  Run("WINDOW_NEW");
  Run("WINDOW_NEW");
  // Closing and reopening slot 0 makes the order of creation 1, 2, 0, so the lowest slot is no
  // longer the oldest window and the two can be told apart.
  Screen(0)->close();
  Run("WINDOW_NEW");
  ASSERT_NE(Screen(0), nullptr);
  ASSERT_NE(Screen(2), nullptr);
  // Zooms of 100, 110 and 120 let the zoom field reveal which record it was filled from.
  for (int n : {0, 1, 2}) shell::Record(n).ZoomPercent = 100 + 10 * n;
  Main().MdiArea()->setActiveSubWindow(Screen(2));
  dialogAnswer_ = false;
  Run("WINDOW_NEW");
  // Pending events are delivered first, so the checks see the activation that remains and not a
  // passing one.
  QApplication::processEvents();
  EXPECT_EQ(shell::Record(3).InUse, 0);
  const int current = GetParam().current;
  EXPECT_EQ(shell::CurrentWindow, current);
  EXPECT_EQ(Main().MdiArea()->activeSubWindow(), Screen(current));
  EXPECT_EQ(Main().ToolZoom()->text(), QString::number(shell::Record(current).ZoomPercent));
  ASSERT_NE(Main().CurrentToolWindow(), nullptr);
  EXPECT_EQ(Main().CurrentToolWindow()->windowTitle(),
            QStringLiteral("画面<%1>の入力").arg(current + 1));
  // The commands work on it.
  Run("VIEW_UP");
  // A scroll up takes 25 from ScrollY of the current window alone; with slot 2 current, the three
  // values are 0, 0 and -25.
  for (int n : {0, 1, 2}) EXPECT_EQ(shell::Record(n).ScrollY, n == current ? -25 : 0) << n;
}

// Slot 2 was active before the new window came; slot 0 is the lowest open slot although its window
// was made last.
INSTANTIATE_TEST_SUITE_P(
    ByProgram, NewWindowCancelled,
    ::testing::Values(AfterCancelCase{shell::WindowAfterCancel::ActiveWindow, 2},
                      AfterCancelCase{shell::WindowAfterCancel::FirstOpenWindow, 0}),
    [](const ::testing::TestParamInfo<AfterCancelCase>& info) {
      return info.param.rule == shell::WindowAfterCancel::ActiveWindow ? "ActiveWindow"
                                                                       : "FirstOpenWindow";
    });

TEST_F(ShellTest, ClosingTheLastWindowRemovesTheToolWindowAndOpeningBringsANewOne) {
  Screen(0)->close();
  EXPECT_FALSE(shell::AnyWindowOpen());
  EXPECT_EQ(Main().CurrentToolWindow(), nullptr);
  Run("WINDOW_NEW");
  ASSERT_NE(Screen(0), nullptr);
  EXPECT_EQ(Screen(0)->windowTitle(), QStringLiteral("画面1"));
  ASSERT_NE(Main().CurrentToolWindow(), nullptr);
  EXPECT_TRUE(Main().CurrentToolWindow()->isVisible());
}

TEST_F(ShellTest, ResetAsksAndOnYesRestoresTheDefaultsInTheSameWindow) {
  // The reference is held across the reset, so the later checks also show that the defaults are
  // written into the same record.
  shell::MDIrec1& r = shell::Record(0);
  r.ZoomPercent = 250;
  r.ScrollY = 75;
  r.ControlPoints[1] = {4.0, 4.0};
  // Writing the record directly bypasses the field, so the field is set as well; the 160 expected
  // later must then come from the reset.
  Main().SetZoomField(250);

  boxes_->Answer(platform::BoxResult::No);
  Run("EDIT_RESET");
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].Text, "現在の画面を初期値に戻してよいですか？");
  EXPECT_EQ(boxes_->Boxes()[0].Buttons, platform::BoxButtons::YesNo);
  EXPECT_EQ(r.ZoomPercent, 250);
  EXPECT_EQ(r.ScrollY, 75);

  boxes_->Answer(platform::BoxResult::Yes);
  // Taken after the refused reset, so the count covers just the accepted one.
  const int before = seen.draws[0];
  Run("EDIT_RESET");
  EXPECT_EQ(r.ZoomPercent, 160);
  EXPECT_EQ(r.ScrollY, 0);
  EXPECT_EQ(r.ControlPoints[1], (shell::WorldPoint{1.0, 1.0}));
  // The defaults must not wipe the link between record and window: the slot stays in use and keeps
  // its form.
  EXPECT_EQ(r.InUse, 1);
  EXPECT_EQ(r.ScreenForm, Screen(0));
  EXPECT_EQ(Screen(0)->windowTitle(), QStringLiteral("画面1"));
  EXPECT_EQ(Main().ToolZoom()->text(), QStringLiteral("160"));
  EXPECT_GT(seen.draws[0], before);
  EXPECT_TRUE(Main().CurrentToolWindow()->Ready());
}

TEST_F(ShellTest, ScrollingMovesBy25AndStopsAtTheOriginBound) {
  struct Case {
    const char* command;
    // A pointer to member lets one loop check both axes.
    int shell::MDIrec1::*field;
    // The signed bound; its sign also gives the direction of the first step.
    int limit;
  };
  const shell::MDIrec1& r = shell::Record(0);
  const Case cases[] = {{"VIEW_UP", &shell::MDIrec1::ScrollY, -r.OriginY},
                        {"VIEW_DOWN", &shell::MDIrec1::ScrollY, r.OriginY},
                        {"VIEW_LEFT", &shell::MDIrec1::ScrollX, -r.OriginX},
                        {"VIEW_RIGHT", &shell::MDIrec1::ScrollX, r.OriginX},
                        {"ToolUp", &shell::MDIrec1::ScrollY, -r.OriginY}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Cases sharing an axis would otherwise start from the bound the previous one reached.
    shell::Record(0).ScrollX = shell::Record(0).ScrollY = 0;
    const int before = seen.draws[0];
    Run(c.command);
    EXPECT_EQ(r.*c.field, c.limit < 0 ? -25 : 25);
    EXPECT_EQ(seen.draws[0], before + 1);
    // With the first step this asks for 41 times 25, or 1025. For a bound of 369, fourteen steps
    // reach 350, the fifteenth is cut to 369 and the rest change nothing.
    for (int i = 0; i < 40; ++i) Run(c.command);
    EXPECT_EQ(r.*c.field, c.limit);  // 369 is no multiple of 25: the last step is shorter
  }
}

TEST_F(ShellTest, ZoomFieldTakesWholeValuesOfTenOrMore) {
  shell::IntSpinEdit* zoom = Main().ToolZoom();
  zoom->setFocus();
  // With the old text selected, the first key replaces 160 instead of adding to it.
  zoom->selectAll();
  const int before = seen.draws[0];
  // A lone 5 is below ten and may be the start of a longer number, so it is shown but neither
  // stored nor drawn; the 0 that follows makes 50, which is taken at once.
  QTest::keyClick(zoom, Qt::Key_5);
  EXPECT_EQ(zoom->text(), QStringLiteral("5"));
  EXPECT_EQ(shell::Record(0).ZoomPercent, 160);
  EXPECT_EQ(seen.draws[0], before);
  QTest::keyClick(zoom, Qt::Key_0);
  EXPECT_EQ(shell::Record(0).ZoomPercent, 50);
  EXPECT_EQ(seen.draws[0], before + 1);
  // Return draws again even though the value has not changed.
  QTest::keyClick(zoom, Qt::Key_Return);
  EXPECT_EQ(seen.draws[0], before + 2);
  // Beyond 500 while typing is taken; leaving the field brings it back.
  zoom->setText("900");
  EXPECT_EQ(shell::Record(0).ZoomPercent, 900);
  Screen(0)->PaintBox()->setFocus();
  QFocusEvent out(QEvent::FocusOut);
  // Moving the focus sends this event by itself only when the window is active, so it is also sent
  // by hand to make the field finish its edit.
  QApplication::sendEvent(zoom, &out);
  EXPECT_EQ(zoom->text(), QStringLiteral("500"));
  EXPECT_EQ(shell::Record(0).ZoomPercent, 500);
}

TEST_F(ShellTest, CopyPutsTheWholePictureOnTheClipboard) {
  Run("EDIT_COPY");
  const QImage image = QGuiApplication::clipboard()->image();
  // The size is that of the full picture, not of the part visible in the scroll area; the literal
  // numbers also pin the two constants.
  EXPECT_EQ(image.size(), QSize(1024, 738));
  EXPECT_EQ(image.size(), QSize(shell::FullScreenWidth, shell::FullScreenHeight));
}

TEST_F(ShellTest, ExplanationPageOpensInTheBrowserOrSaysThereIsNone) {
  Run("HELP_INDEX");
  ASSERT_EQ(browser_->opened.size(), 1u);
  // This reference is read before the next command runs, since another entry in opened could move
  // the strings.
  const std::string& address = browser_->opened[0];
  // Only the tail is compared, because the start depends on where the pages are. The address must
  // have at least the 13 characters of the tail, or the unsigned subtraction wraps and substr
  // throws.
  EXPECT_EQ(address.substr(address.size() - std::string("math/test.htm").size()), "math/test.htm");
  EXPECT_TRUE(boxes_->Boxes().empty());
  browser_->succeed = false;
  Run("mProbrem");
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].Text, "Web Browser dose not Exist.");
  EXPECT_EQ(boxes_->Boxes()[0].Icon, platform::BoxIcon::Error);
  EXPECT_EQ(boxes_->Boxes()[0].Buttons, platform::BoxButtons::Ok);
}

TEST_F(ShellTest, ExplanationAddressIsTheSiteOrTheInstalledPages) {
  // The site has no closing slash and gets one before math, while the installed directory already
  // ends in one and must not get a second.
  EXPECT_EQ(shell::ExplanationAddress("https://example.org/pages", "/opt/x/", "gasket.htm"),
            "https://example.org/pages/math/gasket.htm");
  EXPECT_EQ(shell::ExplanationAddress("", "/opt/x/", "gasket.htm"),
            "file:///opt/x/math/gasket.htm");
}

TEST_F(ShellTest, ConditionCommandAndRightClickAskForTheClickedWindowAndRedraw) {
  Run("WINDOW_NEW");
  ASSERT_NE(Screen(1), nullptr);
  Main().MdiArea()->setActiveSubWindow(Screen(1));
  int d0 = seen.draws[0];
  // Even a cancelled dialog is followed by one redraw. Opening the second window already asked
  // once, so the count of dialogs goes on to 2 and then 3.
  dialogAnswer_ = false;
  // A right click on window 1 while window 2 is active.
  Mouse(Screen(0), QEvent::MouseButtonPress, {100, 100}, Qt::RightButton, Qt::RightButton);
  EXPECT_EQ(dialogs_, 2);
  EXPECT_EQ(shell::CurrentWindow, 0);
  EXPECT_EQ(seen.draws[0], d0 + 1);
  Main().MdiArea()->setActiveSubWindow(Screen(1));
  int d1 = seen.draws[1];
  Run("ToolInfo");
  EXPECT_EQ(dialogs_, 3);
  EXPECT_EQ(shell::CurrentWindow, 1);
  EXPECT_EQ(seen.draws[1], d1 + 1);
}

TEST_F(ShellTest, ArrangeCommandsTileAndRecentreEveryWindow) {
  Run("WINDOW_NEW");
  Run("WINDOW_NEW");
  for (const char* command : {"WINDOW_ARRANGE", "WINDOW_ARRANGE2", "WINDOW_TILE"}) {
    SCOPED_TRACE(command);
    Run(command);
    for (int i = 0; i < 3; ++i) {
      QScrollArea* s = Screen(i)->ScrollArea();
      // Read after the command, because arranging changes the viewport. Centring leaves half of
      // the hidden part on either side: a viewport 400 wide gives (1024 - 400) / 2 = 312.
      const QSize client = s->viewport()->size();
      EXPECT_EQ(s->horizontalScrollBar()->value(), (shell::FullScreenWidth - client.width()) / 2);
      EXPECT_EQ(s->verticalScrollBar()->value(), (shell::FullScreenHeight - client.height()) / 2);
    }
  }
  // Tiled: one above the other, each as wide as the area; or side by side.
  const int areaW = Main().MdiArea()->viewport()->width();
  const int areaH = Main().MdiArea()->viewport()->height();
  Run("WINDOW_ARRANGE");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Screen(i)->geometry().width(), areaW);
    // Starting j above i compares each pair once and never a window with itself.
    for (int j = i + 1; j < 3; ++j)
      EXPECT_FALSE(Screen(i)->geometry().intersects(Screen(j)->geometry())) << i << j;
  }
  Run("WINDOW_ARRANGE2");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Screen(i)->geometry().height(), areaH);
    for (int j = i + 1; j < 3; ++j)
      EXPECT_FALSE(Screen(i)->geometry().intersects(Screen(j)->geometry())) << i << j;
  }
}

TEST_F(ShellTest, PrintJobDisablesTheMainAndTheToolWindowUntilItEnds) {
  Main().RunPrintJob(1, 1, 1, 100);
  // The seen flags hold the state while the job was drawing; the job has ended when the call
  // returns, so the later checks read the windows enabled again.
  EXPECT_TRUE(seen.printedAny);
  EXPECT_FALSE(seen.mainEnabled);
  EXPECT_FALSE(seen.toolEnabled);
  EXPECT_EQ(printer_->Documents().size(), 1u);
  EXPECT_TRUE(Main().isEnabled());
  EXPECT_TRUE(Main().CurrentToolWindow()->isEnabled());
  EXPECT_EQ(shell::WindowTable.IsPrinting, 0);
}

TEST_F(ShellTest, CommandsLeftToTheDialogsGoThroughTheirHooks) {
  int print = 0, setup = 0, about = 0, exits = 0;
  // The counters stand in for the dialogs, so no command here waits for a user. FILE_PRINT and
  // ToolPrint share one hook, which is why print reaches 2.
  Main().FilePrint = [&] { ++print; };
  Main().PrinterSetup = [&] { ++setup; };
  Main().ShowAboutBox = [&] { ++about; };
  Main().ExitProgram = [&] { ++exits; };
  Run("FILE_PRINT");
  Run("ToolPrint");
  Run("FILE_PrinterSet");
  Run("HELP_VERSION");
  Run("FILE_EXIT");
  EXPECT_EQ(print, 2);
  EXPECT_EQ(setup, 1);
  EXPECT_EQ(about, 1);
  EXPECT_EQ(exits, 1);
  // Exit closes no window.
  EXPECT_TRUE(Main().isVisible());
  EXPECT_NE(Screen(0), nullptr);
}

TEST_F(ShellTest, ClosingTheMainWindowEndsTheProgramWithTheToolWindowOpen) {
  bool closed = false;
  Main().Closed = [&] { closed = true; };
  // Without a visible tool window at this point, the test would not show that an open one cannot
  // hold up the end of the program.
  ASSERT_TRUE(Main().CurrentToolWindow()->isVisible());
  Main().close();
  EXPECT_TRUE(closed);
  EXPECT_EQ(Main().CurrentToolWindow(), nullptr);
  EXPECT_FALSE(Main().isVisible());
}

TEST_F(ShellTest, AWindowThatCannotBeMadeIsReportedByTheShell) {
  ASSERT_TRUE(shell::Hooks.CannotCreateWindow);
  // A null window makes creation fail, so CreateScreenWindow returns false and the report has to
  // come through the CannotCreateWindow hook checked above.
  shell::Hooks.CreateWindow = [](int) -> shell::ScreenWindow* { return nullptr; };
  EXPECT_FALSE(shell::CreateScreenWindow());
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].Text, "新しいフォームが作成できません");
  EXPECT_EQ(boxes_->Boxes()[0].Caption, "確　認");
  EXPECT_EQ(boxes_->Boxes()[0].Icon, platform::BoxIcon::Exclamation);
  EXPECT_EQ(boxes_->Beeps().size(), 1u);
}

}  // namespace
}  // namespace shelltest
