#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "programs/Quillfen/FormulaCode.h"
#include "programs/Quillfen/Record3D.h"
#include "shared/table/Random.h"

namespace quillfen {

enum class CellKind : std::uint8_t { Empty, Number, Formula };

struct FormulaCell {
  CellKind Kind = CellKind::Empty;
  double Value = 0.0;
  ByteCode Code;
};

inline constexpr int CellCount = MaxRow + 1;
// The working cells: domain bounds are evaluated in cell 1, expressions in cell 2.
inline constexpr int BoundCell = 1;
inline constexpr int ExpressionCell = 2;
inline constexpr int CellS = RowOfLetter('S');
inline constexpr int CellT = RowOfLetter('T');
inline constexpr int CellX = RowOfLetter('X');
inline constexpr int CellY = RowOfLetter('Y');
// Rows read from the window's variable values instead of the cells.
inline constexpr int FirstVariableRow = 10;
inline constexpr int LastVariableRow = 34;

// The value an evaluation that failed by a math error leaves, the same as
// the samplers' invalid-node marker.
inline constexpr double InvalidValue = 20000.0;

struct CellTable {
  std::array<FormulaCell, CellCount> Cells{};

  void MakeEmpty(int first, int last);
  void SetNumber(int row, double value) {
    FormulaCell& c = Cells[static_cast<std::size_t>(row)];
    c.Kind = CellKind::Number;
    c.Value = value;
  }
  void PutFormula(int row, const ByteCode& code) {
    FormulaCell& c = Cells[static_cast<std::size_t>(row)];
    c.Kind = CellKind::Formula;
    c.Code = code;
  }
};

// The program's cell table (one for the whole run).
extern CellTable FormulaSlot;

// What one evaluation reads and the random state it advances. Evaluations
// share nothing else, so one compiled formula can be evaluated on several
// threads with contexts (and random states) of their own. Nothing is taken
// from the program's globals unless a context names them (WindowContext).
struct EvalContext {
  // The window's variable values; without them the variable rows have no value.
  const std::array<double, VariableCount>* Variables = nullptr;
  // The cells; without a table no cell has a value.
  const CellTable* Cells = nullptr;
  // The cell being evaluated; reading it would be a circular reference.
  int OwnCell = -1;
  // The generator RANDOM advances; without one RANDOM is a math error.
  std::uint32_t* RandomState = nullptr;
};

// The value of the reference (column, row); false when it has none: a
// column or row the table does not have, an empty cell, or the cell being
// evaluated.
inline bool ReadReference(const EvalContext& ctx, unsigned column, unsigned row, double& value) {
  if (column != 1 || row > static_cast<unsigned>(MaxRow)) return false;
  if (row >= FirstVariableRow && row <= LastVariableRow) {
    if (!ctx.Variables) return false;
    value = (*ctx.Variables)[row];
    return true;
  }
  if (!ctx.Cells) return false;
  const FormulaCell& c = ctx.Cells->Cells[row];
  if (c.Kind == CellKind::Empty || static_cast<int>(row) == ctx.OwnCell) return false;
  value = c.Value;
  return true;
}

// The context of window w: its variable values, the cells and the generator.
EvalContext WindowContext(const QuillfenFields* w, const CellTable& cells, int ownCell,
                          std::uint32_t& randomState);
// The same with the program's cells and the programs' shared generator.
EvalContext WindowContext(const QuillfenFields* w, int ownCell);

// The value of a reference for the current window; sets mathError when it
// has none.
double CellValue(int column, int row, bool& mathError);

// Evaluates the code in formula slot n for the current window: the value, or
// InvalidValue after a math error.
double EvaluateSlot(int n, std::uint16_t& status, ByteCodeView code);

// True when the text is empty or compiles and evaluates without a syntax
// error in the mode (function type or DomainMode); marks its variable
// letters in the window's UsedLetters.
bool CheckFormula(std::string_view text, int mode, QuillfenFields& window);

// Recomputes UsedLetters and SelectedVariable of a window from its nine
// functions (the three expressions and the two S bounds). Nothing happens for a
// negative index or a window without functions.
void ScanUsedVariables(int window);
void ScanUsedVariables(QuillfenFields& window);

}  // namespace quillfen
