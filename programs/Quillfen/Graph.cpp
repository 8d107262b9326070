/*
 * Draws window n's surfaces, cut when its fields ask for it; null fields mean uncut.
 */
#include "programs/Quillfen/Graph.h"

#include "programs/Quillfen/Draw_g2.h"
#include "programs/Quillfen/Draw_g3.h"

namespace quillfen {

void DrawWindowGraph(int n) {
  const QuillfenFields* w = WindowFields(n);
  if (w && w->CutByPlane)
    DrawSurfacesCut(n);
  else
    DrawSurfaces(n);
}

}  // namespace quillfen
