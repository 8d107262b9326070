#pragma once

// A window table of the 3D graph program with every record cleared, and
// the program's cell table emptied.
#include <gtest/gtest.h>

#include "programs/Quillfen/FormulaCells.h"
#include "programs/Quillfen/Record3D.h"
#include "shared/table/WindowTable.h"

namespace testsupport {

class QuillfenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::FullScreenWidth = 1024;
    shell::FullScreenHeight = 738;
    shell::ProgramFolder = "/opt/quillfen/";
    shell::ProgramDefaults = quillfen::QuillfenRecordDefaults();
    shell::WindowTable = shell::MDIrec{};
    shell::WindowTable.Records.assign(quillfen::SlotCount, shell::MDIrec1{});
    for (int i = 0; i < quillfen::SlotCount; ++i) {
      quillfen::InitWindowRecord(shell::WindowTable, i, true);
    }
    shell::CurrentWindow = 0;
    quillfen::FormulaSlot = quillfen::CellTable{};
  }

  quillfen::QuillfenFields& Window(int n = 0) { return quillfen::Fields(shell::Record(n)); }
  quillfen::FunctionRecord& Function(int f, int n = 0) { return Window(n).Function(f); }
};

}  // namespace testsupport
