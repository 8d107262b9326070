#pragma once

#include <QImage>
#include <QObject>

#include "programs/Complex/ComplexRecord.h"
#include "programs/Complex/ZoomBox.h"

namespace shell {
class TMainForm;
class TfrmScreen;
}  // namespace shell

namespace cplane {

// The part of the picture the copy command puts on the clipboard: the
// computed W x H from the top left (within the picture).
QImage ClipboardPicture(const QImage& picture, int W, int H);

// The complex-plane figure window on the shell's figure window: the
// pointer read-out, the zoom box and the picture placed at the top left.
// One per window, owned by it, so that each window keeps its own drag.
class ScreenHost : public QObject {
  Q_OBJECT
 public:
  ScreenHost(shell::TMainForm& main, shell::TfrmScreen& window, Program program);

  ZoomBox& Box() { return box_; }
  int Tag() const;

  // The window's picture on the clipboard (the copy command).
  void CopyScreenToClipboard();
  // The window is drawn anew: the box drawn on the old picture is gone.
  void PictureRedrawn() { box_.Forget(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ZoomBox::Window BoxWindow();
  void Zoom(const ZoomRequest& z);
  void ScrollToOrigin();

  shell::TMainForm& main_;
  shell::TfrmScreen& window_;
  Program program_;
  ZoomBox box_;
};

// The host of window n; null when it has none.
ScreenHost* HostOf(int n);

// Binds the program to today's shell: every figure window (the open ones
// and those made later) gets its host, the copy commands take the computed
// picture, and the renderer shows its status text and picture through the
// main window.
void InstallFigureWindows(shell::TMainForm& main, Program program);

}  // namespace cplane
