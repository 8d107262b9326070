/*
 * Evaluates formula byte code, either in one pass or by replaying a list of recorded steps. Both
 * ways run the same shift-reduce automaton over the reader's tokens, and a reducer decides what a
 * reduction yields: one computes the value at once, the other appends a step. A Formula records
 * once in its constructor, folds loads into the steps that consume them, gives the steps their
 * replay codes and from then on evaluates without parsing. In both ways a math error leaves 0 in
 * place of the value and sets a flag, and the work goes on to the end.
 */
#include "programs/Quillfen/FormulaParser.h"

#include <array>
#include <cmath>

#include "programs/Quillfen/FormulaMath.h"

namespace quillfen {

namespace {

using replay::Fetch;
using replay::Op;
using replay::Source;
using replay::Step;
using replay::StepKind;

// The automaton. Rule numbers are the reduction codes; the goto of a
// reduction depends on the rule's left side and the state below it.
enum class Symbol : std::uint8_t { E, T, P, S, F, U };

// What a rule's right side adds to the step of its kind: names and numbers
// that decide the step, and the checks of names that make a syntax error.
enum class Detail : std::uint8_t {
  None,
  Number,    // a non-finite number fails
  Constant,  // PI or RANDOM
  Function,  // the step of the function's name; POW does not fit
  Digits,    // ROUND and its digit count
  Ratio,     // POW and its valid exponent, else the operand is discarded
};

// One reduction rule: the right side the automaton pops, the step the
// recorder makes of it and the parser computes at once, and where its
// operands stand on the right side.
struct Rule {
  std::uint8_t Number = 0;
  std::uint8_t Length = 1;
  Symbol Left = Symbol::U;
  StepKind Kind = StepKind::Pass;
  Fetch From = Fetch::Top;
  Detail Adds = Detail::None;
  // Positions count from 0 at the leftmost symbol: in function ( E ) the operand E stands at 2.
  // For loads it is the position of the token itself.
  std::uint8_t X = 0;  // the position of the (first) operand
  std::uint8_t Y = 0;  // of the second, for Fetch::TopTwo
};

// clang-format off
constexpr Rule RuleTable[] = {
    {1,   3, Symbol::E, StepKind::Add,         Fetch::TopTwo, Detail::None,     0, 2},
    {2,   3, Symbol::E, StepKind::Subtract,    Fetch::TopTwo, Detail::None,     0, 2},
    {3,   1, Symbol::E, StepKind::Pass,        Fetch::Top,    Detail::None,     0, 0},
    {4,   3, Symbol::T, StepKind::Multiply,    Fetch::TopTwo, Detail::None,     0, 2},
    {5,   3, Symbol::T, StepKind::Divide,      Fetch::TopTwo, Detail::None,     0, 2},
    {6,   1, Symbol::T, StepKind::Pass,        Fetch::Top,    Detail::None,     0, 0},
    {7,   3, Symbol::P, StepKind::Power,       Fetch::TopTwo, Detail::None,     0, 2},
    {8,   1, Symbol::P, StepKind::Pass,        Fetch::Top,    Detail::None,     0, 0},
    {9,   2, Symbol::S, StepKind::Negate,      Fetch::Top,    Detail::None,     1, 0},
    {10,  1, Symbol::S, StepKind::Pass,        Fetch::Top,    Detail::None,     0, 0},
    {12,  1, Symbol::F, StepKind::Pass,        Fetch::Top,    Detail::None,     0, 0},
    {13,  1, Symbol::U, StepKind::Load,        Fetch::Ref,    Detail::None,     0, 0},
    {14,  3, Symbol::U, StepKind::Pass,        Fetch::Top,    Detail::None,     1, 0},
    {15,  1, Symbol::U, StepKind::Load,        Fetch::Const,  Detail::Number,   0, 0},
    {16,  4, Symbol::U, StepKind::Function,    Fetch::Top,    Detail::Function, 2, 0},
    {21,  1, Symbol::U, StepKind::Load,        Fetch::Const,  Detail::Constant, 0, 0},
    {22,  6, Symbol::U, StepKind::RoundDigits, Fetch::Top,    Detail::Digits,   2, 0},
    {99,  8, Symbol::U, StepKind::PowRatio,    Fetch::Top,    Detail::Ratio,    2, 0},
    {101, 3, Symbol::U, StepKind::Quotient,    Fetch::TopTwo, Detail::None,     0, 2},
    {102, 3, Symbol::U, StepKind::Remainder,   Fetch::TopTwo, Detail::None,     0, 2},
};
// clang-format on

constexpr std::size_t RuleNumbers = 103;
// The index of each rule number in the table.
constexpr std::array<std::uint8_t, RuleNumbers> RuleIndex = [] {
  // Numbers without a row keep index 0 and would select rule 1, so each number passed to Reduce in
  // Decide needs a row in the table. The size is one more than the largest rule number, 102.
  std::array<std::uint8_t, RuleNumbers> index{};
  for (std::size_t i = 0; i < std::size(RuleTable); ++i) {
    index[RuleTable[i].Number] = static_cast<std::uint8_t>(i);
  }
  return index;
}();

// The automaton reduces by the rules of the table only.
const Rule& RuleOf(int number) { return RuleTable[RuleIndex[static_cast<std::size_t>(number)]]; }

// Lies above the largest state number in use, 202, so it cannot be mistaken for a state.
constexpr std::uint8_t NoState = 0xFF;

// The states in which an operand must follow: the start, after an opening parenthesis (9, or 20
// behind a function name), and after each binary operator (12 to 16, 101, 102).
bool IsOperandState(std::uint8_t s) {
  switch (s) {
    case 0:
    case 9:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 20:
    case 101:
    case 102:
      return true;
    default:
      return false;
  }
}

// The state below tells which construct is waiting for the symbol. In 1+2*3 the T made from 2 lies
// on state 12, the plus, and goes to 21; there the times sign is shifted before rule 1 can add, so
// the sum is 1+6.
std::uint8_t GotoOf(Symbol left, std::uint8_t below) {
  switch (left) {
    case Symbol::E:
      if (below == 0) return 1;
      if (below == 9) return 19;
      if (below == 20) return 28;
      return NoState;
    case Symbol::T:
      if (below == 0 || below == 9 || below == 20) return 2;
      if (below == 12) return 21;
      if (below == 13) return 22;
      return NoState;
    case Symbol::P:
      if (below == 14) return 23;
      if (below == 15) return 24;
      if (below == 16) return 25;
      if (below == 101) return 201;
      if (below == 102) return 202;
      // What remains are the states 0, 9, 12, 13 and 20, where P begins a new term.
      return IsOperandState(below) ? 3 : NoState;
    case Symbol::S:
      return 4;
    case Symbol::F:
      // State 5 is a leading minus: the F after it completes the negation in state 17, while any
      // other F becomes an S by rule 10.
      return below == 5 ? 17 : 6;
    case Symbol::U:
      return 8;
  }
  return NoState;
}

// One decision of the automaton. ShiftNegated takes two tokens, a minus and a number, as a single
// entry; Error and Accept do not use the target.
struct Action {
  enum Type : std::uint8_t { Error, Shift, Reduce, Accept, ShiftNegated } Kind;
  std::uint8_t Target;  // the state of a shift, the rule of a reduction
};

constexpr Action Shift(std::uint8_t s) { return {Action::Shift, s}; }
constexpr Action Reduce(std::uint8_t rule) { return {Action::Reduce, rule}; }
constexpr Action Fail{Action::Error, 0};

// The minus flag is false right after a minus sign, so --2 is a syntax error while 2^-1 and 3*-2
// parse.
Action OperandAction(TokenKind k, bool minus) {
  switch (k) {
    case TokenKind::Minus:
      return minus ? Shift(5) : Fail;
    case TokenKind::LeftParen:
      return Shift(9);
    case TokenKind::Number:
      return Shift(10);
    case TokenKind::Reference:
      return Shift(7);
    case TokenKind::Function:
      return Shift(11);
    case TokenKind::Constant:
      return Shift(70);
    default:
      return Fail;
  }
}

// Shared by the states with a complete T on top. A multiplicative operator extends the term first;
// any other token, even one that cannot follow, reduces by the given rule and leaves the error to
// a later state.
Action TermAction(TokenKind k, std::uint8_t rule) {
  switch (k) {
    case TokenKind::Times:
      return Shift(14);
    case TokenKind::Divide:
      return Shift(15);
    case TokenKind::Quotient:
      return Shift(101);
    case TokenKind::Remainder:
      return Shift(102);
    default:
      return Reduce(rule);
  }
}

// Shared by the states with a complete E on top. A sum continues with plus or minus or ends with
// its closing token, so sums group to the left: 5-2-1 is (5-2)-1 = 2.
Action SumAction(TokenKind k, TokenKind close, std::uint8_t closeState) {
  if (k == TokenKind::Plus) return Shift(12);
  if (k == TokenKind::Minus) return Shift(13);
  if (k == close) return Shift(closeState);
  return Fail;
}

// Many states reduce without looking at the token, so a syntax error may show only after several
// reductions. For two numbers in a row the first is reduced up to E before state 1 rejects the
// second, and the reducer has already seen it.
Action Decide(std::uint8_t state, TokenKind k) {
  if (IsOperandState(state)) return OperandAction(k, true);
  switch (state) {
    case 1:
      // Tested before SumAction, whose closing token is End here too and can no longer match.
      if (k == TokenKind::End) return {Action::Accept, 0};
      return SumAction(k, TokenKind::End, 0);
    case 2:
      return TermAction(k, 3);
    case 3:
      return Reduce(6);
    case 4:
      // Power is shifted while S is still on top and its right side is again a P, so powers group
      // to the right: 2^3^2 is 2^9 = 512. A sign belongs to S and binds tighter than the power:
      // -2^2 is (-2)^2 = 4.
      return k == TokenKind::Power ? Shift(16) : Reduce(8);
    case 5:
      return OperandAction(k, false);
    case 6:
      return Reduce(10);
    case 7:
      // A range gets no further than its second reference: state 26 rejects any token after it.
      return k == TokenKind::Range ? Shift(18) : Reduce(13);
    case 8:
      return Reduce(12);
    case 10:
      return Reduce(15);
    case 11:
      return k == TokenKind::LeftParen ? Shift(20) : Fail;
    case 17:
      return Reduce(9);
    case 18:
      return k == TokenKind::Reference ? Shift(26) : Fail;
    case 19:
      return SumAction(k, TokenKind::RightParen, 27);
    case 21:
      return TermAction(k, 1);
    case 22:
      return TermAction(k, 2);
    case 23:
      return Reduce(4);
    case 24:
      return Reduce(5);
    case 25:
      return Reduce(7);
    case 27:
      return Reduce(14);
    case 28:
      // A comma is accepted after the first argument of any function name; whether the name takes
      // more arguments is tested by NameFits when the call is reduced.
      if (k == TokenKind::Comma) return Shift(80);
      return SumAction(k, TokenKind::RightParen, 29);
    case 29:
      return Reduce(16);
    case 70:
      return Reduce(21);
    case 80:
      // The further arguments are literal numbers, not expressions. The first of them may carry a
      // minus, as in ROUND(x, -2); state 97 takes none for the second.
      if (k == TokenKind::Number) return Shift(84);
      if (k == TokenKind::Minus) return {Action::ShiftNegated, 84};
      return Fail;
    case 84:
      if (k == TokenKind::RightParen) return Shift(85);
      if (k == TokenKind::Comma) return Shift(97);
      return Fail;
    case 85:
      return Reduce(22);
    case 97:
      return k == TokenKind::Number ? Shift(98) : Fail;
    case 98:
      return k == TokenKind::RightParen ? Shift(99) : Fail;
    case 99:
      return Reduce(99);
    case 201:
      return Reduce(101);
    case 202:
      return Reduce(102);
    default:
      return Fail;  // 26 and any state the tables do not have
  }
}

// One entry of the parse stack. A shifted token fills all the fields; a reduction's result has
// only a state and a value, so names, columns and rows must be read from the tokens of a right
// side.
struct Entry {
  std::uint8_t State = 0;
  std::uint8_t Name = 0;
  std::uint16_t Column = 0;
  std::uint16_t Row = 0;
  double Value = 0.0;
};

Entry EntryOf(std::uint8_t state, const Token& t) {
  return {state, t.Name, t.Column, t.Row, t.Value};
}

// The checks of a reduction that do not depend on values: a failed one is a
// syntax error of the parse.
bool NameFits(const Rule& r, const Entry* rhs) {
  switch (r.Adds) {
    case Detail::Function:
      return rhs[0].Name != CodePow;
    case Detail::Constant:
      return rhs[0].Name == CodePi || rhs[0].Name == CodeRandom;
    case Detail::Digits:
      // The right side is function ( E , number ), which puts the digit count at position 4. This
      // test must come before StepOf narrows the count to 16 bits.
      return rhs[0].Name == CodeRound && rules::ValidRoundDigits(rhs[4].Value);
    case Detail::Ratio:
      // An invalid ratio does not fail here: StepOf turns it into a math error, so the formula
      // stays well formed.
      return rhs[0].Name == CodePow;
    default:
      return true;
  }
}

StepKind FunctionStep(std::uint8_t name) {
  switch (name) {
    case CodeSqrt:
      return StepKind::Sqrt;
    case CodeInt:
      return StepKind::Int;
    case CodeSqr:
      return StepKind::Sqr;
    case CodeRound:
      return StepKind::Round;
    case CodeSin:
      return StepKind::Sin;
    case CodeCos:
      return StepKind::Cos;
    case CodeTan:
      return StepKind::Tan;
    case CodeLog:
      return StepKind::Log;
    case CodeLn:
      return StepKind::Ln;
    case CodeExp:
      return StepKind::Exp;
    case CodeAtn:
      return StepKind::Atn;
    case CodeAbs:
      return StepKind::Abs;
    case CodeSign:
      return StepKind::Sign;
    default:
      // Functions without a kind of their own are looked up by name in rules::Function.
      return StepKind::Function;
  }
}

// The step of a reduction by rule r (not a passing one) over its right side.
Step StepOf(const Rule& r, const Entry* rhs) {
  // Column and row, number, name and arguments are copied out of the entries, because the parse
  // stack is gone by the time a recorded step is replayed.
  Step s{r.Kind, r.From};
  const Entry& x = rhs[r.X];
  if (r.From == Fetch::Ref) {
    s.Column = x.Column;
    s.Row = x.Row;
  }
  switch (r.Adds) {
    case Detail::None:
      break;
    case Detail::Number:
      if (std::isfinite(x.Value)) {
        s.A = x.Value;
      } else {
        // Takes no operand and pushes one value, like the load it replaces, so the replay stack
        // keeps its height.
        s = Step{StepKind::Failure, Fetch::None};
      }
      break;
    case Detail::Constant:
      if (x.Name == CodePi) {
        s.A = rules::Pi;
      } else {
        // The value is not drawn here: each execution of the step takes a new one from the
        // generator.
        s = Step{StepKind::Random, Fetch::None};
      }
      break;
    case Detail::Function:
      s.Kind = FunctionStep(rhs[0].Name);
      s.Name = rhs[0].Name;
      break;
    case Detail::Digits:
      s.N = static_cast<std::int16_t>(rhs[4].Value);
      break;
    case Detail::Ratio:
      // The right side is POW ( E , p , q ), with the numbers at positions 4 and 6.
      if (rules::ValidPowRatio(rhs[4].Value, rhs[6].Value)) {
        s.A = rhs[4].Value;
        s.B = rhs[6].Value;
      } else {
        // Only the kind changes. The fetch still names the top of the stack, so the operand is
        // consumed and the error takes its place; a step without a fetch would leave one value too
        // many.
        s.Kind = StepKind::Discard;
      }
      break;
  }
  return s;
}

// A step by its kind, from its operands: the rule's value, not yet tested
// for finiteness. The parser and the replay both compute with it.
double Apply(const Step& s, double a, double b, const EvalContext& ctx) {
  switch (s.Kind) {
    case StepKind::Pass:
    // The caller has already fetched the operand, so a load only hands it on to the finiteness
    // test.
    case StepKind::Load:
      return a;
    case StepKind::Random:
      // Without a generator the context has no value to give.
      return ctx.RandomState ? rules::RandomValue(*ctx.RandomState) : rules::MathError;
    case StepKind::Failure:
      return rules::MathError;
    case StepKind::Negate:
      return -a;
    case StepKind::Add:
      return rules::Add(a, b);
    case StepKind::Subtract:
      return rules::Subtract(a, b);
    case StepKind::Multiply:
      return rules::Multiply(a, b);
    case StepKind::Divide:
      return rules::Divide(a, b);
    case StepKind::Power:
      return rules::Power(a, b);
    case StepKind::PowerSmall:
      // Made by Fuse only, so direct parsing reaches the same value through Power; the two
      // functions have to agree.
      return rules::PowerSmall(a, s.N);
    case StepKind::Quotient:
      return rules::IntQuotient(a, b);
    case StepKind::Remainder:
      return rules::IntRemainder(a, b);
    case StepKind::Function:
      return rules::Function(s.Name, a);
    case StepKind::Sqrt:
      return rules::Sqrt(a);
    case StepKind::Int:
      return rules::Int(a);
    case StepKind::Sqr:
      return rules::Sqr(a);
    case StepKind::Round:
      return rules::Round(a);
    case StepKind::Sin:
      return rules::Sin(a);
    case StepKind::Cos:
      return rules::Cos(a);
    case StepKind::Tan:
      return rules::Tan(a);
    case StepKind::Log:
      return rules::Log(a);
    case StepKind::Ln:
      return rules::Ln(a);
    case StepKind::Exp:
      return rules::Exp(a);
    case StepKind::Atn:
      return rules::Atn(a);
    case StepKind::Abs:
      return rules::Abs(a);
    case StepKind::Sign:
      return rules::Sign(a);
    case StepKind::RoundDigits:
      return rules::RoundDigits(a, s.N);
    case StepKind::PowRatio:
      return rules::PowRatio(a, s.A, s.B);
    case StepKind::Discard:
      return rules::MathError;
  }
  return rules::MathError;
}

// Runs the automaton over the code; the reducer gives each reduction's
// value. Returns whether the parse was accepted, with the final value.
template <class Reducer>
bool RunAutomaton(CodeReader& reader, Reducer& reducer, double& result) {
  // The bottom entry holds state 0 and no symbol. No rule pops it, since every right side consists
  // of entries shifted or reduced above it, so stack[size - 1] exists after any reduction.
  Entry stack[ParseStackSize];
  int size = 1;
  stack[0] = Entry{};
  TokenKind token = reader.NextCodeToken();
  for (;;) {
    const Action a = Decide(stack[size - 1].State, token);
    switch (a.Kind) {
      case Action::Shift:
        if (size == ParseStackSize) return false;
        // The entry is copied before the reader moves on, because Current then describes the next
        // token.
        stack[size++] = EntryOf(a.Target, reader.Current());
        token = reader.NextCodeToken();
        break;
      case Action::ShiftNegated:
        // The minus is dropped and the number after it stored with its sign changed, so the checks
        // and steps see one signed value.
        token = reader.NextCodeToken();
        if (token != TokenKind::Number || size == ParseStackSize) return false;
        stack[size] = EntryOf(a.Target, reader.Current());
        stack[size++].Value = -reader.Current().Value;
        token = reader.NextCodeToken();
        break;
      case Action::Reduce: {
        const Rule& rule = RuleOf(a.Target);
        // The popped entries stay in the array until the result is written to stack[size], which
        // is rhs[0]. The name check and the reducer therefore have to run before that write. A
        // rule pops at least one entry, so the result needs no test for a full stack.
        size -= rule.Length;
        const Entry* rhs = &stack[size];
        if (!NameFits(rule, rhs)) return false;
        const double value = reducer.Reduce(rule, rhs);
        // The lookahead token is kept: the new state decides on it again, perhaps with a further
        // reduction.
        const std::uint8_t next = GotoOf(rule.Left, stack[size - 1].State);
        if (next == NoState) return false;
        stack[size] = Entry{};
        stack[size].State = next;
        stack[size++].Value = value;
        break;
      }
      case Action::Accept:
        result = stack[size - 1].Value;
        return true;
      case Action::Error:
        return false;
    }
  }
}

// A syntax error leaves status and value at their defaults but still reports the other two flags.
// A math error adds to the status and withholds the value, which by then is computed from
// substituted zeros.
Evaluation Outcome(bool accepted, double value, bool mathError, bool variableRead) {
  Evaluation e;
  e.SyntaxError = !accepted;
  e.MathError = mathError;
  e.VariableRead = variableRead;
  if (!accepted) return e;
  e.Status = variableRead ? StatusValueWithReference : StatusValue;
  if (mathError) {
    e.Status = static_cast<std::uint16_t>(e.Status + StatusMathError);
  } else {
    e.Value = value;
  }
  return e;
}

// Computes each reduction at once, from the values on the parse stack.
class DirectReducer {
 public:
  // Keeps a reference, so the context must outlive the reducer.
  explicit DirectReducer(const EvalContext& ctx) : ctx_(ctx) {}
  bool MathError() const { return mathError_; }

