/*
 * Keeps the state of the one open drawing and sends what is drawn to a window's surface or to the
 * printer. BeginDrawing picks the canvas and computes the mapping from the window's record; the
 * primitives turn world or picture coordinates into device pixels through it and drop what cannot
 * be mapped or lies outside. DrawWindow and PrintWindows wrap background, grid, axes and the
 * program's figure in a DrawingScope, which closes the drawing on every way out. The primitives
 * dereference DrawCanvas, so they need an open drawing that found a canvas. Vector primitives
 * empty the cached pixel target before they draw.
 */
#include "shared/plot/Draw_g.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/InputGate.h"
#include "platform/Round.h"
#include "platform/Services.h"
#include "shared/plot/Vgraph.h"
#include "shared/table/Vars.h"

namespace plot {

using platform::Round;
using shell::Record;

EngineConfig Config;

// Puts the configuration, the window hooks and the record defaults back to their initial values.
// An open drawing, its mapping and the waiting redraws are not touched.
void ResetProgramState() {
  Config = EngineConfig{};
  shell::Hooks = shell::WindowHooks{};
  shell::ProgramDefaults = shell::RecordDefaults{};
}

// The references below name fields of this one object, so BeginDrawing changes them all by
// assigning a whole new mapping.
DrawingMapping Drawing;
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
// Where a world text lies about its point. Horizontal 0 starts it there, 1 centres it and 2 ends
// it there; vertical 0 puts it above, 1 centres it and 2 puts it below.
int TextAlignH = 0, TextAlignV = 0;
// The factor on the printed size, 1.0 for 100 percent. PrintWindows sets it and it keeps its value
// after the job.
double PrintZoom = 1.0;

namespace {

// True from the end of BeginDrawing until the drawing is closed. DrawWindow turns requests away
// while it is set, and PrintFitScale then answers with the stored scale.
bool drawingOpen = false;
// The device scale of the printed document being drawn: measured once when
// the document begins, so every copy, and a figure that asks again during
// its drawing, sees the same value whatever font the canvas holds by then.
double documentScale = 1.0;

bool printJobRunning = false;
// Windows whose redraw was asked for during a print job, each number once and in the order of the
// first request.
std::vector<int> pendingRedraws;

bool IsPrinting() { return shell::WindowTable.IsPrinting != 0; }

// The fixed font in which the printer's page height is measured.
const platform::FontSpec& MeasureFont() {
  static const platform::FontSpec font{};
  return font;
}

// Fits the picture to 90 percent of the page along the side that is tighter, after taking one text
// line off the page height. A picture of 1000 by 500 on a usable page of 2000 by 3000 is limited
// by its width: 2000 / 1000 * 0.9 = 1.8, times PrintZoom.
double ComputePrintFitScale() {
  platform::PrinterService& printer = platform::Printer();
  const double pw = printer.PageWidth();
  const double ph = printer.PageHeight() - printer.TextHeight(MeasureFont(), "確認");
  const double w = shell::FullScreenWidth, h = shell::FullScreenHeight;
  if (w / h >= pw / ph) return pw / w * 0.9 * PrintZoom;
  return ph / h * 0.9 * PrintZoom;
}

// Gives null for a number outside the table and for a record without a window, so callers test the
// result.
platform::Canvas* ScreenTarget(int n) {
  if (n < 0 || n >= shell::SlotCount()) return nullptr;
  shell::ScreenWindow* w = Record(n).ScreenForm;
  return w ? w->Surface() : nullptr;
}

// Forgets the cached image pointer and its limits. This must happen before vector drawing and on a
// change of canvas, because the pointer belongs to the image that was current when it was fetched.
void DropPixelTarget() { detail::Pixels = detail::PixelTarget{}; }

// The marker test of the integer mappings: too large, or not a number at all.
int ToDevice(double v) {
  if (IsDeviceMarker(v)) return DeviceMarker;
  return Round(v);
}

double ToDeviceF(double v) {
  // The negated comparison also catches NaN, which is less than nothing. Values too large on the
  // negative side give the same marker as positive ones.
  if (!(std::fabs(v) < RealMarker)) return RealMarker;
  return v;
}

int PictureRight() { return Round(shell::FullScreenWidth * DeviceScale); }
int PictureBottom() { return Round(shell::FullScreenHeight * DeviceScale); }

platform::Canvas& Canvas() { return *DrawCanvas; }

}  // namespace

// ---- Drawing context and mapping -------------------------------------------

double PrintFitScale() {
  if (!IsPrinting()) return 1.0;
  if (drawingOpen) return documentScale;
  return ComputePrintFitScale();
}

// Builds the mapping from a record without touching the open drawing. View bounds are picture
// pixels before device scaling, world bounds are those divided by unit and zoom, and clip bounds
// are device pixels. With OriginX 100, no scroll, 25 pixels a unit, zoom 200 and a width of 800, x
// runs from -100 / 25 / 2 = -2 to 700 / 25 / 2 = 14. Neither the zoom nor the unit may be zero, as
// both are divisors.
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
  m.ViewYMin = r.ScrollY - r.OriginY;
  m.ViewXMax = pictureWidth + m.ViewXMin;
  m.ViewYMax = pictureHeight + m.ViewYMin;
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

// The integer mappings return DeviceMarker for a value that cannot be placed; callers test for it
// before they use the result as a coordinate.
int WorldToDeviceX(double x) { return ToDevice(Drawing.DeviceX(x)); }

int WorldToDeviceY(double y) { return ToDevice(Drawing.DeviceY(y)); }

// The real mappings leave rounding to the caller, so that sizes can be added or edges compared
// first.
double WorldToDeviceXF(double x) { return ToDeviceF(Drawing.DeviceX(x)); }

double WorldToDeviceYF(double y) { return ToDeviceF(Drawing.DeviceY(y)); }

// Picture pixels move by four times the record's scroll and are then scaled: ScrollX 10, x 5 and
// DeviceScale 2 give (40 + 5) * 2 = 90. PixelToScreenX leaves the scale out and gives 45.
int PixelToDeviceX(double x) {
  return ToDevice((4.0 * Record(DrawWindowIndex).ScrollX + x) * DeviceScale);
}

int PixelToDeviceY(double y) {
  return ToDevice((4.0 * Record(DrawWindowIndex).ScrollY + y) * DeviceScale);
}

int PixelToScreenX(double x) { return ToDevice(4.0 * Record(DrawWindowIndex).ScrollX + x); }

int PixelToScreenY(double y) { return ToDevice(4.0 * Record(DrawWindowIndex).ScrollY + y); }

// Looks the canvas up afresh instead of using DrawCanvas. It gives null when no document is open
// during printing or when the window has no surface.
platform::Canvas* TargetDC() {
  if (IsPrinting()) {
    platform::PrinterService& printer = platform::Printer();
    return printer.DocOpen() ? &printer.DocCanvas() : nullptr;
  }
  return ScreenTarget(DrawWindowIndex);
}

// Opens the drawing for window n, which must be a valid record number. On the screen DrawCanvas
// may come out null; DrawWindow rules that out beforehand with WindowDrawable.
void BeginDrawing(int n) {
  // The scale is computed before the document begins and stored, so later questions about it need
  // no new measurement.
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
  if (DrawCanvas) DrawCanvas->SetFont(Config.MainFont);
  Drawing = MappingOf(Record(n), scale, Config.UnitPixels, shell::FullScreenWidth,
                      shell::FullScreenHeight);
  // Set last, so an exception in the steps above does not leave a drawing marked as open.
  drawingOpen = true;
}

// Closes the drawing and, when printing, sends the document if one is still open. DrawCanvas, the
// window index and the mapping keep their last values.
void EndDrawing() {
  drawingOpen = false;
  DropPixelTarget();
  if (IsPrinting()) {
    platform::PrinterService& printer = platform::Printer();
    if (printer.DocOpen()) printer.EndDoc();
  }
}

// ---- Pens, brushes and primitives ------------------------------------------

platform::PenStyle PenStyleOfPattern(std::uint16_t pattern) {
  // Patterns not listed here draw a solid line, 0xFFFF among them, while 0 draws no line at all.
  switch (pattern) {
    case 0:
      return platform::PenStyle::Clear;
    case 0x3333:
    case 0x1111:
      return platform::PenStyle::Dot;
    case 0x5555:
      return platform::PenStyle::Dash;
    default:
      return platform::PenStyle::Solid;
  }
}

// Colours pen and font together, so texts follow the lines drawn with them. The brush has its own
// colour through SetFillBrush.
void SetDrawColor(ColorRef color) {
  platform::PenSpec pen = Canvas().Pen();
  pen.Color = color;
  Canvas().SetPen(pen);
  platform::FontSpec font = Canvas().Font();
  font.Color = color;
  Canvas().SetFont(font);
}

void SetTextBackground(ColorRef color, bool transparent) {
  if (platform::Canvas* c = TargetDC()) c->SetBackground(color, transparent);
}

// The first argument is not used. The pen's colour and mode stay, so this and SetDrawColor may be
// called in either order.
void SetLineStyle(std::int32_t, std::uint16_t pattern, std::uint16_t width) {
  platform::PenSpec pen = Canvas().Pen();
  pen.Style = PenStyleOfPattern(pattern);
  pen.Width = width;
  Canvas().SetPen(pen);
}

namespace {

// The brush of each fill code: its style on the canvas and the hatch style
// number of the device (-1 for none), one row a code.
struct BrushOfCode {
  platform::BrushStyle Style;
  std::int32_t Hatch;
};
// The position of a row is its code, so rows cannot be moved or removed without changing what
// callers get. Several codes share a style: 3 and 4 are the same diagonal, and 8, 10 and 11 the
// same crossed one.
constexpr std::array<BrushOfCode, 12> BrushCodes{{
    {platform::BrushStyle::Clear, -1},  // 0
    {platform::BrushStyle::Solid, -1},  // 1
    {platform::BrushStyle::Horizontal, HS_HORIZONTAL},
    {platform::BrushStyle::BDiagonal, HS_BDIAGONAL},
    {platform::BrushStyle::BDiagonal, HS_BDIAGONAL},
    {platform::BrushStyle::FDiagonal, HS_FDIAGONAL},
    {platform::BrushStyle::FDiagonal, HS_FDIAGONAL},
    {platform::BrushStyle::Cross, HS_CROSS},
    {platform::BrushStyle::DiagCross, HS_DIAGCROSS},
    {platform::BrushStyle::Vertical, HS_VERTICAL},
    {platform::BrushStyle::DiagCross, HS_DIAGCROSS},
    {platform::BrushStyle::DiagCross, HS_DIAGCROSS},
}};

BrushOfCode BrushCode(std::int32_t code) {
  // A code outside the table means no fill: DrawDragons passes 99 after its dot and so leaves a
  // clear brush.
  if (code < 0 || code >= static_cast<std::int32_t>(BrushCodes.size())) return BrushCodes[0];
  return BrushCodes[static_cast<std::size_t>(code)];
}

}  // namespace

platform::BrushStyle BrushStyleOfCode(std::int32_t code) { return BrushCode(code).Style; }

void SetFillBrush(ColorRef color, std::int32_t code) {
  Canvas().SetBrush({color, BrushStyleOfCode(code)});
}

std::int32_t PatternToHatch(std::int32_t code) { return BrushCode(code).Hatch; }

void SetTextAlign(int h, int v) {
  TextAlignH = h;
  TextAlignV = v;
}

// The size is multiplied by DeviceScale, so that printed text grows with the picture: 20 at scale
// 1.8 gives a height of 36. Name and colour stay; italic, underline and strikeout are switched
// off.
void SetFontSize(int size, bool bold) {
  platform::FontSpec font = Canvas().Font();
  font.Height = Round(size * DeviceScale);
  font.Bold = bold;
  font.Italic = font.Underline = font.StrikeOut = false;
  Canvas().SetFont(font);
}

void SetFontName(const std::string& name) {
  platform::FontSpec font = Canvas().Font();
  font.Name = name;
  Canvas().SetFont(font);
}

int TextHeightOf(std::string_view s) { return Canvas().TextHeight(s); }
int TextWidthOf(std::string_view s) { return Canvas().TextWidth(s); }

void DrawWorldLine(double x1, double y1, double x2, double y2) {
  const double X1 = WorldToDeviceXF(x1), Y1 = WorldToDeviceYF(y1);
  const double X2 = WorldToDeviceXF(x2), Y2 = WorldToDeviceYF(y2);
  // A line is dropped only when both ends lie beyond the same edge, since it then cannot cross the
  // picture. One from X = -5 to X = 10 is still drawn, with its ends as they are.
  if (Y1 < 0 && Y2 < 0) return;
  if (Y1 > ClipBottom && Y2 > ClipBottom) return;
  if (X1 < 0 && X2 < 0) return;
  if (X1 > ClipRight && X2 > ClipRight) return;
  if (IsDeviceMarker(X1) || IsDeviceMarker(X2) || IsDeviceMarker(Y1) || IsDeviceMarker(Y2)) return;
  DropPixelTarget();
  Canvas().MoveTo(Round(X1), Round(Y1));
  Canvas().LineTo(Round(X2), Round(Y2));
}

namespace {

// An ellipse in the box leaves no pixel on the canvas's surface when the box
// with the pen's reach lies wholly beyond one of its edges, or when it is
// only an outline whose inner edge runs round the whole surface. Figures of
// many large circles (wave fronts, families of circles) mostly consist of
// such ellipses, and the painter would trace each of them in full.
bool EllipseLeavesNoMark(const platform::Canvas& c, int x1, int y1, int x2, int y2) {
  const int width = c.Width(), height = c.Height();
  // Without a known surface size nothing can be ruled out, so the ellipse is drawn.
  if (width <= 0 || height <= 0) return false;
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double top = std::min(y1, y2), bottom = std::max(y1, y2);
  // Half the pen on either side of the path, and two pixels for rounding.
  const double reach = c.Pen().Width / 2.0 + 2;
  if (right + reach < 0 || left - reach > width || bottom + reach < 0 || top - reach > height)
    return true;
  // A filled ellipse may cover the surface although its outline lies wholly outside, so only a
  // clear brush goes on to the next test.
  if (c.Brush().Style != platform::BrushStyle::Clear) return false;
  // No point of the path lies nearer the centre than the shorter half axis.
  const double inner = (std::min(right - left, bottom - top) - 1) / 2 - reach;
  if (!(inner > 0)) return false;
  const double cx = (left + right) / 2, cy = (top + bottom) / 2;
  // The distances to the farther vertical and horizontal edge together give the farthest corner.
  // If even that lies inside the inner edge, no stroke reaches the surface. A surface of 100 by
  // 100, a box from -400 to 500 both ways and a pen of 1 give inner 449.5 - 2.5 = 447, and 50² +
  // 50² = 5000 is less than 447².
  const double fx = std::max(std::fabs(cx), std::fabs(cx - width));
  const double fy = std::max(std::fabs(cy), std::fabs(cy - height));
  return fx * fx + fy * fy < inner * inner;
}

void DrawEllipseOnSurface(int x1, int y1, int x2, int y2) {
  if (!EllipseLeavesNoMark(Canvas(), x1, y1, x2, y2)) Canvas().Ellipse(x1, y1, x2, y2);
}

}  // namespace

// The centre is in world units but the radius is in picture pixels: only DeviceScale is applied to
// it. A caller with a radius in world units multiplies by zoom and UnitPixels first, as
// DrawPolarGrid does.
void DrawWorldCircle(double x, double y, double r) {
  // Turns away negative radii and NaN, while a radius of zero goes on.
  if (!(r >= 0)) return;
  const double R = r * DeviceScale;
  if (!(std::fabs(x) < CircleLimit) || !(std::fabs(y) < CircleLimit) ||
      !(std::fabs(R) < CircleLimit))
    return;
  const int ri = Round(R);
  const int cx = WorldToDeviceX(x), cy = WorldToDeviceY(y);
  // The whole box has to stay within the limit, not just its centre, so a large radius can rule
  // out a circle whose centre is in view.
  if (std::abs(cx + ri) >= CircleLimit || std::abs(cy + ri) >= CircleLimit ||
      std::abs(cx - ri) >= CircleLimit || std::abs(cy - ri) >= CircleLimit)
    return;
  DropPixelTarget();
  // The first way gives a box exactly 2 * ri wide about the rounded centre; the second rounds each
  // edge by itself.
  if (Config.CircleBoxFromRoundedRadius)
    DrawEllipseOnSurface(cx - ri, cy - ri, cx + ri, cy + ri);
  else
    DrawEllipseOnSurface(Round(cx - R), Round(cy - R), Round(cx + R), Round(cy + R));
}

void DrawDeviceRect(double x1, double y1, double x2, double y2) {
  if (IsDeviceMarker(x1) || IsDeviceMarker(y1) || IsDeviceMarker(x2) || IsDeviceMarker(y2)) return;
  DropPixelTarget();
  Canvas().Rectangle(Round(x1), Round(y1), Round(x2), Round(y2));
}

namespace {

// Draws the rectangle whole or not at all. The edge test takes (X1, Y1) as the upper left corner
// and (X2, Y2) as the lower right, so callers pass the corners in that order.
void DrawMappedRect(int X1, int Y1, int X2, int Y2) {
  if (IsDeviceMarker(X1) || IsDeviceMarker(Y1) || IsDeviceMarker(X2) || IsDeviceMarker(Y2)) return;
  if (X1 < 0 || Y1 < 0 || X2 > PictureRight() || Y2 > PictureBottom()) return;
  DropPixelTarget();
  Canvas().Rectangle(X1, Y1, X2, Y2);
}

void DrawTextAt(int x, int y, std::string_view s) {
  DropPixelTarget();
  Canvas().TextOut(x, y, s);
}

}  // namespace

void DrawPixelRect(double x1, double y1, double x2, double y2) {
  DrawMappedRect(PixelToDeviceX(x1), PixelToDeviceY(y1), PixelToDeviceX(x2), PixelToDeviceY(y2));
}

void DrawScreenRect(double x1, double y1, double x2, double y2) {
  DrawMappedRect(PixelToScreenX(x1), PixelToScreenY(y1), PixelToScreenX(x2), PixelToScreenY(y2));
}

void DrawWorldText(std::string_view s, double x, double y) {
  int X = WorldToDeviceX(x), Y = WorldToDeviceY(y);
  if (IsDeviceMarker(X) || IsDeviceMarker(Y)) return;
  // Measured with the canvas's present font, so the font must be set before the text is drawn.
  // Alignment (2, 1) at (100, 50) with a text of 20 by 10 puts its upper left corner at (80, 45).
  const int w = Canvas().TextWidth(s), h = Canvas().TextHeight(s);
  if (TextAlignH == 2)
    X -= w;
  else if (TextAlignH == 1)
    X -= w / 2;
  if (TextAlignV == 0)
    Y -= h;
  else if (TextAlignV == 1)
    Y -= h / 2;
  // A text that would stick out of the picture on any side is left out whole, so no label is cut.
  if (X < ClipLeft || X + w > ClipRight || Y < ClipTop || Y + h > ClipBottom) return;
  DrawTextAt(X, Y, s);
}

void DrawPixelText(int x, int y, std::string_view s) {
  int X = x, Y = y;
  // In Picture mode the position follows scroll and scale; otherwise it is taken as device pixels.
  // TextAlignH and TextAlignV play no part here: the position is the upper left corner.
  if (Config.PixelText == PixelTextMode::Picture) {
    X = PixelToDeviceX(x);
    Y = PixelToDeviceY(y);
  }
  if (IsDeviceMarker(X) || IsDeviceMarker(Y)) return;
  const int w = Canvas().TextWidth(s), h = Canvas().TextHeight(s);
  // Picture texts may start left of the picture and are cut at its edge;
  // device texts are drawn only whole.
  const bool leftOut = Config.PixelText == PixelTextMode::Picture ? X + w < ClipLeft : X < ClipLeft;
  if (leftOut || X + w > ClipRight || Y < ClipTop || Y + h > ClipBottom) return;
  DrawTextAt(X, Y, s);
}

void DrawWorldRect(double x1, double y1, double x2, double y2) {
  const double X1 = WorldToDeviceXF(x1), Y1 = WorldToDeviceYF(y1);
  const double X2 = WorldToDeviceXF(x2), Y2 = WorldToDeviceYF(y2);
  if (IsDeviceMarker(X1) || IsDeviceMarker(Y1) || IsDeviceMarker(X2) || IsDeviceMarker(Y2)) return;
  DropPixelTarget();
  Canvas().Rectangle(Round(X1), Round(Y1), Round(X2), Round(Y2));
}

// Fills a square about a world point, with half its side in device pixels, which zoom and scale do
// not change. On a canvas with a pixel layer the colour goes straight into the image and pen and
// brush stay as they were; without one they are set to the colour and a rectangle is drawn.
void DrawWorldPointSquare(ColorRef color, double x, double y, double half) {
  const double dx = WorldToDeviceXF(x), dy = WorldToDeviceYF(y);
  const double x1 = dx - half, y1 = dy - half, x2 = dx + half, y2 = dy + half;
  // Asked for at every point: a vector primitive in between (a trace line)
  // places the layer drawn so far.
  QImage* layer = Canvas().PixelImage();
  if (layer == nullptr) {
    SetDrawColor(color);
    SetFillBrush(color, 1);
    DrawDeviceRect(x1, y1, x2, y2);
    return;
  }
  if (IsDeviceMarker(x1) || IsDeviceMarker(y1) || IsDeviceMarker(x2) || IsDeviceMarker(y2)) return;
  // The pixels a filled rectangle between the corners covers (its second
  // corner lies just outside), within the picture.
  const int clipRight = std::min(static_cast<int>(ClipRight), layer->width());
  const int clipBottom = std::min(static_cast<int>(ClipBottom), layer->height());
  const int left = std::max(Round(x1), 0);
  const int top = std::max(Round(y1), 0);
  // The right and lower bounds are exclusive: a centre of 10 with half = 2 fills columns 8 to 11.
  const int right = std::min(Round(x2), clipRight);
  const int bottom = std::min(Round(y2), clipBottom);
  // Nothing of the square is inside the picture; going on would hand std::fill a reversed range.
  if (left >= right || top >= bottom) return;
  const QRgb rgb = qRgb(platform::RedOf(color), platform::GreenOf(color), platform::BlueOf(color));
  for (int row = top; row < bottom; ++row) {
    // Rows are written as 32-bit pixels, so the layer must have a format of that size.
    auto* line = reinterpret_cast<QRgb*>(layer->scanLine(row));
    std::fill(line + left, line + right, rgb);
  }
}

namespace detail {

PixelTarget Pixels;

// Fills the cache from the canvas's pixel layer, or returns false and leaves it alone when there
// is none. The pointer holds until DropPixelTarget empties it.
bool FetchPixelTarget() {
  QImage* image = Canvas().PixelImage();
  if (image == nullptr) return false;
  Pixels.bits = reinterpret_cast<std::uint32_t*>(image->bits());
  Pixels.strideWords = image->bytesPerLine() / 4;
  // Rounding up makes the whole-number limit agree with the test x < ClipRight: for 100.5 the
  // limit is 101, and pixel 100 passes both.
  Pixels.limitX =
      std::min<std::int64_t>(image->width(), static_cast<std::int64_t>(std::ceil(ClipRight)));
  Pixels.limitY =
      std::min<std::int64_t>(image->height(), static_cast<std::int64_t>(std::ceil(ClipBottom)));
  return true;
}

// Tests the clip bounds itself, then tries to fetch the pixel layer. A success stays in Pixels for
// later calls; without a layer the canvas sets the single pixel.
void PutPixelSlow(int x, int y, ColorRef color) {
  if (x < ClipLeft || y < ClipTop || x >= ClipRight || y >= ClipBottom) return;
  if (FetchPixelTarget())
    StorePixel(x, y, color);
  else
    Canvas().SetPixel(x, y, color);
}

}  // namespace detail

// ---- Background, grids and axes --------------------------------------------

namespace {

const shell::MDIrec1& DrawRecord() { return Record(DrawWindowIndex); }

void SetPenColorOnly(ColorRef color) {
  platform::PenSpec pen = Canvas().Pen();
  pen.Color = color;
  pen.Mode = platform::PenMode::Copy;
  Canvas().SetPen(pen);
}

void AxisLinesAndArrows(double zs) {
  const shell::MDIrec1& r = DrawRecord();
  SetDrawColor(r.AxisColor);
  SetLineStyle(0, r.AxisPattern, static_cast<std::uint16_t>(r.AxisWidth));
  DrawWorldLine(0, WorldYMin, 0, WorldYMax);
  DrawWorldLine(0, WorldYMax, 0.2 / zs, WorldYMax - 0.4 / zs);
  DrawWorldLine(0, WorldYMax, -0.2 / zs, WorldYMax - 0.4 / zs);
  DrawWorldLine(WorldXMin, 0, WorldXMax, 0);
  DrawWorldLine(WorldXMax, 0, WorldXMax - 0.4 / zs, -0.2 / zs);
  DrawWorldLine(WorldXMax, 0, WorldXMax - 0.4 / zs, 0.2 / zs);
}

void GridPen() {
  const shell::MDIrec1& r = DrawRecord();
  SetDrawColor(r.GridColor);
  SetLineStyle(0, r.GridPattern, static_cast<std::uint16_t>(r.GridWidth));
}

void HorizontalGridLines() {
  // Below zoom 1 only every fifth line is drawn, which keeps the lines from crowding.
  const bool everyLine = ZoomFactor >= 1;
  for (int i = 0; i <= Round(-WorldYMin); ++i)
    if (everyLine || i % 5 == 0) DrawWorldLine(WorldXMin, -i, WorldXMax, -i);
  for (int i = 1; i <= Round(WorldYMax); ++i)
    if (everyLine || i % 5 == 0) DrawWorldLine(WorldXMin, i, WorldXMax, i);
}

// The distance between labelled integers grows as the zoom falls: 5 from zoom 1, 10 from 0.5 and
// 20 below. Marked skips this above zoom 2 and takes each integer.
int LabelStep() { return ZoomFactor < 0.5 ? 20 : ZoomFactor < 1 ? 10 : 5; }

bool Marked(int i) { return ZoomFactor > 2 || i % LabelStep() == 0; }

// Integer ticks and labels of the y axis, for every axes style.
void IntegerYAxis(double lo, double tk) {
  SetTextAlign(2, 1);
  // Both loops stop one short of the rounded bound, which leaves room for the arrow and the axis
  // name. Zero is missing because the callers write one for both axes.
  for (int i = 1; i <= Round(-WorldYMin) - 1; ++i)
    if (Marked(i)) {
      DrawWorldLine(-tk, -i, tk, -i);
      DrawWorldText(IntToText(-i, 0), lo, -i);
    }
  SetTextAlign(2, 1);
  for (int i = 1; i <= Round(WorldYMax) - 1; ++i)
    if (Marked(i)) {
      DrawWorldLine(-tk, i, tk, i);
      DrawWorldText(IntToText(i, 0), lo, i);
    }
}

void AxisNames(const char* xName) {
  const double z = ZoomFactor;
  SetFontSize(Round(std::sqrt(z) * 24), true);
  SetTextAlign(2, 0);
  DrawWorldText(xName, WorldXMax - 0.4 / z, 0.2 / z);
  SetTextAlign(0, 2);
  DrawWorldText("ｙ", 0.2 / z, WorldYMax - 0.3 / z);
}

// Ticks take the axis colour but are solid and 2 wide, whatever pattern and width the axis line
// has.
void TickPen() {
  SetDrawColor(DrawRecord().AxisColor);
  SetLineStyle(0, 0xFFFF, 2);
}

void ResetPen() { SetLineStyle(0, 0xFFFF, 1); }

// The degree and radian axes differ only in their labels and x name.
void AngleAxes(bool radians) {
  if (!DrawRecord().ShowAxes) return;
  const double z = ZoomFactor;
  const int markStep = z < 0.5 ? 12 : z < 1 ? 6 : 3;
  SetFontSize(z < 1 ? Round(std::sqrt(z) * 16) : Round(std::sqrt(z) * 16 * 0.9), false);
  const double lo = -0.35 / z, tk = 0.15 / z;
  TickPen();
  auto mark = [&](int i, double x, int k) {
    const bool everyTick = z > 2;
    const bool tick = everyTick || i % markStep == 0;
    const bool label = everyTick ? i % 2 == 0 : i % markStep == 0;
    if (tick) DrawWorldLine(x, tk, x, -tk);
    if (!label) return;
    if (radians)
      DrawPiLabel(k, x, lo);
    else
      DrawWorldText(std::to_string(k * 30) + "ﾟ", x, lo);
  };
  SetTextAlign(1, 2);
  // A step of π / 6 is a little over half a unit, so 2 * WorldXMax counts the steps roughly and π
  // / 2 is taken off to stay clear of the arrow. For WorldXMax = 10 the last step is 18, at about
  // 9.42.
  for (int i = 1; i <= Round(2 * WorldXMax - M_PI / 2); ++i) mark(i, i * M_PI / 6, i);
  SetTextAlign(2, 2);
  DrawWorldText("０", lo, lo);
  SetTextAlign(1, 2);
  for (int i = 1; i <= Round(-2 * WorldXMin + M_PI / 6); ++i) mark(i, -i * M_PI / 6, -i);
  IntegerYAxis(lo, tk);
  AxisNames(radians ? "ｘ" : "θ");
  ResetPen();
}

}  // namespace

void ClearBackground() {
  const shell::MDIrec1& r = DrawRecord();
  SetDrawColor(r.BackColor);
  SetPenColorOnly(r.BackColor);
  const int right = PictureRight(), bottom = PictureBottom();
  DropPixelTarget();
  // This style lays a black hatch on the target instead of the solid fill. The target's brush is
  // put back afterwards, and the drawing goes on with a clear one.
  if (r.AxisStyle == 109) {
    platform::Canvas* target = TargetDC();
    if (target) {
      const platform::BrushSpec previous = target->Brush();
      target->SetBrush({platform::Black, BrushStyleOfCode(4)});
      target->Rectangle(-1, -1, right, bottom);
      target->SetBrush(previous);
    }
    platform::BrushSpec brush = Canvas().Brush();
    brush.Color = r.BackColor;
    brush.Style = platform::BrushStyle::Clear;
    Canvas().SetBrush(brush);
    return;
  }
  Canvas().SetBrush({r.BackColor, platform::BrushStyle::Solid});
  Canvas().Rectangle(-1, -1, right, bottom);
  Canvas().SetBrush({r.BackColor, platform::BrushStyle::Clear});
}

void DrawSquareGrid(bool clear) {
  if (clear) ClearBackground();
  const shell::MDIrec1& r = DrawRecord();
  GridPen();
  if (r.ShowGrid) {
    const bool everyLine = ZoomFactor >= 1;
    for (int i = 0; i <= Round(WorldXMax); ++i)
      if (everyLine || i % 5 == 0) DrawWorldLine(i, WorldYMin, i, WorldYMax);
    for (int i = 1; i <= Round(-WorldXMin); ++i)
      if (everyLine || i % 5 == 0) DrawWorldLine(-i, WorldYMin, -i, WorldYMax);
    HorizontalGridLines();
  }
  // The unit size enters beside the zoom, so arrow heads keep their size in pixels for any
  // UnitPixels: at zoom 1 a stroke reaches back 0.4 * 25 = 10 pixels with 25 a unit and 0.2 * 50 =
  // 10 with 50.
  if (r.ShowAxes) AxisLinesAndArrows(ZoomFactor * Config.UnitPixels / 25.0);
  ResetPen();
}

void DrawTrigGrid() {
  ClearBackground();
  const shell::MDIrec1& r = DrawRecord();
  GridPen();
  if (r.ShowGrid) {
    const double z = ZoomFactor;
    auto drawn = [z](int i) { return z > 2 || (z >= 1 ? i % 3 == 0 : i % 12 == 0); };
    for (int i = 0; i <= Round(2 * WorldXMax); ++i)
      if (drawn(i)) DrawWorldLine(i * M_PI / 6, WorldYMin, i * M_PI / 6, WorldYMax);
    for (int i = 1; i <= Round(-2 * WorldXMin); ++i)
      if (drawn(i)) DrawWorldLine(-i * M_PI / 6, WorldYMin, -i * M_PI / 6, WorldYMax);
    HorizontalGridLines();
  }
  if (r.ShowAxes) AxisLinesAndArrows(ZoomFactor);
  ResetPen();
}

void DrawPolarGrid() {
  ClearBackground();
  const shell::MDIrec1& r = DrawRecord();
  GridPen();
  if (r.ShowGrid) {
    const double z = ZoomFactor, unit = Config.UnitPixels;
    const int n = Round(shell::FullScreenWidth / unit / z);
    // Multiplied by zoom and unit because DrawWorldCircle takes its radius in pixels: ring 3 at
    // zoom 2 with 25 pixels a unit has a radius of 150.
    for (int i = 1; i <= n; ++i)
      if (z >= 1 || i % 5 == 0) DrawWorldCircle(0, 0, i * z * unit);
    const double l = shell::FullScreenWidth / unit / z;
    for (int k = r.ShowAxes ? 1 : 0; k <= 11; ++k) {
      const double a = k * M_PI / 12;
      DrawWorldLine(l * std::cos(a), l * std::sin(a), -l * std::cos(a), -l * std::sin(a));
    }
  }
  if (r.ShowAxes) AxisLinesAndArrows(ZoomFactor);
  ResetPen();
}

void DrawGrid(bool clear) {
  switch (DrawRecord().AxisStyle) {
    case 3:
    case 5:
      DrawTrigGrid();
      break;
    case 96:
      break;
    case 97:
      DrawPolarGrid();
      break;
    default:
      DrawSquareGrid(clear);
  }
}

void DrawNumberAxes() {
  const shell::MDIrec1& r = DrawRecord();
  if (!r.ShowAxes) return;
  const double z = ZoomFactor;
  // The root makes labels grow more slowly than the picture: zoom 4 doubles the size from 20 to
  // 40.
  SetFontSize(Round(std::sqrt(z) * 20), false);
  // The zoom divides both offsets, so labels and ticks keep their distance from the axis on the
  // canvas.
  const double lo = -0.35 / z, tk = 0.15 / z;
  TickPen();
  SetTextAlign(1, 2);
  for (int i = 1; i <= Round(WorldXMax) - 1; ++i)
    if (Marked(i)) {
      DrawWorldLine(i, tk, i, -tk);
      DrawWorldText(IntToText(i, 0), i, lo);
    }
  SetTextAlign(2, 2);
  DrawWorldText("０", lo, lo);
  SetTextAlign(1, 2);
  for (int i = 1; i <= Round(-WorldXMin) - 1; ++i)
    if (Marked(i)) {
      DrawWorldLine(-i, tk, -i, -tk);
      DrawWorldText(IntToText(-i, 0), -i, lo);
    }
  IntegerYAxis(lo, tk);
  AxisNames(r.AxisStyle == 1 ? "ｂ" : r.AxisStyle == 2 ? "ａ" : "ｘ");
  ResetPen();
}

void DrawDegreeAxes() { AngleAxes(false); }

void DrawRadianAxes() { AngleAxes(true); }

void DrawPiLabel(int k, double x, double y) {
  const int d = k * 30;
  if (d == 180)
    DrawWorldText("π", x, y);
  else if (d == -180)
    DrawWorldText("-π", x, y);
  else if (d % 180 == 0)
    DrawWorldText(std::to_string(k / 6) + "π", x, y);
}

// Style 96 has no axes here as it has no grid in DrawGrid, while 97, the polar grid, gets the
// plain number axes.
void DrawAxes() {
  switch (DrawRecord().AxisStyle) {
    case 3:
      DrawRadianAxes();
      break;
    case 5:
      DrawDegreeAxes();
      break;
    case 96:
      break;
    default:
      DrawNumberAxes();
  }
}

void DrawPrintFrame(bool frame, bool blank) {
  if (!IsPrinting()) return;
  const int right = PictureRight(), bottom = PictureBottom();
  DropPixelTarget();
  if (blank) {
    platform::PrinterService& printer = platform::Printer();
    const int pw = printer.PageWidth(), ph = printer.PageHeight();
    SetDrawColor(platform::White);
    Canvas().SetBrush({platform::White, platform::BrushStyle::Solid});
    platform::PenSpec pen = Canvas().Pen();
    // A thin white pen keeps the outline of the white boxes from reaching far back into the
    // picture.
    pen.Width = 1;
    Canvas().SetPen(pen);
    Canvas().Rectangle(right + 1, 0, pw, ph);
    Canvas().Rectangle(0, bottom + 1, pw, ph);
    Canvas().SetBrush({platform::White, platform::BrushStyle::Clear});
  }
  if (frame) {
    SetDrawColor(platform::Black);
    SetLineStyle(0, 0xFFFF, 3);
    Canvas().Rectangle(1, 1, right, bottom);
  }
}

// ---- Window drawing and the print job --------------------------------------

std::string PrintProgressText(int windowNumber, int copy) {
  return "画面" + std::to_string(windowNumber) + "の" + std::to_string(copy) + "枚目を印刷中です.";
}

bool PrintJobRunning() { return printJobRunning; }

namespace {

// Closes the drawing context on every exit path; a document left open by
// an error is abandoned rather than sent.
class DrawingScope {
 public:
  explicit DrawingScope(int n) { BeginDrawing(n); }
  ~DrawingScope() {
    if (!drawingOpen) return;
    // Compares with the count taken when the scope began, so only an exception thrown since then
    // abandons the document, not one that was already unwinding.
    if (IsPrinting() && std::uncaught_exceptions() > exceptions_) {
      drawingOpen = false;
      DropPixelTarget();
      platform::Printer().AbortDoc();
      return;
    }
    EndDrawing();
  }
  DrawingScope(const DrawingScope&) = delete;
  DrawingScope& operator=(const DrawingScope&) = delete;

