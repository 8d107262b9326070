#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Color.h"

class QImage;

namespace platform {

// Pen styles in the order the window records store them (LineStyles).
enum class PenStyle : std::uint8_t { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Clear = 5 };
enum class PenMode : std::uint8_t { Copy, Xor, NotXor };
enum class BrushStyle : std::uint8_t {
  Solid,
  Clear,
  Horizontal,
  Vertical,
  FDiagonal,
  BDiagonal,
  Cross,
  DiagCross
};

struct PenSpec {
  ColorRef Color = Black;
  int Width = 1;
  PenStyle Style = PenStyle::Solid;
  PenMode Mode = PenMode::Copy;
  bool operator==(const PenSpec&) const = default;
};

struct BrushSpec {
  ColorRef Color = White;
  BrushStyle Style = BrushStyle::Solid;
  bool operator==(const BrushSpec&) const = default;
};

// A font as the system names it: Height is the character cell in device
// pixels (internal leading included), not a point size.
struct FontSpec {
  std::string Name = "ＭＳ Ｐゴシック";
  int Height = 16;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  ColorRef Color = Black;
  bool operator==(const FontSpec&) const = default;
};

struct DevicePoint {
  int X = 0;
  int Y = 0;
  bool operator==(const DevicePoint&) const = default;
};

// The drawing surface every figure draws on, in device pixels with (0, 0) at
// the top left and y downwards. It keeps its drawing state between drawings
// as the system's canvas does. Rules every backend follows: no antialiasing;
// a line leaves out its end pixel; filled rectangles and ellipses leave out
// their right and bottom edge; dotted and dashed pens wider than one pixel
// draw solid; wide pens have round caps and joins; hatches are 8x8 and
// aligned to the device origin; opaque text fills its cell with the
// background colour; polygons fill odd-even.
class Canvas {
 public:
  virtual ~Canvas() = default;
  Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  const PenSpec& Pen() const { return pen_; }
  const BrushSpec& Brush() const { return brush_; }
  const FontSpec& Font() const { return font_; }
  ColorRef BackColor() const { return backColor_; }
  bool BackTransparent() const { return backTransparent_; }
  DevicePoint PenPos() const { return penPos_; }

  void SetPen(const PenSpec& pen);
  void SetBrush(const BrushSpec& brush);
  void SetFont(const FontSpec& font);
  void SetBackground(ColorRef color, bool transparent);

  // Moves the pen position; a move to where the pen already is goes on with
  // a line that merging holds back.
  void MoveTo(int x, int y);
  // Draws from the pen position to (x, y) without its end pixel and moves
  // the pen position there.
  void LineTo(int x, int y);

  // A printer's canvas merges consecutive line pieces that stay within one
  // device dot (in x and in y) of the last point kept: they are held back
  // and drawn as one line from that point to the last end, which looks the
  // same at the device's resolution and keeps a curve of a billion tiny
  // pieces to what the page can show. Longer pieces are drawn as they come.
  // Only copy-mode pens merge (xor pens would not look the same).
  void SetMergeShortLines(bool on);
  bool MergesShortLines() const { return mergeShortLines_; }
  // Draws the line held back by merging, if any. Every other primitive and
  // every state change does so first, so drawing order is kept; the owner
  // of a printer canvas calls it before a page or a document ends.
  void DrawPendingLine() {
    if (lineHeld_) DrawHeldLine();
  }

  // Outline in the pen, interior in the brush; (x2, y2) lies just outside
  // the filled area.
  void Rectangle(int x1, int y1, int x2, int y2);
  void Ellipse(int x1, int y1, int x2, int y2);
  void Polygon(std::span<const DevicePoint> points);
  // Text with its top left corner at (x, y) in the font and font colour;
  // an opaque background fills the text's cell.
  void TextOut(int x, int y, std::string_view text);
  // One pixel, no pen or brush involved; outside the surface nothing.
  void SetPixel(int x, int y, ColorRef color);
  // Places an image with its top left corner at (x, y), one image pixel a
  // device pixel.
  void DrawImage(int x, int y, const QImage& image);
  // The 32-bit image behind the surface when its scan lines may be written
  // directly (pixel-heavy figures); null when they may not.
  QImage* PixelImage();

  virtual int TextWidth(std::string_view text) = 0;
  virtual int TextHeight(std::string_view text) = 0;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

 protected:
  enum class StateKind { Pen, Brush, Font, Background };
  virtual void StateChanged(StateKind) {}
  // What the backends draw, in the canvas's current state.
  virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
  virtual void DrawRectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void DrawEllipse(int x1, int y1, int x2, int y2) = 0;
  virtual void DrawPolygon(std::span<const DevicePoint> points) = 0;
  virtual void DrawText(int x, int y, std::string_view text) = 0;
  virtual void DrawPixel(int x, int y, ColorRef color) = 0;
  virtual void PlaceImage(int x, int y, const QImage& image) = 0;
  virtual QImage* PixelSurface() { return nullptr; }

 private:
  void DrawHeldLine();

  PenSpec pen_;
  BrushSpec brush_;
  FontSpec font_;
  ColorRef backColor_ = White;
  bool backTransparent_ = false;
  DevicePoint penPos_;
  bool mergeShortLines_ = false;
  // A merged line waits from kept_ to the pen position.
  bool lineHeld_ = false;
  DevicePoint kept_;
};

}  // namespace platform
