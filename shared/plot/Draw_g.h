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
#include "shared/table/Vars.h"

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
extern int TextAlignH, TextAlignV;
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

// Pens, brushes and primitives.
platform::PenStyle PenStyleOfPattern(std::uint16_t pattern);
void SetDrawColor(ColorRef color);
void SetTextBackground(ColorRef color, bool transparent);
void SetLineStyle(std::int32_t ignored, std::uint16_t pattern, std::uint16_t width);
void SetFillBrush(ColorRef color, std::int32_t code);
platform::BrushStyle BrushStyleOfCode(std::int32_t code);
// The hatch style numbers of brushes made on the device: -1 none, 0
// horizontal, 1 vertical, 2 forward diagonal, 3 back diagonal, 4 cross,
// 5 diagonal cross.
enum HatchStyle : std::int32_t {
  HS_HORIZONTAL = 0,
  HS_VERTICAL = 1,
  HS_FDIAGONAL = 2,
  HS_BDIAGONAL = 3,
  HS_CROSS = 4,
  HS_DIAGCROSS = 5
};
std::int32_t PatternToHatch(std::int32_t code);
void SetTextAlign(int h, int v);
void SetFontSize(int size, bool bold);
void SetFontName(const std::string& name);
int TextHeightOf(std::string_view s);
int TextWidthOf(std::string_view s);

void DrawWorldLine(double x1, double y1, double x2, double y2);
void DrawWorldCircle(double x, double y, double r);
void DrawDeviceRect(double x1, double y1, double x2, double y2);
void DrawPixelRect(double x1, double y1, double x2, double y2);
void DrawScreenRect(double x1, double y1, double x2, double y2);
void DrawWorldText(std::string_view s, double x, double y);
void DrawPixelText(int x, int y, std::string_view s);
// A rectangle between two world corners with the current pen and brush.
void DrawWorldRect(double x1, double y1, double x2, double y2);
// One pixel at a world point, no pen or brush; false when the point maps
// beyond 1e8 device pixels. Pixels outside the picture are skipped.
inline bool DrawPixelWorld(ColorRef color, double x, double y);
// One pixel at a device point, skipped outside the picture and the surface.
inline void PutDevicePixel(int x, int y, ColorRef color);
// A point as a filled square of half width `half` device pixels around a
// world point, in the colour alone: written into the canvas's pixel layer
// when it has one (a printed picture of many points stays one image), else
// drawn as a filled rectangle. Nothing lands outside the picture.
void DrawWorldPointSquare(ColorRef color, double x, double y, double half);

// Background, grids and axes.
void ClearBackground();
void DrawSquareGrid(bool clear);
void DrawTrigGrid();
void DrawPolarGrid();
void DrawGrid(bool clear);
void DrawNumberAxes();
void DrawDegreeAxes();
void DrawRadianAxes();
void DrawPiLabel(int k, double x, double y);
void DrawAxes();
void DrawPrintFrame(bool frame, bool blank);

// Window drawing and the print job. A redraw asked for while a drawing is
// open (from a box the drawing shows) does nothing.
void DrawWindow(int n);
void PrintWindows(int first, int last, int copies, int zoomPercent, bool frame, bool blank);
void PumpOneMessage();
// The progress text of copy j of window number w (from 1).
std::string PrintProgressText(int windowNumber, int copy);
// True while a print job runs (redraws asked for meanwhile wait for its end).
bool PrintJobRunning();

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

[[gnu::cold]] void PutPixelSlow(int x, int y, ColorRef color);

// 32-bit scan lines hold 0xAARRGGBB; colour references hold 0x00BBGGRR.
constexpr std::uint32_t ScanLineWord(ColorRef color) {
  return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

[[gnu::always_inline]] inline void StorePixel(std::int64_t x, std::int64_t y, ColorRef color) {
  // One unsigned compare a coordinate catches both ends.
  if (static_cast<std::uint64_t>(x) >= static_cast<std::uint64_t>(Pixels.limitX) ||
      static_cast<std::uint64_t>(y) >= static_cast<std::uint64_t>(Pixels.limitY))
    return;
  Pixels.bits[y * Pixels.strideWords + x] = ScanLineWord(color);
}

}  // namespace detail

[[gnu::always_inline]] inline void PutDevicePixel(int x, int y, ColorRef color) {
  if (detail::Pixels.bits)
    detail::StorePixel(x, y, color);
  else
    detail::PutPixelSlow(x, y, color);
}

[[gnu::always_inline]] inline bool DrawPixelWorld(ColorRef color, double x, double y) {
  // The unclamped device values: a marker or a non-finite value fails both
  // tests below as the clamped one would.
  const double dx = Drawing.DeviceX(x);
  const double dy = Drawing.DeviceY(y);
  if (dx >= 0 && dx <= Drawing.ClipRight && dy >= 0 && dy <= Drawing.ClipBottom) {
    PutDevicePixel(platform::Round(dx), platform::Round(dy), color);
    return true;
  }
  return std::fabs(dx) <= 1e8 && std::fabs(dy) <= 1e8;
}

// The inline pixel path of DrawPixelWorld in two halves, for a figure's hot
// loop: any call in a loop, however rarely taken, makes the compiler keep
// the loop's values in memory. PixelOfWorld gives the scan-line index of the
// pixel DrawPixelWorld would set, NoPixel when it would set none, or
// SlowPixel when the point needs DrawPixelWorld itself (no pixel target
// fetched yet); StorePixelAt sets a pixel PixelOfWorld gave. A vector
// primitive drops the target, so an index lives until the next one.
inline constexpr std::int64_t NoPixel = -1;
inline constexpr std::int64_t SlowPixel = -2;
[[gnu::always_inline]] inline std::int64_t PixelOfWorld(double x, double y) {
  const double dx = Drawing.DeviceX(x);
  const double dy = Drawing.DeviceY(y);
  if (!(dx >= 0 && dx <= Drawing.ClipRight && dy >= 0 && dy <= Drawing.ClipBottom)) return NoPixel;
  if (!detail::Pixels.bits) return SlowPixel;
  const std::int64_t px = platform::Round(dx), py = platform::Round(dy);
  if (static_cast<std::uint64_t>(px) >= static_cast<std::uint64_t>(detail::Pixels.limitX) ||
      static_cast<std::uint64_t>(py) >= static_cast<std::uint64_t>(detail::Pixels.limitY))
    return NoPixel;
  return py * detail::Pixels.strideWords + px;
}
[[gnu::always_inline]] inline void StorePixelAt(std::int64_t pixel, ColorRef color) {
  detail::Pixels.bits[pixel] = detail::ScanLineWord(color);
}

}  // namespace plot
