#pragma once

// The gasket's figure on a recording screen: the program's defaults in the
// window table and its draw entry in the engine, no widget.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "programs/Gasket/Figure.h"
#include "programs/Gasket/Gasket.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/WindowDrawing.h"
#include "tests/support/EngineFixture.h"

namespace gaskettest {

class GasketFixture : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    setup_ = std::make_unique<shell::ProgramSetup>(gasket::Descriptor());
    shell::InitWindowTable(shell::WindowTable);
    screen_ = &Open(0);
  }

  gasket::GasketFields& G() { return gasket::Fields(0); }
  shell::MDIrec1& R() { return shell::Record(0); }

  // The drawing's lines of one kind.
  std::vector<std::string> Draw(const char* kind = "pixel") {
    screen_->canvas.ClearLog();
    plot::DrawWindow(0);
    return screen_->canvas.Lines(kind);
  }

  std::unique_ptr<shell::ProgramSetup> setup_;
  testsupport::FakeScreen* screen_ = nullptr;
};

}  // namespace gaskettest
