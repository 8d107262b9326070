#pragma once

#include "shared/shell/Program.h"

namespace nettlebrin {

// The Koch curve program as the shell starts it.
shell::ProgramDescriptor Descriptor();

}  // namespace nettlebrin
