#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace triangles {

// Which coefficients a program arranges: Pascal's triangle (each entry the
// sum of the two above it) or the trinomial triangle (the sum of the three
// above it).
enum class TriangleKind { Pascal, Trinomial };

// The last row that number mode draws exactly: every value of Pascal's rows
// 0..60 and of the trinomial rows 0..40 fits a signed 64-bit integer.
inline constexpr int MaxPascalNumberRow = 60;
inline constexpr int MaxTrinomialNumberRow = 40;
constexpr int MaxNumberRow(TriangleKind kind) {
  return kind == TriangleKind::Pascal ? MaxPascalNumberRow : MaxTrinomialNumberRow;
}

// Entries of row r (from 0): r + 1 in Pascal's triangle, 2r + 1 in the
// trinomial one.
constexpr int EntriesOfRow(TriangleKind kind, int row) {
  return kind == TriangleKind::Pascal ? row + 1 : 2 * row + 1;
}

// The rows of a triangle one after the other, two rows kept: exact values
// (Modulus 0) or remainders modulo Modulus. The next row is the sum of the
// two or three entries above each place, with 0 beyond the ends, so that
// every row has 1 at both ends.
template <class T>
class CoefficientRows {
 public:
  // Room for the rows up to lastRow is taken at once.
  CoefficientRows(TriangleKind kind, int lastRow, T modulus = 0);

  std::span<const T> Row() const { return {current_.data(), current_.size()}; }
  int Index() const { return index_; }
  void Advance();

 private:
  TriangleKind kind_;
  T modulus_;
  int index_ = 0;
  std::vector<T> current_, next_;
};

using ValueRows = CoefficientRows<std::int64_t>;
using RemainderRows = CoefficientRows<std::int32_t>;

// Decimal digits of a non-negative value (1 for 0).
int DecimalDigits(std::int64_t v);

// The largest coefficient of row n: C(n, n div 2), or the central trinomial
// coefficient (of x^n in (1 + x + x^2)^n). n is held to 0..MaxNumberRow.
std::int64_t CentralCoefficient(TriangleKind kind, int n);

// The characters of a number cell before the margin factor: the digits of
// the largest coefficient of row n, plus one blank.
int RowDigitWidth(TriangleKind kind, int n);

// A whole number right-aligned in a field of `width` characters.
std::string RightAligned(std::int64_t v, int width);

// Where number mode puts its cells, in picture pixels.
struct NumberLayout {
  int CellChars = 0;   // k: characters a cell
  int CellWidth = 0;   // cw x k pixels
  int RowHeight = 0;   // h, without the 4 pixels between rows
  int CenterX = 0;     // c
  int Top = 8;         // the first row's top
  int DigitWidth = 0;  // cw
};

// The layout for rows 0..n with digit cells of cw x ch pixels in a picture
// fullWidth pixels wide.
NumberLayout LayOutNumbers(TriangleKind kind, int n, int cw, int ch, int fullWidth);

// The left edge of the first cell of row r (r from 1, row r - 1 of the
// triangle) in number mode.
int NumberRowLeft(TriangleKind kind, const NumberLayout& layout, int r);

// The side of a square in cell mode at zoom factor z: Round(4z), at least 2.
int CellSide(double zoom);

// The left edge of the first square of row r (from 1) in cell mode, with
// the picture's centre at c.
int CellRowLeft(TriangleKind kind, int c, int r, int side);

}  // namespace triangles
