#pragma once

namespace quillfen {

// The draw entry of a figure window: the drawing cut by the window's plane
// when CutByPlane is set, else the plain drawing; chosen at every drawing.
void DrawWindowGraph(int n);

}  // namespace quillfen
