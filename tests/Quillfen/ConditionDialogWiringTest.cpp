// The condition command of a whole shell reaches the 3D graph program's
// dialog once it is installed in place of the shell's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <memory>

#include "programs/Quillfen/ConditionDialogWiring.h"
#include "programs/Quillfen/Dlinfo.h"
#include "programs/Quillfen/DocumentCommands.h"
#include "programs/Quillfen/Record3D.h"
#include "shared/shell/Browser.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/Dialogs.h"
#include "shared/shell/Program.h"
#include "shared/shell/Shell.h"
#include "shared/shell/Unitmain.h"
#include "tests/support/PlatformFakes.h"

namespace {

// Starts a whole shell with faked platform services and runs its condition command, to prove that
// the program's own dialog answers it. The descriptor's InstallDialogs hook puts in the standard
// dialogs and then the program's, whose address the test keeps to read its result after the
// scripted OK.
TEST(ConditionDialogWiring, TheConditionCommandShowsTheProgramsDialog) {
  testsupport::PlatformFakes fakes;
  fakes.Install();
  shell::SetBrowser(std::make_unique<shell::FakeBrowser>());
  auto modal = std::make_unique<shell::ScriptedModal>();
  // SetModal takes ownership, so a plain pointer is kept for queuing the script and reading what
  // was shown.
  shell::ScriptedModal* runner = modal.get();
  shell::SetModal(std::move(modal));
  quillfen::TDlgInfo* installed = nullptr;
  shell::ProgramDescriptor d;
  d.Title = quillfen::MainTitle;
  d.Defaults = quillfen::QuillfenRecordDefaults();
  d.FigureRoutine = [] {};
  d.InstallDialogs = [&](shell::TMainForm& main) {
    // The standard dialogs go in first; in the other order they would take the place of the
    // program's dialog.
    shell::InstallStandardDialogs(main);
    installed = &quillfen::InstallConditionDialog(main);
  };
  {
    // The inner block ends the application before the modal runner is removed.
    shell::Application app(d);
    ASSERT_NE(installed, nullptr);
    runner->Then(
        [](QDialog& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click(); });
    EXPECT_TRUE(app.MainForm().ConditionDialog());
    EXPECT_EQ(runner->Shown(), std::vector<std::string>{"DlgInfo"});
    EXPECT_EQ(installed->result(), QDialog::Accepted);
    EXPECT_TRUE(shell::WindowTable.DocumentModified);
  }
  shell::SetModal(nullptr);
}

}  // namespace