  double Reduce(const Rule& r, const Entry* rhs) {
    // The value was tested when it was first computed, so passing it on needs no step and no
    // second test.
    if (r.Kind == StepKind::Pass) return rhs[r.X].Value;
    const Step s = StepOf(r, rhs);
    double a = 0.0;
    double b = 0.0;
    switch (s.From) {
      case Fetch::Ref:
        // A reference that cannot be read becomes NaN and takes the same way as any other math
        // error below.
        if (!ReadReference(ctx_, s.Column, s.Row, a)) a = rules::MathError;
        break;
      case Fetch::Const:
        a = s.A;
        break;
      case Fetch::Top:
        a = rhs[r.X].Value;
        break;
      case Fetch::TopTwo:
        a = rhs[r.X].Value;
        b = rhs[r.Y].Value;
        break;
      default:
        break;
    }
    const double v = Apply(s, a, b, ctx_);
    // In 1/0+2 the division gives NaN, the flag is set and 0 goes on the stack; the sum then
    // yields 2, which Outcome drops. Going on lets a later syntax error still be found and later
    // random values still be drawn.
    if (std::isfinite(v)) return v;
    mathError_ = true;
    return 0.0;
  }

 private:
  const EvalContext& ctx_;
  bool mathError_ = false;
};

// Records each reduction as a step; values are computed only on replay.
class Recorder {
 public:
  explicit Recorder(std::vector<Step>& steps) : steps_(steps) {}

