#pragma once

#include "programs/Complex/ComplexRecord.h"
#include "shared/shell/Program.h"

namespace shell {
class MainWindow;
}  // namespace shell

namespace cplane {

// What the two complex-plane programs share of their descriptors: the
// record, the draw entry, the engine variants, the figure windows and the
// main window's handlers.
shell::ProgramDescriptor BaseDescriptor(Program program);

// The zoom field's value plus delta, held to 10..500, as the active
// window's zoom, and the window drawn (unchanged by a step at a limit).
void ApplyZoomField(shell::MainWindow& main, int delta);

// The condition command (menu, key and tool button): the active window's
// conditions, drawn only when confirmed; the zoom field follows in any case.
void ConditionCommand(shell::MainWindow& main);

}  // namespace cplane
