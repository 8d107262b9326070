#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Round.h"
#include "shared/table/WindowTable.h"

namespace plot {

using platform::ColorRef;

inline constexpr int DeviceMarker = 20000;
inline constexpr double RealMarker = 1e15;
inline constexpr int CircleLimit = 10000;

// Raised by a figure routine whose integer division meets a zero divisor:
// the drawing ends silently where it was.
struct IntegerDivideByZero {};

// How a program's copy of the engine differs, set once at start-up.
enum class PixelTextMode { Device, Picture };

struct EngineConfig {
  // Device pixels of one world unit at 100 % on the screen.
  int UnitPixels = 35;
  // The circle's box from the rounded radius (complex-plane programs) or
  // from the unrounded one (the others).
  bool CircleBoxFromRoundedRadius = false;
  PixelTextMode PixelText = PixelTextMode::Picture;
  // The complex-plane and 3D programs always draw grid and axes.
  bool IgnoreShow3D = false;
  // The complex-plane programs' image control shows its picture by itself.
  bool CopyAfterDrawing = true;
  // The program's figure for window n.
  std::function<void(int n)> DrawWindowGraph;
  // When set, every printed copy gets a second page that this entry fills.
  std::function<void(int n)> PrintConditionsPage;
  // Shows the print job's progress text.
  std::function<void(const std::string& text)> ShowPrintProgress;
  // The main window's font, which every drawing starts with.
  platform::FontSpec MainFont;
};

extern EngineConfig Config;

// Puts the engine configuration, the window hooks and the record defaults
// back to their state before any program (the shell's ProgramSetup and the
// engine's test fixtures use it).
void ResetProgramState();

// A device value beyond this many pixels (or not a number at all) is the
// marker: nothing is drawn there. The one test every primitive applies.
inline bool IsDeviceMarker(double v) { return !(std::fabs(v) < DeviceMarker); }

// The mapping of one drawing, as one value: a window record's world seen in
// its picture at a device scale (1 on the screen, the fit scale on the
// printer). The drawing globals below name the members of the open
// drawing's mapping; a computation of a picture (one that may run off the
// UI thread) takes a mapping of its own from MappingOf instead.
struct DrawingMapping {
  double DeviceScale = 1.0;
  double ZoomFactor = 1.0;
  // Device pixels of one world unit at 100 %, the record's zoom, and its
  // origin plus scroll offsets in picture pixels.
  double UnitPixels = 35;
  double ZoomPercent = 100;
  double OffsetX = 0;
  double OffsetY = 0;
  int ViewXMin = 0, ViewYMin = 0, ViewXMax = 0, ViewYMax = 0;
  double WorldXMin = 0, WorldYMin = 0, WorldXMax = 0, WorldYMax = 0;
  double ClipLeft = 0, ClipTop = 0, ClipRight = 0, ClipBottom = 0;

  // World to device, unclamped.
  double DeviceX(double x) const { return (x * ZoomFactor * UnitPixels + OffsetX) * DeviceScale; }
  double DeviceY(double y) const { return (-y * ZoomFactor * UnitPixels + OffsetY) * DeviceScale; }
  // Picture pixel (device scale 1) back to world.
  double WorldX(double px) const { return (px - OffsetX) / ZoomPercent / UnitPixels * 100; }
  double WorldY(double py) const { return -(py - OffsetY) / ZoomPercent / UnitPixels * 100; }
};

// The mapping of record r in a picture of the given size at a device scale.
DrawingMapping MappingOf(const shell::MDIrec1& r, double deviceScale, int unitPixels,
                         int pictureWidth, int pictureHeight);

// The open drawing's mapping: one drawing at a time, valid from
// BeginDrawing to EndDrawing and kept afterwards.
extern DrawingMapping Drawing;
extern double& DeviceScale;
extern double& ZoomFactor;
extern int DrawWindowIndex;
extern platform::Canvas* DrawCanvas;
extern int &ViewXMin, &ViewYMin, &ViewXMax, &ViewYMax;
extern double &WorldXMin, &WorldYMin, &WorldXMax, &WorldYMax;
extern double &ClipLeft, &ClipTop, &ClipRight, &ClipBottom;
extern double PrintZoom;

inline int UnitPixels() { return Config.UnitPixels; }

double PrintFitScale();
int WorldToDeviceX(double x);
int WorldToDeviceY(double y);
double WorldToDeviceXF(double x);
double WorldToDeviceYF(double y);
int PixelToDeviceX(double x);
int PixelToDeviceY(double y);
int PixelToScreenX(double x);
int PixelToScreenY(double y);
// The canvas of the printer while printing, else the screen target of
// DrawWindowIndex (null when that window has none).
platform::Canvas* TargetDC();
void BeginDrawing(int n);
void EndDrawing();

namespace detail {

// The scan lines of the drawing surface, fetched at the first pixel of a
// drawing and dropped at every vector primitive (a printer canvas places
// its pixel layer before it draws anything else). Pixel-heavy figures set
// hundreds of thousands of points a drawing, so this path stays inline.
// (64-bit limits and doubles below: a store into 32-bit scan lines cannot
// alias them, so a figure's loop keeps them in registers.)
struct PixelTarget {
  std::uint32_t* bits = nullptr;
  std::int64_t strideWords = 0;
  std::int64_t limitX = 0;  // the picture and the surface, whichever ends first
  std::int64_t limitY = 0;
};
extern PixelTarget Pixels;

// Drops the scan lines fetched for the pixel path: every vector primitive
// does, since the canvas places its pixel layer before it draws anything
// else.
void DropPixelTarget();
// True from BeginDrawing to EndDrawing.
bool DrawingOpen();
// Closes the open drawing without sending its printed document (an error
// left it unfinished).
void AbandonDrawing();

inline bool IsPrinting() { return shell::WindowTable.IsPrinting != 0; }
// The picture's right and bottom edge in device pixels.
inline int PictureRight() { return platform::Round(shell::FullScreenWidth * DeviceScale); }
inline int PictureBottom() { return platform::Round(shell::FullScreenHeight * DeviceScale); }

}  // namespace detail

}  // namespace plot