  double Reduce(const Rule& r, const Entry* rhs) {
    if (r.Kind != StepKind::Pass) steps_.push_back(StepOf(r, rhs));
    // A placeholder: neither the automaton nor the checks look at a computed value. The numbers
    // they test are shifted tokens, which carry their real values here too.
    return 0.0;
  }

 private:
  std::vector<Step>& steps_;
};

}  // namespace

Evaluation ParseFormula(ByteCodeView code, const EvalContext& ctx) {
  CodeReader reader(code);
  // The variable flag comes from the reader, the math flag from the reducer; both are complete
  // only once the automaton has stopped.
  DirectReducer reducer(ctx);
  double value = 0.0;
  const bool accepted = RunAutomaton(reader, reducer, value);
  return Outcome(accepted, value, reducer.MathError(), reader.VariableRead());
}

namespace {

// Folds the loads of constants and references into the steps that consume
// them.
std::vector<Step> Fuse(const std::vector<Step>& steps) {
  // For a reference r, the formula r*2+3 is recorded as load r, load 2, multiply, load 3, add. The
  // multiplication absorbs the first two loads as RefConst and the addition absorbs the third as
  // TopConst, which leaves two steps.
  std::vector<Step> out;
  std::vector<bool> folded;
  // For each value on the stack, the step that pushes it.
  std::vector<std::size_t> producers;
  // Only plain loads can be folded. In x^-2 the exponent comes from a negation and stays a step;
  // in x^(2) the parentheses record nothing, so the load is still found.
  auto loadOf = [&](std::size_t i, Fetch from) {
    return out[i].Kind == StepKind::Load && out[i].From == from;
  };
  // Folded steps are only marked, since producers holds indices into out that erasing would shift.
  auto fold = [&](std::size_t i) { folded[i] = true; };
  for (Step s : steps) {
    switch (s.From) {
      case Fetch::Top: {
        const std::size_t p = producers.back();
        producers.pop_back();
        // A constant under a function or a sign is not folded: SQRT(2) stays a load followed by
        // the root.
        if (loadOf(p, Fetch::Ref)) {
          s.From = Fetch::Ref;
          s.Column = out[p].Column;
          s.Row = out[p].Row;
          fold(p);
        }
        break;
      }
      case Fetch::TopTwo: {
        // The right operand was pushed last, so it is popped first. Swapping the two would reverse
        // differences, quotients and powers.
        const std::size_t r = producers.back();
        producers.pop_back();
        const std::size_t l = producers.back();
        producers.pop_back();
        int n = 0;
        // Must come before the general cases, which would store the exponent as an ordinary
        // constant operand and keep the slower kind.
        if (s.Kind == StepKind::Power && loadOf(r, Fetch::Const) &&
            rules::SmallInteger(out[r].A, n)) {
          // The same value as the power rule, without its tests of y.
          s.Kind = StepKind::PowerSmall;
          s.N = static_cast<std::int16_t>(n);
          fold(r);
          s.From = Fetch::Top;
          if (loadOf(l, Fetch::Ref)) {
            s.From = Fetch::Ref;
            s.Column = out[l].Column;
            s.Row = out[l].Row;
            fold(l);
          }
        } else if (loadOf(l, Fetch::Ref) && (loadOf(r, Fetch::Const) || loadOf(r, Fetch::Ref))) {
          // Both the second reference and the constant are copied; the fetch says which of them is
          // meaningful.
          s.From = loadOf(r, Fetch::Const) ? Fetch::RefConst : Fetch::RefRef;
          s.Column = out[l].Column;
          s.Row = out[l].Row;
          s.Column2 = out[r].Column;
          s.Row2 = out[r].Row;
          s.A = out[r].A;
          fold(l);
          fold(r);
        } else if (loadOf(r, Fetch::Const)) {
          // The left operand may itself be a constant. It then keeps its own load, as there is no
          // fetch for two constants.
          s.From = Fetch::TopConst;
          s.A = out[r].A;
          fold(r);
        } else if (loadOf(r, Fetch::Ref)) {
          // With a constant on the left, as in 3*r, that constant stays a load and the product
          // takes it from the top.
          s.From = Fetch::TopRef;
          s.Column = out[r].Column;
          s.Row = out[r].Row;
          fold(r);
        } else if (loadOf(l, Fetch::Const)) {
          // The right operand is a computed value here. Dropping the load from beneath it is
          // possible because a constant does not depend on when it is fetched. A reference on the
          // left of a computed value matches no case and keeps TopTwo.
          s.From = Fetch::ConstTop;
          s.A = out[l].A;
          fold(l);
        }
        break;
      }
      default:
        break;
    }
    out.push_back(s);
    folded.push_back(false);
    // Each step pushes exactly one value, so it becomes the producer of that value.
    producers.push_back(out.size() - 1);
  }
  std::vector<Step> kept;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (!folded[i]) kept.push_back(out[i]);
  }
  return kept;
}

// The fetch orders the binary codes of each kind follow.
struct BinaryCodes {
  StepKind Kind;
  std::array<Op, 6> Codes;  // for TopTwo, TopConst, ConstTop, TopRef, RefConst, RefRef
};
constexpr BinaryCodes BinaryKinds[] = {
    {StepKind::Add,
     {Op::AddTopTwo, Op::AddTopConst, Op::AddConstTop, Op::AddTopRef, Op::AddRefConst,
      Op::AddRefRef}},
    {StepKind::Subtract,
     {Op::SubtractTopTwo, Op::SubtractTopConst, Op::SubtractConstTop, Op::SubtractTopRef,
      Op::SubtractRefConst, Op::SubtractRefRef}},
    {StepKind::Multiply,
     {Op::MultiplyTopTwo, Op::MultiplyTopConst, Op::MultiplyConstTop, Op::MultiplyTopRef,
      Op::MultiplyRefConst, Op::MultiplyRefRef}},
    {StepKind::Divide,
     {Op::DivideTopTwo, Op::DivideTopConst, Op::DivideConstTop, Op::DivideTopRef,
      Op::DivideRefConst, Op::DivideRefRef}},
};
constexpr Fetch BinaryFetches[] = {Fetch::TopTwo, Fetch::TopConst, Fetch::ConstTop,
                                   Fetch::TopRef, Fetch::RefConst, Fetch::RefRef};
// A binary code is its kind's first code plus the distance of its fetch from
// TopTwo; the replay's cases read their operands by that name.
constexpr bool CodesFollowFetches() {
  // Assign calculates a binary code from the fetch instead of looking it up, so reordering either
  // enumeration would select a wrong operation; this turns such a change into a compile error.
  for (const BinaryCodes& b : BinaryKinds) {
    for (std::size_t i = 0; i < b.Codes.size(); ++i) {
      const int distance = static_cast<int>(BinaryFetches[i]) - static_cast<int>(Fetch::TopTwo);
      if (static_cast<int>(b.Codes[i]) - static_cast<int>(b.Codes[0]) != distance) return false;
    }
  }
  return static_cast<int>(Fetch::RefRef) - static_cast<int>(Fetch::TopTwo) == 5;
}
static_assert(CodesFollowFetches(), "the binary codes follow the order of the fetches");

// Gives a step its replay code and classifies its references.
void Assign(Step& s) {
  // Sorts a reference once, so that evaluation need not test its column and row again. Only column
  // 1 can be read, and the variable rows are recognised before the cells, so they never reach the
  // cell table.
  auto source = [](std::uint16_t column, std::uint16_t row) {
    if (column != 1 || row > MaxRow) return Source::Nothing;
    if (row >= FirstVariableRow && row <= LastVariableRow) return Source::Variable;
    return Source::Cell;
  };
  switch (s.From) {
    case Fetch::Ref:
    case Fetch::TopRef:
    case Fetch::RefConst:
      s.From1 = source(s.Column, s.Row);
      break;
    case Fetch::RefRef:
      s.From1 = source(s.Column, s.Row);
      s.From2 = source(s.Column2, s.Row2);
      break;
    default:
      break;
  }
  const bool top = s.From == Fetch::Top;
  const bool ref = s.From == Fetch::Ref;
  // Leaves the code alone for any other fetch, so the step stays Generic.
  auto unary = [&](Op onTop, Op onRef) {
    if (top) s.Code = onTop;
    if (ref) s.Code = onRef;
  };
  // The binary codes follow the order of the fetches from TopTwo on.
  auto binary = [&](Op first) {
    if (s.From >= Fetch::TopTwo) {
      s.Code = static_cast<Op>(static_cast<int>(first) + static_cast<int>(s.From) -
                               static_cast<int>(Fetch::TopTwo));
    }
  };
  // The default for whatever has no code of its own, such as tangents, quotients, random values
  // and the negation of a reference. It must be set before the switch, whose cases may leave it
  // standing.
  s.Code = Op::Generic;
  switch (s.Kind) {
    case StepKind::Load:
      if (s.From == Fetch::Const) s.Code = Op::LoadConst;
      if (ref) s.Code = Op::LoadRef;
      break;
    case StepKind::Add:
      binary(Op::AddTopTwo);
      break;
    case StepKind::Subtract:
      binary(Op::SubtractTopTwo);
      break;
    case StepKind::Multiply:
      binary(Op::MultiplyTopTwo);
      break;
    case StepKind::Divide:
      binary(Op::DivideTopTwo);
      break;
    case StepKind::PowerSmall:
      // Only the square has its own codes; other small exponents go through Apply.
      if (s.N == 2) unary(Op::SquareTop, Op::SquareRef);
      break;
    case StepKind::Sqrt:
      unary(Op::SqrtTop, Op::SqrtRef);
      break;
    case StepKind::Sin:
      unary(Op::SinTop, Op::SinRef);
      break;
    case StepKind::Cos:
      unary(Op::CosTop, Op::CosRef);
      break;
    case StepKind::Abs:
      unary(Op::AbsTop, Op::AbsRef);
      break;
    case StepKind::Negate:
      if (top) s.Code = Op::NegateTop;
      break;
    default:
      break;
  }
}

}  // namespace

