#pragma once

#include <cstdint>

#include "shared/table/WindowTable.h"

namespace lowmarsh {

// The space-filling curve's own fields of a window record.
struct LowmarshFields {
  std::uint8_t ShowSquares = 0;  // the grid of cells under the curve
  std::int32_t CurveKind = 0;    // 1: the Sierpinski curve, else the Hilbert curve
  std::int32_t PenWidth = 1;     // device pixels
  std::int32_t Depth = 2;
  bool operator==(const LowmarshFields&) const = default;
};

inline constexpr int MinDepth = 1, MaxDepth = 9;
inline constexpr int MinPenWidth = 1, MaxPenWidth = 9;
inline constexpr std::int32_t SierpinskiKind = 1;

LowmarshFields& Fields(shell::MDIrec1& r);
const LowmarshFields& Fields(const shell::MDIrec1& r);
inline LowmarshFields& Fields(int n) { return Fields(shell::Record(n)); }

void InitOwnFields(shell::MDIrec1& r);

// The figure routine and its two curves, on the window being drawn.
void DrawSpaceFillingCurve();
void DrawHilbertCurve();
void DrawSierpinskiCurve();

}  // namespace lowmarsh
