#pragma once

#include "shared/shell/Program.h"

namespace marrowby {

// The ellipse fringe program as the shell starts it.
shell::ProgramDescriptor Descriptor();

// The defaults of a reset record.
void InitOwnFields(shell::MDIrec1& r);

}  // namespace marrowby
