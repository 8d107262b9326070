/*
 * Compares a running main window with tables of what its menus and tool bar should hold, then
 * drives it through commands, hover events and key presses. Menu items and tool buttons are both
 * looked up by name through Main().Command, so the tables and the tests share one set of names.
 * Each fixture test starts with the shell shown and a figure window already open in slot 0, and
 * the window counts build on that. Whether a figure was drawn, and under which cursor, is read
 * from the shared seen object.
 */
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/SpinEdit.h"

namespace shelltest {
namespace {

// One menu item as the main window should present it. An empty shortcut means the item has no key,
// an empty statusTip that it has no hint.
struct CommandRow {
  const char* name;
  const char* caption;
  QKeySequence shortcut;
  const char* statusTip;
  // False for items that can still be looked up by name but are not shown.
  bool visible;
};

// Built on the first call and shared afterwards. Captions are compared exactly, and half-width and
// full-width kana are different characters, so a caption rewritten in the other width no longer
// matches.
const std::vector<CommandRow>& MenuRows() {
  static const std::vector<CommandRow> rows = {
      {"FILE_PRINT", "印刷(&P)...", QKeySequence(Qt::CTRL | Qt::Key_P), "画面を印刷する", true},
      {"FILE_PrinterSet", "ﾌﾟﾘﾝﾀの設定(&R)...", {}, "プリンタを設定する", true},
      {"FILE_EXIT", "終了(&X)", {}, "アプリケーションを終了する", true},
      {"EDIT_INPUT", "条件の入力(&I)...", QKeySequence(Qt::CTRL | Qt::Key_I), "", true},
      {"EDIT_RESET", "初期値に戻す(&R)", {}, "", true},
      {"EDIT_COPY", "コピー(&C)", QKeySequence(Qt::CTRL | Qt::Key_C),
       "画面をクリップボードにコピーする", true},
      {"VIEW_UP", "画面を上へ(&U)", QKeySequence(Qt::CTRL | Qt::Key_U), "画面を上へ移動する", true},
      {"VIEW_DOWN", "画面を下へ(&D)", QKeySequence(Qt::CTRL | Qt::Key_D), "画面を下へ移動する",
       true},
      {"VIEW_LEFT", "画面を左へ(&L)", QKeySequence(Qt::CTRL | Qt::Key_L), "画面を左へ移動する",
       true},
      {"VIEW_RIGHT", "画面を右へ(&R)", QKeySequence(Qt::CTRL | Qt::Key_R), "画面を右へ移動する",
       true},
      {"VIEW_TOOL", "ツールバー(&T)", {}, "", true},
      {"VIEW_STATUS", "ステータスバー(&S)", {}, "", true},
      {"VIEW_INPUT", "入力ｳｨﾝﾄﾞｳを開く(&O)", {}, "", false},
      {"WINDOW_NEW", "新しいｳｨﾝﾄﾞｳを開く(&N)", {}, "新しいウィンドウを開く", true},
      {"WINDOW_ARRANGE", "横に並べて表示(&T)", {}, "子ウィンドウを横に並べて表示する", true},
      {"WINDOW_ARRANGE2", "縦に並べて表示(&V)", {}, "子ウィンドウを縦に並べて表示する", true},
      {"WINDOW_TILE", "重ねて表示(&C)", {}, "子ウィンドウを重ねて表示する", true},
      {"WINDOW_ICON", "ｱｲｺﾝを並べて表示(&A)", {}, "アイコンを横に並べて表示する", false},
      {"mProbrem", "課題(&K)", QKeySequence(Qt::CTRL | Qt::Key_K), "", false},
      {"HELP_INDEX", "解説(&C)", QKeySequence(Qt::Key_F1), "", true},
      {"HELP_VERSION", "バージョン情報(&A)", {}, "", true},
  };
  return rows;
}

// A tool button carries two hints: the short one belongs to the button itself, the long one goes
// to the status bar.
struct ToolRow {
  const char* name;
  const char* toolTip;
  const char* statusTip;
};

// Separators and the zoom field have no row here; the test that uses these rows lists them itself
// when it checks the order.
const std::vector<ToolRow>& ToolRows() {
  static const std::vector<ToolRow> rows = {
      {"ToolPrint", "画面の印刷", "画面を印刷する"},
      {"ToolCopy", "画面のコピー", "クリップボードに画面をコピーする"},
      {"ToolWindowNew", "画面を開く", "新しいウィンドウを開く"},
      {"ToolUp", "上へ移動", "画面を上へ移動する"},
      {"ToolDown", "下へ移動", "画面を下へ移動する"},
      {"ToolLeft", "左へ移動", "画面を左へ移動する"},
      {"ToolRight", "右へ移動", "画面を右へ移動する"},
      {"ToolInfo", "条件の入力", "図形を描く条件を入力する"},
  };
  return rows;
}

// The window commands and whether each is enabled with the given windows
// open; WINDOW_NEW follows the free slots.
void ExpectEnabled(shell::MainWindow& main, bool windowOpen, bool slotFree) {
  // The rule the main window follows: its table's window rows and the zoom field.
  ASSERT_EQ(shell::Hooks.WindowCommands.size(),
            shell::WindowCommandsOf(shell::ShellCommands()).size() + 1);
  // A size mismatch above leaves only this helper; the calling test still goes on to its next
  // state.
  for (std::string_view name : shell::Hooks.WindowCommands) {
    if (name == "WINDOW_ICON") continue;  // hidden, so never enabled
    // The zoom field is a spin edit and not an action, so it is reached through its own accessor.
    bool enabled =
        name == "ToolZoom" ? main.ToolZoom()->isEnabled() : main.Command(name)->isEnabled();
    EXPECT_EQ(enabled, windowOpen) << name;
  }
  // The menu item and the tool button are separate actions, so each has to follow the free slots.
  EXPECT_EQ(main.Command("WINDOW_NEW")->isEnabled(), slotFree);
  EXPECT_EQ(main.Command("ToolWindowNew")->isEnabled(), slotFree);
  // These depend on no figure window, so the same expectation holds in whichever state the caller
  // has set up.
  for (const char* always : {"FILE_PrinterSet", "FILE_EXIT", "HELP_INDEX", "HELP_VERSION"})
    EXPECT_TRUE(main.Command(always)->isEnabled()) << always;
}

TEST_F(ShellTest, MenuItemsHaveTheirCaptionsShortcutsHintsAndVisibility) {
  for (const CommandRow& row : MenuRows()) {
    SCOPED_TRACE(row.name);
    QAction* a = Main().Command(row.name);
    // Stops before the null action is read; Command gives null for a name that has no command.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), QString::fromUtf8(row.caption));
    EXPECT_EQ(a->shortcut(), row.shortcut);
    EXPECT_EQ(a->statusTip(), QString::fromUtf8(row.statusTip));
    EXPECT_EQ(a->isVisible(), row.visible);
  }
  // ViewTogglesHideAndShowTheBarsWithTheirLines relies on this start: its first run of each
  // command has to untick the item.
  EXPECT_TRUE(Main().Command("VIEW_TOOL")->isChecked());
  EXPECT_TRUE(Main().Command("VIEW_STATUS")->isChecked());
}

TEST_F(ShellTest, MenusComeInTheirOrderWithTheirItems) {
  std::vector<QString> titles;
  // actions() lists hidden entries too, which is why mProbrem is expected here although its row
  // says it is not visible.
  for (QAction* a : Main().menuBar()->actions()) titles.push_back(a->objectName());
  EXPECT_EQ(titles,
            (std::vector<QString>{"mFILE", "mEDIT", "mVIEW", "mWINDOW", "mProbrem", "mHELP"}));
  auto items = [&](const char* menu) {
    std::vector<QString> names;
    // The QMenu is found by the same object name that its title action carries, so both have to be
    // named alike. Separators are named as well and show up as N1 to N4.
    auto* m = Main().menuBar()->findChild<QMenu*>(menu);
    for (QAction* a : m->actions()) names.push_back(a->objectName());
    return names;
  };
  EXPECT_EQ(items("mFILE"),
            (std::vector<QString>{"FILE_PRINT", "FILE_PrinterSet", "N1", "FILE_EXIT"}));
  EXPECT_EQ(items("mEDIT"), (std::vector<QString>{"EDIT_INPUT", "EDIT_RESET", "N3", "EDIT_COPY"}));
  EXPECT_EQ(items("mVIEW"), (std::vector<QString>{"VIEW_UP", "VIEW_DOWN", "VIEW_LEFT", "VIEW_RIGHT",
                                                  "N2", "VIEW_TOOL", "VIEW_STATUS"}));
  EXPECT_EQ(items("mWINDOW"),
            (std::vector<QString>{"VIEW_INPUT", "WINDOW_NEW", "WINDOW_ARRANGE", "WINDOW_ARRANGE2",
                                  "WINDOW_TILE", "WINDOW_ICON"}));
  EXPECT_EQ(items("mHELP"), (std::vector<QString>{"HELP_INDEX", "N4", "HELP_VERSION"}));
  std::vector<QString> menuCaptions;
  for (QAction* a : Main().menuBar()->actions()) menuCaptions.push_back(a->text());
  // The captions are picked by position in the order checked above. The hidden mProbrem takes
  // index 4, which puts the help menu at 5.
  EXPECT_EQ(menuCaptions[0], QStringLiteral("ファイル(&F)"));
  EXPECT_EQ(menuCaptions[3], QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"));
  EXPECT_EQ(menuCaptions[5], QStringLiteral("ヘルプ(&H)"));
}

TEST_F(ShellTest, ToolButtonsSplitTheirHintsAndComeInOrder) {
  for (const ToolRow& row : ToolRows()) {
    SCOPED_TRACE(row.name);
    QAction* a = Main().Command(row.name);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->toolTip(), QString::fromUtf8(row.toolTip));
    EXPECT_EQ(a->statusTip(), QString::fromUtf8(row.statusTip));
    // The tool bar makes the button for an action itself, so the button can only be had by asking
    // the bar for it.
    QWidget* button = Main().ToolBar1()->widgetForAction(a);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size(), QSize(24, 22));
  }
  // Separators are written as a dash, so the comparison covers the grouping of the buttons and not
  // just their sequence.
  std::vector<QString> order;
  for (QAction* a : Main().ToolBar1()->actions())
    order.push_back(a->isSeparator() ? QString("-") : a->objectName());
  // The zoom field's own action is unnamed; it comes last.
  order.back() = "ToolZoom";
  EXPECT_EQ(order, (std::vector<QString>{"ToolPrint", "-", "ToolCopy", "ToolWindowNew", "-",
                                         "ToolUp", "ToolDown", "ToolLeft", "ToolRight", "-",
                                         "ToolInfo", "-", "ToolZoom"}));
  shell::IntSpinEdit* zoom = Main().ToolZoom();
  EXPECT_EQ(zoom->objectName(), "ToolZoom");
  EXPECT_EQ(zoom->width(), 50);
  EXPECT_EQ(zoom->MinValue(), 10);
  EXPECT_EQ(zoom->MaxValue(), 500);
  EXPECT_EQ(zoom->Increment(), 10);
  // The largest value, 500, has three digits, so this limit lets every allowed value be typed.
  EXPECT_EQ(zoom->MaxLength(), 3);
}

TEST_F(ShellTest, HoveringAToolButtonShowsItsLongHintInTheStatusBar) {
  QWidget* button = Main().ToolBar1()->widgetForAction(Main().Command("ToolCopy"));
  // The event stands in for the pointer. On entering, a tool button sends its action's status tip
  // towards the main window, so it is the long hint that arrives and not the tool tip.
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)));
  QApplication::sendEvent(button, &enter);
  EXPECT_EQ(Main().StatusBar()->text(), QStringLiteral("クリップボードに画面をコピーする"));
  // A menu item's hint arrives the same way.
  QStatusTipEvent tip(Main().Command("FILE_EXIT")->statusTip());
  // Sent to the menu bar and not to the main window: Qt passes an unhandled status tip event up
  // through the parents, which is the way a real menu hint takes.
  QApplication::sendEvent(Main().menuBar(), &tip);
  EXPECT_EQ(Main().StatusBar()->text(), QStringLiteral("アプリケーションを終了する"));
  EXPECT_EQ(Main().StatusBar()->height(), platform::ScreenMetrics{}.MenuCy);
}

