#pragma once

#include <QByteArray>
#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// The first `limit` bytes of a regular file (a link to one counts), or
// nothing when the name is no regular file or cannot be read. A pipe, a
// device or a folder is refused without waiting on it: opening a pipe for
// reading would block until someone writes to it.
std::optional<QByteArray> ReadRegularFile(const std::string& path, std::size_t limit);

// Qt's own dialogs keep what they saw in a settings file of the user's (the
// file dialog its folders and history in ~/.config/QtProject.conf, the
// colour dialog its custom colours); the programs keep no settings. Points
// every settings file of Qt at a folder in which none can be made, so that
// they read nothing and write nothing. Called once the application object
// exists, before any dialog.
void KeepNoSettingsFiles();

}  // namespace platform
