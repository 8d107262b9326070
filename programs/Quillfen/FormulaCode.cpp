/*
 * Turns a typed formula into a compact byte code and reads that code back as tokens.
 * RewriteVariables comes first, because CompileFormula neither raises lower case nor knows a bare
 * letter such as X. CompileFormula then pulls tokens from a TextReader and appends one item for
 * each, and a CodeReader later walks those items. Both readers return the same token kinds and
 * leave the token's value in Current(), which the next call may overwrite. Grammar is not checked
 * here: a text such as 2)( compiles, since only an unreadable token is an error.
 */
#include "programs/Quillfen/FormulaCode.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace quillfen {

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The letters of a mode besides A .. R: x and y of a graph, none in a
// bound, s and t otherwise, and the two rotations have the curve's own x
// besides (their s and t stay letters, so that the texts a parametric
// function left in their hidden fields still pass).
bool IsVariableLetter(char letter, int mode) {
  if (letter >= 'A' && letter <= 'R') return true;
  switch (mode) {
    case GraphMode:
      return letter == 'X' || letter == 'Y';
    case DomainMode:
      return false;
    case RotationXMode:
    case RotationYMode:
      return letter == 'S' || letter == 'T' || letter == 'X';
    // Function type 1 and any mode without a case of its own end here.
    default:
      return letter == 'S' || letter == 'T';
  }
}

// Only the space is dropped, so a tab stays in the text and later becomes a bad token. Letters are
// raised by plain ASCII arithmetic, independent of the locale.
std::string Normalise(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    if (c == ' ') continue;
    s += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return s;
}

std::string WithoutBlanks(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    if (c != ' ') s += c;
  }
  return s;
}

// The longest run of a word: a letter, then letters and digits.
std::size_t WordEnd(std::string_view s, std::size_t start) {
  // The first character is taken unseen; the caller has already found a capital letter there.
  std::size_t end = start + 1;
  while (end < s.size() && (IsUpper(s[end]) || IsDigit(s[end]))) ++end;
  return end;
}

void AppendBigEndian16(ByteCode& code, unsigned value) {
  code.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
  code.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// Picks the shorter of two forms: a whole number in the 16-bit range takes three bytes, anything
// else nine. So 2 becomes 80 00 02, while 0.5 and 40000 are both stored as reals.
void AppendNumber(ByteCode& code, double value) {
  if (value == std::trunc(value) && value >= -32768.0 && value <= 32767.0) {
    code.push_back(ItemSmallInteger);
    AppendBigEndian16(code, static_cast<unsigned>(static_cast<int>(value)) & 0xFFFFu);
    return;
  }
  code.push_back(ItemReal);
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // The lowest byte goes first, unlike the 16-bit items; LittleEndianDouble relies on this order.
  // Shifting instead of copying memory keeps the code the same on any host.
  for (int i = 0; i < 8; ++i) code.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// Reads two bytes without a bounds check, so the caller must first make sure that the item is
// complete.
unsigned BigEndian16(ByteCodeView code, std::size_t at) {
  return static_cast<unsigned>(code[at]) * 256u + code[at + 1];
}

double LittleEndianDouble(ByteCodeView code, std::size_t at) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(code[at + i]) << (8 * i);
  return std::bit_cast<double>(bits);
}

// A decimal number text; false when it is no number or beyond 1e308.
bool ConvertNumber(std::string_view text, double& value) {
  // Looks at the first character, so the text must not be empty; ReadNumber passes at least one
  // digit or point.
  std::string s = text.front() == '.' ? "0" + std::string(text) : std::string(text);
  const char* first = s.data();
  const char* last = s.data() + s.size();
  double d = 0.0;
  auto [ptr, ec] = std::from_chars(first, last, d);
  // 1E400 comes here and is refused, while 1E-400 is accepted and becomes 0 when narrowed to a
  // double.
  if (ec == std::errc::result_out_of_range) {
    // Beyond the double range one way or the other: extended precision tells
    // an overflow from an underflow, which is no error.
    long double wide = 0.0L;
    auto [wptr, wec] = std::from_chars(first, last, wide);
    if (wec != std::errc() || wptr != last) return false;
    d = static_cast<double>(wide);
    if (std::fabs(wide) > 1e308L) return false;
  } else if (ec != std::errc() || ptr != last) {
    // Characters left over also make the number bad: in 2E the conversion stops before the E, as
    // no exponent digits follow.
    return false;
  }
  // Catches values that still fit a double but pass the limit, such as 1.5E308.
  if (std::fabs(d) > 1e308) return false;
  value = d;
  return true;
}

// The names the text tokenizer knows, in the order they are tried.
constexpr std::uint8_t FunctionOrder[] = {CodeSqrt, CodeInt,   CodeSqr,  CodeSin, CodeCos,
                                          CodeTan,  CodeLog,   CodeLn,   CodeExp, CodeAtn,
                                          CodeAbs,  CodeRound, CodeSign, CodePow};
constexpr std::uint8_t ConstantOrder[] = {CodePi, CodeRandom};

// A longer run of digits is not an error in itself: the number is cut here and the remainder is
// read as the next token.
constexpr std::size_t MaxNumberLength = 80;

}  // namespace

