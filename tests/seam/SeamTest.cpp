// The seam between the shell and a program: everything the test program
// changes, it changes through its descriptor.
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>

#include "shared/shell/PrintProgress.h"
#include "shared/shell/Shell.h"
#include "shared/shell/SpinEdit.h"
#include "shared/shell/ToolWindow.h"
#include "tests/dialogs/DialogsFixture.h"
#include "tests/seam/SeamProgram.h"

namespace seamtest {
namespace {

using testsupport::Child;

// Runs the seam program in a real application for each test. What the program's handlers see goes
// to the global seamLog, which the tests also use to set the program's answers.
class Seam : public testsupport::ScriptedServices {
 protected:
  void SetUp() override {
    ScriptedServices::SetUp();
    // The log is cleared before the start, not after it: starting already calls handlers of the
    // program, and their entries must survive for the tests to read.
    seamLog = SeamLog{};
    Start({});
  }
  void TearDown() override {
    // The application goes first, while the services set up by the base class are still there for
    // its windows to use.
    app_.reset();
    ScriptedServices::TearDown();
  }
  void Start(std::vector<std::string> arguments) {
    // The old application is destroyed before the new one is made. Assigning alone would construct
    // the second while the first still lived, and both would use the same global window records.
    app_.reset();
    app_ = std::make_unique<shell::Application>(SeamProgram(), std::move(arguments));
    Main().show();
    QApplication::setActiveWindow(&Main());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
  }

