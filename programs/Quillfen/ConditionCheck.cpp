/*
 * Finds the first fault in a block of functions and words the message for it. CheckFunctions hands
 * each text to CheckFormula, the bounds in DomainMode and the expressions in the function's own
 * type. UsesParameterLetter is asked only after a bound has failed, to pick the more exact of two
 * messages. The first fault ends the scan, so the texts after it stay unchecked.
 */
#include "programs/Quillfen/ConditionCheck.h"

#include <array>

#include "programs/Quillfen/FormulaCells.h"
#include "programs/Quillfen/FormulaCode.h"

namespace quillfen {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string FunctionErrorMessage(const FunctionError& e) {
  // Indexed by FunctionErrorKind, so the order must follow the enum. Each text begins with the
  // bracket that closes the number, as in 「関数3」.
  static constexpr std::array<const char*, 4> texts = {
      "」の関数の式に誤りがあります.",
      "」の定義域の式に誤りがあります.",
      "」の定義域に使用できない変数が含まれています.",
      "」の定義域が空白です.",
  };
  return "「関数" + std::to_string(e.Function) + texts.at(static_cast<std::size_t>(e.Kind));
}

bool UsesParameterLetter(std::string_view text) {
  std::string plain;
  for (const char c : text) {
    // With the blanks gone, "S IN(A)" is read as the word SIN and not as a lone S.
    if (c != ' ') plain.push_back(Upper(c));
  }
  for (std::size_t i = 0; i < plain.size();) {
    if (!IsLetter(plain[i])) {
      ++i;
      continue;
    }
    // Digits extend a word but cannot begin one: X1 is one word of two characters, while 2X holds
    // a lone X.
    std::size_t end = i + 1;
    while (end < plain.size() && (IsLetter(plain[end]) || IsDigit(plain[end]))) ++end;
    if (end == i + 1 && std::string_view("STXY").find(plain[i]) != std::string_view::npos) {
      return true;
    }
    i = end;
  }
  return false;
}

std::string_view FieldOf(const FunctionRecord& f, FunctionField field) {
  switch (field) {
    case FunctionField::ExpressionX:
      return f.ExpressionX;
    case FunctionField::ExpressionY:
      return f.ExpressionY;
    case FunctionField::ExpressionZ:
      return f.ExpressionZ;
    case FunctionField::MinS:
      return f.DomainMinS;
    case FunctionField::MaxS:
      return f.DomainMaxS;
    case FunctionField::MinT:
      return f.DomainMinT;
    case FunctionField::MaxT:
      return f.DomainMaxT;
  }
  return {};
}

std::optional<FunctionError> CheckFunctions(const std::vector<FunctionRecord>& block,
                                            QuillfenFields& window) {
  using F = FunctionField;
  // A short block is checked as far as it goes; entries beyond FunctionCount are ignored.
  const int count = std::min(static_cast<int>(block.size()), FunctionCount);
  for (int n = 1; n <= count; ++n) {
    const FunctionRecord& f = block[static_cast<std::size_t>(n - 1)];
    // All four bounds are tested for emptiness first, so an empty MaxT is reported ahead of a
    // malformed MinS of the same function.
    for (const F field : {F::MinS, F::MaxS, F::MinT, F::MaxT}) {
      if (FieldOf(f, field).empty()) return FunctionError{n, FunctionErrorKind::DomainEmpty, field};
    }
    for (const F field : {F::MinS, F::MaxS, F::MinT, F::MaxT}) {
      const std::string_view text = FieldOf(f, field);
      if (CheckFormula(text, DomainMode, window)) continue;
      return FunctionError{
          n,
          UsesParameterLetter(text) ? FunctionErrorKind::DomainLetter : FunctionErrorKind::Domain,
          field};
    }
  }
  // A separate pass, so a bad bound in function 9 is reported before a bad expression in function
  // 1.
  for (int n = 1; n <= count; ++n) {
    const FunctionRecord& f = block[static_cast<std::size_t>(n - 1)];
    for (const F field : {F::ExpressionX, F::ExpressionY, F::ExpressionZ}) {
      if (!CheckFormula(FieldOf(f, field), f.FunctionType, window)) {
        return FunctionError{n, FunctionErrorKind::Expression, field};
      }
    }
  }
  return std::nullopt;
}

}  // namespace quillfen
