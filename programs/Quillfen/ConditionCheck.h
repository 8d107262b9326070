#pragma once

// The checks of the condition dialog's OK over the nine functions of a
// working block, with the messages they give. No widget: the dialog shows
// the result.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/Quillfen/Record3D.h"

namespace quillfen {

// The seven texts of a function, in the order of the dialog's fields.
enum class FunctionField { ExpressionX, ExpressionY, ExpressionZ, MinS, MaxS, MinT, MaxT };

enum class FunctionErrorKind {
  Expression = 0,    // an expression is no formula
  Domain = 1,        // a bound is no formula
  DomainLetter = 2,  // a bound uses a letter that varies per function
  DomainEmpty = 3,   // a bound is empty
};

struct FunctionError {
  int Function = 1;  // 1..9
  FunctionErrorKind Kind = FunctionErrorKind::Expression;
  FunctionField Field = FunctionField::ExpressionX;  // the first text at fault
  bool operator==(const FunctionError&) const = default;
};

// "「関数<n>」" and the text of the kind.
std::string FunctionErrorMessage(const FunctionError& e);

// True when the text has S, T, X or Y as a one-letter word (blanks dropped,
// letters of either case), the letters that vary per function.
bool UsesParameterLetter(std::string_view text);

// The bounds of all nine functions first (empty, then S, then T), then the
// expressions in the mode of each function's type; the first fault, or none.
// Each checked text marks its letters in the window's UsedLetters.
std::optional<FunctionError> CheckFunctions(const std::vector<FunctionRecord>& block,
                                            QuillfenFields& window);

// The text of one field of a function.
std::string_view FieldOf(const FunctionRecord& f, FunctionField field);

}  // namespace quillfen
