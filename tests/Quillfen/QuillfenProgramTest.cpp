// The whole 3D graph program driven headless through its main window: the
// file commands, the save question before anything closes, the command line,
// the zoom field, the reset and the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest/QTest>
#include <cstring>
#include <filesystem>
#include <memory>

#include "programs/Quillfen/ConditionDialog.h"
#include "programs/Quillfen/DocumentCommands.h"
#include "programs/Quillfen/MainWindow.h"
#include "programs/Quillfen/Quillfen.h"
#include "programs/Quillfen/Record3D.h"
#include "shared/shell/SpinEdit.h"
#include "shared/shell/ToolWindow.h"
#include "tests/dialogs/DialogsFixture.h"
#include "tests/support/UserClicks.h"

namespace {

using platform::BoxResult;

std::string SampleDocument() {
  return (std::filesystem::path(__FILE__).parent_path() / "data" / "two-surfaces.qvx").string();
}

class QuillfenProgram : public testsupport::ScriptedProgram {
 protected:
  void SetUp() override {
    ScriptedProgram::SetUp();
    files_ = static_cast<testsupport::ScriptedFileDialogs*>(&platform::FileDialogs());
  }
  void Start(std::vector<std::string> arguments = {}) {
    StartProgram(quillfen::Descriptor(), std::move(arguments));
  }
  void Run(const char* command) {
    Main().Command(command)->trigger();
    QApplication::processEvents();
  }
  // The condition dialog's next run presses OK or Cancel.
  void NextConditions(bool ok) {
    modal_->Then([ok](QDialog& d) {
      d.findChild<QPushButton*>(ok ? QStringLiteral("OKBtn") : QStringLiteral("CancelBtn"))
          ->click();
    });
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& b : boxes_->Boxes()) texts.push_back(b.Text);
    return texts;
  }
  static QStringList Names(const QList<QAction*>& actions) {
    QStringList names;
    for (QAction* a : actions)
      if (!a->objectName().isEmpty() && a->isVisible()) names << a->objectName();
    return names;
  }

  testsupport::ScriptedFileDialogs* files_ = nullptr;
};

