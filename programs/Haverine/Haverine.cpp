/*
 * Reuses the triangle program's descriptor with the Trinomial kind and this program's own names.
 */
#include "programs/Haverine/Haverine.h"

#include "programs/Triangles/TriangleProgram.h"

namespace haverine {

shell::ProgramDescriptor Descriptor() {
  return triangles::Descriptor(
      {triangles::TriangleKind::Trinomial, "Carrowby", "haverine.htm", "Haverine.HLP"});
}

}  // namespace haverine
