#pragma once

// What the 3D graph program adds to and replaces in the shell's main and
// figure windows: the file commands, the save question before windows
// close, the condition dialog with its variable scan, the zoom field's
// bounds, the reset of a window with its functions, the help contents, the
// right-button-only mouse and the document named on the command line.
#include <string>
#include <string_view>
#include <vector>

#include "shared/shell/Program.h"

namespace shell {
class MainWindow;
}

namespace quillfen {

class DocumentCommands;
class QuillfenConditionDialog;

// The zoom field's text as the zoom it sets: the leading digits (none
// count as 0), held to 10..500.
int HeldZoom(std::string_view text);

// Fills the descriptor's commands, handlers, dialogs and hooks.
void AddWindowHandlers(shell::ProgramDescriptor& d);

// The document commands and the condition dialog of a running main window
// (made with its dialogs at start-up).
DocumentCommands& DocumentsOf(shell::MainWindow& main);
QuillfenConditionDialog* ConditionDialogOf(shell::MainWindow& main);

// The command line: exactly one argument that is not empty names a
// document to open; anything else opens nothing.
void OpenCommandLine(shell::MainWindow& main, const std::vector<std::string>& arguments);

}  // namespace quillfen
