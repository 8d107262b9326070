#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "programs/Complex/EscapeKernels.h"

class QImage;

namespace cplane {

// The part of a window record the pointer read-out and the zoom box use.
struct PictureFrame {
  std::int32_t W = 0, H = 0;
  Real CentreX = 0, CentreY = 0, HalfWidth = 2;
};

// Picture pixel (X, Y) to the complex plane; false (and 0) right of or
// below the picture. Left of and above it are not refused.
bool PixelToWorld(const PictureFrame& f, int X, int Y, Real& wx, Real& wy);

// The pointer read-out "位置(<x>,<y>)" with the program's decimals.
std::string PositionText(Real wx, Real wy, int decimals);

struct BoxRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const BoxRect&) const = default;
};

// The zoom box for anchor (ax, ay) and pointer (x, y): half width the
// Manhattan distance d, half height d / W * H, corners rounded (ties to even).
int BoxDistance(int ax, int ay, int x, int y);
BoxRect ZoomBoxRect(int W, int H, int ax, int ay, int x, int y);

// Inverts the box's inside (right and bottom edge left out, as a filled
// rectangle without outline), clipped to the image; a second call
// restores the pixels exactly.
void XorBox(QImage& image, const BoxRect& box);

// The buttons and keys held with a mouse event.
struct MouseState {
  bool Left = false, Right = false, Middle = false;
  bool Shift = false, Ctrl = false, Alt = false;
  bool OnlyLeft() const { return Left && !Right && !Middle && !Shift && !Ctrl && !Alt; }
  bool OnlyRight() const { return Right && !Left && !Middle && !Shift && !Ctrl && !Alt; }
};

// What a release asks for: the boxed region as a new centre and half width.
struct ZoomRequest {
  Real CentreX = 0, CentreY = 0, HalfWidth = 0;
};

// One figure window's zoom box: idle, or dragging with a box drawn for
// the last pointer position. Each window has its own.
class ZoomBox {
 public:
  // What the box needs of its window.
  struct Window {
    std::function<PictureFrame()> Frame;
    // The record's MouseWorldX and MouseWorldY.
    std::function<void(Real wx, Real wy)> StoreMouseWorld;
    std::function<void(Real& wx, Real& wy)> MouseWorld;
    std::function<void(const std::string& text)> ShowStatus;
    // The picture the box is drawn on; null when the window has none.
    std::function<QImage*()> Image;
    std::function<void()> Repaint;
    // A release with d >= 3 asks the program to zoom.
    std::function<void(const ZoomRequest&)> Zoom;
    int Decimals = 17;
  };

  explicit ZoomBox(Window w) : w_(std::move(w)) {}

  // Left press alone inside the picture starts a drag; any other press
  // ends it (the box stays until the next drawing). True when the press
  // was the zoom box's (the caller then does nothing else with it).
  bool MouseDown(MouseState s, int x, int y);
  void MouseMove(MouseState s, int x, int y);
  void MouseUp();
  // The window was activated: no drag, and its box erased.
  void Cancel();
  // The picture was drawn anew, which took the box with it: no drag.
  void Forget() {
    dragging_ = false;
    shownX_ = shownY_ = -1;
  }

  bool Dragging() const { return dragging_; }
  bool BoxShown() const { return shownX_ >= 0; }

 private:
  void Draw(int x, int y, bool eraseOnly);
  void EraseShown();

  Window w_;
  bool dragging_ = false;
  int anchorX_ = -1, anchorY_ = -1;
  int pointerX_ = -1, pointerY_ = -1;
  int shownX_ = -1, shownY_ = -1;
};

// The smallest half width the left button still zooms from.
inline constexpr Real ZoomHalfWidthLimit = 1e-15L;

}  // namespace cplane
