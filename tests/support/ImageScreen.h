#pragma once

// A figure window whose surface is a real image, and what an image shows.
#include <QImage>

#include "platform/Color.h"
#include "platform/QtCanvas.h"
#include "shared/table/WindowTable.h"

namespace testsupport {

class ImageScreen : public shell::ScreenWindow {
 public:
  ImageScreen(int w, int h) : canvas(w, h) {}
  platform::Canvas* Surface() override { return &canvas; }
  bool IsShowing() const override { return true; }
  void CopySurfaceToWindow() override {}
  const QImage& Image() { return *canvas.PixelImage(); }
  platform::QtCanvas canvas;
};

inline QRgb RgbOf(platform::ColorRef color) {
  return qRgb(platform::RedOf(color), platform::GreenOf(color), platform::BlueOf(color));
}

// How many of the image's pixels are of the colour.
inline int CountPixels(const QImage& image, QRgb color) {
  int found = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) found += image.pixel(x, y) == color;
  return found;
}

}  // namespace testsupport