TEST_F(QuillfenProgram, FileCommandsJoinTheFileMenuAndTheToolBar) {
  Start();
  auto* file = Main().findChild<QMenu*>(QStringLiteral("mFILE"));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(Names(file->actions()),
            (QStringList{"FILE_OPEN", "FILE_SAVE", "FILE_SAVEAS", "N5", "FILE_PRINT",
                         "FILE_PrinterSet", "N1", "FILE_EXIT"}));
  EXPECT_EQ(Main().Command("FILE_SAVE")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  const QStringList tools = Names(Main().ToolBar1()->actions());
  ASSERT_GE(tools.size(), 3);
  EXPECT_EQ(tools.mid(0, 3), (QStringList{"sfileOpen", "sFileSave", "ToolPrint"}));
  EXPECT_EQ(Main().Command("HELP_INDEX")->text(), QStringLiteral("目次(&C)"));
  EXPECT_EQ(Main().Command("mProbrem"), nullptr);  // no problem item, not even its key
  // The menu items stay enabled without a window; the save button does not.
  Screen(0)->close();
  QApplication::processEvents();
  EXPECT_TRUE(Main().Command("FILE_SAVE")->isEnabled());
  EXPECT_TRUE(Main().Command("FILE_OPEN")->isEnabled());
  EXPECT_FALSE(Main().Command("sFileSave")->isEnabled());
}

TEST_F(QuillfenProgram, TheCommandLineOpensExactlyOneDocument) {
  struct Case {
    std::vector<std::string> arguments;
    int windows;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {{SampleDocument()}, 1, {}},
      {{SampleDocument(), SampleDocument()}, 1, {}},
      {{""}, 1, {}},
      {{"/nonexistent/none.qvx"}, 1, {"指定されたファイルが見つかりません．"}},
  };
  for (const Case& c : cases) {
    app_.reset();
    boxes_->Clear();
    Start(c.arguments);
    const bool opened = c.arguments.size() == 1 && c.arguments[0] == SampleDocument();
    EXPECT_EQ(BoxTexts(), c.boxes);
    ASSERT_NE(Screen(0), nullptr);
    const auto& f = quillfen::Fields(shell::Record(0)).Function(1);
    EXPECT_EQ(f.ExpressionX.View(), opened ? "SIN(X)*COS(Y)*2" : "") << c.arguments.size();
    EXPECT_EQ(shell::WindowTable.DocumentFileName, opened ? SampleDocument() : "");
    EXPECT_EQ(Main().windowTitle().startsWith(QStringLiteral("Quorrelin｢two-surfaces｣")), opened)
        << Main().windowTitle().toStdString();
    EXPECT_EQ(Main().CurrentToolWindow() != nullptr, true);
  }
}

TEST_F(QuillfenProgram, ExitAsksTheSaveQuestionAsClosingDoes) {
  Start();
  QTemporaryDir dir;
  const std::string path = QDir(dir.path()).filePath("saved.qvx").toStdString();
  // Yes, then the save dialog cancelled: the change stays, the program runs on.
  shell::WindowTable.DocumentModified = true;
  boxes_->Answer(BoxResult::Yes);
  Run("FILE_EXIT");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"現在の内容を保存しますか？"});
  EXPECT_TRUE(Main().isVisible());
  EXPECT_TRUE(shell::WindowTable.DocumentModified);
  // Yes and a name: saved, then closed.
  boxes_->Answer(BoxResult::Yes);
  files_->Answer(path);
  Main().close();
  QApplication::processEvents();
  EXPECT_FALSE(Main().isVisible());
  EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
  ASSERT_EQ(files_->Requests().size(), 2u);
  EXPECT_TRUE(files_->Requests()[1].Save);
  EXPECT_EQ(files_->Requests()[1].Request.Title, "名前を付けて保存");
  EXPECT_EQ(files_->Requests()[1].Request.DefaultExtension, "qvx");
  EXPECT_EQ(files_->Requests()[1].Request.Filter, "Quorrelin形式 (*.qvx)|*.qvx");
  EXPECT_EQ(files_->Requests()[1].Request.FileName, "*.qvx");
  EXPECT_EQ(files_->Requests()[1].Request.InitialFolder, shell::ProgramFolder);
}

TEST_F(QuillfenProgram, AFigureWindowWhoseSaveFailedStaysOpen) {
  Start();
  shell::WindowTable.DocumentModified = true;
  boxes_->Answer(BoxResult::Yes);  // and the save dialog is cancelled
  EXPECT_FALSE(Screen(0)->close());
  QApplication::processEvents();
  ASSERT_NE(Screen(0), nullptr);
  EXPECT_TRUE(shell::WindowTable.DocumentModified);
  // No: the window goes, and with the last one the document and its caption.
  shell::WindowTable.DocumentFileName = "/tmp/x.qvx";
  boxes_->Answer(BoxResult::No);
  EXPECT_TRUE(Screen(0)->close());
  QApplication::processEvents();
  EXPECT_EQ(Screen(0), nullptr);
  EXPECT_FALSE(shell::WindowTable.DocumentModified);
  EXPECT_EQ(shell::WindowTable.DocumentFileName, "");
  EXPECT_EQ(shell::CurrentWindow, -1);
  EXPECT_EQ(Main().windowTitle(), QStringLiteral("Quorrelin"));
  EXPECT_EQ(Main().CurrentToolWindow(), nullptr);
}

TEST_F(QuillfenProgram, ANewWindowKeepsThePendingChange) {
  Start();
  shell::WindowTable.DocumentModified = true;
  NextConditions(true);
  Run("WINDOW_NEW");
  ASSERT_NE(Screen(1), nullptr);
  EXPECT_TRUE(shell::WindowTable.DocumentModified);
  EXPECT_EQ(shell::CurrentWindow, 1);
  // A cancelled new window closes after the question, the first slot current.
  boxes_->Clear();
  boxes_->Answer(BoxResult::No);
  shell::WindowTable.DocumentModified = true;
  NextConditions(false);
  Run("WINDOW_NEW");
  EXPECT_EQ(Screen(2), nullptr);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"現在の内容を保存しますか？"});
  EXPECT_EQ(shell::CurrentWindow, 0);
}

