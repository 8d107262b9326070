// Every program with no figure window open: every command of its command
// table (menu items, keys and tool buttons) changes nothing and throws
// nothing, a new window cancelled leaves no window current, and a new
// window confirmed is current, active and has its tool window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <memory>
#include <string>
#include <vector>

#include "desktop/AllPrograms.h"
#include "programs/Quillfen/QvxDocument.h"
#include "shared/shell/Commands.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/SpinEdit.h"
#include "shared/shell/ToolWindow.h"
#include "tests/dialogs/DialogsFixture.h"
#include "tests/support/UserClicks.h"

namespace {

using desktop::ProgramCase;

class NoWindowFixture : public testsupport::ScriptedProgram {
 protected:
  void CloseEveryWindow() {
    for (int n = 0; n < shell::SlotCount(); ++n) {
      if (shell::FigureWindow* w = Screen(n)) {
        ASSERT_TRUE(w->close()) << n;
      }
    }
    QApplication::processEvents();
  }

  // The state without a window: no window, none current, no tool window,
  // only the commands that need no window enabled.
  void ExpectNoWindow() {
    QApplication::processEvents();
    EXPECT_FALSE(shell::AnyWindowOpen());
    EXPECT_FALSE(shell::IsOpenWindow(shell::CurrentWindow)) << shell::CurrentWindow;
    EXPECT_EQ(Main().MdiArea()->activeSubWindow(), nullptr);
    EXPECT_EQ(Main().CurrentToolWindow(), nullptr);
    for (const shell::CommandSpec& c : Main().Commands()) {
      if (QAction* a = Main().Command(c.Name); a && (c.NeedsWindow || c.NeedsFreeSlot)) {
        EXPECT_EQ(a->isEnabled(), !c.NeedsWindow) << c.Name;
      }
    }
    EXPECT_FALSE(Main().ToolZoom()->isEnabled());
  }

  // Every row that a user can run, as the user runs it (a disabled one does
  // nothing) and by its handler, which must cope without a window however it
  // is reached. Ending the program and opening a window are left out here.
  void RunEveryCommand() {
    for (const shell::CommandSpec& c : Main().Commands()) {
      using K = shell::CommandSpec::Kind;
      if (c.What != K::Item && c.What != K::ToolButton) continue;
      const std::string runs = c.Runs.empty() ? c.Name : c.Runs;
      if (runs == "FILE_EXIT" || runs == "WINDOW_NEW") continue;
      SCOPED_TRACE(c.Name);
      QAction* a = Main().Command(c.Name);
      ASSERT_NE(a, nullptr);
      // A switch is run twice, so that the next command finds it as it was.
      for (int times = c.Checkable ? 2 : 1; times > 0; --times) {
        EXPECT_NO_THROW(a->trigger());
        EXPECT_NO_THROW(Main().RunCommand(runs));
      }
      ExpectNoWindow();
    }
    // The zoom field, typed into although it is disabled.
    EXPECT_NO_THROW(Main().ToolZoom()->setText(QStringLiteral("50")));
    ExpectNoWindow();
  }

  // The new-window tool button, the condition dialog answered by a button.
  void NewWindow(const char* button) {
    // The scripts go by the dialogs' order: those the commands showed have
    // gone without one.
    for (; queued_ < modal_->Runs(); ++queued_) modal_->Then(nullptr);
    ++queued_;
    modal_->Then([button](QDialog& d) {
      auto* b = d.findChild<QPushButton*>(QString::fromLatin1(button));
      ASSERT_NE(b, nullptr) << button;
      QTest::mouseClick(b, Qt::LeftButton);
    });
    EXPECT_NO_THROW(testsupport::ClickToolButton(Main(), "ToolWindowNew"));
    QApplication::processEvents();
  }

  // The first window, confirmed: current, active, titled, with its tool
  // window and its zoom, and the window commands enabled.
  void ExpectFirstWindowOpen() {
    shell::FigureWindow* w = Screen(0);
    ASSERT_NE(w, nullptr);
    const shell::ProgramDescriptor& program = Main().Program();
    EXPECT_EQ(w->windowTitle(), shell::FigureWindowCaption(program, 0));
    EXPECT_EQ(shell::CurrentWindow, 0);
    EXPECT_EQ(Main().MdiArea()->activeSubWindow(), w);
    shell::ToolWindow* tool = Main().CurrentToolWindow();
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(tool->windowTitle(), shell::ToolWindowCaption(program, 0));
    EXPECT_EQ(Main().ToolZoom()->text(), QString::number(shell::Record(0).ZoomPercent));
    for (const shell::CommandSpec& c : Main().Commands()) {
      // A hidden row's action counts as disabled whatever its state.
      if (QAction* a = Main().Command(c.Name); a && c.NeedsWindow && c.Visible) {
        EXPECT_TRUE(a->isEnabled()) << c.Name;
      }
    }
  }

  // From no window: every command, a new window cancelled, every command
  // again, a new window confirmed.
  void RunTheNoWindowPaths() {
    {
      SCOPED_TRACE("no window");
      ExpectNoWindow();
      RunEveryCommand();
    }
    {
      SCOPED_TRACE("a new window cancelled");
      NewWindow("CancelBtn");
      EXPECT_EQ(shell::CurrentWindow, -1);
      ExpectNoWindow();
      RunEveryCommand();
    }
    {
      SCOPED_TRACE("a new window confirmed");
      NewWindow("OKBtn");
      ExpectFirstWindowOpen();
    }
  }

  int queued_ = 0;  // modal scripts queued
};

class NoWindow : public NoWindowFixture, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(NoWindow, EveryCommandThenANewWindowCancelledAndConfirmed) {
  StartProgram(GetParam().Descriptor());
  CloseEveryWindow();
  RunTheNoWindowPaths();
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, NoWindow, ::testing::ValuesIn(desktop::Programs),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) {
                           return std::string(info.param.Name);
                         });

// A document of the 3D graph program that holds no window (its 41-byte
// header alone), named on the command line: the program is left without a
// window, as after closing the last one.
TEST_F(NoWindowFixture, QuillfenAfterADocumentWithoutWindows) {
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("empty.qvx")).toStdString();
  const std::vector<std::uint8_t> header = quillfen::WriteDocument(shell::MDIrec{}, -1);
  ASSERT_EQ(header.size(), 41u);
  ASSERT_TRUE(quillfen::SaveDocumentFile(path, header).Ok);
  StartProgram(quillfen::Descriptor(), {path});
  EXPECT_EQ(shell::WindowTable.DocumentFileName, path);
  RunTheNoWindowPaths();
}

}  // namespace
