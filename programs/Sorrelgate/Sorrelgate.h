#pragma once

#include "shared/shell/Program.h"

namespace sorrelgate {

// The escape-time program as the shell starts it.
shell::ProgramDescriptor Descriptor();

}  // namespace sorrelgate
