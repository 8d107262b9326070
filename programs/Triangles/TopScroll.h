#pragma once

namespace shell {
class TfrmScreen;
}

namespace triangles {

// The triangles hang from the top of the picture, so a figure window starts
// with its vertical scroll bar at the top; the horizontal one stays where the
// shell put it (centred).
void ShowTopOf(shell::TfrmScreen& w);

}  // namespace triangles
