// The formula language end to end: a text is rewritten, compiled and
// evaluated, both by the parser and by the recorded replay.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "programs/Quillfen/FormulaCells.h"
#include "programs/Quillfen/FormulaCode.h"
#include "programs/Quillfen/FormulaParser.h"

namespace {

using namespace quillfen;

// Each table row takes a formula text through RewriteVariables and CompileFormula, then evaluates
// the resulting byte code twice: directly with ParseFormula and again through a Formula object.
// The fixture supplies both evaluations with the same variables, cells and random seed, and the
// two results must agree in status, error flag and every bit of the value. Two further tests build
// their own contexts, to show that random values advance between evaluations and that missing data
// gives a math error.
constexpr int Skip = -1;

// One row of the table, filled by position, so the order of the fields matters to every row below.
struct Case {
  std::string Text;
  int Mode;
  // Passed to RewriteVariables ahead of Mode, the reverse of their order here. With 1, the text
  // A17 becomes AZ7, which does not compile; with 0 it stays A17 and reads the variable.
  int Check;
  std::string Rewritten;  // empty: not checked
  // Counted in bytes. A40^2+A41^2 takes 19: two reads of 5, two small integers of 3 and three
  // operators of 1. A number stored in the long form takes 9, as 40000 does, while 32767 still
  // takes 3.
  int CodeLength;         // Skip: not checked; 0: the compile fails
  // In the rows below, 0 means no value, 1 a value from constants alone and 2 one that reads a
  // cell or variable. A math error adds 4, so 1/0 gives 5 and x/0 gives 6.
  std::uint16_t Status;
  // Compared exactly, without a tolerance. Rows that fail or meet a math error expect 0.0 here, so
  // no partial result may leak out.
  double Value;
};

// Nested(2) gives ((1)). The table uses depths 17 and 18 to pin both sides of the nesting limit.
// The depth must not be negative, since it becomes a string length.
std::string Nested(int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); }

// The count is of operands, not operators: Chain("1", "-", 500) holds 499 minus signs and
// evaluates to 1 - 499 = -498. A count below 1 still returns a single operand.
std::string Chain(const std::string& operand, const std::string& op, int operands) {
  std::string r = operand;
  for (int i = 1; i < operands; ++i) r += op + operand;
  return r;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// The text is cut to 40 characters because the longest chains run to 999.
void PrintTo(const Case& c, std::ostream* os) {
  *os << '"' << c.Text.substr(0, 40) << "\" in mode " << c.Mode << (c.Check > 0 ? ", checked" : "");
}

class FormulaTable : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    variables_.fill(0.0);
    // The index is the number in the rewritten name: in DomainMode the text a becomes A17, which
    // reads this element.
    variables_[17] = 1.5;   // A
    variables_[18] = -2.0;  // B
    // With x = 3 and y = 4, the first row x^2+y^2 comes to 9 + 16 = 25.
    cells_.SetNumber(CellX, 3.0);
    cells_.SetNumber(CellY, 4.0);
    // The context holds addresses of this fixture's members, so it may be used only while the
    // fixture lives.
    ctx_.Variables = &variables_;
    ctx_.Cells = &cells_;
    ctx_.OwnCell = ExpressionCell;
    // Evaluating RANDOM advances seed_ through this pointer, so an evaluation can change the
    // fixture's state.
    ctx_.RandomState = &seed_;
  }
  std::array<double, VariableCount> variables_{};
  CellTable cells_;
  EvalContext ctx_;
  std::uint32_t seed_ = 12345;
};

