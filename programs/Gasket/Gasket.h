#pragma once

#include "shared/shell/Program.h"

namespace gasket {

// The gasket program as the shell starts it.
shell::ProgramDescriptor Descriptor();

}  // namespace gasket
