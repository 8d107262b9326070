#pragma once

namespace platform {

// Qt's own texts (the standard buttons, the colour, file and printer
// dialogs) in Japanese whatever the locale, as the programs speak it. Loads
// Qt's Japanese catalogue once; false when it is not installed.
bool InstallQtJapanese();

}  // namespace platform
