#pragma once

#include <cstdint>

#include "shared/shell/Vars.h"

namespace platform {
class Canvas;
}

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

// A current point in world units whose steps are drawn straight on a canvas
// through the engine's mapping, one move and one line a step.
class CanvasTurtle {
 public:
  explicit CanvasTurtle(platform::Canvas& canvas) : canvas_(canvas), map_(Mapping::OfDrawing()) {}
  void MoveTo(double x, double y);
  void LineBy(double dx, double dy);

 private:
  struct Mapping {
    double zoom, unit, offsetX, offsetY, scale;
    static Mapping OfDrawing();
  };
  bool ToDevice(double x, double y, int& dx, int& dy) const;

  platform::Canvas& canvas_;
  Mapping map_;
  double px_ = 0, py_ = 0;
  // The device point of (px_, py_), kept from the step that ended there.
  int dx_ = 0, dy_ = 0;
  bool deviceValid_ = false;
  bool deviceKnown_ = false;
};

// The figure routine and its two curves, on the window being drawn.
void DrawSpaceFillingCurve();
void DrawHilbertCurve();
void DrawSierpinskiCurve();

}  // namespace lowmarsh
