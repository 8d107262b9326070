#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillfen {

// The token kinds that both readers return.
enum class TokenKind : std::uint16_t {
  Plus = 0,
  Minus = 1,
  Times = 2,
  Divide = 3,
  Power = 4,
  Range = 5,
  LeftParen = 6,
  RightParen = 7,
  Number = 8,
  Reference = 9,
  Function = 10,
  End = 11,
  Bad = 12,
  Aggregate = 13,
  Rank = 14,
  Count = 15,
  Comma = 16,
  Constant = 17,
  Quotient = 19,
  Remainder = 20,
};

// The function table: the byte code of a name is FunctionBase plus its index.
inline constexpr std::uint8_t FunctionBase = 0x90;
struct FunctionEntry {
  std::string_view Name;
  TokenKind Kind;
};
inline constexpr std::array<FunctionEntry, 23> FunctionTable{{
    {"AVG", TokenKind::Aggregate},   {"SUM", TokenKind::Aggregate},  {"MAX", TokenKind::Aggregate},
    {"MIN", TokenKind::Aggregate},   {"STD", TokenKind::Aggregate},  {"COUNT", TokenKind::Count},
    {"RANK", TokenKind::Rank},       {"SQRT", TokenKind::Function},  {"INT", TokenKind::Function},
    {"SQR", TokenKind::Function},    {"ROUND", TokenKind::Function}, {"SIN", TokenKind::Function},
    {"COS", TokenKind::Function},    {"TAN", TokenKind::Function},   {"LOG", TokenKind::Function},
    {"LN", TokenKind::Function},     {"EXP", TokenKind::Function},   {"ATN", TokenKind::Function},
    {"PI", TokenKind::Constant},     {"ABS", TokenKind::Function},   {"SIGN", TokenKind::Function},
    {"RANDOM", TokenKind::Constant}, {"POW", TokenKind::Function},
}};

enum FunctionCode : std::uint8_t {
  CodeAvg = 0x90,
  CodeSqrt = 0x97,
  CodeInt = 0x98,
  CodeSqr = 0x99,
  CodeRound = 0x9A,
  CodeSin = 0x9B,
  CodeCos = 0x9C,
  CodeTan = 0x9D,
  CodeLog = 0x9E,
  CodeLn = 0x9F,
  CodeExp = 0xA0,
  CodeAtn = 0xA1,
  CodePi = 0xA2,
  CodeAbs = 0xA3,
  CodeSign = 0xA4,
  CodeRandom = 0xA5,
  CodePow = 0xA6,
};

// Byte-code item markers.
inline constexpr std::uint8_t ItemReference = 0xF0;
inline constexpr std::uint8_t ItemSmallInteger = 0x80;
inline constexpr std::uint8_t ItemReal = 0x81;
inline constexpr std::uint8_t ItemRange = 0x82;

// The cell rows of the variable letters.
inline constexpr int RowOfLetter(char letter) { return letter - 48; }
inline constexpr int MaxRow = 41;

// Rewriting modes: the function types 0 to 3, and one for domain bounds.
inline constexpr int GraphMode = 0;
inline constexpr int RotationXMode = 2;
inline constexpr int RotationYMode = 3;
inline constexpr int DomainMode = 99;

using ByteCode = std::vector<std::uint8_t>;
using ByteCodeView = std::span<const std::uint8_t>;

// The value the last token left: a number, a reference or a function name.
struct Token {
  TokenKind Kind = TokenKind::End;
  double Value = 0.0;
  std::uint16_t Column = 0;
  std::uint16_t Row = 0;
  bool AbsoluteColumn = false;
  bool AbsoluteRow = false;
  std::uint8_t Name = 0;  // the function code, 0x90 plus the table index
};

// Normalises a formula text and rewrites the variable letters of the mode
// (a function type, or DomainMode) as references A17 .. A41: A .. R in
// every mode, and X, Y for a graph, S, T for a parametric surface, S, T and X
// for the two rotations. With check > 0
// a typed reference such as A17 is spoilt (AZ7), so that only letters count.
// Marks each rewritten letter in usedLetters when given (26 entries, A..Z).
std::string RewriteVariables(std::string_view text, int check, int mode,
                             std::array<std::uint8_t, 26>* usedLetters);

// Reads tokens off the front of a rewritten text.
class TextReader {
 public:
  explicit TextReader(std::string_view text) : rest_(text) {}
  TokenKind NextTextToken();
  const Token& Current() const { return current_; }
  std::string_view Rest() const { return rest_; }
  bool VariableRead() const { return variableRead_; }

 private:
  TokenKind ReadNumber();
  TokenKind ReadName();
  bool MatchFunctionName(std::string_view name, std::uint8_t code);
  TokenKind Give(TokenKind kind, std::size_t length);

  std::string_view rest_;
  Token current_;
  bool variableRead_ = false;
};

struct ScannedReference {
  bool Success = false;
  std::uint16_t Column = 0;
  std::uint16_t Row = 0;
  bool AbsoluteColumn = false;
  bool AbsoluteRow = false;
  std::size_t Length = 0;
};
// Recognises a reference ($)A($)n at the position of the text.
ScannedReference ScanCellRef(std::string_view text, std::size_t position);

// The number of decimal digits of a positive integer.
int DigitCount(int n);

struct CompiledCode {
  ByteCode Code;
  bool SyntaxError = false;
};
// Compiles a rewritten text; a bad token anywhere gives the empty code with
// the syntax-error flag. The code holds every item of the text, however long.
CompiledCode CompileFormula(std::string_view text);

// Reads the items of a byte code one by one. An item cut short by the end of
// the code is a bad token; nothing is read past the end.
class CodeReader {
 public:
  explicit CodeReader(ByteCodeView code) : code_(code) {}
  TokenKind NextCodeToken();
  const Token& Current() const { return current_; }
  std::size_t Position() const { return position_; }
  bool VariableRead() const { return variableRead_; }

 private:
  ByteCodeView code_;
  std::size_t position_ = 0;
  Token current_;
  bool variableRead_ = false;
};

}  // namespace quillfen
