#pragma once

#include <cstdint>
#include <vector>

#include "programs/Quillfen/FormulaCells.h"
#include "programs/Quillfen/FormulaCode.h"

namespace quillfen {

inline constexpr int ParseStackSize = 20;

// Status of an evaluation: 0 syntax error; 1 success; 2 success with a
// reference read; plus 4 after a math error.
enum EvaluationStatus : std::uint16_t {
  StatusSyntaxError = 0,
  StatusValue = 1,
  StatusValueWithReference = 2,
  StatusMathError = 4,
};

struct Evaluation {
  double Value = 0.0;  // 0 after a syntax or math error
  std::uint16_t Status = StatusSyntaxError;
  bool SyntaxError = true;
  bool MathError = false;
  bool VariableRead = false;
  bool operator==(const Evaluation&) const = default;
};

// Evaluates one byte code with the table-driven parser, computing while it
// reduces.
Evaluation ParseFormula(ByteCodeView code, const EvalContext& ctx);

// The steps the recorder makes of the reductions and the replay runs.
namespace replay {

// One recorded reduction, or a value it needs, run on a value stack. The
// reduction rules name their kind in one table, which the parser's
// evaluation, the recorder and the replay all read.
enum class StepKind : std::uint8_t {
  Pass,     // a rule that hands its operand on: nothing is recorded
  Load,     // push the operand
  Random,   // push a new random value
  Failure,  // push 0 with a math error
  Negate,
  Add,
  Subtract,
  Multiply,
  Divide,
  Power,
  PowerSmall,  // operand ^ N
  Quotient,
  Remainder,
  Function,  // the function Name of the operand
  Sqrt,      // and the same for each function by itself
  Int,
  Sqr,
  Round,
  Sin,
  Cos,
  Tan,
  Log,
  Ln,
  Exp,
  Atn,
  Abs,
  Sign,
  RoundDigits,  // ROUND(operand, N)
  PowRatio,     // POW(operand, A, B)
  Discard,      // 0 with a math error in place of the operand
};
// Where a step takes its operands: from the stack, from the step itself
// (a constant A, a reference) or both. A load of a constant or reference
// is folded into the step that consumes it.
enum class Fetch : std::uint8_t {
  None,
  Const,
  Ref,
  Top,
  TopTwo,
  TopConst,
  ConstTop,
  TopRef,
  RefConst,
  RefRef,
};
// What the replay runs: the common kinds with their fetch in one code;
// Generic runs Kind with From. The codes of a binary kind follow the order
// of the fetches from TopTwo on.
enum class Op : std::uint8_t {
  Generic,
  LoadConst,
  LoadRef,
  AddTopTwo,
  AddTopConst,
  AddConstTop,
  AddTopRef,
  AddRefConst,
  AddRefRef,
  SubtractTopTwo,
  SubtractTopConst,
  SubtractConstTop,
  SubtractTopRef,
  SubtractRefConst,
  SubtractRefRef,
  MultiplyTopTwo,
  MultiplyTopConst,
  MultiplyConstTop,
  MultiplyTopRef,
  MultiplyRefConst,
  MultiplyRefRef,
  DivideTopTwo,
  DivideTopConst,
  DivideConstTop,
  DivideTopRef,
  DivideRefConst,
  DivideRefRef,
  SquareTop,  // operand ^ 2
  SquareRef,
  SqrtTop,
  SqrtRef,
  SinTop,
  SinRef,
  CosTop,
  CosRef,
  AbsTop,
  AbsRef,
  NegateTop,
};
// Where a reference reads, known from its column and row alone.
enum class Source : std::uint8_t { Nothing, Variable, Cell };
struct Step {
  StepKind Kind = StepKind::Load;
  Fetch From = Fetch::None;
  std::uint8_t Name = 0;
  Op Code = Op::Generic;
  std::int16_t N = 0;
  std::uint16_t Column = 0;
  std::uint16_t Row = 0;
  std::uint16_t Column2 = 0;
  std::uint16_t Row2 = 0;
  Source From1 = Source::Nothing;
  Source From2 = Source::Nothing;
  double A = 0.0;
  double B = 0.0;
};

}  // namespace replay

// A byte code parsed once: the parse depends on the tokens alone, so the
// reductions it makes are recorded and replayed for every evaluation, with
// the same values, errors and limits as ParseFormula. Immutable; the
// evaluation state lives in the call, so one formula can be evaluated on
// several threads with contexts of their own.
class Formula {
 public:
  Formula();  // the empty code, a syntax error
  explicit Formula(ByteCode code);

  const ByteCode& Code() const { return code_; }
  // Every evaluation of this code ends in a syntax error.
  bool SyntaxError() const { return syntaxError_; }
  Evaluation Evaluate(const EvalContext& ctx) const;

 private:
  ByteCode code_;
  std::vector<replay::Step> steps_;
  bool syntaxError_ = true;
  bool variableRead_ = false;
  // The outcomes without and with a math error, but for the value.
  Evaluation succeeded_;
  Evaluation failed_;
};

}  // namespace quillfen
