#pragma once

#include <QIcon>

namespace fringes {

// Two families of circles about two centres with, across them, the curve
// the program reads in them: a hyperbola branch or an ellipse.
QIcon FringeIcon(bool ellipse);

}  // namespace fringes
