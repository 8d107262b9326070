/*
 * Starts and tears down one shell::Application for each test and offers helpers that trigger
 * commands by name, fetch a figure window by slot and send mouse events to its paint box. SetUp
 * installs the fakes before it builds the application. Derived fixtures change the program by
 * overriding Program(), or replace the dialog hook after the base SetUp. What the figure routine
 * observes goes into the global seen, which the tests read back.
 */
#pragma once

// A whole shell on the offscreen platform with every outside service
// scripted, running a small test program whose figure routine only counts
// and watches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QtTest/QTest>
#include <array>
#include <memory>

#include "platform/MessageBoxes.h"
#include "platform/Printer.h"
#include "platform/Services.h"
#include "platform/SystemMetrics.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/ViewParams.h"
#include "shared/shell/Browser.h"
#include "shared/shell/Commands.h"
#include "shared/shell/FigureMouse.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/Shell.h"
#include "shared/shell/ToolWindow.h"
#include "tests/support/PlatformFakes.h"

namespace shelltest {

// What the test program's figure routine saw.
struct Seen {
  // Draw counts by window slot, 0 to 9.
  std::array<int, 10> draws{};
  // Starts true and is ANDed by each draw, so a single draw without the wait cursor leaves it
  // false until the next SetUp.
  bool hourglass = true;
  bool mainEnabled = true;
  bool toolEnabled = true;
  // Tells whether mainEnabled and toolEnabled were read at all, since both start out true.
  bool printedAny = false;
};
inline Seen seen;
// Lets the plain function TestFigure reach the main window; null while no application is running.
inline shell::MainWindow* running = nullptr;

inline void TestFigure() {
  const int n = plot::ViewParams.WindowIndex;
  if (n >= 0 && n < 10) ++seen.draws[static_cast<std::size_t>(n)];
  const QCursor* c = QGuiApplication::overrideCursor();
  seen.hourglass = seen.hourglass && c && c->shape() == Qt::WaitCursor;
  // The two enabled flags hold what the latest printing draw saw, not a running AND. A missing
  // tool window counts as enabled.
  if (shell::WindowTable.IsPrinting && running) {
    seen.printedAny = true;
    seen.mainEnabled = running->isEnabled();
    seen.toolEnabled =
        running->CurrentToolWindow() ? running->CurrentToolWindow()->isEnabled() : true;
  }
}

inline shell::ProgramDescriptor TestProgram() {
  shell::ProgramDescriptor d;
  d.Title = "Testprog";
  d.WebPage = "test.htm";
  d.Version = "Version 9.99";
  d.Defaults.HelpFileName = "Test.HLP";
  d.Defaults.InitOwnFields = [](shell::MDIrec1& r) {
    r.PointCount = 2;
    r.ControlPoints[0] = {0.0, 0.0};
    r.ControlPoints[1] = {1.0, 1.0};
    r.ControlPoints[2] = {-2.0, 1.0};
  };
  d.FigureRoutine = TestFigure;
  d.MakeMouse = shell::ControlPointMouse();
  return d;
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::PlatformFakes fakes;
    fakes.Install();
    boxes_ = fakes.boxes;
    printer_ = fakes.printer;
    auto browser = std::make_unique<shell::FakeBrowser>();
    // Taken before the move below, which leaves the local pointer null.
    browser_ = browser.get();
    shell::SetBrowser(std::move(browser));
    // Reset before the application exists, so the draws of its first show are counted.
    seen = Seen{};
    app_ = std::make_unique<shell::Application>(Program());
    running = &Main();
    Main().ShowConditionDialog = [this] {
      ++dialogs_;
      return dialogAnswer_;
    };
    Main().show();
    QApplication::setActiveWindow(&Main());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
  }

  void TearDown() override {
    // Cleared before the application is destroyed, so that no late draw reaches a main window that
    // is going away.
    running = nullptr;
    app_.reset();
  }

  // Called from SetUp and not from a constructor, so an override in a derived fixture takes
  // effect.
  virtual shell::ProgramDescriptor Program() { return TestProgram(); }

  shell::MainWindow& Main() { return app_->Main(); }
  shell::FigureWindow* Screen(int slot) {
    return dynamic_cast<shell::FigureWindow*>(shell::Record(slot).ScreenForm);
  }
  void Run(const char* command) {
    QAction* a = Main().Command(command);
    ASSERT_NE(a, nullptr) << command;
    // A disabled action ignores trigger(), so a test has to check the effect of the command
    // itself.
    a->trigger();
  }
  // The control-point mouse of a figure window.
  static shell::ControlPointDrag& Drag(shell::FigureWindow* w) {
    return dynamic_cast<shell::ControlPointDrag&>(*w->Mouse());
  }
  int TotalDraws() const {
    int t = 0;
    for (int d : seen.draws) t += d;
    return t;
  }

  // A mouse event on a figure window's paint box at a picture pixel.
  static void Mouse(shell::FigureWindow* w, QEvent::Type type, QPoint p, Qt::MouseButton button,
                    Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* box = w->PaintBox();
    QMouseEvent e(type, QPointF(p), box->mapToGlobal(QPointF(p)), button, buttons, mods);
    // Delivered at once: the handlers have run when this returns.
    QApplication::sendEvent(box, &e);
  }

  std::unique_ptr<shell::Application> app_;
  platform::ScriptedMessageBoxes* boxes_ = nullptr;
  platform::FakePrinter* printer_ = nullptr;
  shell::FakeBrowser* browser_ = nullptr;
  int dialogs_ = 0;
  bool dialogAnswer_ = true;
};

}  // namespace shelltest