TEST_F(ShellTest, WindowCommandsFollowTheOpenWindowsAndFreeSlots) {
  {
    SCOPED_TRACE("one window open");
    ExpectEnabled(Main(), true, true);
  }
  // Slot 0 is taken by the first window, so the nine runs for i = 1 to 9 fill the ten slots. The
  // fixture's dialog answer is true, so each new window stays.
  for (int i = 1; i < 10; ++i) Run("WINDOW_NEW");
  {
    SCOPED_TRACE("all slots in use");
    ExpectEnabled(Main(), true, false);
  }
  // Leaves nine windows and a gap in the middle: the window commands stay enabled while WINDOW_NEW
  // becomes available again.
  Screen(4)->close();
  {
    SCOPED_TRACE("one slot free again");
    ExpectEnabled(Main(), true, true);
  }
  // The null check passes over a slot without a window, such as slot 4 closed above.
  for (int i = 0; i < 10; ++i)
    if (Screen(i)) Screen(i)->close();
  {
    SCOPED_TRACE("no window open");
    ExpectEnabled(Main(), false, true);
  }
  // The tool window goes away with the last figure window.
  EXPECT_EQ(Main().CurrentToolWindow(), nullptr);
}

TEST_F(ShellTest, FirstShowMaximisesWindowOneCentresItAndShowsTheToolWindow) {
  shell::FigureWindow* first = app_->FirstWindow();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, Screen(0));
  EXPECT_EQ(first->windowTitle(), QStringLiteral("画面1"));
  EXPECT_TRUE(first->isMaximized());
  QScrollArea* s = first->ScrollArea();
  const QSize client = s->viewport()->size();
  // Centred means that half of what does not fit lies to the left. A picture 1000 wide in a
  // viewport 800 wide would put the bar at (1000 - 800) / 2 = 100.
  EXPECT_EQ(s->horizontalScrollBar()->value(), (shell::FullScreenWidth - client.width()) / 2);
  EXPECT_EQ(s->verticalScrollBar()->value(), (shell::FullScreenHeight - client.height()) / 2);
  // Only a lower bound, because the platform may ask for more than one paint while the window is
  // shown and maximised.
  EXPECT_GE(seen.draws[0], 1);
  ASSERT_NE(Main().CurrentToolWindow(), nullptr);
  EXPECT_TRUE(Main().CurrentToolWindow()->isVisible());
  // A maximised child shows its caption in the main window's, as MDI does.
  EXPECT_EQ(Main().windowTitle(), QStringLiteral("Testprog - [画面1]"));
  EXPECT_EQ(Main().ToolZoom()->text(), QStringLiteral("160"));
}

