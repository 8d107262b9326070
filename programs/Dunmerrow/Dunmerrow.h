#pragma once

#include "shared/shell/Program.h"

namespace dunmerrow {

// The Newton-model program as the shell starts it.
shell::ProgramDescriptor Descriptor();

}  // namespace dunmerrow
