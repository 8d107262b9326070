/*
 * Picks the drawing routine for a window; one without fields gets the plain drawing.
 */
#include "programs/Quillfen/Figure.h"

#include "programs/Quillfen/CuttingPlane.h"
#include "programs/Quillfen/DrawLoop.h"

namespace quillfen {

void DrawWindowGraph(int n) {
  const QuillfenFields* w = WindowFields(n);
  if (w && w->CutByPlane)
    DrawSurfacesCut(n);
  else
    DrawSurfaces(n);
}

}  // namespace quillfen
