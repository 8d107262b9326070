#pragma once

// Binds the 3D graph program's condition dialog to the main window in place
// of the shell's one. Kept apart, as the only shell-facing piece of the
// dialogs, so that it moves to the descriptor's dialog factory in one step.
namespace shell {
class TMainForm;
}

namespace quillfen {

class TDlgInfo;

// Makes the dialog (owned by the main window) and routes the main window's
// condition command to it; call after the shell's standard dialogs.
TDlgInfo& InstallConditionDialog(shell::TMainForm& main);

}  // namespace quillfen
