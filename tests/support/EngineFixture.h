/*
 * Gives each engine test a freshly initialised global window table and plot state, into which Open
 * places fake screens at chosen slots. SetUp installs the fake services before it resets the
 * state, and TearDown detaches the screens from the table before the fixture frees them.
 */
#pragma once

// A window table, a recording screen and a fake printer for engine-level
// tests: no widget, every service scripted.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/MessageBoxes.h"
#include "platform/Printer.h"
#include "platform/RecordingCanvas.h"
#include "platform/Services.h"
#include "platform/SystemMetrics.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/table/WindowTable.h"
#include "tests/support/PlatformFakes.h"

namespace testsupport {

class FakeScreen : public shell::ScreenWindow {
 public:
  FakeScreen(int w, int h) : canvas(w, h) {}
  // Clearing hasSurface lets a test play a window that has nothing to draw on.
  platform::Canvas* Surface() override { return hasSurface ? &canvas : nullptr; }
  bool IsShowing() const override { return showing; }
  void CopySurfaceToWindow() override { ++copies; }

  platform::RecordingCanvas canvas;
  bool showing = true;
  bool hasSurface = true;
  int copies = 0;
};

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatformFakes fakes;
    fakes.Install();
    printer_ = fakes.printer;
    boxes_ = fakes.boxes;
    plot::ResetProgramState();
    plot::PrintZoom = 1.0;
    plot::TextAlignH = plot::TextAlignV = 0;
    shell::InitWindowTable(shell::WindowTable);
  }

  void TearDown() override {
    // The table is global and outlives the fixture, so no record may keep a pointer to a screen
    // about to be freed.
    for (shell::MDIrec1& r : shell::WindowTable.Records) r.ScreenForm = nullptr;
    plot::ResetProgramState();
  }

  // Puts a recording window into slot n, as an opened figure window.
  FakeScreen& Open(int n) {
    screens_.push_back(
        std::make_unique<FakeScreen>(shell::FullScreenWidth, shell::FullScreenHeight));
    shell::MDIrec1& r = shell::Record(n);
    r.InUse = 1;
    r.ScreenForm = screens_.back().get();
    return *screens_.back();
  }

  platform::FakePrinter* printer_ = nullptr;
  platform::ScriptedMessageBoxes* boxes_ = nullptr;
  // Owning through pointers keeps the references from Open and the records' ScreenForm valid when
  // the vector grows.
  std::vector<std::unique_ptr<FakeScreen>> screens_;
};

}  // namespace testsupport
