#pragma once

#include <cstdint>

namespace platform {

// A 24-bit RGB colour reference with red in the low byte, as the window
// records and document files store colours.
using ColorRef = std::uint32_t;

constexpr ColorRef Rgb(int r, int g, int b) {
  return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

inline constexpr ColorRef Black = Rgb(0, 0, 0);
inline constexpr ColorRef White = Rgb(255, 255, 255);

}  // namespace platform
