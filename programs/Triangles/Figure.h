#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Color.h"
#include "programs/Triangles/Coefficients.h"
#include "shared/table/WindowTable.h"

namespace triangles {

using platform::ColorRef;

inline constexpr int MinRows = 1;
inline constexpr int MaxRows = 999;
inline constexpr int MinDivisor = 2;
inline constexpr int MaxDivisor = 99;
inline constexpr int RemainderFlagCount = 1001;
// The set and clear buttons change the flags 0..100.
inline constexpr int ButtonFlagCount = 101;

// The triangle programs' own fields of a window record.
struct TriangleFields {
  std::uint8_t ShowNumbers = 1;  // number mode, else cell mode
  std::int32_t RowCount = 10;    // N: rows 0..N
  std::int32_t Divisor = 2;      // M
  // Flag r set: entries with remainder r are coloured.
  std::array<std::uint8_t, RemainderFlagCount> RemainderFlags{};
  // Empty: the drawing keeps the main window's font.
  std::string NumberFontName;
  bool operator==(const TriangleFields&) const = default;
};

TriangleFields& Fields(shell::MDIrec1& r);
const TriangleFields& Fields(const shell::MDIrec1& r);
inline TriangleFields& Fields(int n) { return Fields(shell::Record(n)); }

void InitOwnFields(shell::MDIrec1& r);

// The colour that remainder r takes once it is ticked: its hue among
// divisor + 3, so that the last remainders do not come back to red. The
// figure and the tool window's swatches both read it.
ColorRef RemainderHue(int r, int divisor);

// The colour of remainder r (hues among m) in the window being drawn: its
// hue when ticked, else colour slot 0. Pen, font, solid brush and a
// transparent text background take it.
ColorRef RemainderColor(int r, int m);

// The largest width and height of the ten digits on the drawing canvas.
void DigitCellSize(int& width, int& height);

// The draw entry of window n.
void DrawWindowGraph(int n, TriangleKind kind);
// The two drawings: rows 0..n, coloured by the remainders modulo m, a
// ticked remainder in its hue among hues + 3 (the draw entry passes the
// divisor for both).
void DrawTriangleNumbers(TriangleKind kind, int n, int m, int hues);
void DrawTriangleCells(TriangleKind kind, int n, int m, int hues);

}  // namespace triangles
