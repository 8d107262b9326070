#pragma once

namespace triangles {

// The triangles hang from the top of the picture, so a figure window shows
// the top of its picture (horizontally still centred) when it is first
// drawn: the shell centres both scroll bars when it shows a window, and the
// first drawing of that window follows at once (start-up, a new window).
void ScrollToTopOnFirstDrawing(int n);

}  // namespace triangles
