// The window record of the complex-plane programs: defaults, the model kept
// by a reset, captions, the first open window.
#include <gtest/gtest.h>

#include "programs/Complex/ComplexProgram.h"
#include "programs/Complex/ComplexRecord.h"
#include "programs/Complex/NewtonModels.h"
#include "tests/support/ProgramEngineFixture.h"

namespace {

using cplane::Fields;
using cplane::Program;

class RecordTest : public testsupport::ProgramEngineFixture {
 protected:
  void Start(Program p, platform::ScreenMetrics m = {}) {
    // The metrics must be in place before the engine starts, because the start fills the records
    // and the default picture size is half the screen: 1920 x 1080 gives 960 x 540.
    platform::SetMetrics(std::make_unique<platform::FixedSystemMetrics>(m));
    ProgramEngineFixture::Start(cplane::BaseDescriptor(p));
  }
};

TEST_F(RecordTest, SorrelgateDefaultsAtAFullHdScreen) {
  platform::ScreenMetrics m;
  m.ScreenCx = 1920;
  m.ScreenCy = 1080;
  Start(Program::Sorrelgate, m);
  ASSERT_EQ(shell::SlotCount(), 50);
  // A slot in the middle of the table shows that the start fills more than the first record.
  const shell::MDIrec1& r = shell::Record(7);
  const cplane::ComplexFields& f = Fields(r);
  EXPECT_EQ(f.PictureWidth, 960);
  EXPECT_EQ(f.PictureHeight, 540);
  EXPECT_EQ(f.Degree, 2);
  EXPECT_EQ(f.IterationCount, 100);
  EXPECT_EQ(f.HalfWidth, 2);
  EXPECT_EQ(f.OverThreshold, 30001);
  EXPECT_EQ(r.AxisStyle, 109);
  EXPECT_EQ(r.LineWidths[0], 1);
  EXPECT_EQ(r.LineStyles[1], 2);
  EXPECT_EQ(r.InUse, 0);
  // The last ten characters are exactly the file name, whatever folder comes before it.
  EXPECT_EQ(shell::HelpFilePath.substr(shell::HelpFilePath.size() - 10), "Sorrel.chm");
}

TEST_F(RecordTest, DunmerrowKeepsTheModelOfTheSlot) {
  Start(Program::Dunmerrow);
  cplane::ComplexFields& f = Fields(1);
  EXPECT_EQ(f.ModelIndex, 0);
  EXPECT_EQ(f.IterationCount, 100);
  EXPECT_EQ(f.HalfWidth, 10);
  EXPECT_EQ(f.OverThreshold, 100);
  EXPECT_EQ(f.UnderThreshold, 1);

  // The condition dialog chose model 2, then the reset command.
  f.ModelIndex = 2;
  f.CentreX = 0.5L;
  f.DocumentFileName = "x.dnw";
  // The reset keeps ModelIndex and then loads that model's own defaults, so model 2 brings 30
  // iterations and half width 2 in place of 100 and 10. OverThreshold follows the iteration count;
  // the centre and the document name are cleared.
  shell::InitWindowRecord(shell::WindowTable, 1, false);
  EXPECT_EQ(Fields(1).ModelIndex, 2);
  EXPECT_EQ(Fields(1).IterationCount, 30);
  EXPECT_EQ(Fields(1).HalfWidth, 2);
  EXPECT_EQ(Fields(1).OverThreshold, 30);
  EXPECT_EQ(Fields(1).CentreX, 0);
  EXPECT_TRUE(Fields(1).DocumentFileName.empty());

  // A window of model 3 closes; the next window in the slot starts there.
  Fields(1).ModelIndex = 3;
  shell::InitWindowRecord(shell::WindowTable, 1, true);
  EXPECT_EQ(Fields(1).ModelIndex, 3);
  EXPECT_EQ(Fields(1).IterationCount, 50);

  // Only the start-up sets every slot back to model 0.
  shell::InitWindowTable(shell::WindowTable);
  EXPECT_EQ(Fields(1).ModelIndex, 0);
}

TEST_F(RecordTest, DunmerrowModelOutsideTheTableKeepsItsValues) {
  Start(Program::Dunmerrow);
  Fields(0).ModelIndex = 9;
  Fields(0).IterationCount = 77;
  Fields(0).HalfWidth = 0.125L;
  // Index 9 has no defaults to load, so the iteration count and half width stay as they were.
  // OverThreshold is still set from the count, here 77.
  shell::InitWindowRecord(shell::WindowTable, 0, false);
  EXPECT_EQ(Fields(0).IterationCount, 77);
  EXPECT_EQ(Fields(0).HalfWidth, 0.125L);
  EXPECT_EQ(Fields(0).OverThreshold, 77);
}

TEST_F(RecordTest, ModelWindowCaptions) {
  Start(Program::Dunmerrow);
  struct Case {
    int n, model;
    const char* document;
    const char* caption;
  } cases[] = {
      {0, 0, "", "画面1(ミルナー)"},
      {4, 1, "", "画面5(サーストン)"},
      {0, 3, "spiral.dnw", "spiral(sin(z))"},
      {2, 3, "c:\\data\\my.pic.dnw", "my.dnw(sin(z))"},
      {2, 2, "/home/u/plain", "plain(ｅ^z-1)"},
      {1, 7, "", "画面2(?)"},
      // Four characters from the point, whatever their bytes.
      {3, 0, "/home/u/渦.巻き図形.dnw", "渦形.dnw(ミルナー)"},
      {3, 1, "é.ñüö", "é(サーストン)"},
  };
  // The folder is cut off at either kind of slash, then four characters are removed from the first
  // point on. "my.pic.dnw" loses ".pic" and becomes "my.dnw", while "spiral.dnw" loses its whole
  // extension. Without a document the caption uses the window number, n + 1.
  for (const Case& c : cases) {
    shell::CurrentWindow = c.n;
    Fields(c.n).ModelIndex = c.model;
    Fields(c.n).DocumentFileName = c.document;
    EXPECT_EQ(cplane::ModelWindowCaption(c.n), c.caption);
  }
  shell::CurrentWindow = 3;
  Fields(3).DocumentFileName = "/home/u/渦.巻き図形.srl";
  EXPECT_EQ(cplane::WindowCaption(3), "渦形.srl");
}

TEST_F(RecordTest, FirstOpenWindow) {
  Start(Program::Sorrelgate);
  EXPECT_EQ(shell::FirstOpenWindow(), -1);
  shell::Record(2).InUse = 1;
  // The lowest open slot wins, not the one opened first: once slot 0 is opened as well, the answer
  // changes from 2 to 0.
  EXPECT_EQ(shell::FirstOpenWindow(), 2);
  shell::Record(0).InUse = 1;
  EXPECT_EQ(shell::FirstOpenWindow(), 0);
}

}  // namespace
