#pragma once

#include <QImage>

#include "programs/Complex/ComplexRecord.h"
#include "programs/Complex/ZoomBox.h"
#include "shared/shell/FigureWindow.h"

namespace shell {
class MainWindow;
}  // namespace shell

namespace cplane {

// The part of the picture the copy command puts on the clipboard: the
// computed W x H from the top left (within the picture).
QImage ClipboardPicture(const QImage& picture, int W, int H);

// The mouse of a complex-plane figure window: the pointer read-out, the
// zoom box and the right click's condition dialog. One per window, so that
// each window keeps its own drag.
class ZoomMouse : public shell::FigureMouse {
 public:
  ZoomMouse(shell::FigureWindow& window, Program program);

  void Down(shell::FigureWindow& w, Qt::MouseButton button, shell::ShiftState shift, int x,
            int y) override;
  void Move(shell::FigureWindow& w, shell::ShiftState shift, int x, int y) override;
  void Up(shell::FigureWindow& w, Qt::MouseButton button, shell::ShiftState shift, int x,
          int y) override;
  // The window became active: no drag, and its box erased.
  void Reset() override { box_.Cancel(); }

  ZoomBox& Box() { return box_; }
  // The window is drawn anew: the box drawn on the old picture is gone.
  void PictureRedrawn() { box_.Forget(); }

 private:
  ZoomBox::Window BoxWindow();
  void Zoom(const ZoomRequest& z);

  shell::FigureWindow& window_;
  Program program_;
  ZoomBox box_;
};

// The figure window of slot n and its mouse; null when there is none.
shell::FigureWindow* WindowOf(int n);
ZoomMouse* ZoomMouseOf(int n);

// Both scroll bars of window n to the top left, where the computed picture
// lies.
void ScrollToOrigin(int n);
// The same for every open window (after the window arrangement commands).
void ResetAllScrollBars();

// Window n's computed picture on the clipboard (the copy command).
void CopyScreenToClipboard(int n);

// The renderer shows its status text and picture through the main window.
void InstallRenderHooks(shell::MainWindow& main);

}  // namespace cplane
