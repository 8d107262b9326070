#include "platform/Activation.h"

#include <QApplication>

namespace platform {

ReturnActivation::ReturnActivation()
    : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}

ReturnActivation::~ReturnActivation() {
  if (!window_ || !window_->isVisible() || !window_->isEnabled()) return;
  if (QApplication::activeWindow() != window_) {
    // The request goes to the window system; the application takes the
    // window as active at once, so that what follows finds it so.
    window_->activateWindow();
    QApplication::setActiveWindow(window_);
  }
  // A widget made unfit for the caret meanwhile keeps it no longer.
  if (focus_ && focus_->window() == window_ && focus_->isVisible() && focus_->isEnabled() &&
      focus_->focusPolicy() != Qt::NoFocus)
    focus_->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace platform
