/*
 * Pushes the wait cursor on Qt's override stack and pops it again, doing nothing where no GUI
 * application runs.
 */
#include "platform/CursorGuard.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {
namespace {
bool HaveGuiApplication() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
}  // namespace

CursorGuard::CursorGuard() : active_(HaveGuiApplication()) {
  if (active_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CursorGuard::~CursorGuard() {
  // Pops only what this guard pushed, and only while an application still exists.
  if (active_ && HaveGuiApplication()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace platform