TEST_F(ShellTest, ViewTogglesHideAndShowTheBarsWithTheirLines) {
  // Panel2 goes with the tool bar and Panel1 with the status bar.
  auto* panel2 = Main().findChild<QWidget*>("Panel2");
  auto* panel1 = Main().findChild<QWidget*>("Panel1");
  Run("VIEW_TOOL");
  EXPECT_FALSE(Main().ToolBar1()->isVisible());
  EXPECT_FALSE(panel2->isVisible());
  EXPECT_FALSE(Main().Command("VIEW_TOOL")->isChecked());
  Run("VIEW_TOOL");
  // isVisible is true only while the parents are shown as well, so this rests on the fixture
  // having shown the main window.
  EXPECT_TRUE(Main().ToolBar1()->isVisible());
  EXPECT_TRUE(panel2->isVisible());
  EXPECT_TRUE(Main().Command("VIEW_TOOL")->isChecked());
  Run("VIEW_STATUS");
  EXPECT_FALSE(Main().StatusBar()->isVisible());
  EXPECT_FALSE(panel1->isVisible());
  EXPECT_FALSE(Main().Command("VIEW_STATUS")->isChecked());
  Run("VIEW_STATUS");
  EXPECT_TRUE(Main().StatusBar()->isVisible());
  EXPECT_TRUE(panel1->isVisible());
}

