#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

namespace platform {

// Installs an application-wide event filter on the running application, once
// for each application object (a test program makes several in turn).
inline void InstallOnApplication(QObject& filter, QPointer<QCoreApplication>& installedOn) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app && installedOn != app) {
    app->installEventFilter(&filter);
    installedOn = app;
  }
}

}  // namespace platform
