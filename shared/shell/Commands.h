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

}  // namespace shell
