#include "platform/InputGate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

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
    case QEvent::MouseMove:
      return static_cast<const QMouseEvent*>(e)->buttons() != Qt::NoButton;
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
  QCoreApplication* app = QCoreApplication::instance();
  if (app && installedOn != app) {
    app->installEventFilter(&gate);
    installedOn = app;
  }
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
    default:
      break;
  }
  // The window-system window passes its input on to the widgets, where it
  // is held back; that keeps the window's own bookkeeping intact.
  if (busyDepth_ == 0 || watched->isWindowType() || !IsUserInput(event) || IsAllowed(watched))
    return false;
  if (event->type() == QEvent::Close) event->ignore();
  return true;
}

}  // namespace platform
