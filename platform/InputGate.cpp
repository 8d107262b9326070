#include "platform/InputGate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/ApplicationFilter.h"

namespace platform {
namespace {

bool IsEscape(const QEvent* e) { return static_cast<const QKeyEvent*>(e)->key() == Qt::Key_Escape; }

// What the user does to a window: the events a running work holds back.
bool IsUserInput(const QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
      return true;
    // The pointer's moves too: a read-out of the position would write over
    // what the work shows.
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::ToolTip:
      return true;
    case QEvent::Close:  // the user's close request, not the program's close()
      return e->spontaneous();
    default:
      return false;
  }
}

}  // namespace

InputGate& InputGate::Instance() {
  static InputGate gate;
  static QPointer<QCoreApplication> installedOn;
  InstallOnApplication(gate, installedOn);
  return gate;
}

bool InputGate::EscapePressed() {
  const bool pressed = escapeSeen_ || escapeDown_;
  escapeSeen_ = false;
  return pressed;
}

void InputGate::Allow(QWidget* w) {
  if (w && std::find(allowed_.begin(), allowed_.end(), w) == allowed_.end())
    allowed_.emplace_back(w);
}

void InputGate::Disallow(QWidget* w) {
  std::erase_if(allowed_, [w](const QPointer<QWidget>& p) { return p.isNull() || p == w; });
}

void InputGate::PumpOneMessage() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void InputGate::Reset() {
  escapeSeen_ = escapeDown_ = false;
  allowed_.clear();
  held_ = nullptr;
}

QWidget* InputGate::HeldControl() const { return held_; }

void InputGate::EndHeldPress() {
  const QPointer<QWidget> control = held_;
  held_ = nullptr;
  if (!control) return;
  // Beside the control: a button that is released outside itself lets go
  // without a click; a scroll bar stops wherever the release is.
  const QPointF beside(-1, -1);
  QMouseEvent release(QEvent::MouseButtonRelease, beside, control->mapToGlobal(beside), heldButton_,
                      Qt::NoButton, Qt::NoModifier);
  struct Ending {
    bool& flag;
    explicit Ending(bool& f) : flag(f) { flag = true; }
    ~Ending() { flag = false; }
  } ending(endingPress_);
  QCoreApplication::sendEvent(control, &release);
}

bool InputGate::HoldsHeldControl(QObject* window) const {
  if (!held_) return false;
  QWidget* top = held_->window();
  QWindow* handle = top->windowHandle();
  return window == top || (handle != nullptr && window == handle);
}

void InputGate::TrackPress(QObject* watched, QEvent* event, bool delivered) {
  if (!watched->isWidgetType()) return;
  auto* w = static_cast<QWidget*>(watched);
  if (event->type() == QEvent::MouseButtonPress) {
    // A press that no one takes goes on to the parents: the control is the
    // first that received it.
    if (delivered && (!held_ || !w->isAncestorOf(held_))) {
      held_ = w;
      heldButton_ = static_cast<QMouseEvent*>(event)->button();
    }
  } else if (event->type() == QEvent::MouseButtonRelease && held_) {
    const bool ofTheControl = w == held_ || w->isAncestorOf(held_);
    // A release elsewhere (in a popup the press opened) ends the press too.
    const bool allUp = static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton;
    if (!delivered && ofTheControl)
      EndHeldPress();
    else if (delivered && (ofTheControl || allUp))
      held_ = nullptr;
  }
}

InputGate::BusyScope::BusyScope() {
  InputGate& gate = Instance();
  // A press from before the work is not meant for it.
  if (gate.busyDepth_++ == 0) gate.escapeSeen_ = false;
}

InputGate::BusyScope::~BusyScope() { --Instance().busyDepth_; }

bool InputGate::IsAllowed(QObject* target) const {
  for (QObject* o = target; o; o = o->parent()) {
    if (!o->isWidgetType()) continue;
    for (const QPointer<QWidget>& w : allowed_)
      if (w == o) return true;
  }
  return false;
}

bool InputGate::eventFilter(QObject* watched, QEvent* event) {
  if (endingPress_) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      if (IsEscape(event)) escapeSeen_ = escapeDown_ = true;
      break;
    case QEvent::KeyRelease:
      if (IsEscape(event) && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) escapeDown_ = false;
      break;
    case QEvent::ApplicationDeactivate:  // a release we will not see
      escapeDown_ = false;
      break;
    case QEvent::WindowBlocked:  // a modal window takes the release
      if (HoldsHeldControl(watched)) EndHeldPress();
      break;
    default:
      break;
  }
  // The window-system window passes its input on to the widgets, where it
  // is held back; that keeps the window's own bookkeeping intact.
  const bool holdBack = busyDepth_ > 0 && !watched->isWindowType() && !IsAllowed(watched);
  // A held arrow's repeat is a timer of its own: no step while work runs.
  if (holdBack && event->type() == QEvent::Timer && held_ && watched == held_) return true;
  const bool swallow = holdBack && IsUserInput(event);
  TrackPress(watched, event, !swallow);
  if (!swallow) return false;
  if (event->type() == QEvent::Close) event->ignore();
  return true;
}

}  // namespace platform