 private:
  // Initialised before the constructor's body runs, so the count is taken before BeginDrawing.
  int exceptions_ = std::uncaught_exceptions();
};

// The order sets what lies on top: background, grid, axes, then the figure. A 3D record gets the
// bare background unless the configuration ignores that setting.
void DrawBackgroundAndFigure(int n) {
  if (Record(n).Show3D && !Config.IgnoreShow3D) {
    ClearBackground();
  } else {
    DrawGrid(true);
    DrawAxes();
  }
  if (Config.DrawWindowGraph) Config.DrawWindowGraph(n);
}

// Makes sure that BeginDrawing will find a surface. The record is read only after the number has
// been checked.
bool WindowDrawable(int n) {
  if (n < 0 || n >= shell::SlotCount()) return false;
  shell::ScreenWindow* w = Record(n).ScreenForm;
  if (w == nullptr || w->Surface() == nullptr) return false;
  return w->IsShowing();
}

void DrawPendingRedraws() {
  std::vector<int> pending;
  // The list is emptied into a local one first, so a request that comes in during these redraws
  // cannot disturb the loop.
  pending.swap(pendingRedraws);
  for (int n : pending) DrawWindow(n);
}

}  // namespace

void DrawWindow(int n) {
  if (printJobRunning) {
    // A redraw asked for while the job prints would go to the printer as a
    // stray document and clear the cancel flag; it waits for the job's end.
    if (n >= 0 &&
        std::find(pendingRedraws.begin(), pendingRedraws.end(), n) == pendingRedraws.end())
      pendingRedraws.push_back(n);
    return;
  }
  // A box that a drawing shows (a warning, a question) runs a message loop,
  // and a redraw asked for from there would draw over the open drawing's
  // context; it is turned away, and the drawing that waits for the box goes
  // on as it was.
  if (drawingOpen) return;
  if (!WindowDrawable(n)) return;
  // Drawing a window also makes it the current one, and the next line clears an earlier cancel.
  shell::CurrentWindow = n;
  shell::PrintAborted = 0;
  platform::InputGate::BusyScope busy;
  bool completed = false;
  try {
    // The scope ends inside the try block, so the drawing is closed before the surface is copied
    // below or the exception is handled.
    DrawingScope scope(n);
    DrawBackgroundAndFigure(n);
    completed = true;
  } catch (const IntegerDivideByZero&) {
    // The drawing ends where it was; the window shows that at its next paint.
  }
  // Skipped when a division by zero cut the figure short.
  if (completed && Config.CopyAfterDrawing) Record(n).ScreenForm->CopySurfaceToWindow();
}

// Takes window numbers from 1, both ends included, and prints each copy as a document of its own.
// All drawing in between goes to the printer because IsPrinting is set first.
void PrintWindows(int first, int last, int copies, int zoomPercent, bool frame, bool blank) {
  shell::WindowTable.IsPrinting = 1;
  shell::PrintAborted = 0;
  PrintZoom = zoomPercent / 100.0;
  shell::WindowTable.PrintZoom = PrintZoom;
  printJobRunning = true;
  platform::PrinterService& printer = platform::Printer();
  // Runs on every way out of the job. The flags are cleared before the waiting redraws, as
  // DrawWindow would otherwise queue them again and BeginDrawing would open a document for them.
  struct JobEnd {
    platform::PrinterService& printer;
    bool ok = false;
    ~JobEnd() {
      shell::WindowTable.IsPrinting = 0;
      printJobRunning = false;
      if (!ok) {
        try {
          printer.EndJob();
        } catch (...) {
          // The first error is the one reported.
        }
      }
      try {
        DrawPendingRedraws();
      } catch (...) {
        // A failing redraw must not hide the job's own outcome.
      }
    }
  } jobEnd{printer};
  // Comes after jobEnd exists, so a job that fails to begin still has its flags cleared.
  printer.BeginJob();
  {
    platform::InputGate::BusyScope busy;
    // Window numbers outside the table do not exist and are skipped.
    const int from = std::max(first - 1, 0);
    // With eight slots, a range of 0 to 99 becomes the indexes 0 to 7. A range that ends before it
    // begins prints nothing.
    const int to = std::min(last - 1, shell::SlotCount() - 1);
    for (int i = from; i <= to; ++i) {
      shell::CurrentWindow = i;
      if (Record(i).InUse == 0 || Record(i).ScreenForm == nullptr || copies < 1) continue;
      bool aborted = false;
      for (int j = 1; j <= copies; ++j) {
        if (Config.ShowPrintProgress) Config.ShowPrintProgress(PrintProgressText(i + 1, j));
        {
          DrawingScope scope(i);
          try {
            DrawBackgroundAndFigure(i);
          } catch (const IntegerDivideByZero&) {
            // As on the screen: the figure ends where it was, and the copy
            // is finished and sent (inside the scope, so it is not dropped).
          }
          // Drawn after the figure, so that blanking can cover what the figure put outside the
          // picture.
          DrawPrintFrame(frame, blank);
          if (Config.PrintConditionsPage) {
            DropPixelTarget();
            // The conditions go on a second page of the same document, since the scope is still
            // open.
            printer.NewPage();
            try {
              Config.PrintConditionsPage(i);
            } catch (const IntegerDivideByZero&) {
            }
          }
        }
        // Lets a waiting message, such as a cancel, be handled between copies. The scope has
        // closed by then, so the copy just drawn has been sent and a cancel stops only the ones
        // that follow.
        PumpOneMessage();
        if (shell::PrintAborted) {
          aborted = true;
          break;
        }
      }
      if (aborted) break;
    }
  }
  // Set before EndJob, so that an EndJob that throws is not called a second time by the
  // destructor. A cancelled job ends here as well.
  jobEnd.ok = true;
  printer.EndJob();
}

void PumpOneMessage() { platform::InputGate::Instance().PumpOneMessage(); }

}  // namespace plot
