#pragma once

#include "programs/Complex/ComplexRecord.h"
#include "shared/shell/Program.h"

namespace cplane {

// What the two complex-plane programs share of their descriptors: the
// record, the draw entry, the engine variants, the figure windows.
shell::ProgramDescriptor BaseDescriptor(Program program);

}  // namespace cplane
