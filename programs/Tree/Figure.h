#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "shared/table/WindowTable.h"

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

// A direction angle as its sine and cosine; turning it by a fixed angle is
// the angle-addition formula, which saves the library's sine and cosine at
// each of the up to 87381 branches of a drawing.
struct Turn {
  double S = 0, C = 1;
  static Turn Of(double angle) { return {std::sin(angle), std::cos(angle)}; }
  Turn operator+(Turn t) const { return {S * t.C + C * t.S, C * t.C - S * t.S}; }
  Turn operator-(Turn t) const { return {S * t.C - C * t.S, C * t.C + S * t.S}; }
};

namespace detail {

template <class Sink>
void Grow2D(Sink& sink, Vec2 p, int d, double l, Turn a, double q, Turn turn) {
  const Vec2 e{p.X + l * a.S, p.Y + l * a.C};
  sink(p, e, d);
  if (d <= 0) return;
  Grow2D(sink, e, d - 1, q * l, a + turn, q, turn);
  Grow2D(sink, e, d - 1, q * l, a - turn, q, turn);
}

template <class Sink>
void Grow3D(Sink& sink, Vec3 p, int d, double l, Turn alpha, Turn beta, double q, Turn turn,
            Turn turn2) {
  const Vec3 e{p.X + l * beta.S * alpha.C, p.Y + l * beta.S * alpha.S, p.Z + l * beta.C};
  sink(p, e, d);
  if (d <= 0) return;
  Grow3D(sink, e, d - 1, q * l, alpha + turn, beta, q, turn, turn2);
  Grow3D(sink, e, d - 1, q * l, alpha - turn, beta, q, turn, turn2);
  Grow3D(sink, e, d - 1, q * l, alpha, beta + turn2, q, turn, turn2);
  Grow3D(sink, e, d - 1, q * l, alpha, beta - turn2, q, turn, turn2);
}

}  // namespace detail

// The plane tree from p: a branch of length l at angle a from the +y axis
// (positive to the right), then, while d > 0, two children q times as long
// turned by +turn and -turn. The sink gets every branch as (from, to, d),
// d the generations still to come below it (0 for a leaf); a branch starts
// where its parent, the branch before it with d + 1, ended.
template <class Sink>
void GrowTree2D(Sink&& sink, Vec2 p, int d, double l, double a, double q, double turn) {
  detail::Grow2D(sink, p, d, l, Turn::Of(a), q, Turn::Of(turn));
}

// The space tree from p: a branch of length l in the direction of azimuth
// alpha and polar angle beta (from the +z axis), then, while d > 0, four
// children q times as long: azimuth +-turn, polar +-turn2.
template <class Sink>
void GrowTree3D(Sink&& sink, Vec3 p, int d, double l, double alpha, double beta, double q,
                double turn, double turn2) {
  detail::Grow3D(sink, p, d, l, Turn::Of(alpha), Turn::Of(beta), q, Turn::Of(turn),
                 Turn::Of(turn2));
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
