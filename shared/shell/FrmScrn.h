#pragma once

#include <QMdiSubWindow>
#include <memory>
#include <string>

#include "shared/shell/Vars.h"

class QScrollArea;

namespace platform {
class QtCanvas;
}

namespace shell {

class TMainForm;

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

// A figure window: an MDI child that shows its record's off-screen picture
// through scroll bars and lets the user drag the record's control points.
class TfrmScreen : public QMdiSubWindow, public ScreenWindow {
  Q_OBJECT
 public:
  // Takes the slot CurrentWindow names.
  TfrmScreen(TMainForm& main, QWidget* parent);
  ~TfrmScreen() override;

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

  // The mouse handlers of the paint box, in picture pixels.
  void picDrawMouseDown(Qt::MouseButton button, ShiftState shift, int x, int y);
  void picDrawMouseMove(ShiftState shift, int x, int y);
  void picDrawMouseUp();
  const std::string& HintText() const { return hint_; }

  // Shared by every figure window: the point under the mouse and the point
  // being dragged, -1 for none.
  static int HotPoint;
  static int DragPoint;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  class PaintBoxWidget;
  void SetHint(const std::string& text);
  void ClearSlot();

  TMainForm& main_;
  int tag_;
  bool paintReady_ = true;
  bool shownOnce_ = false;
  std::unique_ptr<platform::QtCanvas> screenBitmap_;
  QScrollArea* scroll_;      // owned by the window
  PaintBoxWidget* picDraw_;  // owned by the scroll area
  std::string hint_;
};

}  // namespace shell
