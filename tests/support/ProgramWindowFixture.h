#pragma once

// A whole program running on the offscreen platform: the outside services
// scripted, the shell's dialogs answering with their default button (OK),
// the main window shown and exposed. Tool is the program's tool window type.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QtTest/QTest>
#include <memory>
#include <utility>

#include "platform/MessageBoxes.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/Shell.h"
#include "shared/shell/ToolWindow.h"
#include "tests/support/ImageScreen.h"
#include "tests/support/PlatformFakes.h"

namespace testsupport {

// A form's size against its design: at least the designed size, grown by
// no more than a few characters where its texts need the room.
inline ::testing::AssertionResult Grown(QSize size, QSize designed) {
  constexpr int Room = 48;
  if (size.width() >= designed.width() && size.height() >= designed.height() &&
      size.width() <= designed.width() + Room && size.height() <= designed.height() + Room)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << size.width() << "x" << size.height() << " for "
                                       << designed.width() << "x" << designed.height();
}

template <class ToolWindow = shell::ToolWindow>
class ProgramWindowFixture : public ::testing::Test {
 protected:
  // Starts the program; a fixture calls it from SetUp or at the start of a
  // test.
  void Start(shell::ProgramDescriptor d) {
    PlatformFakes fakes;
    fakes.Install();
    boxes_ = fakes.boxes;
    shell::SetModal(std::make_unique<shell::ScriptedModal>(true));
    app_ = std::make_unique<shell::Application>(std::move(d));
    Main().show();
    QApplication::setActiveWindow(&Main());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
  }
  void TearDown() override {
    app_.reset();
    shell::SetModal(nullptr);
  }

  shell::MainWindow& Main() { return app_->Main(); }
  ToolWindow& Tool() { return dynamic_cast<ToolWindow&>(*Main().CurrentToolWindow()); }
  shell::FigureWindow* Screen(int n) {
    return dynamic_cast<shell::FigureWindow*>(shell::Record(n).ScreenForm);
  }
  // How many of the picture's pixels are of a colour.
  static int CountPixels(const shell::FigureWindow* w, QRgb color) {
    return testsupport::CountPixels(*w->Picture(), color);
  }
  // Replaces a field's text as the user types it.
  static void Type(QWidget* w, const char* text) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, text);
  }
  // A mouse event on a figure window's paint box at a picture pixel.
  static void Mouse(shell::FigureWindow* w, QEvent::Type type, QPoint p, Qt::MouseButton button,
                    Qt::MouseButtons buttons) {
    QWidget* box = w->PaintBox();
    QMouseEvent e(type, QPointF(p), box->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(box, &e);
  }

  std::unique_ptr<shell::Application> app_;
  platform::ScriptedMessageBoxes* boxes_ = nullptr;
};

}  // namespace testsupport
