#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/shell/Program.h"

namespace shell {

// The command table of one program: the shell's rows with the program's
// inserted before their Before rows and its hidden rows made invisible.
std::vector<CommandSpec> ProgramCommands(const ProgramDescriptor& program);

// The names of the rows that need an open window, and of those that need a
// free slot.
std::vector<std::string> WindowCommandsOf(const std::vector<CommandSpec>& table);
std::vector<std::string> FreeSlotCommandsOf(const std::vector<CommandSpec>& table);

// The Window menu's entry of the number-th open window: the numbers 1 to 9
// are the entries' mnemonics; later entries have none, as a second "&1"
// would only move between 画面1 and 画面10 instead of choosing one.
QString WindowMenuEntry(int number, const QString& caption);

}  // namespace shell
