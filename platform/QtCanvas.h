#pragma once

#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/Canvas.h"

class QPaintDevice;

namespace platform {

// The Qt backend: a canvas over a QImage (figure windows' off-screen
// pictures) or over any paint device (a printer page). The painter is
// opened by the owner of the device; the canvas applies its state to it
// before every primitive.
class QtCanvas : public Canvas {
 public:
  // Over an image of its own, filled white.
  QtCanvas(int width, int height);
  // Over a painter that someone else has begun on a device.
  explicit QtCanvas(QPainter& painter, int width, int height);
  ~QtCanvas() override;

  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Polygon(std::span<const DevicePoint> points) override;
  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  void SetPixel(int x, int y, ColorRef color) override;
  void DrawImage(int x, int y, const QImage& image) override;
  QImage* PixelImage() override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }

  // The image of an image canvas (null for a device canvas).
  const QImage* Image() const;

  // A device canvas collects pixels set through PixelImage() in a layer of
  // its own and places it in one piece; Flush() does that now (the printer
  // calls it before a page ends).
  void Flush();
  // Hands the canvas another painter (the printer's next document).
  void Rebind(QPainter& painter, int width, int height);

 protected:
  void DrawLine(int x1, int y1, int x2, int y2) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
  int width_, height_;
};

}  // namespace platform
