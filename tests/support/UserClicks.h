#pragma once

// What a user does with the mouse, sent as real clicks: a tool button of
// the main window, the title bar of a figure window, a button of the
// dialog that a command is about to run modally.
#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <algorithm>
#include <memory>
#include <string>

#include "shared/shell/MainWindow.h"

namespace testsupport {

// Clicks the tool button of a command; false when the bar has none.
inline bool ClickToolButton(shell::MainWindow& main, const char* command) {
  QAction* a = main.Command(command);
  QWidget* button = a ? main.ToolBar1()->widgetForAction(a) : nullptr;
  if (!button) return false;
  QTest::mouseClick(button, Qt::LeftButton);
  return true;
}

// Clicks the middle of a figure window's title bar, which activates it.
// The click reaches the main window as the active window, as a click of the
// user's would make it.
inline void ClickTitleBar(QMdiSubWindow& window) {
  QWidget* top = window.window();
  top->activateWindow();
  (void)QTest::qWaitForWindowActive(top);
  QStyleOptionTitleBar option;
  option.initFrom(&window);
  const int height = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window);
  QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier,
                    QPoint(window.width() / 2, std::max(height / 2, 1)));
}

// Clicks the named button of the next dialog that runs modally once it
// shows (from a timer, as the dialog's own event loop runs it); gives up
// after a few seconds. True in the flag once it has clicked.
inline std::shared_ptr<bool> ClickInNextModal(const QString& button) {
  auto clicked = std::make_shared<bool>(false);
  auto timer = new QTimer(qApp);
  timer->setInterval(10);
  auto tries = std::make_shared<int>(500);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, button, clicked, tries] {
    QWidget* modal = QApplication::activeModalWidget();
    QAbstractButton* b = modal ? modal->findChild<QAbstractButton*>(button) : nullptr;
    if (b && b->isVisible()) {
      QTest::mouseClick(b, Qt::LeftButton);
      *clicked = true;
    }
    if (*clicked || --*tries <= 0) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start();
  return clicked;
}

}  // namespace testsupport
