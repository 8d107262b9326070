#include "programs/Triangles/Coefficients.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/Round.h"

namespace triangles {

template <class T>
CoefficientRows<T>::CoefficientRows(TriangleKind kind, int lastRow, T modulus)
    : kind_(kind), modulus_(modulus) {
  const auto room = static_cast<std::size_t>(EntriesOfRow(kind, std::max(lastRow, 0) + 1));
  current_.reserve(room);
  next_.reserve(room);
  current_.push_back(1);
}

template <class T>
void CoefficientRows<T>::Advance() {
  // The entries above place j of the next row are j - span .. j of this
  // row (span 1 or 2), those beyond the ends counting 0.
  const std::size_t span = kind_ == TriangleKind::Pascal ? 1 : 2;
  const std::size_t size = current_.size();
  next_.assign(size + span, 0);
  for (std::size_t i = 0; i < size; ++i) {
    const T v = current_[i];
    for (std::size_t d = 0; d <= span; ++d) {
      T& s = next_[i + d];
      s += v;
      // Both terms are below the modulus, so one subtraction brings the sum
      // back: no 32-bit sum ever overflows.
      if (modulus_ != 0 && s >= modulus_) s -= modulus_;
    }
  }
  current_.swap(next_);
  ++index_;
}

template class CoefficientRows<std::int64_t>;
template class CoefficientRows<std::int32_t>;

int DecimalDigits(std::int64_t v) {
  int digits = 1;
  while (v >= 10) {
    v /= 10;
    ++digits;
  }
  return digits;
}

namespace {

// The central coefficients of the rows that number mode draws, worked out
// once at compile time by the same additions as the drawing.
template <TriangleKind Kind>
constexpr auto CentralTable() {
  constexpr int last = MaxNumberRow(Kind);
  constexpr std::size_t width = static_cast<std::size_t>(EntriesOfRow(Kind, last));
  std::array<std::int64_t, last + 1> table{};
  std::array<std::int64_t, width> row{}, next{};
  row[0] = 1;
  table[0] = 1;
  const std::size_t span = Kind == TriangleKind::Pascal ? 1 : 2;
  for (int n = 1; n <= last; ++n) {
    next = {};
    const auto size = static_cast<std::size_t>(EntriesOfRow(Kind, n - 1));
    for (std::size_t i = 0; i < size; ++i)
      for (std::size_t d = 0; d <= span; ++d) next[i + d] += row[i];
    row = next;
    // Pascal's row n has its largest entry at n div 2, the trinomial row at n.
    table[static_cast<std::size_t>(n)] =
        row[static_cast<std::size_t>(Kind == TriangleKind::Pascal ? n / 2 : n)];
  }
  return table;
}

constexpr auto PascalCentral = CentralTable<TriangleKind::Pascal>();
constexpr auto TrinomialCentral = CentralTable<TriangleKind::Trinomial>();
static_assert(PascalCentral[60] == 118264581564861424);
static_assert(TrinomialCentral[3] == 7);

}  // namespace

std::int64_t CentralCoefficient(TriangleKind kind, int n) {
  const auto i = static_cast<std::size_t>(std::clamp(n, 0, MaxNumberRow(kind)));
  return kind == TriangleKind::Pascal ? PascalCentral[i] : TrinomialCentral[i];
}

int RowDigitWidth(TriangleKind kind, int n) {
  return DecimalDigits(CentralCoefficient(kind, n)) + 1;
}

std::string RightAligned(std::int64_t v, int width) {
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), v).ptr;
  const auto length = static_cast<int>(end - digits.data());
  std::string text(static_cast<std::size_t>(std::max(width - length, 0)), ' ');
  text.append(digits.data(), end);
  return text;
}

NumberLayout LayOutNumbers(TriangleKind kind, int n, int cw, int ch, int fullWidth) {
  NumberLayout l;
  l.DigitWidth = cw;
  l.CellChars = platform::Round(RowDigitWidth(kind, n) * 1.1);
  l.CellWidth = cw * l.CellChars;
  l.RowHeight = platform::Round(ch + cw * l.CellChars / 10.0);
  l.CenterX = platform::Round(fullWidth / 2.0);
  return l;
}

int NumberRowLeft(TriangleKind kind, const NumberLayout& layout, int r) {
  // Row r is r (or 2r - 1) cells wide; counting two cells more starts it
  // one cell left of centred, as the triangle has always been laid out.
  const int cells = kind == TriangleKind::Pascal ? r + 2 : 2 * r + 1;
  return layout.CenterX - (cells * layout.CellChars * layout.DigitWidth) / 2;
}

int CellSide(double zoom) {
  const int q = platform::Round(zoom * 4);
  return q <= 1 ? 2 : q;
}

int CellRowLeft(TriangleKind kind, int c, int r, int side) {
  if (kind == TriangleKind::Pascal) return c + platform::Round(-r * side / 2.0);
  return c - r * side;
}

}  // namespace triangles