// Works word by word, so that letters inside names stay untouched: in SIN(X) the word SIN is
// copied and X becomes A40, as 'X' is 88 and 88 - 48 is 40. Two letters written together, as in
// XY, form one word and are not rewritten.
std::string RewriteVariables(std::string_view text, int check, int mode,
                             std::array<std::uint8_t, 26>* usedLetters) {
  const std::string s = Normalise(text);
  std::string out;
  // A rewritten letter grows from one character to three, A17 to A41, so this room is enough.
  out.reserve(s.size() * 3);
  std::size_t i = 0;
  while (i < s.size()) {
    if (!IsUpper(s[i])) {
      out += s[i++];
      continue;
    }
    const std::size_t end = WordEnd(s, i);
    std::string word = s.substr(i, end - i);
    i = end;
    // The spoilt word names column AZ, 26 + 26 = 52, which ScanCellRef refuses, so the later
    // compilation reports a syntax error.
    if (check > 0 && word.size() >= 2 && word[0] == 'A' && IsDigit(word[1])) word[1] = 'Z';
    if (word.size() == 1 && IsVariableLetter(word[0], mode)) {
      out += 'A';
      out += std::to_string(RowOfLetter(word[0]));
      // Marks are only set and never cleared, so the letters of several texts can be gathered in
      // one array; the caller clears it.
      if (usedLetters) (*usedLetters)[static_cast<std::size_t>(word[0] - 'A')] = 1;
    } else {
      out += word;
    }
  }
  return out;
}

