/*
 * Opens and closes a drawing and converts world and picture coordinates to its device pixels.
 * BeginDrawing picks the printer or screen canvas and stores the window record's mapping in
 * Drawing; the conversions read that shared state, so they answer for whichever drawing was opened
 * last. EndDrawing or AbandonDrawing then closes it and drops the cached scan lines.
 */
#include "shared/plot/Mapping.h"

#include <cmath>

#include "platform/Round.h"
#include "platform/Services.h"
#include "shared/table/WindowTable.h"

namespace plot {

using platform::Round;
using shell::Record;

EngineConfig Config;

void ResetProgramState() {
  Config = EngineConfig{};
  shell::Hooks = shell::WindowHooks{};
  shell::ProgramDefaults = shell::RecordDefaults{};
}

DrawingMapping Drawing;
// These references alias the members of Drawing, so assigning a whole mapping to Drawing updates
// them too, and writing through one changes the mapping.
double& DeviceScale = Drawing.DeviceScale;
double& ZoomFactor = Drawing.ZoomFactor;
int DrawWindowIndex = 0;
platform::Canvas* DrawCanvas = nullptr;
int& ViewXMin = Drawing.ViewXMin;
int& ViewYMin = Drawing.ViewYMin;
int& ViewXMax = Drawing.ViewXMax;
int& ViewYMax = Drawing.ViewYMax;
double& WorldXMin = Drawing.WorldXMin;
double& WorldYMin = Drawing.WorldYMin;
double& WorldXMax = Drawing.WorldXMax;
double& WorldYMax = Drawing.WorldYMax;
double& ClipLeft = Drawing.ClipLeft;
double& ClipTop = Drawing.ClipTop;
double& ClipRight = Drawing.ClipRight;
double& ClipBottom = Drawing.ClipBottom;
double PrintZoom = 1.0;

namespace {

bool drawingOpen = false;
// The device scale of the printed document being drawn: measured once when
// the document begins, so every copy, and a figure that asks again during
// its drawing, sees the same value whatever font the canvas holds by then.
double documentScale = 1.0;

using detail::DropPixelTarget;
using detail::IsPrinting;

// The fixed font in which the printer's page height is measured.
const platform::FontSpec& MeasureFont() {
  static const platform::FontSpec font{};
  return font;
}

// Fits the full screen into the page less one text line, then keeps 90 % of that. The tighter axis
// decides: a 1600 by 800 screen on a usable 1000 by 1000 is limited by width, giving 1000 / 1600 *
// 0.9 = 0.5625 at PrintZoom 1.
double ComputePrintFitScale() {
  platform::PrinterService& printer = platform::Printer();
  const double pw = printer.PageWidth();
  const double ph = printer.PageHeight() - printer.TextHeight(MeasureFont(), "確認");
  const double w = shell::FullScreenWidth, h = shell::FullScreenHeight;
  if (w / h >= pw / ph) return pw / w * 0.9 * PrintZoom;
  return ph / h * 0.9 * PrintZoom;
}

platform::Canvas* ScreenTarget(int n) {
  if (n < 0 || n >= shell::SlotCount()) return nullptr;
  shell::ScreenWindow* w = Record(n).ScreenForm;
  return w ? w->Surface() : nullptr;
}

// The marker test of the integer mappings: too large, or not a number at all.
int ToDevice(double v) {
  // The marker carries no sign: -25000 also becomes +20000.
  if (IsDeviceMarker(v)) return DeviceMarker;
  return Round(v);
}

double ToDeviceF(double v) {
  // Negated so that NaN, which fails every ordered comparison, becomes the marker too.
  if (!(std::fabs(v) < RealMarker)) return RealMarker;
  return v;
}

}  // namespace

double PrintFitScale() {
  if (!IsPrinting()) return 1.0;
  if (drawingOpen) return documentScale;
  return ComputePrintFitScale();
}

DrawingMapping MappingOf(const shell::MDIrec1& r, double deviceScale, int unitPixels,
                         int pictureWidth, int pictureHeight) {
  DrawingMapping m;
  m.DeviceScale = deviceScale;
  m.ZoomFactor = r.ZoomPercent / 100.0;
  m.UnitPixels = unitPixels;
  m.ZoomPercent = r.ZoomPercent;
  m.OffsetX = static_cast<double>(r.OriginX + r.ScrollX);
  m.OffsetY = static_cast<double>(r.OriginY + r.ScrollY);
  m.ViewXMin = -r.OriginX - r.ScrollX;
  // View y runs upward, unlike picture y. With height 800, OriginY 400 and ScrollY 100 the view
  // spans -300 to 500, and world y 0 lies 500 pixels below the top.
  m.ViewYMin = r.ScrollY - r.OriginY;
  m.ViewXMax = pictureWidth + m.ViewXMin;
  m.ViewYMax = pictureHeight + m.ViewYMin;
  // A double, so the edge divisions below keep their fractions; it and the zoom must be nonzero.
  const double unit = unitPixels;
  m.WorldXMin = m.ViewXMin / unit / m.ZoomFactor;
  m.WorldYMin = m.ViewYMin / unit / m.ZoomFactor;
  m.WorldXMax = m.ViewXMax / unit / m.ZoomFactor;
  m.WorldYMax = m.ViewYMax / unit / m.ZoomFactor;
  m.ClipLeft = 0;
  m.ClipTop = 0;
  m.ClipRight = pictureWidth * deviceScale;
  m.ClipBottom = pictureHeight * deviceScale;
  return m;
}

int WorldToDeviceX(double x) { return ToDevice(Drawing.DeviceX(x)); }

int WorldToDeviceY(double y) { return ToDevice(Drawing.DeviceY(y)); }

double WorldToDeviceXF(double x) { return ToDeviceF(Drawing.DeviceX(x)); }

double WorldToDeviceYF(double y) { return ToDeviceF(Drawing.DeviceY(y)); }

// Reads the scroll offset from the live record, not from Drawing, so a scroll during a drawing
// moves these points but not the world ones. ScrollX 5, x 10 and scale 2 give (20 + 10) * 2 = 60.
int PixelToDeviceX(double x) {
  return ToDevice((4.0 * Record(DrawWindowIndex).ScrollX + x) * DeviceScale);
}

int PixelToDeviceY(double y) {
  return ToDevice((4.0 * Record(DrawWindowIndex).ScrollY + y) * DeviceScale);
}

int PixelToScreenX(double x) { return ToDevice(4.0 * Record(DrawWindowIndex).ScrollX + x); }

int PixelToScreenY(double y) { return ToDevice(4.0 * Record(DrawWindowIndex).ScrollY + y); }

platform::Canvas* TargetDC() {
  if (IsPrinting()) {
    platform::PrinterService& printer = platform::Printer();
    return printer.DocOpen() ? &printer.DocCanvas() : nullptr;
  }
  return ScreenTarget(DrawWindowIndex);
}

void BeginDrawing(int n) {
  // Calls the computation directly because PrintFitScale would return the previous documentScale
  // if a drawing were still open.
  const double scale = IsPrinting() ? ComputePrintFitScale() : 1.0;
  documentScale = scale;
  if (IsPrinting()) {
    platform::PrinterService& printer = platform::Printer();
    printer.BeginDoc("Orvantis");
    DrawCanvas = &printer.DocCanvas();
  } else {
    DrawCanvas = ScreenTarget(n);
  }
  DropPixelTarget();
  DrawWindowIndex = n;
  // A window without a surface leaves the canvas null, yet the mapping is still set and the
  // drawing counts as open.
  if (DrawCanvas) DrawCanvas->SetFont(Config.MainFont);
  Drawing = MappingOf(Record(n), scale, Config.UnitPixels, shell::FullScreenWidth,
                      shell::FullScreenHeight);
  drawingOpen = true;
}

void EndDrawing() {
  drawingOpen = false;
  // Dropped before the document ends, so no scan-line pointer stays cached past it.
  DropPixelTarget();
  if (IsPrinting()) {
    platform::PrinterService& printer = platform::Printer();
    if (printer.DocOpen()) printer.EndDoc();
  }
}

namespace detail {

PixelTarget Pixels;

// Null bits send the next PutDevicePixel to PutPixelSlow and make PixelOfWorld return SlowPixel
// for points inside the clip.
void DropPixelTarget() { Pixels = PixelTarget{}; }

bool DrawingOpen() { return drawingOpen; }

// Closes the drawing like EndDrawing, but aborts the print document instead of finishing it.
void AbandonDrawing() {
  drawingOpen = false;
  DropPixelTarget();
  platform::Printer().AbortDoc();
}

}  // namespace detail

}  // namespace plot
