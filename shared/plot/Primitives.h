#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Round.h"
#include "shared/plot/Mapping.h"

namespace plot {

// The text anchor of DrawWorldText: horizontal 0 left, 1 centre, 2 right;
// vertical 0 bottom, 1 centre, 2 top.
extern int TextAlignH, TextAlignV;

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

namespace detail {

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
