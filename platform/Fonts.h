#pragma once

#include <QFont>

#include "platform/Canvas.h"

namespace platform {

// Maps the system's Japanese face names (and its "System" and "MS Sans
// Serif") onto the installed Japanese fonts. Runs once; the shell calls it
// at start-up, the Qt canvas and printers call it on first use.
void InstallFontSubstitutions();

// The Qt font of a font as the system names it: its pixel size is chosen so
// that the cell height (QFontMetrics::height) comes as close to
// spec.Height as the font allows. Pixel sizes make the metrics the same on
// every paint device, so one conversion serves screen and printer.
QFont QtFontOf(const FontSpec& spec);

}  // namespace platform
