#pragma once

#include <functional>
#include <memory>
#include <string>

#include "shared/shell/FigureWindow.h"
#include "shared/shell/Program.h"

namespace shell {

// The mouse of most programs: a left click makes the window current, a
// right click opens its conditions.
class ClickMouse : public FigureMouse {
 public:
  void Down(FigureWindow& w, Qt::MouseButton button, ShiftState shift, int x, int y) override;
  void Move(FigureWindow&, ShiftState, int, int) override {}
  void Up(FigureWindow&, Qt::MouseButton, ShiftState, int, int) override {}
};

// As ClickMouse, and the left button drags the record's control points
// (snapped to fifths when the record asks for it), with a hand and a hint
// over each point.
class ControlPointDrag : public ClickMouse {
 public:
  explicit ControlPointDrag(std::function<std::string(int i)> hint = {});

  void Down(FigureWindow& w, Qt::MouseButton button, ShiftState shift, int x, int y) override;
  void Move(FigureWindow& w, ShiftState shift, int x, int y) override;
  void Up(FigureWindow& w, Qt::MouseButton button, ShiftState shift, int x, int y) override;
  void Reset() override { hotPoint_ = -1; }

  // The point under the mouse and the point being dragged, -1 for none.
  int HotPoint() const { return hotPoint_; }
  int DragPoint() const { return dragPoint_; }

 private:
  std::function<std::string(int i)> hint_;
  int hotPoint_ = -1;
  int dragPoint_ = -1;
};

// The hint over a control point: "始点を移動" for the start point,
// "点(<i>)を移動" for the others.
std::string DefaultPointHint(int i);

// The factory a program whose record's control points the user drags puts
// into its descriptor, with the hint over point i.
MouseFactory ControlPointMouse(std::function<std::string(int i)> hint = DefaultPointHint);

// The mouse object a program's descriptor asks for (its own factory, else a
// ClickMouse).
std::unique_ptr<FigureMouse> MakeFigureMouse(const ProgramDescriptor& program, FigureWindow& w);

}  // namespace shell
