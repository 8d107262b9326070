#pragma once

#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace platform {

// A canvas for tests: every state change and primitive is one line of text
// in device coordinates, and text is measured with a fixed fake metric:
// every character (UTF-8 code point) is Height / 2 pixels wide and a text is
// Height pixels high. Formats:
//   pen <colour hex> <width> <solid|dash|dot|dashdot|dashdotdot|clear> <copy|xor|notxor>
//   brush <colour hex> <solid|clear|horizontal|vertical|fdiagonal|bdiagonal|cross|diagcross>
//   font <name> <height> <bold|plain> <colour hex>
//   back <colour hex> <transparent|opaque>
//   line x1 y1 x2 y2
//   rect x1 y1 x2 y2
//   ellipse x1 y1 x2 y2
//   polygon x1 y1 x2 y2 ...
//   text x y <text>
//   pixel x y <colour hex>
//   image x y w h
// Colours are written as six hex digits of the colour reference (bbggrr).
class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(int width = 1024, int height = 738) : width_(width), height_(height) {}

  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }

  const std::vector<std::string>& Log() const { return log_; }
  // Only the primitives (no state lines), or only the lines that start with
  // a given word.
  std::vector<std::string> Primitives() const;
  std::vector<std::string> Lines(std::string_view kind) const;
  void ClearLog() { log_.clear(); }

 protected:
  void StateChanged(StateKind kind) override;
  void DrawLine(int x1, int y1, int x2, int y2) override;
  void DrawRectangle(int x1, int y1, int x2, int y2) override;
  void DrawEllipse(int x1, int y1, int x2, int y2) override;
  void DrawPolygon(std::span<const DevicePoint> points) override;
  void DrawText(int x, int y, std::string_view text) override;
  void DrawPixel(int x, int y, ColorRef color) override;
  void PlaceImage(int x, int y, const QImage& image) override;

 private:
  void Add(std::string line) { log_.push_back(std::move(line)); }
  int width_, height_;
  std::vector<std::string> log_;
};

}  // namespace platform
