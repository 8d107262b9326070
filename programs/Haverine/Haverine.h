#pragma once

#include "shared/shell/Program.h"

namespace haverine {

// The Haverine program as the shell starts it.
shell::ProgramDescriptor Descriptor();

}  // namespace haverine
