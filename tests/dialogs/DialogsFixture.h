/*
 * Puts scripted or recording services in place of the ones that would need a user or a device,
 * then runs a shell application on top of them. The services go in before the application is
 * created and come out after it is destroyed, and the derived fixtures keep to that order. Tests
 * queue answers and read results through the raw pointers, and reach the program through Main().
 */
#pragma once

// The shell's dialogs test program started with every outside service
// scripted: its main window, window 1, the tool window and the dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "platform/MessageBoxes.h"
#include "platform/Printer.h"
#include "platform/Services.h"
#include "platform/SystemMetrics.h"
#include "shared/shell/Browser.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/Dialogs.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/Help.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/Shell.h"
#include "tests/support/DialogsProgram.h"
#include "tests/support/PlatformFakes.h"

namespace testsupport {

// Searches the children at every depth by object name. A miss is recorded as a failure but the
// test goes on with a null result, since the fatal assertions work only in functions that return
// void.
template <class T>
T* Child(QObject& parent, const char* name) {
  T* w = parent.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

class ScriptedServices : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::PlatformFakes fakes;
    fakes.Install();
    // Both pointers are used long after the local fakes object has gone, so they rely on Install
    // having passed the services on.
    boxes_ = fakes.boxes;
    printer_ = fakes.printer;
    auto modal = std::make_unique<shell::ScriptedModal>();
    // Taken before the move, which leaves the unique_ptr empty; the services below follow the same
    // pattern.
    modal_ = modal.get();
    shell::SetModal(std::move(modal));
    auto colors = std::make_unique<shell::ScriptedColorPicker>();
    colors_ = colors.get();
    shell::SetColors(std::move(colors));
    auto help = std::make_unique<shell::RecordingHelp>();
    help_ = help.get();
    shell::SetHelp(std::move(help));
    auto setup = std::make_unique<shell::ScriptedPrinterSetup>();
    setup_ = setup.get();
    shell::SetPrinterSetup(std::move(setup));
    shell::SetBrowser(std::make_unique<shell::FakeBrowser>());
  }
  void TearDown() override {
    shell::SetHelp(nullptr);
    shell::SetModal(nullptr);
    shell::SetColors(nullptr);
    shell::SetPrinterSetup(nullptr);
  }

  // None of these pointers owns its service. A test that installs another service, for example
  // through SetHelp, must not use the matching pointer afterwards.
  platform::ScriptedMessageBoxes* boxes_ = nullptr;
  platform::FakePrinter* printer_ = nullptr;
  shell::ScriptedModal* modal_ = nullptr;
  shell::ScriptedColorPicker* colors_ = nullptr;
  shell::RecordingHelp* help_ = nullptr;
  shell::ScriptedPrinterSetup* setup_ = nullptr;
};

// A program started with every outside service scripted, its main window
// shown and exposed.
class ScriptedProgram : public ScriptedServices {
 protected:
  void TearDown() override {
    // The application goes first, so that whatever its windows do while closing still meets the
    // scripted services.
    app_.reset();
    ScriptedServices::TearDown();
  }
  void StartProgram(shell::ProgramDescriptor program, std::vector<std::string> arguments = {}) {
    app_ = std::make_unique<shell::Application>(std::move(program), std::move(arguments));
    Main().show();
    QApplication::setActiveWindow(&Main());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
    QApplication::processEvents();
  }
  // Valid only after StartProgram, which creates app_.
  shell::MainWindow& Main() { return app_->Main(); }
  shell::FigureWindow* Screen(int n) {
    // Null when the slot holds no form and also when the form is not a figure window, so callers
    // can loop over the slots and skip the empty ones.
    return dynamic_cast<shell::FigureWindow*>(shell::Record(n).ScreenForm);
  }

  std::unique_ptr<shell::Application> app_;
};

// Starts its program in SetUp, so that a test begins with the main window shown and slot 0 open.
// ScriptedProgram instead leaves the start to the test, which chooses the program.
class DialogsTestProgram : public ScriptedServices {
 protected:
  void SetUp() override {
    ScriptedServices::SetUp();
    app_ = std::make_unique<shell::Application>(DialogsProgram());
    Main().show();
    QApplication::processEvents();
  }
  void TearDown() override {
    app_.reset();
    ScriptedServices::TearDown();
  }

  shell::MainWindow& Main() { return app_->Main(); }
  shell::ShellDialogs& Dialogs() {
    auto* d = Main().findChild<shell::ShellDialogs*>(QStringLiteral("ShellDialogs"));
    EXPECT_NE(d, nullptr);
    return *d;
  }
  // Opens one more figure window by the shell's routine, as the new-window
  // command does before its condition dialog.
  void OpenWindow() {
    ASSERT_TRUE(shell::CreateScreenWindow());
    QApplication::processEvents();
  }

  std::unique_ptr<shell::Application> app_;
};

}  // namespace testsupport
