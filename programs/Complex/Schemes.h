#pragma once

#include <cstdint>

#include "platform/Color.h"

namespace cplane {

using platform::ColorRef;

// The eight colour schemes: a count k of a maximum m to a colour. In the
// renderers m is the iteration count, in the scheme dialog's strip the
// strip's width and k the pixel column.
ColorRef SchemeBands(std::int32_t k, std::int32_t m);
ColorRef SchemeBandsBright(std::int32_t k, std::int32_t m);
ColorRef SchemeRedToGreen(std::int32_t k, std::int32_t m);
ColorRef SchemeGreenToBlue(std::int32_t k, std::int32_t m);
ColorRef SchemeBlueToRed(std::int32_t k, std::int32_t m);
ColorRef SchemeHueWheel(std::int32_t k, std::int32_t m);
ColorRef SchemeLinear(std::int32_t k, std::int32_t m);
ColorRef SchemeLinearReverse(std::int32_t k, std::int32_t m);

inline constexpr int SchemeCount = 8;

// Scheme `index` (0..7) applied to (k, m); black for an index outside.
// A maximum below 2 is taken as 2, so that no scheme divides by zero.
ColorRef ApplyScheme(int index, std::int32_t k, std::int32_t m);

}  // namespace cplane
