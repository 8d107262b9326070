#pragma once

#include "shared/shell/Program.h"

namespace lowmarsh {

// The space-filling curve program as the shell starts it.
shell::ProgramDescriptor Descriptor();

}  // namespace lowmarsh
