#pragma once

#include <array>
#include <cstdint>

#include "platform/Color.h"
#include "shared/table/WindowTable.h"

namespace dragon {

// The dragon's own fields of a window record.
struct DragonFields {
  std::uint8_t RoundCorners = 0;
  // The copies turned by 0, 90, 180 and 270 degrees.
  std::array<std::uint8_t, 4> DragonRotations{1, 0, 0, 0};
  std::int32_t PenWidth = 1;  // device pixels
  std::int32_t Depth = 2;     // folds
  bool operator==(const DragonFields&) const = default;
};

inline constexpr int MinDepth = 1, MaxDepth = 15;
inline constexpr int MinPenWidth = 1, MaxPenWidth = 9;

// The colours of the four copies, in the order of DragonRotations.
inline constexpr std::array<platform::ColorRef, 4> CopyColors{
    platform::Rgb(0, 0, 255), platform::Rgb(255, 0, 255), platform::Rgb(0, 255, 0),
    platform::Rgb(255, 0, 0)};

DragonFields& Fields(shell::MDIrec1& r);
const DragonFields& Fields(const shell::MDIrec1& r);
inline DragonFields& Fields(int n) { return Fields(shell::Record(n)); }

void InitOwnFields(shell::MDIrec1& r);

// The figure routine: the ticked copies and the dot at the origin.
void DrawDragons();

}  // namespace dragon
