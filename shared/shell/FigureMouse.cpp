/*
 * Turns mouse events in a figure window into actions: activating it, opening its conditions or
 * dragging a control point of its record. ControlPointDrag keeps the point under the mouse apart
 * from the one being dragged; Down picks a point through Move, later Moves write to it, and Up
 * lets it go. MakeFigureMouse chooses the handler from the program's descriptor.
 */
#include "shared/shell/FigureMouse.h"

#include <QWidget>

#include "shared/plot/WindowDrawing.h"
#include "shared/shell/Program.h"

namespace shell {

void ClickMouse::Down(FigureWindow& w, Qt::MouseButton button, ShiftState shift, int, int) {
  if (shift.Left || button == Qt::LeftButton) w.FormActivate();
  if (button == Qt::RightButton) w.OpenConditions();
}

ControlPointDrag::ControlPointDrag(std::function<std::string(int i)> hint)
    : hint_(hint ? std::move(hint) : DefaultPointHint) {}

void ControlPointDrag::Down(FigureWindow& w, Qt::MouseButton button, ShiftState shift, int x,
                            int y) {
  if (shift.Left || button == Qt::LeftButton) {
    // Move treats this as a held button and shows no hint. Clearing hotPoint_ forces a new hit
    // test, and with dragPoint_ still -1 after an Up, this first Move picks a point without
    // shifting it.
    shift.Left = true;
    hotPoint_ = -1;
    Move(w, shift, x, y);
    dragPoint_ = hotPoint_;
  }
  if (button == Qt::RightButton) w.OpenConditions();
}

void ControlPointDrag::Move(FigureWindow& w, ShiftState shift, int x, int y) {
  MDIrec1& r = Record(w.Tag());
  double wx = ScreenToWorldX(r, x);
  double wy = ScreenToWorldY(r, y);
  // A held point is kept without another hit test, so a fast drag can't lose it or jump to a
  // neighbour. The test comes before snapping, as it needs the true mouse position.
  const int a = (shift.Left && hotPoint_ >= 0) ? hotPoint_ : HitTestPoint(r, wx, wy);
  if (r.SnapToGrid) {
    wx = SnapToFifth(wx);
    wy = SnapToFifth(wy);
  }
  QWidget* box = w.PaintBox();
  if (a < 0 || a >= MaxControlPoints) {
    box->unsetCursor();
    w.SetHint("");
    hotPoint_ = -1;
    return;
  }
  hotPoint_ = a;
  box->setCursor(Qt::PointingHandCursor);
  w.SetHint(shift.Empty() ? hint_(a) : std::string());
  WorldPoint& p = r.ControlPoints[static_cast<std::size_t>(a)];
  // An unchanged position is skipped, which spares a redraw for mouse moves that snap to the same
  // place. The record is written first because the tool window and the drawing are refreshed from
  // it.
  if (shift.Left && dragPoint_ >= 0 && (wx != p.X || wy != p.Y)) {
    p = {wx, wy};
    hotPoint_ = a;
    w.Main().RefreshToolWindow();
    plot::DrawWindow(w.Tag());
  }
}

void ControlPointDrag::Up(FigureWindow& w, Qt::MouseButton, ShiftState, int, int) {
  hotPoint_ = -1;
  dragPoint_ = -1;
  w.PaintBox()->unsetCursor();
}

std::string DefaultPointHint(int i) {
  if (i == 0) return "始点を移動";
  return "点(" + std::to_string(i) + ")を移動";
}

MouseFactory ControlPointMouse(std::function<std::string(int i)> hint) {
  // The hint is copied into each mouse object, so none depends on the factory's lifetime.
  return [hint = std::move(hint)](FigureWindow&) -> std::unique_ptr<FigureMouse> {
    return std::make_unique<ControlPointDrag>(hint);
  };
}

std::unique_ptr<FigureMouse> MakeFigureMouse(const ProgramDescriptor& program, FigureWindow& w) {
  if (program.MakeMouse) return program.MakeMouse(w);
  return std::make_unique<ClickMouse>();
}

}  // namespace shell