TEST_F(QuillfenProgram, ANewWindowCancelledWhenNoneIsOpenLeavesNoneCurrent) {
  Start();
  ASSERT_TRUE(Screen(0)->close());
  QApplication::processEvents();
  ASSERT_EQ(shell::CurrentWindow, -1);
  NextConditions(false);
  Run("WINDOW_NEW");
  QApplication::processEvents();
  EXPECT_EQ(Screen(0), nullptr);
  EXPECT_EQ(shell::CurrentWindow, -1);
  EXPECT_EQ(Main().CurrentToolWindow(), nullptr);
}

TEST_F(QuillfenProgram, OpeningStopsWhenTheChangeCouldNotBeSaved) {
  Start();
  quillfen::Fields(shell::Record(0)).Function(1).ExpressionX = "X";
  shell::WindowTable.DocumentModified = true;
  files_->Answer(SampleDocument());  // the open dialog
  boxes_->Answer(BoxResult::Yes);    // save first: the save dialog is cancelled
  Run("FILE_OPEN");
  EXPECT_EQ(quillfen::Fields(shell::Record(0)).Function(1).ExpressionX.View(), "X");
  EXPECT_TRUE(shell::WindowTable.DocumentModified);
  // No: the document replaces the window.
  files_->Answer(SampleDocument());
  boxes_->Answer(BoxResult::No);
  Run("FILE_OPEN");
  EXPECT_EQ(quillfen::Fields(shell::Record(0)).Function(1).ExpressionX.View(), "SIN(X)*COS(Y)*2");
  EXPECT_FALSE(shell::WindowTable.DocumentModified);
  ASSERT_GE(files_->Requests().size(), 1u);
  EXPECT_FALSE(files_->Requests()[0].Save);
  EXPECT_EQ(files_->Requests()[0].Request.Title, "開く");
}

TEST_F(QuillfenProgram, TheZoomFieldHoldsItsBoundsAndRedraws) {
  struct Case {
    const char* text;
    int zoom;
  };
  for (const Case& c : {Case{"5", 10}, Case{"600", 500}, Case{"abc", 10}, Case{"250", 250},
                        Case{"12x", 12}, Case{"", 10}})
    EXPECT_EQ(quillfen::HeldZoom(c.text), c.zoom) << c.text;
  Start();
  Main().ToolZoom()->setFocus();
  Main().ToolZoom()->selectAll();
  QTest::keyClicks(Main().ToolZoom(), "5");
  QApplication::processEvents();
  EXPECT_EQ(shell::Record(0).ZoomPercent, 10);
  EXPECT_EQ(Main().ToolZoom()->text(), QStringLiteral("10"));
}

TEST_F(QuillfenProgram, ResetEmptiesEveryFunctionAndForgetsTheName) {
  Start();
  quillfen::Fields(shell::Record(0)).Function(7).ExpressionX = "X*Y";
  shell::Record(0).ZoomPercent = 320;
  shell::WindowTable.DocumentFileName = "/tmp/a.qvx";
  boxes_->Answer(BoxResult::No);
  Run("EDIT_RESET");
  EXPECT_EQ(quillfen::Fields(shell::Record(0)).Function(7).ExpressionX.View(), "X*Y");
  EXPECT_FALSE(shell::WindowTable.DocumentModified);
  boxes_->Answer(BoxResult::Yes);
  Run("EDIT_RESET");
  // What a save would write has changed.
  EXPECT_TRUE(shell::WindowTable.DocumentModified);
  EXPECT_TRUE(quillfen::Fields(shell::Record(0)).Function(7).ExpressionX.Empty());
  EXPECT_EQ(shell::Record(0).ZoomPercent, shell::DefaultZoom());
  EXPECT_EQ(shell::WindowTable.DocumentFileName, "");
  EXPECT_EQ(quillfen::ConditionDialogOf(Main())->Page(), 1);
}

