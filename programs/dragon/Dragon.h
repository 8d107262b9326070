#pragma once

#include "shared/shell/Program.h"

namespace dragon {

// The dragon program as the shell starts it.
shell::ProgramDescriptor Descriptor();

}  // namespace dragon
