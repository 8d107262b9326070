// Variables, the cells, checking texts and finding the letters they use.
#include <gtest/gtest.h>

#include "programs/Quillfen/FormulaCells.h"
#include "programs/Quillfen/FormulaCode.h"
#include "programs/Quillfen/FormulaParser.h"
#include "tests/Quillfen/QuillfenFixture.h"

namespace {

using namespace quillfen;

// Follows a formula from its text to its value: RewriteVariables turns letters into cell
// references, CompileFormula makes the code, and EvaluateSlot stores and runs it, reading other
// values by reference. CheckFormula and ScanUsedVariables work on texts and record the letters
// found in the window's UsedLetters. The slots and the window are shared state, so the order of
// calls within a test matters.
class FormulaCells : public testsupport::QuillfenFixture {};

// Keeps just the code and ignores whether compiling succeeded, so broken texts such as "1+" can be
// handed to EvaluateSlot as well.
ByteCode Code(std::string_view text, int mode = 0) {
  return CompileFormula(RewriteVariables(text, 0, mode, nullptr)).Code;
}

TEST_F(FormulaCells, ReferencesReadVariablesAndCells) {
  Window().VariableValues[17] = 2.5;
  Window().VariableValues[10] = 7.0;
  FormulaSlot.SetNumber(CellX, 4.0);
  bool mathError = false;
  EXPECT_EQ(CellValue(1, 17, mathError), 2.5);
  EXPECT_EQ(CellValue(1, 10, mathError), 7.0);
  EXPECT_EQ(CellValue(1, CellX, mathError), 4.0);
  EXPECT_FALSE(mathError);
  EXPECT_EQ(CellValue(1, CellY, mathError), 0.0);  // an empty cell
  EXPECT_TRUE(mathError);
  for (auto [column, row] : {std::pair{1, 42}, std::pair{2, 17}, std::pair{1, -1}}) {
    // Reset before each call, so that an error seen afterwards comes from this pair. Column 2 and
    // the rows 42 and -1 are refused.
    mathError = false;
    CellValue(column, row, mathError);
    EXPECT_TRUE(mathError) << column << ", " << row;
  }
  // The same variable was readable above; without a current window there is none to read it from.
  shell::CurrentWindow = -1;
  mathError = false;
  CellValue(1, 17, mathError);
  EXPECT_TRUE(mathError);
}

TEST_F(FormulaCells, EvaluateSlotGivesTheMarkerAfterAMathError) {
  // A starting value that no outcome below uses, so the 1 proves that the status was written.
  std::uint16_t status = 99;
  EXPECT_EQ(EvaluateSlot(ExpressionCell, status, Code("1+2")), 3.0);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(FormulaSlot.Cells[ExpressionCell].Kind, CellKind::Formula);
  EXPECT_EQ(FormulaSlot.Cells[ExpressionCell].Code, Code("1+2"));
  EXPECT_EQ(EvaluateSlot(ExpressionCell, status, Code("1/0")), InvalidValue);
  EXPECT_EQ(status, 5);
  // A syntax error after the math error leaves the marker too.
  EXPECT_EQ(EvaluateSlot(BoundCell, status, Code("1/0+")), InvalidValue);
  EXPECT_EQ(status, 0);
  // Status 0 comes with 0.0 here but with the marker above, where the division failed before the
  // missing operand was met. The value alone does not tell a syntax error.
  EXPECT_EQ(EvaluateSlot(BoundCell, status, Code("1+")), 0.0);
  EXPECT_EQ(status, 0);
}

TEST_F(FormulaCells, AFormulaReadsOtherSlotsButNeverItself) {
  std::uint16_t status = 0;
  EvaluateSlot(BoundCell, status, Code("5"));
  EXPECT_EQ(EvaluateSlot(ExpressionCell, status, Code("A1*2")), 10.0);
  // A1 is the bound slot and A2 the expression slot itself. It had just given 10, yet the result
  // is the marker with status 6 and not 11.
  EXPECT_EQ(EvaluateSlot(ExpressionCell, status, Code("A2+1")), InvalidValue);
  EXPECT_EQ(status, 6);
}

// Valid means that the text compiles with the letters its mode allows; 1/0 passes because its
// error arises in evaluation. A typed reference such as A17 fails, although letters are rewritten
// to that form, and an empty text passes.
TEST_F(FormulaCells, CheckFormulaFailsOnSyntaxErrorsOnly) {
  QuillfenFields& w = Window();
  struct Row {
    const char* Text;
    int Mode;
    bool Valid;
  };
  const Row rows[] = {
      {"", 0, true},
      {"2*a", DomainMode, true},
      {"x", DomainMode, false},
      {"2*", DomainMode, false},
      {"1/0", 0, true},
      {"sqrt(-x)", 0, true},
      {"x+y", 1, false},
      {"x+y", 0, true},
      {"s*t", 1, true},
      {"A17", 0, false},
      {"pix", 0, false},
      // The two rotations have the curve's x as their letter besides s and t.
      {"1+x^2/4", RotationX, true},
      {"a*x", RotationY, true},
      {"s*t", RotationX, true},
      {"t", RotationY, true},
      {"y", RotationX, false},
  };
  for (const Row& r : rows) EXPECT_EQ(CheckFormula(r.Text, r.Mode, w), r.Valid) << r.Text;
}

TEST_F(FormulaCells, CheckingARotationMarksItsX) {
  QuillfenFields& w = Window();
  for (const int type : {RotationX, RotationY}) {
    // The first type leaves its marks behind, and they would hide a missing mark in the second
    // pass.
    w.UsedLetters.fill(0);
    EXPECT_TRUE(CheckFormula("b*x", type, w));
    std::array<std::uint8_t, 26> expected{};
    expected['B' - 'A'] = expected['X' - 'A'] = 1;
    EXPECT_EQ(w.UsedLetters, expected) << type;
    // The number is 17 plus the letter's place counted from 0: B gives 17 + 1 = 18 and X gives 17
    // + 23 = 40.
    EXPECT_EQ(RewriteVariables("b*x", 1, type, nullptr), "A18*A40");
  }
}

TEST_F(FormulaCells, ScanUsedVariablesFindsTheLettersOfTheExpressionsAndTheSBounds) {
  QuillfenFields& w = Window();
  w.UsedLetters[25] = 1;  // Z, left over from earlier
  Function(1).ExpressionX = "a*x+y";
  Function(1).DomainMinS = "-c";
  Function(3).FunctionType = Parametric;
  Function(3).ExpressionX = "s";
  Function(3).ExpressionY = "t";
  Function(3).ExpressionZ = "d+1";
  Function(5).FunctionType = RotationY;
  Function(5).ExpressionX = "e*x";
  Function(6).DomainMaxS = "5+f";
  // A letter used only in a T bound is not looked for.
  Function(9).DomainMaxT = "5+g";
  ScanUsedVariables(0);
  std::array<std::uint8_t, 26> expected{};
  // Function 1 gives A, X, Y and C, function 3 gives S, T and D, function 5 gives E, and function
  // 6 gives F from its upper S bound. The old Z must be gone, and G must not appear.
  for (char c : std::string_view("ACDEFSTXY")) expected[static_cast<std::size_t>(c - 'A')] = 1;
  EXPECT_EQ(w.UsedLetters, expected);
  EXPECT_EQ(w.SelectedVariable, 0);

  Function(1).ExpressionX = "x";
  Function(1).DomainMinS = "0";
  Function(3).ExpressionZ = "1";
  Function(5).ExpressionX = "x";
  Function(6).DomainMaxS = "5";
  ScanUsedVariables(0);
  // S, T and X are still in use at this point, so these letters do not count for the selection
  // either.
  EXPECT_EQ(w.SelectedVariable, -1) << "G in a T bound only selects no variable";
}

TEST_F(FormulaCells, ScanUsedVariablesWithoutAWindowDoesNothing) {
  Window().UsedLetters[0] = 1;
  ScanUsedVariables(-1);
  EXPECT_EQ(Window().UsedLetters[0], 1);
  // Slot 1 is freed first to make sure that it is empty. This call and the one for 42, outside the
  // table, simply have to return.
  FreeWindowSlot(shell::WindowTable, 1);
  ScanUsedVariables(1);
  ScanUsedVariables(42);
}

}  // namespace
