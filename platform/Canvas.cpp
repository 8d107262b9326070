/*
 * Passes each drawing call on to the backend's matching Draw or Place method and reports each
 * change of pen, brush, font or background through StateChanged. A line held back by merging runs
 * from kept_ to penPos_ and is drawn in the current pen, so it must go out before the pen or its
 * position changes, or anything is drawn over it. LineTo alone starts and extends such a line.
 */
#include "platform/Canvas.h"

#include <cstdlib>

namespace platform {

namespace {

bool WithinOneDot(DevicePoint a, DevicePoint b) {
  return std::abs(a.X - b.X) <= 1 && std::abs(a.Y - b.Y) <= 1;
}

}  // namespace

void Canvas::SetPen(const PenSpec& pen) {
  DrawPendingLine();  // in the pen it was begun with
  pen_ = pen;
  // Called after the member is set, so a backend that reads Pen() here gets the new pen.
  StateChanged(StateKind::Pen);
}

void Canvas::SetBrush(const BrushSpec& brush) {
  DrawPendingLine();
  brush_ = brush;
  StateChanged(StateKind::Brush);
}

void Canvas::SetFont(const FontSpec& font) {
  DrawPendingLine();
  font_ = font;
  StateChanged(StateKind::Font);
}

void Canvas::SetBackground(ColorRef color, bool transparent) {
  DrawPendingLine();
  backColor_ = color;
  backTransparent_ = transparent;
  StateChanged(StateKind::Background);
}

void Canvas::SetMergeShortLines(bool on) {
  DrawPendingLine();
  mergeShortLines_ = on;
}

void Canvas::DrawHeldLine() {
  // Cleared first, so a DrawPendingLine reached from within DrawLine finds nothing to draw again.
  lineHeld_ = false;
  DrawLine(kept_.X, kept_.Y, penPos_.X, penPos_.Y);
}

void Canvas::MoveTo(int x, int y) {
  const DevicePoint to{x, y};
  if (to != penPos_) DrawPendingLine();
  penPos_ = to;
}

void Canvas::LineTo(int x, int y) {
  const DevicePoint to{x, y};
  if (mergeShortLines_ && pen_.Mode == PenMode::Copy) {
    // Measured from kept_, not from the last end: from (10,10), pieces to (11,10) and (11,11) are
    // held; one to (12,11) is 2 away in x, so (10,10)-(11,11) is drawn and a new held line starts
    // at (11,11).
    if (lineHeld_ && WithinOneDot(kept_, to)) {
      penPos_ = to;
      return;
    }
    DrawPendingLine();
    if (WithinOneDot(penPos_, to)) {
      kept_ = penPos_;
      lineHeld_ = true;
      penPos_ = to;
      return;
    }
  }
  // Nothing is held here: a long piece has just drawn it, and SetPen and SetMergeShortLines draw
  // it before merging can stop.
  DrawLine(penPos_.X, penPos_.Y, x, y);
  penPos_ = to;
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
  DrawPendingLine();
  DrawRectangle(x1, y1, x2, y2);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
  DrawPendingLine();
  DrawEllipse(x1, y1, x2, y2);
}

void Canvas::Polygon(std::span<const DevicePoint> points) {
  DrawPendingLine();
  DrawPolygon(points);
}

void Canvas::TextOut(int x, int y, std::string_view text) {
  DrawPendingLine();
  DrawText(x, y, text);
}

void Canvas::SetPixel(int x, int y, ColorRef color) {
  DrawPendingLine();
  DrawPixel(x, y, color);
}

void Canvas::DrawImage(int x, int y, const QImage& image) {
  DrawPendingLine();
  PlaceImage(x, y, image);
}

QImage* Canvas::PixelImage() {
  DrawPendingLine();
  return PixelSurface();
}

}  // namespace platform
