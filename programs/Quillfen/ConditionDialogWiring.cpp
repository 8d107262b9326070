/*
 * Creates the condition dialog as a child of the main window, runs it modally for the condition
 * command, and refreshes a visible tool window after a confirmed edit.
 */
#include "programs/Quillfen/ConditionDialogWiring.h"

#include "programs/Quillfen/Dlinfo.h"
#include "programs/Quillfen/FormulaCells.h"
#include "shared/shell/Apo_info.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/Unitmain.h"

namespace quillfen {

TDlgInfo& InstallConditionDialog(shell::TMainForm& main) {
  auto* dialog = new TDlgInfo(&main);  // the main window owns it
  main.ConditionDialog = [dialog] { return shell::Modal().Run(*dialog) == QDialog::Accepted; };
  dialog->OnConfirmed = [&main] {
    shell::TApoInfo* tool = main.ApoInfo();
    // Without a visible tool window the variable scan is skipped as well.
    if (!tool || !tool->isVisible()) return;
    ScanUsedVariables(shell::CurrentWindow);
    main.RefreshToolWindow();
  };
  return *dialog;
}

}  // namespace quillfen
