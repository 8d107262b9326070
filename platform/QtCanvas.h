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
  // A device canvas bound to no painter yet (a printer between documents):
  // it keeps its state and measures text, and draws nothing until Rebind.
  static std::unique_ptr<QtCanvas> Unbound(int width, int height);
  ~QtCanvas() override;

  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }

  // The image of an image canvas (null for a device canvas).
  const QImage* Image() const;

  // A device canvas collects pixels set through PixelImage() in a layer of
  // its own and places it in one piece before the next vector primitive;
  // Flush() does that now, after the line that merging holds back (the
  // printer calls it before a page ends). Each PixelImage() call marks the
  // layer for the next placing, so a figure asks for it again after drawing
  // vector primitives in between. The layer is
  // ARGB32_Premultiplied and starts transparent; opaque qRgb values written
  // into it land as they are, as they do in an image canvas (RGB32).
  void Flush();
  // Hands the canvas another painter (the printer's next document).
  void Rebind(QPainter& painter, int width, int height);
  // Places the pixel layer and lets go of the painter (the end of a
  // printer document); the state stays for the next Rebind. The owner of a
  // painter unbinds (or destroys) the canvas before it ends the painter.
  void Unbind();

 protected:
  void DrawLine(int x1, int y1, int x2, int y2) override;
  void DrawRectangle(int x1, int y1, int x2, int y2) override;
  void DrawEllipse(int x1, int y1, int x2, int y2) override;
  void DrawPolygon(std::span<const DevicePoint> points) override;
  void DrawText(int x, int y, std::string_view text) override;
  void DrawPixel(int x, int y, ColorRef color) override;
  void PlaceImage(int x, int y, const QImage& image) override;
  QImage* PixelSurface() override;

 private:
  struct UnboundTag {};
  QtCanvas(UnboundTag, int width, int height);

  struct Impl;
  std::unique_ptr<Impl> d_;
  int width_, height_;
};

}  // namespace platform
