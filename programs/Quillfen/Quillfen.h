#pragma once

#include "shared/shell/Program.h"

namespace quillfen {

// The 3D graph program as the shell starts it.
shell::ProgramDescriptor Descriptor();

}  // namespace quillfen
