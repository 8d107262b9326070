// The window record of the 3D graph program and its nine function records.
#include <gtest/gtest.h>

#include "programs/Quillfen/Record3D.h"
#include "shared/plot/View3D.h"
#include "tests/Quillfen/QuillfenFixture.h"

namespace {

using namespace quillfen;

// Checks how the 3D graph program sets up, resets, clears, frees and copies the window records in
// the shell's shared table. Fields(r) reaches the program's own part of a record, which holds the
// block of function records. The tests disturb a record, put it through InitWindowRecord or
// FreeWindowSlot, and compare it with another slot they have left alone. The table, the help path
// and plot::View3D are global, so a test sees whatever the steps before it left there.
class Record3D : public testsupport::QuillfenFixture {
 protected:
  // Changes every kind of field of record n away from its default.
  void Disturb(int n) {
    // Of the values set below, a reset leaves only Colors[5] and UsedLetters[3] standing, and the
    // reset test counts on exactly these two.
    shell::MDIrec1& r = shell::Record(n);
    QuillfenFields& w = Fields(r);
    r.Colors[0] = platform::Rgb(1, 2, 3);
    r.Colors[5] = platform::Rgb(5, 5, 5);
    r.GridColor = platform::Rgb(9, 9, 9);
    r.ZoomPercent = 30;
    r.ScrollX = 50;
    r.LineStyles[1] = 0;
    w.Show3DAxes = 0;
    w.UsedLetters[3] = 1;
    w.VariableValues[20] = 4.0;
    w.ViewAngles = {10, 20};
    w.PlaneD = 3.0;
    w.FunctionShown[2] = 1;
    w.FunctionSampled[2] = 1;
    w.AllFunctionsShown = 0;
    // Function 4 lives in the block, so these lines show whether a reset reaches the function
    // records as well as the window's own fields.
    w.Function(4).ExpressionX = "x*y";
    w.Function(4).DomainMaxT = "9";
    w.Function(4).DivisionsS = 40;
    // The viewer distance belongs to no record. It is one value for the program, yet setting up
    // any record is expected to put it back to 50.
    plot::View3D.ViewerDistance = 7;
  }
};

TEST_F(Record3D, ARecordStartsWithTheProgramsDefaults) {
  const shell::MDIrec1& r = shell::Record(2);
  const QuillfenFields& w = Fields(r);
  EXPECT_EQ(shell::HelpFilePath, "/opt/quillfen/Quillfen.HLP");
  EXPECT_EQ(r.Colors[0], platform::Black);
  EXPECT_EQ(r.Colors[1], platform::Rgb(255, 0, 0));
  EXPECT_EQ(r.Colors[2], platform::Rgb(0, 0, 255));
  EXPECT_EQ(r.Colors[3], platform::Rgb(0, 255, 0));
  EXPECT_EQ(r.LineStyles[2], 0);
  EXPECT_EQ(r.LineStyles[3], 2);
  EXPECT_EQ(r.LineWidths[0], 2);
  EXPECT_EQ(r.LineWidths[1], 1);
  EXPECT_EQ(r.GridColor, platform::Rgb(0, 0, 255));
  EXPECT_EQ(r.ZoomPercent, 160);
  EXPECT_EQ(r.OriginX, 512);
  EXPECT_EQ(r.OriginY, 369);
  EXPECT_EQ(w.ScreenScale, 1.6);
  EXPECT_EQ(w.Show3DAxes, 1);
  EXPECT_EQ(w.Show3DGrid, 0);
  EXPECT_EQ(w.SelectedVariable, -1);
  EXPECT_EQ(w.FunctionFilter, 10);
  EXPECT_EQ(w.ViewAngles, (std::array<std::int16_t, 2>{160, 160}));
  EXPECT_EQ(w.ShowOppositeSide, 1);
  EXPECT_EQ(w.PlaneA, 1.0);
  EXPECT_EQ(w.ReservedDouble, 2.0);
  EXPECT_EQ(w.AllFunctionsShown, 1);
  // Function() throws on a record without a block, so the test must stop here if there is none.
  ASSERT_TRUE(w.HasBlock());
  // The last of the nine records, which shows that the defaults reach the end of the block.
  const FunctionRecord& f = w.Function(9);
  EXPECT_TRUE(f.ExpressionX.Empty());
  EXPECT_EQ(f.DomainMinS.View(), "0");
  EXPECT_EQ(f.DomainMaxS.View(), "5");
  EXPECT_EQ(f.DomainMinT.View(), "0");
  EXPECT_EQ(f.DomainMaxT.View(), "5");
  EXPECT_EQ(f.LineColor, platform::Rgb(0, 128, 0));
  EXPECT_EQ(f.DivisionsS, 10);
  EXPECT_EQ(f.DrawKind, 1);
  EXPECT_EQ(f.EdgeFaces, 1);
  EXPECT_EQ(f.FaceColorIndex, 10);
  EXPECT_EQ(f.BackFaceColorIndex, 1);
  EXPECT_THROW(w.Function(10), std::out_of_range);
}

TEST_F(Record3D, AResetKeepsTheWindowItsLettersAndTheSpareColours) {
  int form = 0;
  shell::MDIrec1& r = shell::Record(3);
  r.InUse = 1;
  // The address of a local int serves as a recognisable non-null window pointer. It is only
  // compared here, never followed.
  r.ScreenForm = reinterpret_cast<shell::ScreenWindow*>(&form);
  shell::WindowTable.DocumentFileName = "/tmp/a.3dg";
  shell::WindowTable.DocumentModified = true;
  Disturb(3);
  // With false the record is reset in place: it stays in use, keeps its form, and the document's
  // name and modified flag stand.
  quillfen::InitWindowRecord(shell::WindowTable, 3, false);

  EXPECT_EQ(r.InUse, 1);
  EXPECT_EQ(r.ScreenForm, reinterpret_cast<shell::ScreenWindow*>(&form));
  EXPECT_EQ(shell::WindowTable.DocumentFileName, "/tmp/a.3dg");
  EXPECT_TRUE(shell::WindowTable.DocumentModified);
  EXPECT_EQ(Fields(r).UsedLetters[3], 1);
  EXPECT_EQ(r.Colors[5], platform::Rgb(5, 5, 5));
  // The two kept values are zeroed by hand, as otherwise the whole-record comparisons with the
  // fresh slot would fail on them.
  r.Colors[5] = 0;
  Fields(r).UsedLetters[3] = 0;
  // Everything else is as a fresh record has it.
  shell::MDIrec1 fresh = shell::Record(4);
  EXPECT_EQ(Fields(r), Fields(fresh));
  EXPECT_EQ(r.Colors, fresh.Colors);
  EXPECT_EQ(r.ZoomPercent, fresh.ZoomPercent);
  EXPECT_EQ(r.ScrollX, 0);
  EXPECT_EQ(r.GridColor, fresh.GridColor);
  EXPECT_EQ(r.LineStyles, fresh.LineStyles);
  EXPECT_EQ(plot::View3D.ViewerDistance, 50);
}

TEST_F(Record3D, ClearingFreesTheSlotAndForgetsTheDocument) {
  int pages = 0;
  // The hook counts its calls through a reference to a local, so it is taken out again right after
  // the one call under test.
  ConditionDialogToFirstPage = [&pages] { ++pages; };
  shell::MDIrec1& r = shell::Record(1);
  r.InUse = 1;
  shell::WindowTable.DocumentFileName = "/tmp/a.3dg";
  shell::WindowTable.DocumentModified = true;
  Disturb(1);
  // With true the slot is cleared for a new window: in-use mark, form and document name go, and
  // the condition dialog is sent to its first page once.
  quillfen::InitWindowRecord(shell::WindowTable, 1, true);
  ConditionDialogToFirstPage = nullptr;
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(r.InUse, 0);
  EXPECT_EQ(r.ScreenForm, nullptr);
  EXPECT_TRUE(shell::WindowTable.DocumentFileName.empty());
  // A new window does not drop the pending change of the others.
  EXPECT_TRUE(shell::WindowTable.DocumentModified);
  EXPECT_EQ(Fields(r).Function(4), FunctionRecord{});
}

TEST_F(Record3D, AClosedWindowHoldsNoBlockUntilItsSlotIsClearedAgain) {
  shell::Record(5).InUse = 1;
  shell::Record(7).InUse = 1;
  // The lowest slot in use wins: 5 before 7, then 7 once 5 is freed, then -1 when none is left.
  EXPECT_EQ(shell::FirstOpenWindow(shell::WindowTable), 5);
  FreeWindowSlot(shell::WindowTable, 5);
  EXPECT_EQ(shell::Record(5).InUse, 0);
  EXPECT_FALSE(Window(5).HasBlock());
  // Index 1 is valid in itself; it throws because the freed record has no block to index.
  EXPECT_THROW(Window(5).Function(1), std::out_of_range);
  EXPECT_EQ(shell::FirstOpenWindow(shell::WindowTable), 7);
  FreeWindowSlot(shell::WindowTable, 7);
  EXPECT_EQ(shell::FirstOpenWindow(shell::WindowTable), -1);
  quillfen::InitWindowRecord(shell::WindowTable, 5, true);
  EXPECT_TRUE(Window(5).HasBlock());
}

TEST_F(Record3D, ACopyOfARecordHasFunctionRecordsOfItsOwn) {
  shell::MDIrec1 copy = shell::Record(0);
  Fields(copy).Function(1).ExpressionX = "x";
  Fields(copy).Function(1).DivisionsT = 3;
  EXPECT_TRUE(Function(1).ExpressionX.Empty());
  EXPECT_EQ(Function(1).DivisionsT, 10);
  // Assigning back carries the values over: window 0 now reads the "x" that was written to the
  // copy alone.
  shell::Record(0) = copy;
  EXPECT_EQ(Function(1).ExpressionX.View(), "x");
}

TEST_F(Record3D, TheShellsRecordSetUpIsTheProgramsOwn) {
  shell::MDIrec1 viaShell;
  // A default-constructed record replaces what the fixture left in slot 6, so the match with slot
  // 2 cannot come from the fixture's set-up of that slot.
  shell::WindowTable.Records[6] = viaShell;
  shell::WindowTable.DocumentFileName = "/tmp/a.3dg";
  shell::WindowTable.DocumentModified = true;
  shell::InitWindowRecord(shell::WindowTable, 6, true);
  EXPECT_TRUE(shell::WindowTable.DocumentFileName.empty());
  EXPECT_TRUE(shell::WindowTable.DocumentModified);
  const shell::MDIrec1& a = shell::Record(6);
  const shell::MDIrec1& b = shell::Record(2);
  EXPECT_EQ(Fields(a), Fields(b));
  EXPECT_EQ(a.Colors, b.Colors);
  EXPECT_EQ(a.GridColor, b.GridColor);
  EXPECT_EQ(a.ZoomPercent, b.ZoomPercent);
  EXPECT_EQ(shell::HelpFilePath, "/opt/quillfen/Quillfen.HLP");
}

TEST(ShortString, HoldsItsWidthAndNoMore) {
  DomainText d;
  EXPECT_TRUE(d.Assign(std::string(103, '1')));
  // One character too many is refused as a whole: Assign returns false and the earlier 103
  // characters stay, with nothing cut off.
  EXPECT_FALSE(d.Assign(std::string(104, '2')));
  EXPECT_EQ(d.View(), std::string(103, '1'));
  // A constructor has no result to return, so text that is too long throws instead.
  EXPECT_THROW(ExpressionText(std::string(161, 'x')), std::length_error);
}

}  // namespace
