#pragma once

#include <array>
#include <cstdint>

#include "platform/Color.h"
#include "shared/table/Random.h"
#include "shared/table/WindowTable.h"

namespace gasket {

using platform::ColorRef;

// The gasket's own fields of a window record. The start point and the
// vertices are the record's control points (entry 0 the start point, 1..S
// the vertices) and S is its PointCount, so that the figure window can drag
// them.
struct GasketFields {
  std::uint8_t ShowPoints = 1;  // vertex markers, start-point square, trace circles
  std::uint8_t Multicolor = 0;  // colour each point by the vertices it jumped to
  std::uint8_t SeedValid = 0;   // RandomSeed holds this window's seed
  std::int32_t RandomSeed = 0;
  std::int32_t IterationCount = 100;  // N
  std::int32_t TraceCount = 0;        // T: the first jumps drawn as lines
  double DivisionRatio = 0.5;         // R
  bool operator==(const GasketFields&) const = default;
};

inline constexpr int MinVertices = 2;
inline constexpr int MaxVertices = 15;

GasketFields& Fields(shell::MDIrec1& r);
const GasketFields& Fields(const shell::MDIrec1& r);
inline GasketFields& Fields(int n) { return Fields(shell::Record(n)); }

// The defaults of a reset record: three vertices of a triangle about the
// origin and the start point at the origin.
void InitOwnFields(shell::MDIrec1& r);

// The vertex colours, indexed by vertex number (1..15 are used).
extern const std::array<ColorRef, 17> BasicColors;

// The figure routine: the chaos game of the window being drawn.
void DrawGasket();
void DrawGasketMulticolor();
void DrawGasketSingle();
// A vertex index 0..s-1 from the generator's state.
inline int PickVertex(std::uint32_t& state, int s) {
  return static_cast<int>(shell::RandomFrom(state, static_cast<std::uint32_t>(s) * 100u) %
                          static_cast<std::uint32_t>(s));
}
// The same from the shared generator.
inline int PickVertex(int s) { return PickVertex(shell::RandSeed, s); }
// The running colour of the many-coloured game after a jump to a vertex of
// colour v.
constexpr ColorRef MixColor(ColorRef c, ColorRef v) { return (((c & v) + v) / 2) & v; }

}  // namespace gasket