Formula::Formula() : Formula(ByteCode{}) {}

// The parameter has been moved from, so the reader must work on the member.
Formula::Formula(ByteCode code) : code_(std::move(code)) {
  CodeReader reader(code_);
  std::vector<Step> recorded;
  Recorder recorder(recorded);
  double unused = 0.0;
  // After a syntax error the steps recorded so far are kept and processed like any others.
  syntaxError_ = !RunAutomaton(reader, recorder, unused);
  variableRead_ = reader.VariableRead();
  steps_ = Fuse(recorded);
  for (Step& s : steps_) Assign(s);
  // All of the result but the value depends on the code and on whether a math error occurs, so
  // both possible results are prepared here and Evaluate picks one.
  succeeded_ = Outcome(!syntaxError_, 0.0, false, variableRead_);
  failed_ = Outcome(!syntaxError_, 0.0, true, variableRead_);
}

Evaluation Formula::Evaluate(const EvalContext& ctx) const {
  // The top value is kept apart from the values below it. Each value stands
  // for one entry of the parse stack, so the parse's limit bounds them.
  double below[ParseStackSize + 1];
  // Counts the values including the one in top. After pushing 2 and 3, below holds the initial 0
  // and then 2, top is 3 and depth is 2.
  int depth = 0;
  double top = 0.0;
  bool mathError = false;
  auto finite = [&](double v) {
    if (std::isfinite(v)) [[likely]]
      return v;
    mathError = true;
    return 0.0;
  };
  // Without a table no cell has a value.
  static const CellTable NoCells;
  const CellTable& cells = ctx.Cells ? *ctx.Cells : NoCells;
  // ReadReference with the column and row already classified.
  auto read = [&](Source from, std::uint16_t row) {
    double v = 0.0;
    if (from == Source::Cell) {
      const FormulaCell& c = cells.Cells[row];
      // An empty cell and the cell the formula belongs to have no value to read, which makes the
      // reference a math error.
      if (c.Kind == CellKind::Empty || static_cast<int>(row) == ctx.OwnCell) from = Source::Nothing;
      v = c.Value;
    } else if (from == Source::Variable && ctx.Variables) {
      v = (*ctx.Variables)[row];
    } else {
      from = Source::Nothing;
    }
    if (from == Source::Nothing) [[unlikely]] {
      mathError = true;
      return 0.0;
    }
    // A stored value may itself be infinite or NaN; testing it here keeps the stack finite.
    return finite(v);
  };
  // The first push parks the initial 0 in below[0], which no balanced step reads back.
  auto push = [&](double v) {
    below[depth++] = top;
    top = v;
  };
  auto add = [&](double a, double b) {
    double v;
    // The fast path succeeds only with a finite result and so skips the test. It refuses a sum of
    // 0, among others, which the extended rule then computes.
    return rules::exact::Add(a, b, v) ? v : finite(rules::Add(a, b));
  };
  auto subtract = [&](double a, double b) {
    double v;
    return rules::exact::Subtract(a, b, v) ? v : finite(rules::Subtract(a, b));
  };
  auto multiply = [&](double a, double b) {
    double v;
    return rules::exact::Multiply(a, b, v) ? v : finite(rules::Multiply(a, b));
  };
  auto divide = [&](double a, double b) {
    double v;
    return rules::exact::Divide(a, b, v) ? v : finite(rules::Divide(a, b));
  };
  auto square = [&](double a) {
    // The square of a moderate number is the multiplication rule.
    double v;
    return rules::exact::Multiply(a, a, v) ? v : finite(rules::PowerSmall(a, 2));
  };
  auto sqrt = [&](double a) {
    double v;
    return rules::exact::Sqrt(a, v) ? v : finite(rules::Sqrt(a));
  };
  // Every value on the stack is finite, and so are the sine and cosine of
  // one.
  for (const Step& s : steps_) {
    switch (s.Code) {
      case Op::LoadConst:
        push(s.A);
        break;
      case Op::LoadRef:
        push(read(s.From1, s.Row));
        break;
      case Op::AddTopTwo:
        // The left operand lies below and the right one in top. With 2 and 3 pushed, depth drops
        // from 2 to 1 and below[1] gives the 2; the result overwrites top, so two values become
        // one.
        --depth;
        top = add(below[depth], top);
        break;
      case Op::AddTopConst:
        top = add(top, s.A);
        break;
      case Op::AddConstTop:
        top = add(s.A, top);
        break;
      case Op::AddTopRef:
        top = add(top, read(s.From1, s.Row));
        break;
      case Op::AddRefConst:
        push(add(read(s.From1, s.Row), s.A));
        break;
      case Op::AddRefRef:
        // The reads may happen in either order, as each can only set the error flag.
        push(add(read(s.From1, s.Row), read(s.From2, s.Row2)));
        break;
      case Op::SubtractTopTwo:
        --depth;
        top = subtract(below[depth], top);
        break;
      case Op::SubtractTopConst:
        top = subtract(top, s.A);
        break;
      case Op::SubtractConstTop:
        top = subtract(s.A, top);
        break;
      case Op::SubtractTopRef:
        top = subtract(top, read(s.From1, s.Row));
        break;
      case Op::SubtractRefConst:
        push(subtract(read(s.From1, s.Row), s.A));
        break;
      case Op::SubtractRefRef:
        push(subtract(read(s.From1, s.Row), read(s.From2, s.Row2)));
        break;
      case Op::MultiplyTopTwo:
        --depth;
        top = multiply(below[depth], top);
        break;
      case Op::MultiplyTopConst:
        top = multiply(top, s.A);
        break;
      case Op::MultiplyConstTop:
        top = multiply(s.A, top);
        break;
      case Op::MultiplyTopRef:
        top = multiply(top, read(s.From1, s.Row));
        break;
      case Op::MultiplyRefConst:
        push(multiply(read(s.From1, s.Row), s.A));
        break;
      case Op::MultiplyRefRef:
        push(multiply(read(s.From1, s.Row), read(s.From2, s.Row2)));
        break;
      case Op::DivideTopTwo:
        --depth;
        top = divide(below[depth], top);
        break;
      case Op::DivideTopConst:
        top = divide(top, s.A);
        break;
      case Op::DivideConstTop:
        top = divide(s.A, top);
        break;
      case Op::DivideTopRef:
        top = divide(top, read(s.From1, s.Row));
        break;
      case Op::DivideRefConst:
        push(divide(read(s.From1, s.Row), s.A));
        break;
      case Op::DivideRefRef:
        push(divide(read(s.From1, s.Row), read(s.From2, s.Row2)));
        break;
      case Op::SquareTop:
        top = square(top);
        break;
      case Op::SquareRef:
        push(square(read(s.From1, s.Row)));
        break;
      case Op::SqrtTop:
        top = sqrt(top);
        break;
      case Op::SqrtRef:
        push(sqrt(read(s.From1, s.Row)));
        break;
      case Op::SinTop:
        top = rules::Sin(top);
        break;
      case Op::SinRef:
        push(rules::Sin(read(s.From1, s.Row)));
        break;
      case Op::CosTop:
        top = rules::Cos(top);
        break;
      case Op::CosRef:
        push(rules::Cos(read(s.From1, s.Row)));
        break;
      case Op::AbsTop:
        // Neither a magnitude nor a change of sign can make a finite value infinite, so no test is
        // needed.
        top = std::fabs(top);
        break;
      case Op::AbsRef:
        push(std::fabs(read(s.From1, s.Row)));
        break;
      case Op::NegateTop:
        top = -top;
        break;
      case Op::Generic: {
        double a = 0.0;
        double b = 0.0;
        // True where no operand comes from the stack. The result must then be pushed; otherwise it
        // replaces the top, and storing it the wrong way would misplace the operands of later
        // steps.
        bool pushes = false;
        switch (s.From) {
          case Fetch::None:
            pushes = true;
            break;
          case Fetch::Const:
            a = s.A;
            pushes = true;
            break;
          case Fetch::Ref:
            a = read(s.From1, s.Row);
            pushes = true;
            break;
          case Fetch::Top:
            a = top;
            break;
          case Fetch::TopTwo:
            // The decrement alone removes the left operand; the right one is overwritten by the
            // result.
            a = below[--depth];
            b = top;
            break;
          case Fetch::TopConst:
            a = top;
            b = s.A;
            break;
          case Fetch::ConstTop:
            a = s.A;
            b = top;
            break;
          case Fetch::TopRef:
            a = top;
            b = read(s.From1, s.Row);
            break;
          case Fetch::RefConst:
            a = read(s.From1, s.Row);
            b = s.A;
            pushes = true;
            break;
          case Fetch::RefRef:
            a = read(s.From1, s.Row);
            b = read(s.From2, s.Row2);
            pushes = true;
            break;
        }
        const double v = finite(Apply(s, a, b, ctx));
        if (pushes) {
          push(v);
        } else {
          top = v;
        }
        break;
      }
    }
  }
  // After a syntax error the prepared results already say so. The steps before it have still run,
  // so the math flag and the generator's state reflect them, as in direct parsing.
  Evaluation e = mathError ? failed_ : succeeded_;
  // The same condition as in Outcome: a value is reported only for an accepted formula without a
  // math error.
  if (!mathError && !syntaxError_) e.Value = top;
  return e;
}

}  // namespace quillfen
