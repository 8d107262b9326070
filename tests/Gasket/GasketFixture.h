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
#include "tests/support/ProgramEngineFixture.h"

namespace gaskettest {

class GasketFixture : public testsupport::ProgramEngineFixture {
 protected:
  void SetUp() override {
    ProgramEngineFixture::SetUp();
    screen_ = &StartOnScreen(gasket::Descriptor());
  }

  gasket::GasketFields& G() { return gasket::Fields(0); }
  shell::MDIrec1& R() { return shell::Record(0); }

  // The drawing's lines of one kind.
  std::vector<std::string> Draw(const char* kind = "pixel") {
    screen_->canvas.ClearLog();
    plot::DrawWindow(0);
    return screen_->canvas.Lines(kind);
  }

  testsupport::FakeScreen* screen_ = nullptr;
};

}  // namespace gaskettest