TEST_F(QuillfenProgram, SaveOpenSaveIsByteEqualBeforeAndAfterPrinting) {
  Start();
  QTemporaryDir dir;
  auto& f = quillfen::Fields(shell::Record(0)).Function(1);
  f.FunctionType = quillfen::RotationX;
  f.ExpressionX = "1+X^2/4";
  f.DomainMinS = "-4";
  const auto read = [](const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
  };
  // Saved, opened and saved again under another name.
  const auto roundTrip = [&](const QString& name) {
    const QString first = dir.filePath(name + QStringLiteral("-1.qvx"));
    const QString second = dir.filePath(name + QStringLiteral("-2.qvx"));
    files_->Answer(first.toStdString());
    Run("FILE_SAVEAS");
    files_->Answer(first.toStdString());
    Run("FILE_OPEN");
    EXPECT_EQ(quillfen::Fields(shell::Record(0)).Function(1).ExpressionX.View(), "1+X^2/4");
    files_->Answer(second.toStdString());
    Run("FILE_SAVEAS");
    return std::pair{read(first), read(second)};
  };
  const auto printZoomOf = [](const QByteArray& bytes) {
    double zoom = -1;
    std::memcpy(&zoom, bytes.constData() + 23, sizeof zoom);
    return zoom;
  };

  const auto [never, neverAgain] = roundTrip(QStringLiteral("never-printed"));
  ASSERT_EQ(never.size(), 41 + 8857);
  EXPECT_EQ(never.mid(23, 8), QByteArray(8, '\0'));  // no print job has run: 0
  EXPECT_EQ(never, neverAgain);

  // Printed at 50 %: the document keeps the print size.
  modal_->Then([](QDialog& d) {
    d.findChild<QLineEdit*>(QStringLiteral("Spinzoom"))->setText(QStringLiteral("50"));
    d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
  });
  Run("FILE_PRINT");
  ASSERT_EQ(printer_->Documents().size(), 1u);
  const auto [printed, printedAgain] = roundTrip(QStringLiteral("printed"));
  EXPECT_EQ(printZoomOf(printed), 0.5);
  EXPECT_EQ(printed, printedAgain);

  // A document with a print zoom that no print dialog here gives (2.5) is
  // taken as it is and written back as it was.
  QByteArray wide = never;
  const double zoom = 2.5;
  std::memcpy(wide.data() + 23, &zoom, sizeof zoom);
  const QString widePath = dir.filePath(QStringLiteral("wide.qvx"));
  {
    QFile file(widePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wide);
  }
  files_->Answer(widePath.toStdString());
  Run("FILE_OPEN");
  EXPECT_EQ(shell::WindowTable.PrintZoom, 2.5);
  const QString wideAgain = dir.filePath(QStringLiteral("wide-2.qvx"));
  files_->Answer(wideAgain.toStdString());
  Run("FILE_SAVEAS");
  EXPECT_EQ(read(wideAgain), wide);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(QuillfenProgram, OnlyTheRightButtonAloneOpensTheConditions) {
  Start();
  QWidget* box = Screen(0)->PaintBox();
  struct Case {
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    int runs;
  };
  int expected = 0;
  QString caption;
  modal_->Then([&caption](QDialog& d) { caption = d.windowTitle(); });
  for (const Case& c :
       {Case{Qt::RightButton, Qt::ShiftModifier, 0}, Case{Qt::LeftButton, Qt::NoModifier, 0},
        Case{Qt::RightButton, Qt::ControlModifier, 0}, Case{Qt::RightButton, Qt::NoModifier, 1}}) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(20, 20), box->mapToGlobal(QPointF(20, 20)),
                  c.button, c.button, c.modifiers);
    QApplication::sendEvent(box, &e);
    QApplication::processEvents();
    expected += c.runs;
    EXPECT_EQ(modal_->Runs(), expected);
  }
  EXPECT_EQ(modal_->Shown().back(), "DlgInfo");
  // The caption names the window on every page, the first function's too.
  EXPECT_EQ(caption, QStringLiteral("画面<1>の条件の入力"));
}