  shell::MainWindow& Main() { return app_->Main(); }
  // Slots count from 0, so the window the user knows as 1 is Screen(0). The result is null when
  // the slot has no figure window.
  shell::FigureWindow* Screen(int n) {
    return dynamic_cast<shell::FigureWindow*>(shell::Record(n).ScreenForm);
  }
  // The cast to a reference throws std::bad_cast when the window has some other mouse, so a wrong
  // mouse object cannot go unnoticed.
  static BoxDrag& Box(shell::FigureWindow* w) { return dynamic_cast<BoxDrag&>(*w->Mouse()); }
  static QStringList Names(const QList<QAction*>& actions) {
    QStringList names;
    for (QAction* a : actions)
      if (!a->objectName().isEmpty()) names << a->objectName();
    return names;
  }
  // The button is the one that changed and the buttons are those held afterwards. A move therefore
  // has NoButton with LeftButton held, and a release has LeftButton with none held.
  static void Mouse(shell::FigureWindow* w, QEvent::Type type, QPoint p, Qt::MouseButton button,
                    Qt::MouseButtons buttons) {
    QWidget* box = w->PaintBox();
    QMouseEvent e(type, QPointF(p), box->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    // The event goes straight to the paint box, so the point is in its coordinates and the result
    // is there on return.
    QApplication::sendEvent(box, &e);
  }
  void NewWindow() {
    Main().Command("WINDOW_NEW")->trigger();
    QApplication::processEvents();
  }

  std::unique_ptr<shell::Application> app_;
};

TEST_F(Seam, TheProgramsCommandsJoinTheShellsMenusAndToolBar) {
  auto* file = Main().findChild<QMenu*>(QStringLiteral("mFILE"));
  ASSERT_NE(file, nullptr);
  // The program's three rows stand before FILE_PRINT, as their Before field asks, in the order in
  // which the descriptor lists them.
  EXPECT_EQ(Names(file->actions()), (QStringList{"FILE_OPEN", "FILE_SAVE", "N0", "FILE_PRINT",
                                                 "FILE_PrinterSet", "N1", "FILE_EXIT"}));
  EXPECT_EQ(Main().Command("FILE_OPEN")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  const QStringList tools = Names(Main().ToolBar1()->actions());
  ASSERT_GE(tools.size(), 2);
  EXPECT_EQ(tools[0], QStringLiteral("POpen"));
  EXPECT_EQ(tools[1], QStringLiteral("ToolPrint"));
  // The hint is "開く|文書を開く"; the tool tip takes only the part before the bar.
  EXPECT_EQ(Main().Command("POpen")->toolTip(), QStringLiteral("開く"));
  // Hidden shell commands keep their rows, out of sight.
  EXPECT_FALSE(Main().Command("VIEW_UP")->isVisible());
  EXPECT_FALSE(Main().Command("ToolUp")->isVisible());
  EXPECT_TRUE(Main().Command("VIEW_DOWN")->isVisible());
  // The table the builder read is the one the main window reports.
  int rows = 0;
  for (const shell::CommandSpec& c : Main().Commands())
    if (c.Name == "FILE_SAVE") {
      ++rows;
      EXPECT_TRUE(c.NeedsWindow);
    }
  EXPECT_EQ(rows, 1);
}

TEST_F(Seam, TheProgramsHandlersRunFromMenuToolButtonAndKey) {
  Main().Command("FILE_OPEN")->trigger();
  Main().Command("POpen")->trigger();
  QTest::keyClick(&Main(), Qt::Key_O, Qt::ControlModifier);
  // One each for the menu item, the tool button, whose Runs names FILE_OPEN, and the shortcut
  // Ctrl+O.
  EXPECT_EQ(seamLog.opened, 3);
  // The replaced new-window handler runs for the menu item and the button.
  Main().Command("WINDOW_NEW")->trigger();
  Main().Command("ToolWindowNew")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(seamLog.newWindows, 2);
  // Slot 0 was filled at the start, so the two new windows are in slots 1 and 2.
  ASSERT_NE(Screen(2), nullptr);
  for (int n : {1, 2}) {
    EXPECT_EQ(Screen(n)->ScrollArea()->horizontalScrollBar()->value(), 0) << n;
    EXPECT_EQ(Screen(n)->ScrollArea()->verticalScrollBar()->value(), 0) << n;
  }
  // Tiling calls the program's scroll-bar handler instead of centring.
  for (const char* tile : {"WINDOW_ARRANGE", "WINDOW_ARRANGE2", "WINDOW_TILE"})
    Main().Command(tile)->trigger();
  // The log dates from before the start, so exactly 3 also shows that neither the first show nor
  // the new windows went through this handler.
  EXPECT_EQ(seamLog.resets, 3);
  EXPECT_EQ(Screen(0)->ScrollArea()->verticalScrollBar()->value(), 0);
}

TEST_F(Seam, ProgramCommandsFollowTheOpenWindows) {
  EXPECT_TRUE(Main().Command("FILE_SAVE")->isEnabled());
  Screen(0)->close();
  QApplication::processEvents();
  // FILE_SAVE was declared with NeedsWindow and goes off with the last window. FILE_OPEN was
  // declared without it and stays on.
  EXPECT_FALSE(Main().Command("FILE_SAVE")->isEnabled());
  EXPECT_TRUE(Main().Command("FILE_OPEN")->isEnabled());
  NewWindow();
  EXPECT_TRUE(Main().Command("FILE_SAVE")->isEnabled());
}

TEST_F(Seam, EachWindowDragsItsOwnBox) {
  NewWindow();
  shell::FigureWindow* one = Screen(0);
  shell::FigureWindow* two = Screen(1);
  ASSERT_NE(two, nullptr);
  ASSERT_NE(one->Mouse(), two->Mouse());
  Mouse(one, QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton);
  Mouse(one, QEvent::MouseMove, {50, 60}, Qt::NoButton, Qt::LeftButton);
  // A second window's gesture leaves the first one's box alone.
  Mouse(two, QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::LeftButton);
  // This drag runs up and to the left, from (300, 300) to (200, 250), so the stored box must have
  // its corners put in order.
  Mouse(two, QEvent::MouseMove, {200, 250}, Qt::NoButton, Qt::LeftButton);
  EXPECT_TRUE(Box(one).Dragging());
  EXPECT_EQ(Box(one).Current(), QRect(QPoint(10, 20), QPoint(50, 60)));
  // The second window is released while the first is still dragging; a shared drag state would end
  // both here.
  Mouse(two, QEvent::MouseButtonRelease, {200, 250}, Qt::LeftButton, Qt::NoButton);
  Mouse(one, QEvent::MouseButtonRelease, {70, 80}, Qt::LeftButton, Qt::NoButton);
  // The release at (70, 80) sets the final corner, not the last move at (50, 60).
  EXPECT_EQ(shell::Record(0).Own.As<SeamFields>().Box, QRect(QPoint(10, 20), QPoint(70, 80)));
  EXPECT_EQ(shell::Record(1).Own.As<SeamFields>().Box, QRect(QPoint(200, 250), QPoint(300, 300)));
  EXPECT_FALSE(Box(one).Dragging());
}

TEST_F(Seam, TheProgramsConditionDialogServesEveryCommand) {
  NewWindow();  // asks for window 2
  Main().MdiArea()->setActiveSubWindow(Screen(0));
  Main().Command("EDIT_INPUT")->trigger();
  Mouse(Screen(1), QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton);
  // Slot 1 is asked for by the new window, 0 by the menu command on the window just activated, and
  // 1 by the right button, which goes by the window pressed and not by the active one.
  EXPECT_EQ(seamLog.conditionSlots, (std::vector<int>{1, 0, 1}));
  EXPECT_TRUE(modal_->Shown().empty());  // the shell's dialog never showed
  // A cancelled new window closes again, through the program's handler.
  seamLog.conditionAnswer = false;
  NewWindow();
  // The slot is taken while the dialog asks and is free again after the refusal.
  EXPECT_EQ(shell::Record(2).InUse, 0);
}

TEST_F(Seam, TheProgramsPrintDialogGoesThroughTheSharedJob) {
  NewWindow();
  Main().MdiArea()->setActiveSubWindow(Screen(0));
  seamLog.printAnswer = std::nullopt;
  Main().Command("FILE_PRINT")->trigger();
  // The dialog is given a window number counted from 1, so slot 0 arrives as 1. No answer means
  // cancelled, and no document is begun.
  EXPECT_EQ(seamLog.askedPrintFrom, std::vector<int>{1});
  EXPECT_TRUE(printer_->Documents().empty());

  seamLog.printAnswer = shell::PrintRequest{1, 10, 1, 100};
  auto* dialogs = Main().findChild<shell::ShellDialogs*>(QStringLiteral("ShellDialogs"));
  ASSERT_NE(dialogs, nullptr);
  std::vector<bool> progressShown, mainEnabled;
  auto show = plot::Config.ShowPrintProgress;
  // The shell's own function is kept in show and called first, so that the dialog's visibility is
  // read after it had its chance to appear. Calling through Config here would call this lambda
  // again without end.
  plot::Config.ShowPrintProgress = [&, show](const std::string& text) {
    show(text);
    progressShown.push_back(dialogs->ProgressDialog().isVisible());
    mainEnabled.push_back(Main().isEnabled());
  };
  Main().Command("FILE_PRINT")->trigger();
  ASSERT_EQ(printer_->Documents().size(), 2u);
  // Two windows are open, so there are two documents, each with the figure and the conditions
  // page. The conditions routine is given the slots 0 and 1.
  for (const auto& doc : printer_->Documents()) EXPECT_EQ(doc.Pages, 2);  // with conditions
  EXPECT_EQ(seamLog.conditionPages, (std::vector<int>{0, 1}));
  EXPECT_EQ(progressShown, (std::vector<bool>{true, true}));
  EXPECT_EQ(mainEnabled, (std::vector<bool>{false, false}));
  EXPECT_FALSE(dialogs->ProgressDialog().isVisible());
  EXPECT_TRUE(Main().isEnabled());
  // Printing went through both windows, yet the current one is again the one it began with.
  EXPECT_EQ(shell::CurrentWindow, 0);
  EXPECT_TRUE(boxes_->Boxes().empty());
}

TEST_F(Seam, TheCommandLineReachesTheProgramOnceTheWindowShows) {
  // The program is told even when there are no arguments, which is why the flag is kept apart from
  // the list.
  EXPECT_TRUE(seamLog.argumentsGiven);
  EXPECT_TRUE(seamLog.arguments.empty());
  // Without this the flag and list of the first start would still be there when the second is
  // checked.
  seamLog = SeamLog{};
  Start({"a.doc", "b c.doc"});
  EXPECT_EQ(seamLog.arguments, (std::vector<std::string>{"a.doc", "b c.doc"}));
}

TEST_F(Seam, TheProgramIsAskedBeforeTheMainWindowCloses) {
  bool ended = false;
  Main().Closed = [&ended] { ended = true; };
  seamLog.mayClose = false;
  EXPECT_FALSE(Main().close());
  EXPECT_EQ(seamLog.closeAsked, 1);
  EXPECT_FALSE(ended);
  // A refusal leaves the tool window standing: the question comes before anything is taken down.
  EXPECT_NE(Main().CurrentToolWindow(), nullptr);
  seamLog.mayClose = true;
  EXPECT_TRUE(Main().close());
  EXPECT_TRUE(ended);
}

TEST_F(Seam, ShellStepsAreReplacedAndMayStillBeCalled) {
  // The first show: the shell's (window 1 maximised and drawn), then the
  // program's scroll bars at the top left.
  shell::FigureWindow* first = Screen(0);
  EXPECT_TRUE(first->isMaximized());
  EXPECT_EQ(first->ScrollArea()->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(first->ScrollArea()->verticalScrollBar()->value(), 0);
  // The zoom field goes through the program's handler, which calls the
  // shell's.
  const int before = seamLog.zoomFields;
  Main().ToolZoom()->setText(QStringLiteral("120"));
  EXPECT_GT(seamLog.zoomFields, before);
  EXPECT_EQ(shell::Record(0).ZoomPercent, 120);
  EXPECT_FALSE(Main().RunCommand("NO_SUCH_COMMAND"));
}

// A program that names its windows: the captions of the first window, of a
// new one and of their tool window are the program's.
class NamedWindows : public Seam {
 protected:
  void SetUp() override {
    // The base of Seam is called, not Seam::SetUp, which would start an application with the
    // unnamed windows first. Seam's TearDown still serves.
    ScriptedServices::SetUp();
    seamLog = SeamLog{};
    shell::ProgramDescriptor d = SeamProgram();
    d.WindowCaption = [](int slot) { return QStringLiteral("図%1").arg(slot + 1); };
    d.ToolWindowCaption = [](int slot) { return QStringLiteral("図%1の値").arg(slot + 1); };
    app_ = std::make_unique<shell::Application>(std::move(d));
    Main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
  }
};

TEST_F(NamedWindows, FigureAndToolWindowsTakeTheProgramsCaptions) {
  EXPECT_EQ(Screen(0)->windowTitle(), QStringLiteral("図1"));
  ASSERT_NE(Main().CurrentToolWindow(), nullptr);
  Main().CurrentToolWindow()->ShowInputCaption();
  EXPECT_EQ(Main().CurrentToolWindow()->windowTitle(), QStringLiteral("図1の値"));
  ASSERT_TRUE(shell::CreateScreenWindow());
  EXPECT_EQ(Screen(1)->windowTitle(), QStringLiteral("図2"));
  // A caption needs no open window: slot 4 is not in use, and the text comes from the descriptor
  // alone, with the slot counted from 1.
  EXPECT_EQ(shell::FigureWindowCaption(Main().Program(), 4), QStringLiteral("図5"));
  // Without its own the shell's.
  const shell::ProgramDescriptor plain;
  EXPECT_EQ(shell::FigureWindowCaption(plain, 4), QStringLiteral("画面5"));
  EXPECT_EQ(shell::ToolWindowCaption(plain, 4), QStringLiteral("画面<5>の入力"));
}

}  // namespace
}  // namespace seamtest
