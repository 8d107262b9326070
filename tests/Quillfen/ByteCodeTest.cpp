// The text side: rewriting, both tokenizers and the byte code layout.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <random>
#include <vector>

#include "programs/Quillfen/FormulaCode.h"
#include "programs/Quillfen/FormulaParser.h"

namespace {

using namespace quillfen;

// Sets the slot of a letter to 1, counting from A as 0, so X is slot 23. The argument must hold
// capitals only, since other characters would give an index outside the array.
std::array<std::uint8_t, 26> Letters(std::string_view marked) {
  std::array<std::uint8_t, 26> a{};
  for (char c : marked) a[static_cast<std::size_t>(c - 'A')] = 1;
  return a;
}

TEST(RewriteVariables, LettersOfEachModeBecomeReferencesAndAreMarked) {
  struct Row {
    const char* Text;
    int Mode;
    const char* Rewritten;
    const char* Marked;
  };
  // A rewritten letter becomes row 17 plus its place in the alphabet: A is 17, S is 17 + 18 = 35,
  // X is 40. The mode decides which letters take part; S and T stay letters in mode 0, and X does
  // in mode 1. Letters inside a longer word, as in AB or X2, are left alone.
  const Row rows[] = {
      {"a+r*x-y", 0, "A17+A34*A40-A41", "ARXY"},
      {"s+t", 0, "S+T", ""},
      {"s+t+x", 1, "A35+A36+X", "ST"},
      {"s+t+x-y", 2, "A35+A36+A40-Y", "STX"},
      {"s+t+x-y", 3, "A35+A36+A40-Y", "STX"},
      {"b+s+x", DomainMode, "A18+S+X", "B"},
      {"sin(x)+ab+x2", 0, "SIN(A40)+AB+X2", "X"},
      {"z", 0, "Z", ""},
  };
  for (const Row& r : rows) {
    // Cleared for each row, so a mark left by the row before cannot pass for a new one.
    std::array<std::uint8_t, 26> used{};
    EXPECT_EQ(RewriteVariables(r.Text, 0, r.Mode, &used), r.Rewritten) << r.Text;
    EXPECT_EQ(used, Letters(r.Marked)) << r.Text;
  }
}

TEST(RewriteVariables, CheckModeSpoilsTypedReferencesOnly) {
  // The first digit after A becomes Z, so A17 turns into AZ7, which is no longer a reference.
  // Without the check flag the text is only put in capitals. A null pointer means that no marks
  // are wanted.
  EXPECT_EQ(RewriteVariables("A17+a2", 1, 0, nullptr), "AZ7+AZ");
  EXPECT_EQ(RewriteVariables("A17+a2", 0, 0, nullptr), "A17+A2");
  // The word ends at the first character that is no letter or digit.
  EXPECT_EQ(RewriteVariables("AB17", 1, 0, nullptr), "AB17");
  // The two high bytes pass through unchanged and do not join the x to a word. The expected
  // literal is split because an A straight after \x60 would be read as another hex digit.
  EXPECT_EQ(RewriteVariables("\x82\x60x", 0, 0, nullptr),
            "\x82\x60"
            "A40");
}

// Takes ints so that characters and values above 127 can share one list; they are cut to a byte
// here.
ByteCode Bytes(std::initializer_list<int> b) {
  ByteCode c;
  for (int v : b) c.push_back(static_cast<std::uint8_t>(v));
  return c;
}

TEST(CompileFormula, ItemsHaveTheirLayout) {
  // A reference is a lead byte, then column and row in two bytes each, high byte first: 0xF0, 0,
  // 1, 0, 40 is column 1, row 40. A whole number is 0x80 and two bytes in the same order.
  // Operators stand as their own characters.
  EXPECT_EQ(CompileFormula("A40^2+A41^2").Code,
            Bytes({0xF0, 0, 1, 0, 40, '^', 0x80, 0, 2, '+', 0xF0, 0, 1, 0, 41, '^', 0x80, 0, 2}));
  // The low bits of the lead byte keep the dollar signs: 1 for a fixed row, 2 for a fixed column,
  // 3 for both.
  EXPECT_EQ(CompileFormula("$A$5+A$6+$A7").Code,
            Bytes({0xF3, 0, 1, 0, 5, '+', 0xF1, 0, 1, 0, 6, '+', 0xF2, 0, 1, 0, 7}));
  EXPECT_EQ(CompileFormula("(1,2)\\3%4/5*6-7").Code,
            Bytes({'(', 0x80, 0,   1,    ',', 0x80, 0,   2,    ')', '\\', 0x80, 0,    3, '%', 0x80,
                   0,   4,    '/', 0x80, 0,   5,    '*', 0x80, 0,   6,    '-',  0x80, 0, 7}));
  EXPECT_EQ(CompileFormula("A1..A2").Code, Bytes({0xF0, 0, 1, 0, 1, 0x82, 0xF0, 0, 1, 0, 2}));
  EXPECT_EQ(
      CompileFormula("SQRT SQR INT ROUND SIN COS TAN LOG LN EXP ATN ABS SIGN POW PI RANDOM").Code,
      Bytes({0x97, 0x99, 0x98, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0xA0, 0xA1, 0xA3, 0xA4, 0xA6,
             0xA2, 0xA5}));
  EXPECT_EQ(CompileFormula("32767").Code, Bytes({0x80, 0x7F, 0xFF}));
  ByteCode real = Bytes({0x81});
  const auto bits = std::bit_cast<std::uint64_t>(0.1);
  // The eight bytes of a real number go low byte first, the reverse of the order used for whole
  // numbers and references.
  for (int i = 0; i < 8; ++i) real.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  EXPECT_EQ(CompileFormula("0.1").Code, real);
}

TEST(CompileFormula, NumbersAndReferencesAtTheirLimits) {
  struct Row {
    const char* Text;
    bool Compiles;
    std::size_t Length;
  };
  // Lengths add up from 5 for a reference, 3 for a whole number and 9 for a real one. A123 is read
  // as A12 and 3, giving 8; 1.2.3 as 1.2 and .3, giving 18; 1E1234 as 1E123 and 4, giving 12.
  // 1E-400 underflows to zero and fits a whole number, while 1.8E308 overflows and is an error. An
  // error leaves no code, even when the first item was good, as in 5@.
  const Row rows[] = {
      {"A41", true, 5},      {"A42", false, 0}, {"A0", true, 5},  {"A", false, 0},
      {"A123", true, 8},     {"$", false, 0},   {"B1", false, 0}, {"5.", true, 3},
      {"1.2.3", true, 18},   {"1E+5", true, 9}, {"1E", false, 0}, {"1E1234", true, 12},
      {"1E-400", true, 3},   {"5@", false, 0},  {"a1", false, 0}, {"1E308", true, 9},
      {"1.8E308", false, 0},
  };
  for (const Row& r : rows) {
    const CompiledCode c = CompileFormula(r.Text);
    EXPECT_EQ(c.SyntaxError, !r.Compiles) << r.Text;
    EXPECT_EQ(c.Code.size(), r.Length) << r.Text;
  }
}

TEST(CompileFormula, ALongRunOfDigitsIsCutIntoNumbersOfEightyCharacters) {
  const std::string digits(100, '1');
  TextReader reader(digits);
  EXPECT_EQ(reader.NextTextToken(), TokenKind::Number);
  EXPECT_EQ(reader.Rest().size(), 20u);
  EXPECT_EQ(reader.NextTextToken(), TokenKind::Number);
  EXPECT_EQ(reader.NextTextToken(), TokenKind::End);
}

TEST(TextReader, NamesMatchAsPrefixesInTheirOrder) {
  // No separators are needed, but SQRT has to be tried before SQR, or the first name would be read
  // as SQR with a T left over.
  TextReader reader("SQRTSQRPIX$A$1..");
  EXPECT_EQ(reader.NextTextToken(), TokenKind::Function);
  EXPECT_EQ(reader.Current().Name, CodeSqrt);
  EXPECT_EQ(reader.NextTextToken(), TokenKind::Function);
  EXPECT_EQ(reader.Current().Name, CodeSqr);
  EXPECT_EQ(reader.NextTextToken(), TokenKind::Constant);
  EXPECT_EQ(reader.Current().Name, CodePi);
  EXPECT_FALSE(reader.VariableRead());
  // A bad character is used up, so reading goes on with the reference behind it.
  EXPECT_EQ(reader.NextTextToken(), TokenKind::Bad);  // X is no reference
  EXPECT_EQ(reader.NextTextToken(), TokenKind::Reference);
  EXPECT_TRUE(reader.Current().AbsoluteColumn);
  EXPECT_TRUE(reader.Current().AbsoluteRow);
  EXPECT_EQ(reader.Current().Row, 1);
  EXPECT_TRUE(reader.VariableRead());
  EXPECT_EQ(reader.NextTextToken(), TokenKind::Range);
  EXPECT_EQ(reader.NextTextToken(), TokenKind::End);
}

TEST(ScanCellRef, LengthAndFlags) {
  // The start is counted from 0, and the length of 5 includes both dollar signs.
  const ScannedReference r = ScanCellRef("1+$A$41*2", 2);
  EXPECT_TRUE(r.Success);
  EXPECT_EQ(r.Length, 5u);
  EXPECT_EQ(r.Row, 41);
  EXPECT_EQ(r.Column, 1);
  EXPECT_FALSE(ScanCellRef("AA1", 0).Success);
  EXPECT_FALSE(ScanCellRef("A$", 0).Success);
  EXPECT_EQ(DigitCount(41), 2);
  EXPECT_EQ(DigitCount(1000), 4);
}

std::vector<TokenKind> ReadAll(const ByteCode& code) {
  CodeReader reader(code);
  std::vector<TokenKind> kinds;
  // The limit ends the test even if a faulty reader failed to report the end; the list would then
  // lack its End.
  for (int guard = 0; guard < 100; ++guard) {
    kinds.push_back(reader.NextCodeToken());
    if (kinds.back() == TokenKind::End) break;
  }
  return kinds;
}

TEST(CodeReader, ReadsEveryItemAndNothingPastTheEnd) {
  using K = TokenKind;
  EXPECT_EQ(ReadAll(Bytes({0x90, 0x94, 0x95, 0x96, 0xA2, 0xA5, 0xA6, 0x82, 0x83, 0xA7, 'x'})),
            (std::vector<K>{K::Aggregate, K::Aggregate, K::Count, K::Rank, K::Constant, K::Constant,
                            K::Function, K::Range, K::Bad, K::Bad, K::Bad, K::End}));
  // Items cut short by the end are bad tokens, and the reader stops there.
  for (const ByteCode& cut : {Bytes({0xF0, 0, 1, 0}), Bytes({0x80, 1}), Bytes({0x81, 0, 0, 0})}) {
    // A reference needs four bytes after its lead byte, a whole number two and a real number
    // eight. The leftover bytes must not come out as tokens of their own.
    EXPECT_EQ(ReadAll(cut), (std::vector<K>{K::Bad, K::End}));
  }
  // The lead byte 0xFF has both low bits set, so it is a reference with fixed column and row, here
  // to column 3.
  const ByteCode code = Bytes({0xFF, 0, 3, 0x12, 0x34, 0x80, 0xFF, 0xFE});
  CodeReader reader(code);
  EXPECT_EQ(reader.NextCodeToken(), K::Reference);
  EXPECT_TRUE(reader.VariableRead());
  EXPECT_TRUE(reader.Current().AbsoluteColumn);
  EXPECT_TRUE(reader.Current().AbsoluteRow);
  EXPECT_EQ(reader.Current().Column, 3);
  EXPECT_EQ(reader.Current().Row, 0x1234);
  EXPECT_EQ(reader.NextCodeToken(), K::Number);
  // 0xFFFE read as a signed 16-bit value would be -2.
  EXPECT_EQ(reader.Current().Value, 65534.0);  // no sign extension
  EXPECT_EQ(reader.Position(), 8u);
  EXPECT_EQ(reader.NextCodeToken(), K::End);
}

TEST(ParseFormula, CodeThatNoTextGivesIsHandled) {
  EvalContext ctx;
  // Builds a real number item by hand, low byte first, because no typed number compiles to a NaN.
  const ByteCode nan = [] {
    ByteCode c = Bytes({0x81});
    const auto bits = std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());
    for (int i = 0; i < 8; ++i) c.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return c;
  }();
  EXPECT_EQ(ParseFormula(nan, ctx).Status, 5);
  EXPECT_EQ(ParseFormula(Bytes({0x90, '(', 0x80, 0, 1, ')'}), ctx).Status, 0);
  // A reference to a column or row the table does not have is a math error.
  EXPECT_EQ(ParseFormula(Bytes({0xF0, 0, 2, 0, 17}), ctx).Status, 6);
  EXPECT_EQ(ParseFormula(Bytes({0xF0, 0, 1, 0, 99}), ctx).Status, 6);
}