TEST_F(QuillfenProgram, OnlyConfirmedConditionsRedrawTheWindow) {
  Start();
  int drawn = 0;
  plot::Config.DrawWindowGraph = [&drawn, draw = plot::Config.DrawWindowGraph](int n) {
    ++drawn;
    if (draw) draw(n);
  };
  for (const bool ok : {false, true}) {
    Main().SetZoomField(70);  // applied to the window at once
    shell::Record(0).ZoomPercent = 130;
    drawn = 0;
    NextConditions(ok);
    Run("EDIT_INPUT");
    EXPECT_EQ(modal_->Shown().back(), "DlgInfo");
    // The zoom field shows the window's zoom; only OK draws (the field's own
    // change aside, which draws once either way).
    EXPECT_EQ(Main().ToolZoom()->text(), QStringLiteral("130")) << ok;
    EXPECT_EQ(drawn, ok ? 2 : 1) << ok;
  }
}

}  // namespace

namespace {

TEST_F(QuillfenProgram, HelpOpensTheContentsOfTheProgramsPages) {
  Start();
  Run("HELP_INDEX");
  ASSERT_EQ(help_->shown.size(), 1u);
  EXPECT_EQ(help_->shown[0].File, shell::ProgramFolder + "Quillfen.HLP");
  EXPECT_EQ(help_->shown[0].TopicKind, shell::HelpTopic::Kind::Contents);
  EXPECT_EQ(Main().Command("HELP_INDEX")->shortcut(), QKeySequence(Qt::Key_F1));
  // The pages the help file stands for are ours, beside the program.
  const auto source = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  for (const char* page : {"index.html", "conditions.html"})
    EXPECT_TRUE(std::filesystem::exists(source / "programs/Quillfen/help/Quillfen" / page)) << page;
  const std::string built = shell::HelpPageFile(help_->shown[0]);
  EXPECT_EQ(built, shell::ProgramFolder + "help/Quillfen/index.html");
}

// The user opens 画面2 and 画面3, closes 画面1 and opens it again (the
// workspace's first window is then 画面2), tiles them, clicks 画面3, then
// opens a new window and cancels its conditions: the first open window,
// 画面1, is current and active, and the commands work on it.
TEST_F(QuillfenProgram, ACancelledNewWindowMakesTheFirstOpenWindowCurrentAndActive) {
  Start();
  for (int i = 0; i < 2; ++i) {
    NextConditions(true);
    ASSERT_TRUE(testsupport::ClickToolButton(Main(), "ToolWindowNew"));
  }
  boxes_->Answer(BoxResult::No);  // the save question of the pending change
  ASSERT_TRUE(Screen(0)->close());
  NextConditions(true);
  ASSERT_TRUE(testsupport::ClickToolButton(Main(), "ToolWindowNew"));
  ASSERT_NE(Screen(0), nullptr);
  Run("WINDOW_ARRANGE");
  testsupport::ClickTitleBar(*Screen(2));
  ASSERT_EQ(Main().MdiArea()->activeSubWindow(), Screen(2));
  for (int n : {0, 1, 2}) shell::Record(n).ZoomPercent = 100 + 10 * n;

  // The condition dialog runs as the program runs it, and the user cancels.
  shell::SetModal(nullptr);
  boxes_->Clear();
  boxes_->Answer(BoxResult::No);
  const auto cancelled = testsupport::ClickInNextModal(QStringLiteral("CancelBtn"));
  ASSERT_TRUE(testsupport::ClickToolButton(Main(), "ToolWindowNew"));
  QApplication::processEvents();
  EXPECT_TRUE(*cancelled);
  EXPECT_EQ(shell::Record(3).InUse, 0);
  EXPECT_EQ(shell::CurrentWindow, 0);
  EXPECT_EQ(Main().MdiArea()->activeSubWindow(), Screen(0));
  ASSERT_NE(Main().CurrentToolWindow(), nullptr);
  EXPECT_EQ(Main().CurrentToolWindow()->windowTitle(), QStringLiteral("画面<1>の入力"));
  EXPECT_EQ(Main().ToolZoom()->text(), QStringLiteral("100"));
  ASSERT_TRUE(testsupport::ClickToolButton(Main(), "ToolUp"));
  for (int n : {0, 1, 2}) EXPECT_EQ(shell::Record(n).ScrollY, n == 0 ? -25 : 0) << n;
}

}  // namespace
