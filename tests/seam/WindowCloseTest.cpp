// What a program adds around a figure window's close, and shell rows under
// a program's own captions.
#include <QApplication>
#include <QTest>

#include "shared/shell/Commands.h"
#include "shared/shell/Shell.h"
#include "tests/dialogs/DialogsFixture.h"

namespace {

// What the program was asked and told, one entry for each call. The last two lists run in step
// with closed: entry i describes the moment at which closed[i] was reported.
struct CloseLog {
  std::vector<int> asked, closed;
  std::vector<bool> slotFreeWhenTold, commandsOnWhenTold;
  bool mayClose = true;
};
CloseLog closeLog;

// A program that only logs the closing of its windows and renames one shell row. Its lambdas
// capture nothing and reach the log through the global.
shell::ProgramDescriptor ClosingProgram() {
  shell::ProgramDescriptor d;
  d.Title = "Closeprog";
  d.FigureRoutine = [] {};
  d.CommandCaptions = {{"HELP_INDEX", QStringLiteral("目次(&C)")}};
  d.CanCloseWindow = [](shell::FigureWindow& w) {
    closeLog.asked.push_back(w.Tag());
    return closeLog.mayClose;
  };
  d.WindowClosed = [](shell::FigureWindow& w) {
    closeLog.closed.push_back(w.Tag());
    closeLog.slotFreeWhenTold.push_back(shell::Record(w.Tag()).InUse == 0);
    // The command's state is read inside the callback, because a later look could not tell whether
    // it had changed before or after the program was told.
    closeLog.commandsOnWhenTold.push_back(
        dynamic_cast<shell::MainWindow&>(*w.Main().Window()).Command("EDIT_COPY")->isEnabled());
  };
  return d;
}

class WindowClose : public testsupport::ScriptedServices {
 protected:
  void SetUp() override {
    ScriptedServices::SetUp();
    closeLog = CloseLog{};
    app_ = std::make_unique<shell::Application>(ClosingProgram());
    Main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
  }
  void TearDown() override {
    app_.reset();
    ScriptedServices::TearDown();
  }
  shell::MainWindow& Main() { return app_->Main(); }
  shell::FigureWindow* Screen(int n) {
    return dynamic_cast<shell::FigureWindow*>(shell::Record(n).ScreenForm);
  }
  std::unique_ptr<shell::Application> app_;
};

TEST_F(WindowClose, TheProgramMayKeepAWindowOpenAndHearsOfItsClose) {
  ASSERT_TRUE(shell::CreateScreenWindow());
  ASSERT_NE(Screen(1), nullptr);
  closeLog.mayClose = false;
  EXPECT_FALSE(Screen(1)->close());
  QApplication::processEvents();
  // The events are processed first, so that a close merely put off would show here as a missing
  // window.
  ASSERT_NE(Screen(1), nullptr);
  EXPECT_EQ(shell::Record(1).InUse, 1);
  EXPECT_TRUE(closeLog.closed.empty());

  closeLog.mayClose = true;
  EXPECT_TRUE(Screen(1)->close());
  QApplication::processEvents();
  EXPECT_TRUE(Screen(0)->close());
  QApplication::processEvents();
  // Window 1 is asked about twice, once refused and once allowed, but is reported closed only
  // once.
  EXPECT_EQ(closeLog.asked, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(closeLog.closed, (std::vector<int>{1, 0}));
  // Told after the slot is free and the commands follow what is left.
  EXPECT_EQ(closeLog.slotFreeWhenTold, (std::vector<bool>{true, true}));
  // EDIT_COPY is still on when window 1 goes, since window 0 remains, and off when window 0 goes
  // as the last.
  EXPECT_EQ(closeLog.commandsOnWhenTold, (std::vector<bool>{true, false}));
  EXPECT_FALSE(shell::AnyWindowOpen());
}

TEST_F(WindowClose, AShellRowCanTakeTheProgramsCaption) {
  EXPECT_EQ(Main().Command("HELP_INDEX")->text(), QStringLiteral("目次(&C)"));
  EXPECT_EQ(Main().Command("HELP_VERSION")->text(), QStringLiteral("バージョン情報(&A)"));
  // The table made from the descriptor alone has the new caption too, so the change is in the rows
  // themselves and not only in the built menu.
  for (const shell::CommandSpec& c : shell::ProgramCommands(ClosingProgram())) {
    if (c.Name == "HELP_INDEX") {
      EXPECT_EQ(c.Caption, QStringLiteral("目次(&C)"));
    }
  }
}

}  // namespace
