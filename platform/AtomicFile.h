#pragma once

// Saving a document so that no reader ever finds half of it.
#include <string>
#include <string_view>

namespace platform {

// Writes bytes as the whole content of the file at path, replacing the old
// file only once every byte is written: a failed save leaves the old file
// whole (and no file where there was none). False when the save failed.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace platform
