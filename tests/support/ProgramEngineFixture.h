#pragma once

// The engine fixture with one program started the way the application
// starts it (shell::ProgramSetup: engine configuration, record defaults) and
// its window table made; no widget.
#include <memory>

#include "shared/shell/Program.h"
#include "shared/table/WindowTable.h"
#include "tests/support/EngineFixture.h"

namespace testsupport {

class ProgramEngineFixture : public EngineFixture {
 protected:
  // Starts the program; a test may start another one in its place.
  void Start(const shell::ProgramDescriptor& program) {
    // The set-up being replaced puts the engine back first.
    setup_.reset();
    setup_ = std::make_unique<shell::ProgramSetup>(program);
    shell::InitWindowTable(shell::WindowTable);
  }
  // Starts the program with window 1 open on a recording screen.
  FakeScreen& StartOnScreen(const shell::ProgramDescriptor& program) {
    Start(program);
    return Open(0);
  }

  void TearDown() override {
    EngineFixture::TearDown();
    setup_.reset();
  }

 private:
  std::unique_ptr<shell::ProgramSetup> setup_;
};

}  // namespace testsupport
