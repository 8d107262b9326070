#pragma once

#include <functional>
#include <string>

#include "programs/Complex/ComplexRecord.h"

namespace cplane {

// What the renderer needs of the windows around it; the program's shell
// adapter binds these to the main window and the figure windows.
struct GraphHooks {
  // The main window's status bar text, shown at once.
  std::function<void(const std::string& text)> ShowStatus;
  // Window n's picture repainted at once from its surface.
  std::function<void(int n)> RefreshPicture;
  // True when the user asked to stop (the Escape key); polled after each row.
  std::function<bool()> EscapePressed;
  // Window n is drawn anew on the screen (what was on its picture is gone).
  std::function<void(int n)> PictureRedrawn;
  // Cores to compute on; 0 for all.
  int Threads = 0;
  // The print dialog's choice to compute at the printer's resolution.
  bool ComputeAtPrinterResolution = false;
  // The print dialog's choice to print each window's conditions on the
  // second page of its copies.
  bool PrintConditions = true;
};
extern GraphHooks Hooks;

// The draw entry of both programs for window n: view parameters copied,
// hourglass while the picture is computed, status text emptied at the end;
// Dunmerrow's caption names the model first.
void DrawWindowGraph(Program program, int n);

// The picture of window n on the open drawing (screen or printer page).
// False when the user stopped it.
bool RenderPicture(Program program, int n);

// The same by the Parts' names.
inline bool RenderEscapePicture(int n) { return RenderPicture(Program::Sorrelgate, n); }
inline bool RenderComplexModel(int n) { return RenderPicture(Program::Dunmerrow, n); }

}  // namespace cplane
