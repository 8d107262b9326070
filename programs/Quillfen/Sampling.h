#pragma once

#include <array>
#include <cstdint>

#include "programs/Quillfen/FormulaCells.h"
#include "programs/Quillfen/Record3D.h"

namespace quillfen {

inline constexpr int GridSize = 83;
// All three coordinates of a node that is not drawn; a failed evaluation
// gives the same value, so its node is invalid.
inline constexpr double InvalidNode = InvalidValue;
// A coordinate beyond this makes a node invalid (for a parametric function
// already one that reaches it).
inline constexpr double CoordinateLimit = 200.0;
// The smallest span of a domain.
inline constexpr double MinimumSpan = 1e-4;

// Node (i, j) of a function, i along the first parameter and j along the
// second, is stored at row i, column j.
using Grid = std::array<std::array<double, GridSize>, GridSize>;
struct SampledGrids {
  Grid X{};
  Grid Y{};
  Grid Z{};
};

struct Point3 {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
  bool operator==(const Point3&) const = default;
};

// The view box: -10..10 in x and y, -8..8 in z, bounds included.
bool PointInBox(double x, double y, double z);
inline bool PointInBox(const Point3& p) { return PointInBox(p.X, p.Y, p.Z); }

enum class Axis : std::uint8_t { X, Y, Z };
// Moves m towards q onto the face where coordinate a is k, when the segment
// meets it within the box's ranges of the two other coordinates.
bool ClipToFace(Point3& m, const Point3& q, Axis a, double k);
// Clips the segment to the box, moving the ends that lie outside; false
// when it misses the box.
bool ClipSegment(Point3& p0, Point3& p1);
// The same; a segment that misses the box makes both ends the invalid marker.
void ClipSegmentKeep(Point3& p0, Point3& p1);

// A record's number of divisions, held to what the grids can take (1..80).
int HeldDivisions(std::uint16_t divisions);

// Where a sampling keeps its working cells (the bounds, the expression and
// the parameters X, Y, S, T) and the generator RANDOM advances. It touches
// nothing else but the window and the grids, so two windows' functions can
// be sampled on two threads at once, each with a place of its own.
struct SamplingPlace {
  CellTable& Cells;
  std::uint32_t& RandomState;
};
// The program's cells and the programs' shared generator.
SamplingPlace ProgramPlace();

// Samples function n (1..9) of the window into the grids; true when they
// hold DivisionsS + 1 by DivisionsT + 1 nodes (divisions held to 1..80),
// false, with the grids untouched, when the function has nothing to draw.
bool SampleFunction(QuillfenFields& window, int n, SampledGrids& grids, SamplingPlace place);
// The surface z = f(x, y).
bool SampleGraph(QuillfenFields& window, int n, SampledGrids& grids, SamplingPlace place);
// The surface (X(s, t), Y(s, t), Z(s, t)).
bool SampleParametric(QuillfenFields& window, int n, SampledGrids& grids, SamplingPlace place);
// The curve y = f(X) over the S domain turned a full turn about the x axis
// (RotationX) or the y axis (RotationY): node (i, j) is X_i along the curve
// at the angle 2 pi j / DivisionsT, the T domain unused. S and T are empty
// cells for the curve (a math error).
bool SampleRevolution(QuillfenFields& window, int n, SampledGrids& grids, SamplingPlace place);
// The same in the program's place.
inline bool SampleFunction(QuillfenFields& window, int n, SampledGrids& grids) {
  return SampleFunction(window, n, grids, ProgramPlace());
}

}  // namespace quillfen
