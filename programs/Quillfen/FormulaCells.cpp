/*
 * Evaluates compiled formulas in the cells of one shared table and finds out which variable
 * letters a window uses. EvaluateIn is the common path: it stores code and result in a cell,
 * overwriting what was there. CheckFormula uses it with ExpressionCell as its work cell, and
 * ScanUsedVariables runs CheckFormula over the functions just for the letters it marks, ignoring
 * the answers.
 */
#include "programs/Quillfen/FormulaCells.h"

#include "programs/Quillfen/FormulaParser.h"
#include "shared/table/WindowTable.h"

namespace quillfen {

CellTable FormulaSlot;

// Both ends are included and first > last does nothing; the rows are not checked against the table
// size.
void CellTable::MakeEmpty(int first, int last) {
  for (int row = first; row <= last; ++row) {
    FormulaCell& c = Cells[static_cast<std::size_t>(row)];
    c.Kind = CellKind::Empty;
    c.Value = 0.0;
    c.Code.clear();
  }
}

// The context holds pointers, so the cells, the random state and the window's variables must
// outlive it. A null window gives a context without variables.
EvalContext WindowContext(const QuillfenFields* w, const CellTable& cells, int ownCell,
                          std::uint32_t& randomState) {
  EvalContext ctx;
  ctx.Variables = w ? &w->VariableValues : nullptr;
  ctx.Cells = &cells;
  ctx.OwnCell = ownCell;
  ctx.RandomState = &randomState;
  return ctx;
}

EvalContext WindowContext(const QuillfenFields* w, int ownCell) {
  return WindowContext(w, FormulaSlot, ownCell, shell::RandSeed);
}

// mathError is set on failure but not cleared on success, so the caller must reset it first.
// Negative indices are refused before the casts would turn them into huge unsigned numbers.
double CellValue(int column, int row, bool& mathError) {
  double value = 0.0;
  if (column < 0 || row < 0 ||
      !ReadReference(WindowContext(WindowFields(shell::CurrentWindow), -1),
                     static_cast<unsigned>(column), static_cast<unsigned>(row), value)) {
    mathError = true;
    return 0.0;
  }
  return value;
}

namespace {

// Puts the code into slot n and evaluates it there with the parser.
Evaluation EvaluateIn(int n, ByteCodeView code, const QuillfenFields* w) {
  // at() throws for a slot outside the table, a negative n included.
  FormulaCell& cell = FormulaSlot.Cells.at(static_cast<std::size_t>(n));
  cell.Kind = CellKind::Formula;
  cell.Code.assign(code.begin(), code.end());
  const Evaluation e = ParseFormula(cell.Code, WindowContext(w, n));
  cell.Value = e.MathError ? InvalidValue : e.Value;
  return e;
}

}  // namespace

// Takes the variables from the current window, whereas CheckFormula uses the window it is given.
double EvaluateSlot(int n, std::uint16_t& status, ByteCodeView code) {
  const Evaluation e = EvaluateIn(n, code, WindowFields(shell::CurrentWindow));
  status = e.Status;
  return e.MathError ? InvalidValue : e.Value;
}

// An empty text is valid and touches neither cell nor letters. Otherwise the formula is evaluated
// as well as compiled, since either step can report a syntax error; a math error alone does not
// fail the check.
bool CheckFormula(std::string_view text, int mode, QuillfenFields& window) {
  if (text.empty()) return true;
  const CompiledCode compiled =
      CompileFormula(RewriteVariables(text, 1, mode, &window.UsedLetters));
  const Evaluation e = EvaluateIn(ExpressionCell, compiled.Code, &window);
  return !(compiled.SyntaxError || e.SyntaxError);
}

void ScanUsedVariables(QuillfenFields& window) {
  if (!window.HasBlock()) return;
  // The checks below add to this one array, so letters of former formulas must go first.
  window.UsedLetters.fill(0);
  for (int n = 1; n <= FunctionCount; ++n) {
    const FunctionRecord& f = window.Function(n);
    CheckFormula(f.ExpressionX, f.FunctionType, window);
    CheckFormula(f.ExpressionY, f.FunctionType, window);
    CheckFormula(f.ExpressionZ, f.FunctionType, window);
    // The T bounds are not looked at: a letter used only there is not
    // offered in the tool window.
    CheckFormula(f.DomainMinS, DomainMode, window);
    CheckFormula(f.DomainMaxS, DomainMode, window);
  }
  bool any = false;
  for (char letter = 'A'; letter <= 'R'; ++letter) {
    any = any || window.UsedLetters[static_cast<std::size_t>(letter - 'A')] != 0;
  }
  // The result depends on whether a letter is used, not which: 'C' alone sets entry 2 and still
  // gives 0.
  window.SelectedVariable = any ? 0 : -1;
}

void ScanUsedVariables(int window) {
  if (window < 0) return;
  if (QuillfenFields* w = WindowFields(window)) ScanUsedVariables(*w);
}

}  // namespace quillfen
