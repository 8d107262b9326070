#include "platform/Canvas.h"

namespace platform {

void Canvas::SetPen(const PenSpec& pen) {
  pen_ = pen;
  StateChanged(StateKind::Pen);
}

void Canvas::SetBrush(const BrushSpec& brush) {
  brush_ = brush;
  StateChanged(StateKind::Brush);
}

void Canvas::SetFont(const FontSpec& font) {
  font_ = font;
  StateChanged(StateKind::Font);
}

void Canvas::SetBackground(ColorRef color, bool transparent) {
  backColor_ = color;
  backTransparent_ = transparent;
  StateChanged(StateKind::Background);
}

void Canvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

void Canvas::LineTo(int x, int y) {
  DrawLine(penPos_.X, penPos_.Y, x, y);
  penPos_ = {x, y};
}

}  // namespace platform
