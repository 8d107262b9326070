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

}  // namespace platform