// The replay of recorded reductions agrees with the parser on any code.
TEST(Formula, ReplayAgreesWithTheParserOnRandomCode) {
  // The fixed seed makes a failure repeatable. The standard prescribes what mt19937 produces, and
  // the remainders below avoid distributions, whose results may differ between libraries.
  std::mt19937 gen(7);
  // Operators, lead bytes and small values mixed, so that some bytes form complete items such as
  // 0xF0, 0, 1, 0, 40 while others are cut short or bad.
  const std::uint8_t alphabet[] = {'+',  '-',  '*',  '/',  '^',  '(',  ')',  ',',
                                   '\\', '%',  0x80, 0x81, 0x82, 0x97, 0x9A, 0x9B,
                                   0xA2, 0xA5, 0xA6, 0xF0, 0,    1,    2,    40};
  std::array<double, VariableCount> vars{};
  CellTable cells;
  cells.SetNumber(CellX, -1.25);
  EvalContext ctx;
  ctx.Variables = &vars;
  ctx.Cells = &cells;
  for (int n = 0; n < 20000; ++n) {
    // Lengths run from 0 to 23, so empty code is tried too.
    ByteCode code(gen() % 24);
    for (auto& b : code) b = alphabet[gen() % sizeof alphabet];
    // Two equal random states, one for each evaluation, so that both draw the same numbers. Their
    // equality at the end shows that the draws also matched in count.
    std::uint32_t s1 = 99, s2 = 99;
    ctx.RandomState = &s1;
    const Evaluation direct = ParseFormula(code, ctx);
    ctx.RandomState = &s2;
    const Evaluation replay = Formula(code).Evaluate(ctx);
    ASSERT_EQ(direct.Status, replay.Status);
    ASSERT_EQ(direct.MathError, replay.MathError);
    // Compared as bits, because a NaN is unequal to itself as a double and 0.0 would equal -0.0.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(direct.Value),
              std::bit_cast<std::uint64_t>(replay.Value));
    ASSERT_EQ(s1, s2);
  }
}

}  // namespace
