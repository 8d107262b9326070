#pragma once

#include "programs/Fringes/Fringes.h"

namespace pellaston {

// The figure routine: the window's circles read as hyperbolas.
void DrawFringes();
void DrawHyperbolaFamily();

}  // namespace pellaston
