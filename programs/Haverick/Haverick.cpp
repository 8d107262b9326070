/*
 * Reuses the triangle program's descriptor, choosing the Pascal kind and this program's own names.
 */
#include "programs/Haverick/Haverick.h"

#include "programs/Triangles/TriangleProgram.h"

namespace haverick {

shell::ProgramDescriptor Descriptor() {
  return triangles::Descriptor(
      {triangles::TriangleKind::Pascal, "Wendrop(2)", "haverick.htm", "Haverick.HLP"});
}

}  // namespace haverick