int DigitCount(int n) {
  int digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

// Each failure returns a fresh result, so no half-read dollar sign or length leaks out. Column and
// row limits are checked here, and Length counts the dollar signs too.
ScannedReference ScanCellRef(std::string_view text, std::size_t position) {
  ScannedReference ref;
  std::size_t p = position;
  if (p < text.size() && text[p] == '$') {
    ref.AbsoluteColumn = true;
    ++p;
  }
  if (p >= text.size() || !IsUpper(text[p])) return {};
  int column = text[p++] - 'A' + 1;
  // Letters count as digits to the base 26 with A as 1. A second letter is read only to be
  // refused: AB gives 28, and only column 1 passes.
  if (p < text.size() && IsUpper(text[p])) column = column * 26 + (text[p++] - 'A' + 1);
  if (column != 1) return {};
  if (p < text.size() && text[p] == '$') {
    ref.AbsoluteRow = true;
    ++p;
  }
  const int maxDigits = DigitCount(MaxRow);
  int row = 0;
  int digits = 0;
  // Reads no more digits than MaxRow has, which is two. A175 therefore gives row 17 and leaves the
  // 5 for the next token, while A42 fails the range check below.
  while (digits < maxDigits && p < text.size() && IsDigit(text[p])) {
    row = row * 10 + (text[p++] - '0');
    ++digits;
  }
  if (digits == 0 || row > MaxRow) return {};
  ref.Success = true;
  ref.Column = static_cast<std::uint16_t>(column);
  ref.Row = static_cast<std::uint16_t>(row);
  ref.Length = p - position;
  return ref;
}

// Sets the kind only; the other fields of the token keep what earlier tokens left, so read just
// those that belong to the kind returned.
TokenKind TextReader::Give(TokenKind kind, std::size_t length) {
  rest_.remove_prefix(length);
  current_.Kind = kind;
  return kind;
}

TokenKind TextReader::NextTextToken() {
  while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
  if (rest_.empty()) return Give(TokenKind::End, 0);
  // Must come before the number test, which would take the first point as the start of a number.
  if (rest_.starts_with("..")) return Give(TokenKind::Range, 2);
  const char c = rest_.front();
  if (c == ',') return Give(TokenKind::Comma, 1);
  if (c == '.' || IsDigit(c)) return ReadNumber();
  if (c == '$' || IsUpper(c)) return ReadName();
  switch (c) {
    case '+':
      return Give(TokenKind::Plus, 1);
    case '-':
      return Give(TokenKind::Minus, 1);
    case '*':
      return Give(TokenKind::Times, 1);
    case '/':
      return Give(TokenKind::Divide, 1);
    case '^':
      return Give(TokenKind::Power, 1);
    case '(':
      return Give(TokenKind::LeftParen, 1);
    case ')':
      return Give(TokenKind::RightParen, 1);
    case '\\':
      return Give(TokenKind::Quotient, 1);
    case '%':
      return Give(TokenKind::Remainder, 1);
    default:
      return Give(TokenKind::Bad, 1);
  }
}

TokenKind TextReader::ReadNumber() {
  std::size_t n = 0;
  bool point = false;
  // A second point ends the number, so 1..5 reads as 1. followed by .5 and not as a range.
  while (n < rest_.size() && n < MaxNumberLength) {
    const char c = rest_[n];
    if (IsDigit(c)) {
      ++n;
    } else if (c == '.' && !point) {
      point = true;
      ++n;
    } else {
      break;
    }
  }
  if (n == 1 && rest_.front() == '.') return Give(TokenKind::Bad, 1);
  if (n < rest_.size() && n < MaxNumberLength && rest_[n] == 'E') {
    ++n;
    if (n < rest_.size() && n < MaxNumberLength && (rest_[n] == '+' || rest_[n] == '-')) ++n;
    // At most three exponent digits are taken; a fourth starts the next token.
    for (int digits = 0; digits < 3 && n < rest_.size() && n < MaxNumberLength && IsDigit(rest_[n]);
         ++digits) {
      ++n;
    }
  }
  double value = 0.0;
  const bool ok = ConvertNumber(rest_.substr(0, n), value);
  current_.Value = value;
  return Give(ok ? TokenKind::Number : TokenKind::Bad, n);
}

bool TextReader::MatchFunctionName(std::string_view name, std::uint8_t code) {
  if (!rest_.starts_with(name)) return false;
  current_.Name = code;
  rest_.remove_prefix(name.size());
  return true;
}

// Names are matched as prefixes, so a name needs no separator after it: PI2 gives the constant and
// then the number 2. This is why SQRT must be tried before SQR, which would otherwise match and
// leave a stray T. The aggregate names of the table are not tried and end as bad tokens.
TokenKind TextReader::ReadName() {
  for (std::uint8_t code : FunctionOrder) {
    if (MatchFunctionName(FunctionTable[code - FunctionBase].Name, code)) {
      // The length is 0 because MatchFunctionName has already removed the name.
      return Give(TokenKind::Function, 0);
    }
  }
  for (std::uint8_t code : ConstantOrder) {
    if (MatchFunctionName(FunctionTable[code - FunctionBase].Name, code)) {
      return Give(TokenKind::Constant, 0);
    }
  }
  const ScannedReference ref = ScanCellRef(rest_, 0);
  if (!ref.Success) return Give(TokenKind::Bad, 1);
  current_.Column = ref.Column;
  current_.Row = ref.Row;
  current_.AbsoluteColumn = ref.AbsoluteColumn;
  current_.AbsoluteRow = ref.AbsoluteRow;
  variableRead_ = true;
  return Give(TokenKind::Reference, ref.Length);
}

CompiledCode CompileFormula(std::string_view text) {
  // The reader only holds a view, so this copy must live as long as the reader does.
  const std::string buffer = WithoutBlanks(text);
  TextReader reader(buffer);
  CompiledCode result;
  ByteCode& code = result.Code;
  // Five bytes for each character are enough: a digit gives three, the shortest real such as .5
  // gives nine for two characters, and the shortest reference gives five for two.
  code.reserve(buffer.size() * 5);
  for (;;) {
    const std::string_view before = reader.Rest();
    const TokenKind kind = reader.NextTextToken();
    const Token& t = reader.Current();
    switch (kind) {
      case TokenKind::End:
        return result;
      case TokenKind::Bad:
        // Whatever was compiled so far is thrown away, so a caller never gets part of a formula.
        return {{}, true};
      case TokenKind::Reference:
        // The two low bits of the marker keep the dollar signs: $A$17 becomes F3 00 01 00 11, and
        // A17 starts with F0.
        code.push_back(static_cast<std::uint8_t>(ItemReference | (t.AbsoluteColumn ? 2 : 0) |
                                                 (t.AbsoluteRow ? 1 : 0)));
        AppendBigEndian16(code, t.Column);
        AppendBigEndian16(code, t.Row);
        break;
      case TokenKind::Range:
        code.push_back(ItemRange);
        break;
      case TokenKind::Function:
      case TokenKind::Constant:
        code.push_back(t.Name);
        break;
      case TokenKind::Number:
        AppendNumber(code, t.Value);
        break;
      default: {
        // Operators, brackets and commas stand for themselves in the code. The length consumed is
        // found from how far the text shrank, and it holds no blanks because they were removed
        // beforehand.
        const std::size_t taken = before.size() - reader.Rest().size();
        for (std::size_t i = 0; i < taken; ++i)
          code.push_back(static_cast<std::uint8_t>(before[i]));
        break;
      }
    }
  }
}

// The first byte of an item decides its length, and the position moves past the whole item.
// Reading must therefore start at an item boundary, since an operand byte could look like a
// marker.
TokenKind CodeReader::NextCodeToken() {
  auto give = [this](TokenKind kind, std::size_t length) {
    position_ += length;
    current_.Kind = kind;
    return kind;
  };
  auto cutShort = [this]() {
    // Jumping to the end makes the next call return End instead of reading the broken item's
    // operands as items.
    position_ = code_.size();
    current_.Kind = TokenKind::Bad;
    return TokenKind::Bad;
  };
  if (position_ >= code_.size()) return give(TokenKind::End, 0);
  const std::size_t remaining = code_.size() - position_;
  const std::uint8_t b = code_[position_];
  // Takes every byte from F0 up, of which only the two low bits are looked at.
  if (b >= ItemReference) {
    if (remaining < 5) return cutShort();
    current_.AbsoluteColumn = (b & 2) != 0;
    current_.AbsoluteRow = (b & 1) != 0;
    current_.Column = static_cast<std::uint16_t>(BigEndian16(code_, position_ + 1));
    current_.Row = static_cast<std::uint16_t>(BigEndian16(code_, position_ + 3));
    variableRead_ = true;
    return give(TokenKind::Reference, 5);
  }
  if (b == ItemSmallInteger) {
    if (remaining < 3) return cutShort();
    current_.Value = BigEndian16(code_, position_ + 1);
    return give(TokenKind::Number, 3);
  }
  if (b == ItemReal) {
    if (remaining < 9) return cutShort();
    current_.Value = LittleEndianDouble(code_, position_ + 1);
    return give(TokenKind::Number, 9);
  }
  if (b == ItemRange) return give(TokenKind::Range, 1);
  if (b >= FunctionBase && b < FunctionBase + FunctionTable.size()) {
    current_.Name = b;
    // The kind comes from the table, so aggregates, RANK and COUNT are recognised here although
    // the text reader does not produce them.
    return give(FunctionTable[b - FunctionBase].Kind, 1);
  }
  switch (b) {
    case '+':
      return give(TokenKind::Plus, 1);
    case '-':
      return give(TokenKind::Minus, 1);
    case '*':
      return give(TokenKind::Times, 1);
    case '/':
      return give(TokenKind::Divide, 1);
    case '^':
      return give(TokenKind::Power, 1);
    case '(':
      return give(TokenKind::LeftParen, 1);
    case ')':
      return give(TokenKind::RightParen, 1);
    case ',':
      return give(TokenKind::Comma, 1);
    case '\\':
      return give(TokenKind::Quotient, 1);
    case '%':
      return give(TokenKind::Remainder, 1);
    default:
      // An unknown byte is still stepped over, so a caller that reads on after a bad token reaches
      // the end.
      return give(TokenKind::Bad, 1);
  }
}

}  // namespace quillfen
