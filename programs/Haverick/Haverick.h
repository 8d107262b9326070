#pragma once

#include "shared/shell/Program.h"

namespace haverick {

// The Haverick program as the shell starts it.
shell::ProgramDescriptor Descriptor();

}  // namespace haverick
