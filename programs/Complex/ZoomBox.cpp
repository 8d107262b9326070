/*
 * Follows a left-button drag over the picture and turns its release into a ZoomRequest. The box is
 * XORed straight into the window's image, so a drawn box must be XORed again with the same anchor
 * and pointer before the next one; shownX_ and shownY_ hold that pointer, and -1 means no box.
 * MouseDown stores the anchor, MouseMove redraws, and MouseUp erases and asks for the zoom.
 */
#include "programs/Complex/ZoomBox.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>

#include "platform/Round.h"
#include "shared/plot/NumberText.h"

namespace cplane {

bool PixelToWorld(const PictureFrame& f, int X, int Y, Real& wx, Real& wy) {
  wx = 0;
  wy = 0;
  if (X > f.W || Y > f.H || f.W <= 0) return false;
  // One scale serves both axes. With W 400, H 300, half width 2 and centre 0, s is 0.01 and pixel
  // (300, 50) becomes (1, 1); Y is turned over because pixel rows count downwards.
  const Real s = 2 * f.HalfWidth / f.W;
  wx = (X - platform::Round(f.W / 2.0)) * s + f.CentreX;
  wy = (platform::Round(f.H / 2.0) - Y) * s + f.CentreY;
  return true;
}

std::string PositionText(Real wx, Real wy, int decimals) {
  return "位置(" + plot::RealToText(static_cast<double>(wx), decimals) + "," +
         plot::RealToText(static_cast<double>(wy), decimals) + ")";
}

int BoxDistance(int ax, int ay, int x, int y) { return std::abs(x - ax) + std::abs(y - ay); }

BoxRect ZoomBoxRect(int W, int H, int ax, int ay, int x, int y) {
  const int d = BoxDistance(ax, ay, x, y);
  // With W 400 and H 300, anchor (100, 100) and pointer (110, 110) give d 20 and dh 15, so the box
  // is (80, 85) to (120, 115), in the picture's proportions.
  const double dh = W > 0 ? static_cast<double>(d) / W * H : 0.0;
  return {platform::Round(ax - static_cast<double>(d)), platform::Round(ay - dh),
          platform::Round(ax + static_cast<double>(d)), platform::Round(ay + dh)};
}

void XorBox(QImage& image, const BoxRect& box) {
  // The rows are written as 32-bit words, which fits no other depth.
  if (image.depth() != 32) return;
  const int left = std::max(box.Left, 0), top = std::max(box.Top, 0);
  const int right = std::min(box.Right, image.width()),
            bottom = std::min(box.Bottom, image.height());
  for (int y = top; y < bottom; ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    // Leaves the top byte, the alpha in Qt's 32-bit formats, as it is.
    for (int x = left; x < right; ++x) line[x] ^= 0x00FFFFFFu;
  }
}

void ZoomBox::Draw(int x, int y, bool eraseOnly) {
  QImage* image = w_.Image ? w_.Image() : nullptr;
  const PictureFrame f = w_.Frame();
  if (image) {
    if (shownX_ >= 0) XorBox(*image, ZoomBoxRect(f.W, f.H, anchorX_, anchorY_, shownX_, shownY_));
    if (!eraseOnly) XorBox(*image, ZoomBoxRect(f.W, f.H, anchorX_, anchorY_, x, y));
  }
  if (w_.Repaint) w_.Repaint();
}

void ZoomBox::EraseShown() {
  if (shownX_ < 0) return;
  Draw(0, 0, true);
  shownX_ = shownY_ = -1;
}

bool ZoomBox::MouseDown(MouseState s, int x, int y) {
  const PictureFrame f = w_.Frame();
  if (s.OnlyLeft() && f.HalfWidth > ZoomHalfWidthLimit) {
    // A further press during a drag keeps the first anchor.
    if (!dragging_ && x <= f.W && y <= f.H) {
      anchorX_ = x;
      anchorY_ = y;
      dragging_ = true;
    }
    // Lets the press itself store the world position that MouseUp later takes as the centre.
    MouseMove(s, x, y);
    return true;
  }
  // A press of anything else abandons the drag, and its box with it.
  EraseShown();
  dragging_ = false;
  return false;
}

void ZoomBox::MouseMove(MouseState s, int x, int y) {
  if (w_.ShowStatus) w_.ShowStatus("");
  const PictureFrame f = w_.Frame();
  Real wx, wy;
  // While shownX_ is 0 or more nothing is stored, so the position from the press stays.
  if (PixelToWorld(f, x, y, wx, wy) && shownX_ < 0) {
    if (w_.StoreMouseWorld) w_.StoreMouseWorld(wx, wy);
    if (w_.ShowStatus) w_.ShowStatus(PositionText(wx, wy, w_.Decimals));
  }
  if (dragging_ && s.OnlyLeft() && f.HalfWidth > ZoomHalfWidthLimit) {
    pointerX_ = x;
    pointerY_ = y;
    Draw(x, y, false);
    shownX_ = x;
    shownY_ = y;
  } else {
    // Abandoned (a button released outside, another button or key): the
    // box must not stay on the picture, where a copy would take it.
    EraseShown();
    dragging_ = false;
  }
}

void ZoomBox::MouseUp() {
  if (!dragging_) {
    EraseShown();
    return;
  }
  dragging_ = false;
  // Erased before Zoom runs, so the callback finds the picture without a box.
  EraseShown();
  const int d = BoxDistance(anchorX_, anchorY_, pointerX_, pointerY_);
  if (d < 3) return;
  const PictureFrame f = w_.Frame();
  ZoomRequest z;
  // The box's half width d in world units: d 50 on a picture 400 wide with half width 2 gives 0.5.
  z.HalfWidth = f.W > 0 ? 2 * static_cast<Real>(d) / f.W * f.HalfWidth : f.HalfWidth;
  if (w_.MouseWorld) w_.MouseWorld(z.CentreX, z.CentreY);
  if (w_.Zoom) w_.Zoom(z);
}

void ZoomBox::Cancel() {
  EraseShown();
  dragging_ = false;
}

}  // namespace cplane
