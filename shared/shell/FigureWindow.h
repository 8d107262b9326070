#pragma once

#include <QMdiSubWindow>
#include <memory>
#include <string>

#include "shared/shell/MainWindowLink.h"
#include "shared/table/WindowTable.h"

class QScrollArea;

namespace platform {
class QtCanvas;
}

namespace shell {

// The buttons and modifier keys held with a mouse event, as the figure
// window's handlers test them.
struct ShiftState {
  bool Shift = false, Alt = false, Ctrl = false;
  bool Left = false, Right = false, Middle = false;
  bool Empty() const { return !(Shift || Alt || Ctrl || Left || Right || Middle); }
  static ShiftState From(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
};

// Picture pixel to world coordinate of a record.
double ScreenToWorldX(const MDIrec1& r, double x);
double ScreenToWorldY(const MDIrec1& r, double y);
// The first control point within the grab radius of a world point, or -1.
// Only the points the record has are looked at, however large PointCount is.
int HitTestPoint(const MDIrec1& r, double x, double y);
// The nearest multiple of 1/5 unit, halves to even.
double SnapToFifth(double v);

class FigureWindow;

// What a figure window does with the mouse over its picture: one object a
// window, made by the program's descriptor, so that its state (the point
// being dragged, the box being drawn) belongs to that window alone.
class FigureMouse {
 public:
  virtual ~FigureMouse() = default;
  // Picture pixels; `button` is the button that changed.
  virtual void Down(FigureWindow& w, Qt::MouseButton button, ShiftState shift, int x, int y) = 0;
  virtual void Move(FigureWindow& w, ShiftState shift, int x, int y) = 0;
  virtual void Up(FigureWindow& w, Qt::MouseButton button, ShiftState shift, int x, int y) = 0;
  // The window became active: a gesture under way is forgotten.
  virtual void Reset() {}
};

// A figure window: an MDI child that shows its record's off-screen picture
// through scroll bars and lets the user drag the record's control points.
class FigureWindow : public QMdiSubWindow, public ScreenWindow {
  Q_OBJECT
 public:
  // Takes the slot CurrentWindow names.
  FigureWindow(MainWindowLink& main, QWidget* parent);
  ~FigureWindow() override;

  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  platform::Canvas* Surface() override;
  bool IsShowing() const override;
  void CopySurfaceToWindow() override { BlitScreen(); }

  // Shows the finished picture; the window never draws the figure itself.
  void BlitScreen();
  // The whole off-screen picture goes to the clipboard.
  void CopyScreenToClipboard();
  // Centres the scroll bars so that the picture's middle is in view.
  void CenterScrollBars();

  // The picture and the paint box that shows it.
  const QImage* Picture() const;
  QWidget* PaintBox() const;
  QScrollArea* ScrollArea() const { return scroll_; }
  bool PaintReady() const { return paintReady_; }

  void FormActivate();

  // The mouse handlers of the paint box, in picture pixels; they hand the
  // events to the window's mouse object.
  void picDrawMouseDown(Qt::MouseButton button, ShiftState shift, int x, int y);
  void picDrawMouseMove(ShiftState shift, int x, int y);
  void picDrawMouseUp(Qt::MouseButton button = Qt::LeftButton, ShiftState shift = {}, int x = 0,
                      int y = 0);
  const std::string& HintText() const { return hint_; }

  FigureMouse* Mouse() const { return mouse_.get(); }
  void SetMouse(std::unique_ptr<FigureMouse> mouse) { mouse_ = std::move(mouse); }

  // For the mouse objects: the hint over the picture (also shown in the
  // status bar), the main window, and the condition dialog of this window
  // followed by its redraw (the right click of every program).
  void SetHint(const std::string& text);
  MainWindowLink& Main() const { return main_; }
  void OpenConditions();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  class PaintBoxWidget;
  void ClearSlot();

  MainWindowLink& main_;
  int tag_;
  bool paintReady_ = true;
  bool shownOnce_ = false;
  std::unique_ptr<platform::QtCanvas> screenBitmap_;
  QScrollArea* scroll_;      // owned by the window
  PaintBoxWidget* picDraw_;  // owned by the scroll area
  std::string hint_;
  std::unique_ptr<FigureMouse> mouse_;
};

}  // namespace shell
