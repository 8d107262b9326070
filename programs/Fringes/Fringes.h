#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "shared/table/WindowTable.h"

namespace fringes {

// The fringe fields of a window record. The two centres are the record's
// control points 0 and 1, so that the figure window drags them.
struct FringeFields {
  double Radius1 = 0;  // circle 0 of the family about centre 1
  double Radius2 = 0;  // circle 0 of the family about centre 2
  std::uint8_t ShowGuideCurves = 0;
  std::uint8_t AllIntersections = 0;
  std::uint8_t ShowIntersections = 1;
  std::uint8_t KeepCircles = 1;
  std::int32_t CurveWidthItem = 1;  // the curves' pen width is the item + 1
  std::int32_t CircleCount = 1;     // N circles a family
  // The radius increment of the hyperbola program; the ellipse program's
  // step is fixed (EllipseStep) and it does not read this.
  double RadiusStep = 0.2;
  double FigureNumber = 1.0;  // the ellipse program's one ellipse, by number
  bool operator==(const FringeFields&) const = default;
};

// The tool window's ranges, which the drawing holds the record to.
inline constexpr int MinCircles = 1;
inline constexpr int MaxCircles = 100;
inline constexpr int MaxWidthItem = 9;
inline constexpr double EllipseStep = 0.2;

FringeFields& Fields(shell::MDIrec1& r);
const FringeFields& Fields(const shell::MDIrec1& r);
inline FringeFields& Fields(int n) { return Fields(shell::Record(n)); }

// The defaults common to both programs: the centres at (-1, 0) and (1, 0),
// the other control points at (0, -1), two draggable points.
void InitCommonFields(shell::MDIrec1& r, FringeFields f);

struct Point {
  double X = 0;
  double Y = 0;
  bool operator==(const Point&) const = default;
};

// The two crossing points of the circles of radius r1 about c1 and r2 about
// c2; none when they do not cross, touch only, or the centres coincide.
struct Crossing {
  Point P, Q;
};
std::optional<Crossing> CircleCrossing(Point c1, Point c2, double r1, double r2);

// The frame of the two centres: origin at their midpoint, X along the
// centre line towards centre 2, Y across it; C is half their distance.
struct CentresFrame {
  Point M;
  double Ex = 1, Ey = 0;  // unit vector towards centre 2
  double C = 0;
  Point ToWorld(double x, double y) const { return {M.X + x * Ex + y * Ey, M.Y + x * Ey - y * Ex}; }
};
// None when the centres coincide (the frame has no direction).
std::optional<CentresFrame> MakeCentresFrame(Point c1, Point c2);

// The branch X = a sqrt(1 + Y^2 / B^2) of X^2/a^2 - Y^2/B^2 = 1 in the
// centres' frame (a signed: its sign chooses the branch), for Y from -20/z
// upwards in steps of step/z while Y stays within 20/z (the last step goes
// just past it). A hyperbola exists only while |a| < C; none otherwise.
// a = 0 is the perpendicular bisector.
std::optional<std::vector<Point>> HyperbolaBranch(const CentresFrame& f, double a, double z,
                                                  double step);

// The degree tables of one drawing: sine and cosine of 0..360 degrees.
struct DegreeTables {
  DegreeTables();
  double Sin[361];
  double Cos[361];
};
// The confocal ellipse of focal-distance sum v as 181 points, every 2
// degrees once round; none when it degenerates (B^2 < 1e-5).
std::optional<std::vector<Point>> EllipseOfSum(const CentresFrame& f, double v,
                                               const DegreeTables& t);

// The distinct values of an ascending list: a value within 0.001 of the
// last distinct one counts as the same. Numbered 1, 2, ... by position.
std::vector<double> DistinctAscending(std::span<const double> sorted);

// The radius of circle i of a family.
inline double RadiusOf(double r0, double step, int i) { return r0 + i * step; }

// Drawing helpers of both figures, through the plot engine.
// A segment given in the centres' frame.
void DrawSegmentInCentresFrame(const CentresFrame& f, double x1, double y1, double x2, double y2);
void DrawPolylineInCentresFrame(const CentresFrame& f, std::span<const Point> points);
// The circle families (earlier circles when kept, the current pair thick).
void DrawCircleFamilies(Point c1, Point c2, const FringeFields& g, int n, double step, double z);
// The two centres as grey dots.
void DrawCentres(Point c1, Point c2, double z);
// The crossing marks: the pen and solid brush of colour slot 1, one pixel
// wide; then a dot of the radius on both points of a crossing.
void MarkPen();
void Mark(const Crossing& x, double radius);

// The record's counts held to the tool window's ranges.
int HeldCircleCount(const FringeFields& g);
int HeldWidthItem(const FringeFields& g);

}  // namespace fringes
