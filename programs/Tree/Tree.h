#pragma once

#include "shared/shell/Program.h"

namespace tree {

// The tree program as the shell starts it.
shell::ProgramDescriptor Descriptor();

}  // namespace tree
