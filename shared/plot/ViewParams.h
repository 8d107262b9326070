#pragma once

#include <array>
#include <cstdint>

#include "platform/Color.h"

namespace plot {

// The figure unit's copy of the window being drawn.
struct ViewParamsState {
  std::int32_t WindowIndex = 0;
  std::array<platform::ColorRef, 11> Colors{};
  double Zoom = 1.0;
};

extern ViewParamsState ViewParams;

void CopyViewParams(std::int32_t n);

// Colour of k on a wheel of m steps: red, yellow, green, cyan, blue,
// magenta and back to red.
platform::ColorRef SchemeHueWheel(std::int32_t k, std::int32_t m);

}  // namespace plot
