#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "shared/shell/Vars.h"

namespace tree {

// The tree's own fields of a window record; the 3D switch is the common
// record's Show3D, which the plot engine reads too.
struct TreeFields {
  std::int32_t BranchAngle2 = 30;  // A2, the polar turn of the space tree, degrees
  double LengthRatio = 0.6;        // child length / parent length
  std::int32_t BranchAngle = 30;   // A, each child's turn (in space the azimuth turn), degrees
  std::int32_t PenWidth = 1;
  std::int32_t Depth = 3;  // branch generations below the trunk
  // The vertical and the horizontal view angle, degrees.
  std::array<std::int32_t, 2> ViewAngles{160, 160};
  bool operator==(const TreeFields&) const = default;
};

inline constexpr int MaxPlaneDepth = 15;
inline constexpr int MaxSpaceDepth = 8;
inline constexpr int MaxPenWidth = 9;

TreeFields& Fields(shell::MDIrec1& r);
const TreeFields& Fields(const shell::MDIrec1& r);
inline TreeFields& Fields(int n) { return Fields(shell::Record(n)); }

// The defaults of a reset record; the 3D view is reset as well.
void InitOwnFields(shell::MDIrec1& r);

// The depth the drawing uses: the record's, held to the tool window's range
// of the plane or of space (space has four times the branches a level).
int HeldDepth(const shell::MDIrec1& r);

struct Vec2 {
  double X = 0, Y = 0;
};
struct Vec3 {
  double X = 0, Y = 0, Z = 0;
};

// The plane tree from p: a branch of length l at angle a from the +y axis
// (positive to the right), then, while d > 0, two children q times as long
// turned by +turn and -turn. The sink gets every branch (from, to).
template <class Sink>
void GrowTree2D(Sink&& sink, Vec2 p, int d, double l, double a, double q, double turn) {
  const Vec2 e{p.X + l * std::sin(a), p.Y + l * std::cos(a)};
  sink(p, e);
  if (d <= 0) return;
  GrowTree2D(sink, e, d - 1, q * l, a + turn, q, turn);
  GrowTree2D(sink, e, d - 1, q * l, a - turn, q, turn);
}

// The space tree from p: a branch of length l in the direction of azimuth
// alpha and polar angle beta (from the +z axis), then, while d > 0, four
// children q times as long: azimuth +-turn, polar +-turn2.
template <class Sink>
void GrowTree3D(Sink&& sink, Vec3 p, int d, double l, double alpha, double beta, double q,
                double turn, double turn2) {
  const Vec3 e{p.X + l * std::sin(beta) * std::cos(alpha),
               p.Y + l * std::sin(beta) * std::sin(alpha), p.Z + l * std::cos(beta)};
  sink(p, e);
  if (d <= 0) return;
  GrowTree3D(sink, e, d - 1, q * l, alpha + turn, beta, q, turn, turn2);
  GrowTree3D(sink, e, d - 1, q * l, alpha - turn, beta, q, turn, turn2);
  GrowTree3D(sink, e, d - 1, q * l, alpha, beta + turn2, q, turn, turn2);
  GrowTree3D(sink, e, d - 1, q * l, alpha, beta - turn2, q, turn, turn2);
}

// The far ends of an arrow head's two strokes at the tip (x2, y2) of the
// segment from (x1, y1): 0.25 units each, along the reversed shaft turned by
// +20 and -20 degrees. A segment of length 0 points along +x.
std::array<Vec2, 2> ArrowHeadStrokes(double x1, double y1, double x2, double y2);

// The figure routine and its pieces, on the drawing in progress.
void DrawTree();
void Line3D(double x1, double y1, double z1, double x2, double y2, double z2);
void DrawArrowHead3D(double x1, double y1, double x2, double y2);
void DrawAxis3D(bool arrow, const char* label, double x1, double y1, double z1, double x2,
                double y2, double z2);
// The tree's draw entry: the 3D view of window n first, then the shared frame.
void DrawWindowGraph(int n);

}  // namespace tree
