#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

// For its lifetime's end: the activation goes back to the window that had
// it at its start, the caret to the widget that had it, as the platform's
// modal forms and boxes leave them. (A window system gives the activation
// to a dialog's parent, which need not be the window the user was in: a
// tool window's command ends with the caret still in the tool window.)
class ReturnActivation {
 public:
  ReturnActivation();
  ~ReturnActivation();
  ReturnActivation(const ReturnActivation&) = delete;
  ReturnActivation& operator=(const ReturnActivation&) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

}  // namespace platform
