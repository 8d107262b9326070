#pragma once

// The 3D graph program started as the application starts it, a window table
// with every record cleared, and the program's cell table emptied.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Services.h"
#include "platform/SystemMetrics.h"
#include "programs/Quillfen/FormulaCells.h"
#include "programs/Quillfen/Quillfen.h"
#include "programs/Quillfen/Record3D.h"
#include "shared/shell/Program.h"
#include "shared/table/WindowTable.h"

namespace testsupport {

class QuillfenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixed 1024 x 738 picture.
    platform::SetMetrics(std::make_unique<platform::FixedSystemMetrics>());
    shell::ProgramFolder = "/opt/quillfen/";
    // A set-up of an earlier SetUp puts the engine back first.
    setup_.reset();
    setup_ = std::make_unique<shell::ProgramSetup>(quillfen::Descriptor());
    // No document of an earlier test.
    shell::WindowTable = shell::MDIrec{};
    shell::InitWindowTable(shell::WindowTable);
    quillfen::FormulaSlot = quillfen::CellTable{};
  }
  void TearDown() override { setup_.reset(); }

  quillfen::QuillfenFields& Window(int n = 0) { return quillfen::Fields(shell::Record(n)); }
  quillfen::FunctionRecord& Function(int f, int n = 0) { return Window(n).Function(f); }

 private:
  std::unique_ptr<shell::ProgramSetup> setup_;
};

}  // namespace testsupport