// Runs once for each row, on a fresh fixture. The stages are checked in order with non-fatal
// expectations, so a wrong rewrite still lets the later stages report their own results.
TEST_P(FormulaTable, RewritesCompilesAndEvaluates) {
  const Case& c = GetParam();
  const std::string rewritten = RewriteVariables(c.Text, c.Check, c.Mode, nullptr);
  if (!c.Rewritten.empty()) {
    EXPECT_EQ(rewritten, c.Rewritten);
  }
  // The rewritten text is compiled, not the original, so a row's code length and value depend on
  // its mode as well.
  const CompiledCode code = CompileFormula(rewritten);
  if (c.CodeLength != Skip) {
    EXPECT_EQ(static_cast<int>(code.Code.size()), c.CodeLength);
    // Zero bytes of code mean a syntax error except for the empty text, which compiles to nothing
    // without one. Rows marked Skip leave this flag unchecked and show a bad formula only by
    // status 0.
    EXPECT_EQ(code.SyntaxError, c.CodeLength == 0 && !c.Text.empty());
  }
  // Kept before the first evaluation, which may advance the generator.
  std::uint32_t seed = seed_;
  // Evaluated even when the compile failed: empty code must give status 0 and value 0.0.
  const Evaluation direct = ParseFormula(code.Code, ctx_);
  EXPECT_EQ(direct.Status, c.Status);
  EXPECT_EQ(direct.Value, c.Value);

  // Puts the generator back, so that a formula with RANDOM would draw the same number in both
  // evaluations.
  seed_ = seed;
  const Evaluation replayed = Formula(code.Code).Evaluate(ctx_);
  EXPECT_EQ(replayed.Status, direct.Status);
  EXPECT_EQ(replayed.MathError, direct.MathError);
  // Comparing bits is stricter than comparing doubles: it tells -0.0 from 0.0, and it would accept
  // equal NaNs, which == never does.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(replayed.Value),
            std::bit_cast<std::uint64_t>(direct.Value));
}

