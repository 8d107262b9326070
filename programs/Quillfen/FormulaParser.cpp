#include "programs/Quillfen/FormulaParser.h"

#include <cmath>

#include "programs/Quillfen/FormulaMath.h"

namespace quillfen {

namespace {

// The automaton. Rule numbers are the reduction codes; the goto of a
// reduction depends on the rule's left side and the state below it.
enum class Symbol : std::uint8_t { E, T, P, S, F, U };

struct RuleShape {
  std::uint8_t Length;
  Symbol Left;
};

RuleShape ShapeOf(int rule) {
  switch (rule) {
    case 1:
    case 2:
      return {3, Symbol::E};
    case 3:
      return {1, Symbol::E};
    case 4:
    case 5:
      return {3, Symbol::T};
    case 6:
      return {1, Symbol::T};
    case 7:
      return {3, Symbol::P};
    case 8:
      return {1, Symbol::P};
    case 9:
      return {2, Symbol::S};
    case 10:
      return {1, Symbol::S};
    case 12:
      return {1, Symbol::F};
    case 14:
      return {3, Symbol::U};
    case 16:
      return {4, Symbol::U};
    case 22:
      return {6, Symbol::U};
    case 99:
      return {8, Symbol::U};
    case 101:
    case 102:
      return {3, Symbol::U};
    default:
      return {1, Symbol::U};  // 13, 15, 21
  }
}

constexpr std::uint8_t NoState = 0xFF;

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
      return IsOperandState(below) ? 3 : NoState;
    case Symbol::S:
      return 4;
    case Symbol::F:
      return below == 5 ? 17 : 6;
    case Symbol::U:
      return 8;
  }
  return NoState;
}

struct Action {
  enum Type : std::uint8_t { Error, Shift, Reduce, Accept, ShiftNegated } Kind;
  std::uint8_t Target;  // the state of a shift, the rule of a reduction
};

constexpr Action Shift(std::uint8_t s) { return {Action::Shift, s}; }
constexpr Action Reduce(std::uint8_t rule) { return {Action::Reduce, rule}; }
constexpr Action Fail{Action::Error, 0};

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

Action SumAction(TokenKind k, TokenKind close, std::uint8_t closeState) {
  if (k == TokenKind::Plus) return Shift(12);
  if (k == TokenKind::Minus) return Shift(13);
  if (k == close) return Shift(closeState);
  return Fail;
}

