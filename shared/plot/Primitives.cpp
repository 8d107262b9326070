/*
 * Maps world, picture-pixel or device coordinates to the open drawing's canvas and draws there,
 * refusing shapes whose coordinates are markers. The setters change the canvas's pen, brush and
 * font or the text alignment kept here, and the drawing routines use whatever was set last.
 * DrawCanvas is dereferenced untested, so it must be set before nearly everything here. Single
 * pixels bypass the canvas through cached scan lines: vector primitives drop that cache before
 * they draw, and the next pixel inside the picture fetches it again.
 */
#include "shared/plot/Primitives.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Round.h"

namespace plot {

using detail::DropPixelTarget;
using detail::PictureBottom;
using detail::PictureRight;
using platform::Round;

int TextAlignH = 0, TextAlignV = 0;

namespace {

platform::Canvas& Canvas() { return *DrawCanvas; }

}  // namespace

platform::PenStyle PenStyleOfPattern(std::uint16_t pattern) {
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

// Pen and font share one colour. Both specs are read back first, so line style, width and typeface
// survive; the brush keeps its own colour.
void SetDrawColor(ColorRef color) {
  platform::PenSpec pen = Canvas().Pen();
  pen.Color = color;
  Canvas().SetPen(pen);
  platform::FontSpec font = Canvas().Font();
  font.Color = color;
  Canvas().SetFont(font);
}

// Takes its canvas from TargetDC, which may be null, so a window without a screen target is passed
// over.
void SetTextBackground(ColorRef color, bool transparent) {
  if (platform::Canvas* c = TargetDC()) c->SetBackground(color, transparent);
}

// Keeps the pen's colour. The width is passed on as given, without DeviceScale, while SetFontSize
// does scale.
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
// A row's position is its code, so the order matters: code 9 gives Vertical, and codes 8, 10 and
// 11 all give DiagCross.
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

// A code outside the table, such as -1 or 12, falls back to row 0: no fill and no hatch.
BrushOfCode BrushCode(std::int32_t code) {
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

// Size counts picture pixels: 10 at a device scale of 4 becomes a height of 40. Italic, underline
// and strike-out are cleared, while name and colour stay.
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
  // A line is skipped only when both ends lie beyond the same edge. One that runs from -50 to 30
  // still goes to the canvas, which gets the ends uncut.
  if (Y1 < 0 && Y2 < 0) return;
  if (Y1 > ClipBottom && Y2 > ClipBottom) return;
  if (X1 < 0 && X2 < 0) return;
  if (X1 > ClipRight && X2 > ClipRight) return;
  // NaN fails every comparison above and is caught here, before Round sees it. One marker end
  // cancels the whole line.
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
  // Without a known surface size nothing can be proved, so the ellipse is drawn.
  if (width <= 0 || height <= 0) return false;
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double top = std::min(y1, y2), bottom = std::max(y1, y2);
  // Half the pen on either side of the path, and two pixels for rounding.
  const double reach = c.Pen().Width / 2.0 + 2;
  if (right + reach < 0 || left - reach > width || bottom + reach < 0 || top - reach > height)
    return true;
  // A filled ellipse around the surface would cover it, so only an outline can pass the test
  // below.
  if (c.Brush().Style != platform::BrushStyle::Clear) return false;
  // No point of the path lies nearer the centre than the shorter half axis.
  const double inner = (std::min(right - left, bottom - top) - 1) / 2 - reach;
  // A box of 1000 by 1000 with a pen of width 1 has a reach of 2.5 and an inner radius of 999 / 2
  // - 2.5 = 497. Small boxes give zero or less and cannot enclose anything.
  if (!(inner > 0)) return false;
  const double cx = (left + right) / 2, cy = (top + bottom) / 2;
  // fx and fy lead to the surface corner farthest from the centre. If even that corner is inside
  // the inner radius, the outline passes outside the whole surface.
  const double fx = std::max(std::fabs(cx), std::fabs(cx - width));
  const double fy = std::max(std::fabs(cy), std::fabs(cy - height));
  return fx * fx + fy * fy < inner * inner;
}

void DrawEllipseOnSurface(int x1, int y1, int x2, int y2) {
  if (!EllipseLeavesNoMark(Canvas(), x1, y1, x2, y2)) Canvas().Ellipse(x1, y1, x2, y2);
}

}  // namespace

// The centre is in world units, but the radius is scaled by DeviceScale alone, so zoom and
// UnitPixels do not change it. A negative or NaN radius draws nothing.
void DrawWorldCircle(double x, double y, double r) {
  if (!(r >= 0)) return;
  const double R = r * DeviceScale;
  if (!(std::fabs(x) < CircleLimit) || !(std::fabs(y) < CircleLimit) ||
      !(std::fabs(R) < CircleLimit))
    return;
  const int ri = Round(R);
  const int cx = WorldToDeviceX(x), cy = WorldToDeviceY(y);
  // The box edges are tested as well as the centre: a centre at 9990 with a radius of 20 is
  // refused.
  if (std::abs(cx + ri) >= CircleLimit || std::abs(cy + ri) >= CircleLimit ||
      std::abs(cx - ri) >= CircleLimit || std::abs(cy - ri) >= CircleLimit)
    return;
  DropPixelTarget();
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

// Draws only a rectangle that fits the picture whole. The first corner must be the upper left one,
// since only it is compared with zero and only the second with the far edges.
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
  const int w = Canvas().TextWidth(s), h = Canvas().TextHeight(s);
  if (TextAlignH == 2)
    X -= w;
  else if (TextAlignH == 1)
    X -= w / 2;
  // Device y grows downwards, so subtracting the height puts the text above its point: with Y 100
  // and height 12 the top is at 88, or at 94 when centred.
  if (TextAlignV == 0)
    Y -= h;
  else if (TextAlignV == 1)
    Y -= h / 2;
  if (X < ClipLeft || X + w > ClipRight || Y < ClipTop || Y + h > ClipBottom) return;
  DrawTextAt(X, Y, s);
}

// The point is the text's upper left corner; SetTextAlign has no effect here.
void DrawPixelText(int x, int y, std::string_view s) {
  int X = x, Y = y;
  if (Config.PixelText == PixelTextMode::Picture) {
    X = PixelToDeviceX(x);
    Y = PixelToDeviceY(y);
  }
  if (IsDeviceMarker(X) || IsDeviceMarker(Y)) return;
  const int w = Canvas().TextWidth(s), h = Canvas().TextHeight(s);
  // Picture texts may start left of the picture and are cut at its edge;
  // device texts are drawn only whole.
  const bool leftOut = Config.PixelText == PixelTextMode::Picture ? X + w < ClipLeft : X < ClipLeft;
  // With ClipLeft 0, a text 30 wide at X -10 passes in Picture mode, as it ends at 20, but not in
  // Device mode.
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

void DrawWorldPointSquare(ColorRef color, double x, double y, double half) {
  const double dx = WorldToDeviceXF(x), dy = WorldToDeviceYF(y);
  const double x1 = dx - half, y1 = dy - half, x2 = dx + half, y2 = dy + half;
  // Asked for at every point: a vector primitive in between (a trace line)
  // places the layer drawn so far.
  QImage* layer = Canvas().PixelImage();
  // Without a pixel layer the square is an ordinary rectangle, and pen, font and brush keep the
  // point's colour afterwards.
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
  const int right = std::min(Round(x2), clipRight);
  const int bottom = std::min(Round(y2), clipBottom);
  // Right and bottom are exclusive: half 2 around device x 100 fills 98 to 101. The test also
  // keeps std::fill from getting a reversed range when the square lies outside.
  if (left >= right || top >= bottom) return;
  const QRgb rgb = qRgb(platform::RedOf(color), platform::GreenOf(color), platform::BlueOf(color));
  for (int row = top; row < bottom; ++row) {
    auto* line = reinterpret_cast<QRgb*>(layer->scanLine(row));
    std::fill(line + left, line + right, rgb);
  }
}

namespace detail {

// On failure Pixels is left as it was, so the caller must use the canvas instead.
bool FetchPixelTarget() {
  QImage* image = Canvas().PixelImage();
  if (image == nullptr) return false;
  Pixels.bits = reinterpret_cast<std::uint32_t*>(image->bits());
  // Rows may be padded, so the step between them comes from the byte count and not from the width.
  Pixels.strideWords = image->bytesPerLine() / 4;
  // Rounding up keeps the last partly covered pixel: with ClipRight 100.5 the limit is 101 and x
  // 100 is still set, as in PutPixelSlow's own test.
  Pixels.limitX =
      std::min<std::int64_t>(image->width(), static_cast<std::int64_t>(std::ceil(ClipRight)));
  Pixels.limitY =
      std::min<std::int64_t>(image->height(), static_cast<std::int64_t>(std::ceil(ClipBottom)));
  return true;
}

// Reached while no scan lines are cached. The picture test comes first, so a pixel outside fetches
// nothing; on a canvas without a pixel layer each pixel takes this way.
void PutPixelSlow(int x, int y, ColorRef color) {
  if (x < ClipLeft || y < ClipTop || x >= ClipRight || y >= ClipBottom) return;
  if (FetchPixelTarget())
    StorePixel(x, y, color);
  else
    Canvas().SetPixel(x, y, color);
}

}  // namespace detail

}  // namespace plot