// clang-format off
const Case Texts[] = {
    // Rewriting and byte code.
    {"x^2+y^2", 0, 0, "A40^2+A41^2", 19, 2, 25.0},
    {"s", 0, 0, "S", 0, 0, 0.0},
    {"x", 1, 0, "X", 0, 0, 0.0},
    {"s+t", 1, 0, "A35+A36", 11, 6, 0.0},  // S and T are empty cells here
    {"x", DomainMode, 0, "X", 0, 0, 0.0},
    {"a*2", DomainMode, 0, "A17*2", 9, 2, 3.0},
    {"A17", 0, 1, "AZ7", 0, 0, 0.0},
    {"A17", 0, 0, "A17", 5, 2, 1.5},
    {"$A$18", 0, 0, "$A17$18", 0, 0, 0.0},  // the word A is the variable A
    {"0.5", 0, 0, "0.5", 9, 1, 0.5},
    {"3", 0, 0, "3", 3, 1, 3.0},
    {"32767", 0, 0, "32767", 3, 1, 32767.0},
    {"40000", 0, 0, "40000", 9, 1, 40000.0},
    {"2.0E0", 0, 0, "2.0E0", 3, 1, 2.0},
    {".5", 0, 0, ".5", 9, 1, 0.5},
    {".5+1", 0, 0, ".5+1", 13, 1, 1.5},
    {".", 0, 0, ".", 0, 0, 0.0},
    {"1E5", 0, 0, "1E5", 9, 1, 100000.0},
    {"1.5E-3", 0, 0, "1.5A21-3", Skip, 0, 0.0},
    {"2E", 0, 0, "2A21", Skip, 0, 0.0},
    {"1E400", 0, 0, "1E400", 0, 0, 0.0},
    {"2E308", 0, 0, "2E308", 0, 0, 0.0},
    {"1E308", 0, 0, "1E308", 9, 1, 1e308},
    {"PIX", 0, 0, "PIX", 0, 0, 0.0},
    {"PI", 0, 0, "PI", 1, 1, 3.141592653589793},
    {"SQR(4)", 0, 0, "SQR(4)", 6, 1, 16.0},
    {"SQRT(4)", 0, 0, "SQRT(4)", 6, 1, 2.0},
    {"AVG(1)", 0, 0, "AVG(1)", 0, 0, 0.0},
    {"SUM(1)", 0, 0, "SUM(1)", 0, 0, 0.0},
    {"s i n ( x )", 0, 0, "SIN(A40)", 8, 2, 0.1411200080598672},
    {"SINX", 0, 0, "SINX", 0, 0, 0.0},
    // Operators and their precedence.
    {"-2^2", 0, 0, "", Skip, 1, 4.0},
    {"2^-2", 0, 0, "", Skip, 1, 0.25},
    {"2^3^2", 0, 0, "", Skip, 1, 512.0},
    {"2^3", 0, 0, "", Skip, 1, 8.0},
    {"2*-3", 0, 0, "", Skip, 1, -6.0},
    {"2--3", 0, 0, "", Skip, 1, 5.0},
    {"--2", 0, 0, "", Skip, 0, 0.0},
    {"+2", 0, 0, "", Skip, 0, 0.0},
    {"8/2/2", 0, 0, "", Skip, 1, 2.0},
    {"7\\2", 0, 0, "", Skip, 1, 3.0},
    {"-7\\2", 0, 0, "", Skip, 1, -3.0},
    {"7%-2", 0, 0, "", Skip, 1, 1.0},
    {"-7%2", 0, 0, "", Skip, 1, -1.0},
    {"1+7\\2", 0, 0, "", Skip, 1, 4.0},
    {"7\\2^2", 0, 0, "", Skip, 1, 1.0},
    {"2*7\\2", 0, 0, "", Skip, 1, 7.0},
    {"7\\2.5", 0, 0, "", Skip, 5, 0.0},
    {"7\\0", 0, 0, "", Skip, 5, 0.0},
    {"5%0", 0, 0, "", Skip, 5, 0.0},
    {"3000000000\\1", 0, 0, "", Skip, 5, 0.0},
    {"-2147483648\\-1", 0, 0, "", Skip, 5, 0.0},
    {"-2147483648%-1", 0, 0, "", Skip, 5, 0.0},
    {"-2147483648\\2", 0, 0, "", Skip, 1, -1073741824.0},
    {"1/0", 0, 0, "", Skip, 5, 0.0},
    {"0/0", 0, 0, "", Skip, 5, 0.0},
    {"x/0", 0, 0, "", Skip, 6, 0.0},
    {"1/0+", 0, 0, "", Skip, 0, 0.0},
    // Powers.
    {"0^0", 0, 0, "", Skip, 1, 1.0},
    {"0^5", 0, 0, "", Skip, 1, 0.0},
    {"0^-1", 0, 0, "", Skip, 1, 0.0},
    {"(-2)^3", 0, 0, "", Skip, 1, -8.0},
    {"(-2)^2", 0, 0, "", Skip, 1, 4.0},
    {"(-2)^0", 0, 0, "", Skip, 1, 1.0},
    {"(-2)^0.5", 0, 0, "", Skip, 5, 0.0},
    {"(-0.5)^40000", 0, 0, "", Skip, 1, 0.0},
    {"(-1)^40000", 0, 0, "", Skip, 5, 0.0},
    {"(-3)^17", 0, 0, "", Skip, 1, -129140163.0},
    {"2^0.5", 0, 0, "", Skip, 1, 1.4142135623730951},
    {"10^400", 0, 0, "", Skip, 5, 0.0},
    {"10^-400", 0, 0, "", Skip, 1, 0.0},
    {"(-10)^309", 0, 0, "", Skip, 5, 0.0},
    // A negative base with a small integral exponent meets the same guards
    // on y ln|x| as any other: the results below would fit a double.
    {"(-1.8E19)^16", 0, 0, "", Skip, 5, 0.0},
    {"(-1E20)^-16", 0, 0, "", Skip, 1, 0.0},
    {"(-1/1E20)^16", 0, 0, "", Skip, 1, 0.0},
    {"(-1/1E20)^-16", 0, 0, "", Skip, 5, 0.0},
    {"(-1.8E19)^15", 0, 0, "", Skip, 1, -6.7466406164774581e+288},
    // Functions.
    {"SQRT(-1)", 0, 0, "", Skip, 5, 0.0},
    {"LN(0)", 0, 0, "", Skip, 5, 0.0},
    {"LOG(-1)", 0, 0, "", Skip, 5, 0.0},
    {"EXP(1000)", 0, 0, "", Skip, 5, 0.0},
    {"EXP(1)", 0, 0, "", Skip, 1, 2.718281828459045},
    {"LN(1)", 0, 0, "", Skip, 1, 0.0},
    {"LOG(1000)", 0, 0, "", Skip, 1, 2.9999999999999942},
    {"ATN(1)*4", 0, 0, "", Skip, 1, 3.141592653589793},
    {"COS(0)", 0, 0, "", Skip, 1, 1.0},
    {"TAN(1)", 0, 0, "", Skip, 1, 1.5574077246549023},
    {"SIGN(0)", 0, 0, "", Skip, 1, 0.0},
    {"SIGN(-3)", 0, 0, "", Skip, 1, -1.0},
    {"INT(-2.7)", 0, 0, "", Skip, 1, -2.0},
    {"ABS(-2.5)", 0, 0, "", Skip, 1, 2.5},
    {"ROUND(2.5)", 0, 0, "", Skip, 1, 3.0},
    {"ROUND(0.49999999999999994)", 0, 0, "", Skip, 1, 0.0},
    {"ROUND(-2.7)", 0, 0, "", Skip, 1, -3.0},
    {"ROUND(-2.3)", 0, 0, "", Skip, 1, -2.0},
    {"ROUND(2.45,1)", 0, 0, "", Skip, 1, 2.5},
    {"ROUND(1234,-2)", 0, 0, "", Skip, 1, 1200.0},
    {"ROUND(-23,-1)", 0, 0, "", Skip, 1, -20.0},
    {"ROUND(-2.45,1)", 0, 0, "", Skip, 1, -2.5},
    {"ROUND(1,0)", 0, 0, "", Skip, 0, 0.0},
    {"ROUND(1,21)", 0, 0, "", Skip, 0, 0.0},
    {"ROUND(1,-36)", 0, 0, "", Skip, 0, 0.0},
    {"ROUND(1,1.5)", 0, 0, "", Skip, 0, 0.0},
    {"ROUND(1,20)", 0, 0, "", Skip, 1, 1.0},
    {"ROUND(1,-35)", 0, 0, "", Skip, 1, 0.0},
    {"SIN(1,2)", 0, 0, "", Skip, 0, 0.0},
    {"POW(8,1,3)", 0, 0, "", Skip, 1, 2.0},
    {"POW(-8,1,3)", 0, 0, "", Skip, 1, -2.0},
    {"POW(-8,2,3)", 0, 0, "", Skip, 1, 4.0},
    {"POW(-8,1,2)", 0, 0, "", Skip, 5, 0.0},
    {"POW(-8,0,3)", 0, 0, "", Skip, 1, 1.0},
    {"POW(0,0,3)", 0, 0, "", Skip, 1, 1.0},
    {"POW(2,-1,2)", 0, 0, "", Skip, 1, 0.7071067811865476},
    {"POW(2,1,0)", 0, 0, "", Skip, 5, 0.0},
    {"POW(-1.8E19,16,1)", 0, 0, "", Skip, 5, 0.0},
    {"POW(-1E20,-16,1)", 0, 0, "", Skip, 1, 0.0},
    {"POW(-1.8E19,32,2)", 0, 0, "", Skip, 5, 0.0},
    {"POW(2,32767,1)", 0, 0, "", Skip, 5, 0.0},
    {"POW(2,1,-2)", 0, 0, "", Skip, 0, 0.0},
    {"POW(2)", 0, 0, "", Skip, 0, 0.0},
    {"POW(2,1)", 0, 0, "", Skip, 0, 0.0},
    {"ROUND(2,1,1)", 0, 0, "", Skip, 0, 0.0},
    {"SQRT(4,2)", 0, 0, "", Skip, 0, 0.0},
    {"PI(1)", 0, 0, "", Skip, 0, 0.0},
    // Limits of the parse stack.
    {Nested(17), 0, 0, "", Skip, 1, 1.0},
    {Nested(18), 0, 0, "", Skip, 0, 0.0},
    {Chain("1", "^", 10), 0, 0, "", Skip, 1, 1.0},
    {Chain("1", "^", 11), 0, 0, "", Skip, 0, 0.0},
    {Chain("2", "^", 10), 0, 0, "", Skip, 5, 0.0},
    {Chain("1", "+", 500), 0, 0, "", Skip, 1, 500.0},
    {Chain("1", "-", 500), 0, 0, "", Skip, 1, -498.0},
    {Chain("2", "*", 50), 0, 0, "", Skip, 1, 1125899906842624.0},
    {"A17..A20", 0, 0, "A17..A20", 11, 0, 0.0},
    {"", 0, 0, "", 0, 0, 0.0},
    // No text is cut: 80 variables (rewritten to 240 characters and 399
    // bytes of code) add up in full.
    {Chain("x", "+", 80), 0, 0, "", 80 * 5 + 79, 2, 240.0},
    {Chain("a", "+", 80), DomainMode, 0, "", 80 * 5 + 79, 2, 120.0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Texts, FormulaTable, ::testing::ValuesIn(Texts));

// The first evaluation uses the parser and the second the replay, both on one seed variable, so
// the replay must draw afresh instead of repeating a recorded number.
TEST(FormulaConstants, RandomIsANewValueOfTheGeneratorAtEachEvaluation) {
  EvalContext ctx;
  std::uint32_t seed = 1;
  ctx.RandomState = &seed;
  const ByteCode code = CompileFormula("RANDOM").Code;
  const Evaluation first = ParseFormula(code, ctx);
  const Evaluation second = Formula(code).Evaluate(ctx);
  EXPECT_EQ(first.Status, 1);
  // The exact first value for seed 1, about 0.0314. Dividing by 2^32, a power of two, loses
  // nothing in a double, so equality is a fair check.
  EXPECT_EQ(first.Value, 134775814.0 / 4294967296.0);
  // The second draw starts from the seed that the first one left behind.
  EXPECT_NE(second.Value, first.Value);
  EXPECT_GE(second.Value, 0.0);
  EXPECT_LT(second.Value, 1.0);
}

// Nothing is read from the program's globals: a context that names no
// generator, no cells and no variables gives every such read a math error,
// in the parser and in the replay alike.
TEST(FormulaConstants, AnEmptyContextGivesReadsAMathError) {
  struct Row {
    const char* Text;
    std::uint16_t Status;
  };
  // RANDOM reads no cell or variable, hence 5 and not 6. In A40+1 the failed read carries through
  // the addition, and the value stays 0 instead of becoming 1.
  const Row rows[] = {{"RANDOM", 5}, {"A40", 6}, {"A17", 6}, {"A40+1", 6}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Text);
    const CompiledCode code = CompileFormula(r.Text);
    // A fatal assertion, because evaluating code that did not compile would say nothing about
    // missing data. It ends the whole test, not just this row.
    ASSERT_FALSE(code.SyntaxError);
    const Evaluation direct = ParseFormula(code.Code, EvalContext{});
    const Evaluation replay = Formula(code.Code).Evaluate(EvalContext{});
    EXPECT_EQ(direct.Status, r.Status);
    EXPECT_TRUE(direct.MathError);
    EXPECT_EQ(direct.Value, 0.0);
    EXPECT_EQ(replay.Status, direct.Status);
    EXPECT_TRUE(replay.MathError);
    EXPECT_EQ(replay.Value, 0.0);
  }
}

}  // namespace