Action Decide(std::uint8_t state, TokenKind k) {
  if (IsOperandState(state)) return OperandAction(k, true);
  switch (state) {
    case 1:
      if (k == TokenKind::End) return {Action::Accept, 0};
      return SumAction(k, TokenKind::End, 0);
    case 2:
      return TermAction(k, 3);
    case 3:
      return Reduce(6);
    case 4:
      return k == TokenKind::Power ? Shift(16) : Reduce(8);
    case 5:
      return OperandAction(k, false);
    case 6:
      return Reduce(10);
    case 7:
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
      if (k == TokenKind::Comma) return Shift(80);
      return SumAction(k, TokenKind::RightParen, 29);
    case 29:
      return Reduce(16);
    case 70:
      return Reduce(21);
    case 80:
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
bool NameFits(int rule, const Entry* rhs) {
  switch (rule) {
    case 16:
      return rhs[0].Name != CodePow;
    case 21:
      return rhs[0].Name == CodePi || rhs[0].Name == CodeRandom;
    case 22:
      return rhs[0].Name == CodeRound && rules::ValidRoundDigits(rhs[4].Value);
    case 99:
      return rhs[0].Name == CodePow;
    default:
      return true;
  }
}

// Runs the automaton over the code; the reducer gives each reduction's
// value. Returns whether the parse was accepted, with the final value.
template <class Reducer>
bool RunAutomaton(CodeReader& reader, Reducer& reducer, double& result) {
  Entry stack[ParseStackSize];
  int size = 1;
  stack[0] = Entry{};
  TokenKind token = reader.NextCodeToken();
  for (;;) {
    const Action a = Decide(stack[size - 1].State, token);
    switch (a.Kind) {
      case Action::Shift:
        if (size == ParseStackSize) return false;
        stack[size++] = EntryOf(a.Target, reader.Current());
        token = reader.NextCodeToken();
        break;
      case Action::ShiftNegated:
        token = reader.NextCodeToken();
        if (token != TokenKind::Number || size == ParseStackSize) return false;
        stack[size] = EntryOf(a.Target, reader.Current());
        stack[size++].Value = -reader.Current().Value;
        token = reader.NextCodeToken();
        break;
      case Action::Reduce: {
        const RuleShape shape = ShapeOf(a.Target);
        size -= shape.Length;
        const Entry* rhs = &stack[size];
        if (!NameFits(a.Target, rhs)) return false;
        const double value = reducer.Reduce(a.Target, rhs);
        const std::uint8_t next = GotoOf(shape.Left, stack[size - 1].State);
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
  explicit DirectReducer(const EvalContext& ctx) : ctx_(ctx) {}
  bool MathError() const { return mathError_; }

  double Reduce(int rule, const Entry* rhs) {
    const double v = Value(rule, rhs);
    if (std::isfinite(v)) return v;
    mathError_ = true;
    return 0.0;
  }

 private:
  double Value(int rule, const Entry* rhs) {
    const double x = rhs[0].Value;
    switch (rule) {
      case 1:
        return rules::Add(x, rhs[2].Value);
      case 2:
        return rules::Subtract(x, rhs[2].Value);
      case 4:
        return rules::Multiply(x, rhs[2].Value);
      case 5:
        return rules::Divide(x, rhs[2].Value);
      case 7:
        return rules::Power(x, rhs[2].Value);
      case 9:
        return -rhs[1].Value;
      case 13: {
        double v = 0.0;
        return ReadReference(ctx_, rhs[0].Column, rhs[0].Row, v) ? v : rules::MathError;
      }
      case 14:
        return rhs[1].Value;
      case 16:
        return rules::Function(rhs[0].Name, rhs[2].Value);
      case 21:
        return rhs[0].Name == CodePi ? rules::Pi : rules::RandomValue(*ctx_.RandomState);
      case 22:
        return rules::RoundDigits(rhs[2].Value, static_cast<int>(rhs[4].Value));
      case 99:
        if (!rules::ValidPowRatio(rhs[4].Value, rhs[6].Value)) return rules::MathError;
        return rules::PowRatio(rhs[2].Value, rhs[4].Value, rhs[6].Value);
      case 101:
        return rules::IntQuotient(x, rhs[2].Value);
      case 102:
        return rules::IntRemainder(x, rhs[2].Value);
      default:
        return x;  // 3, 6, 8, 10, 12 pass their value; 15 is the number
    }
  }

  const EvalContext& ctx_;
  bool mathError_ = false;
};

}  // namespace

Evaluation ParseFormula(ByteCodeView code, const EvalContext& ctx) {
  CodeReader reader(code);
  DirectReducer reducer(ctx);
  double value = 0.0;
  const bool accepted = RunAutomaton(reader, reducer, value);
  return Outcome(accepted, value, reducer.MathError(), reader.VariableRead());
}

// Records each reduction as a step; values are computed only on replay.
class Formula::Recorder {
 public:
  explicit Recorder(std::vector<Step>& steps) : steps_(steps) {}

  double Reduce(int rule, const Entry* rhs) {
    Record(rule, rhs);
    return 0.0;
  }

 private:
  void Record(int rule, const Entry* rhs) {
    switch (rule) {
      case 1:
        Binary(StepKind::Add);
        break;
      case 2:
        Binary(StepKind::Subtract);
        break;
      case 4:
        Binary(StepKind::Multiply);
        break;
      case 5:
        Binary(StepKind::Divide);
        break;
      case 7:
        Binary(StepKind::Power);
        break;
      case 101:
        Binary(StepKind::Quotient);
        break;
      case 102:
        Binary(StepKind::Remainder);
        break;
      case 9:
        Unary(StepKind::Negate);
        break;
      case 13: {
        Step s{StepKind::Load, Fetch::Ref};
        s.Column = rhs[0].Column;
        s.Row = rhs[0].Row;
        steps_.push_back(s);
        break;
      }
      case 15:
        if (std::isfinite(rhs[0].Value)) {
          Constant(rhs[0].Value);
        } else {
          steps_.push_back(Step{StepKind::Failure});
        }
        break;
      case 16:
        Unary(FunctionKind(rhs[0].Name));
        steps_.back().Name = rhs[0].Name;
        break;
      case 21:
        if (rhs[0].Name == CodePi) {
          Constant(rules::Pi);
        } else {
          steps_.push_back(Step{StepKind::Random});
        }
        break;
      case 22:
        Unary(StepKind::RoundDigits);
        steps_.back().N = static_cast<std::int16_t>(rhs[4].Value);
        break;
      case 99:
        if (!rules::ValidPowRatio(rhs[4].Value, rhs[6].Value)) {
          Unary(StepKind::Discard);
          break;
        }
        Unary(StepKind::PowRatio);
        steps_.back().A = rhs[4].Value;
        steps_.back().B = rhs[6].Value;
        break;
      default:
        break;  // 3, 6, 8, 10, 12 and 14 pass their value on
    }
  }

  static StepKind FunctionKind(std::uint8_t name) {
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
        return StepKind::Function;
    }
  }

  void Constant(double v) {
    Step s{StepKind::Load, Fetch::Const};
    s.A = v;
    steps_.push_back(s);
  }
  void Unary(StepKind k) { steps_.push_back(Step{k, Fetch::Top}); }
  void Binary(StepKind k) { steps_.push_back(Step{k, Fetch::TopTwo}); }

  std::vector<Step>& steps_;
};

std::vector<Formula::Step> Formula::Fuse(const std::vector<Step>& steps) {
  std::vector<Step> out;
  std::vector<bool> folded;
  // For each value on the stack, the step that pushes it.
  std::vector<std::size_t> producers;
  auto loadOf = [&](std::size_t i, Fetch from) {
    return out[i].Kind == StepKind::Load && out[i].From == from;
  };
  auto fold = [&](std::size_t i) { folded[i] = true; };
  for (Step s : steps) {
    switch (s.From) {
      case Fetch::Top: {
        const std::size_t p = producers.back();
        producers.pop_back();
        if (loadOf(p, Fetch::Ref)) {
          s.From = Fetch::Ref;
          s.Column = out[p].Column;
          s.Row = out[p].Row;
          fold(p);
        }
        break;
      }
      case Fetch::TopTwo: {
        const std::size_t r = producers.back();
        producers.pop_back();
        const std::size_t l = producers.back();
        producers.pop_back();
        int n = 0;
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
          s.From = loadOf(r, Fetch::Const) ? Fetch::RefConst : Fetch::RefRef;
          s.Column = out[l].Column;
          s.Row = out[l].Row;
          s.Column2 = out[r].Column;
          s.Row2 = out[r].Row;
          s.A = out[r].A;
          fold(l);
          fold(r);
        } else if (loadOf(r, Fetch::Const)) {
          s.From = Fetch::TopConst;
          s.A = out[r].A;
          fold(r);
        } else if (loadOf(r, Fetch::Ref)) {
          s.From = Fetch::TopRef;
          s.Column = out[r].Column;
          s.Row = out[r].Row;
          fold(r);
        } else if (loadOf(l, Fetch::Const)) {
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
    producers.push_back(out.size() - 1);
  }
  std::vector<Step> kept;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (!folded[i]) kept.push_back(out[i]);
  }
  return kept;
}

Formula::Formula() : Formula(ByteCode{}) {}

Formula::Formula(ByteCode code) : code_(std::move(code)) {
  CodeReader reader(code_);
  std::vector<Step> recorded;
  Recorder recorder(recorded);
  double unused = 0.0;
  syntaxError_ = !RunAutomaton(reader, recorder, unused);
  variableRead_ = reader.VariableRead();
  steps_ = Fuse(recorded);
  for (Step& s : steps_) Assign(s);
  succeeded_ = Outcome(!syntaxError_, 0.0, false, variableRead_);
  failed_ = Outcome(!syntaxError_, 0.0, true, variableRead_);
}

void Formula::Assign(Step& s) {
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

// A step by its kind, from its operands: the rule's value, not yet tested
// for finiteness.
double Formula::Apply(const Step& s, double a, double b, const EvalContext& ctx) {
  double v = 0.0;
  switch (s.Kind) {
    case StepKind::Load:
      v = a;
      break;
    case StepKind::Random:
      v = rules::RandomValue(*ctx.RandomState);
      break;
    case StepKind::Failure:
      v = rules::MathError;
      break;
    case StepKind::Negate:
      v = -a;
      break;
    case StepKind::Add:
      v = rules::Add(a, b);
      break;
    case StepKind::Subtract:
      v = rules::Subtract(a, b);
      break;
    case StepKind::Multiply:
      v = rules::Multiply(a, b);
      break;
    case StepKind::Divide:
      v = rules::Divide(a, b);
      break;
    case StepKind::Power:
      v = rules::Power(a, b);
      break;
    case StepKind::PowerSmall:
      v = rules::PowerSmall(a, s.N);
      break;
    case StepKind::Quotient:
      v = rules::IntQuotient(a, b);
      break;
    case StepKind::Remainder:
      v = rules::IntRemainder(a, b);
      break;
    case StepKind::Function:
      v = rules::Function(s.Name, a);
      break;
    case StepKind::Sqrt:
      v = rules::Sqrt(a);
      break;
    case StepKind::Int:
      v = rules::Int(a);
      break;
    case StepKind::Sqr:
      v = rules::Sqr(a);
      break;
    case StepKind::Round:
      v = rules::Round(a);
      break;
    case StepKind::Sin:
      v = rules::Sin(a);
      break;
    case StepKind::Cos:
      v = rules::Cos(a);
      break;
    case StepKind::Tan:
      v = rules::Tan(a);
      break;
    case StepKind::Log:
      v = rules::Log(a);
      break;
    case StepKind::Ln:
      v = rules::Ln(a);
      break;
    case StepKind::Exp:
      v = rules::Exp(a);
      break;
    case StepKind::Atn:
      v = rules::Atn(a);
      break;
    case StepKind::Abs:
      v = rules::Abs(a);
      break;
    case StepKind::Sign:
      v = rules::Sign(a);
      break;
    case StepKind::RoundDigits:
      v = rules::RoundDigits(a, s.N);
      break;
    case StepKind::PowRatio:
      v = rules::PowRatio(a, s.A, s.B);
      break;
    case StepKind::Discard:
      v = rules::MathError;
      break;
  }
  return v;
}

Evaluation Formula::Evaluate(const EvalContext& ctx) const {
  // The top value is kept apart from the values below it. Each value stands
  // for one entry of the parse stack, so the parse's limit bounds them.
  double below[ParseStackSize + 1];
  int depth = 0;
  double top = 0.0;
  bool mathError = false;
  auto finite = [&](double v) {
    if (std::isfinite(v)) [[likely]]
      return v;
    mathError = true;
    return 0.0;
  };
  // ReadReference with the column and row already classified.
  auto read = [&](Source from, std::uint16_t row) {
    double v = 0.0;
    if (from == Source::Cell) {
      const FormulaCell& c = ctx.Cells->Cells[row];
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
    return finite(v);
  };
  auto push = [&](double v) {
    below[depth++] = top;
    top = v;
  };
  auto add = [&](double a, double b) {
    double v;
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
  Evaluation e = mathError ? failed_ : succeeded_;
  if (!mathError && !syntaxError_) e.Value = top;
  return e;
}

}  // namespace quillfen