TEST_F(ShellTest, EngineIsConnectedToTheProgram) {
  EXPECT_EQ(plot::Config.UnitPixels, 35);
  EXPECT_EQ(plot::Config.MainFont.Name, "ＭＳ ゴシック");
  EXPECT_EQ(plot::Config.MainFont.Height, 13);
  // Without the callback the draw below could reach no figure routine, so the test stops here.
  ASSERT_TRUE(plot::Config.DrawWindowGraph);
  // Showing the window has already drawn slot 0, so the count is compared with its value just
  // before the call and not with 1.
  const int before = seen.draws[0];
  plot::DrawWindow(0);
  EXPECT_EQ(seen.draws[0], before + 1);
  // The figure runs under the hourglass, which is gone afterwards.
  EXPECT_TRUE(seen.hourglass);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(shell::HelpFilePath, shell::ProgramFolder + "Test.HLP");
}

TEST_F(ShellTest, MenuKeysWorkWhileTheToolWindowIsActive) {
  QWidget* tool = Main().CurrentToolWindow();
  ASSERT_NE(tool, nullptr);
  QApplication::setActiveWindow(tool);
  QAction* copy = Main().Command("EDIT_COPY");
  // With an empty sequence no key would be sent, and the count below would fail for a reason that
  // has nothing to do with the tool window.
  ASSERT_FALSE(copy->shortcut().isEmpty());
  int triggered = 0;
  QObject::connect(copy, &QAction::triggered, [&triggered] { ++triggered; });
  QTest::keySequence(tool, copy->shortcut());
  // Exactly one: the key must get through from the tool window, and must not be handled once for
  // each of the two windows.
  EXPECT_EQ(triggered, 1);
}

// Qt serves no shortcut for an invisible action, so the key has to work apart from the menu item.
// It is tried from the main window and from the tool window.
TEST_F(ShellTest, TheHiddenHelpItemAnswersItsKey) {
  for (QWidget* target :
       {static_cast<QWidget*>(&Main()), static_cast<QWidget*>(Main().CurrentToolWindow())}) {
    // Cleared for each target, so that each key press has to open one page by itself.
    browser_->opened.clear();
    QApplication::setActiveWindow(target);
    QTest::keyClick(target, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(browser_->opened.size(), 1u) << target->objectName().toStdString();
  }
}

// A display name of its own would be appended to every title by the X11
// platform ("画面1 — Testprog"); the program's title is only the name.
TEST_F(ShellTest, CaptionsGetNothingAppended) {
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
  const QString name = QCoreApplication::applicationName();
  // While no display name is set, Qt answers with the application name. A display name set to the
  // same text would pass the check above, but would not follow this change.
  QCoreApplication::setApplicationName(QStringLiteral("probe"));
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
  // The application name is process-wide, so it is put back for the tests that run later.
  QCoreApplication::setApplicationName(name);
}

}  // namespace
}  // namespace shelltest
