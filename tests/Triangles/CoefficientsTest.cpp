/*
 * Checks the arithmetic and the layout sums behind the triangle figures, with no window involved.
 * The row generators start at row 0 and move on one row with each Advance, so the tests read Row
 * first and advance afterwards. Exact rows are compared with independent 128-bit sums, remainder
 * rows with the exact rows, and the layout functions with figures worked out by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "programs/Triangles/Coefficients.h"

namespace {

using triangles::CoefficientRows;
using triangles::TriangleKind;
// Sums that cannot overflow where 64 bits would.
__extension__ typedef __int128 Wide;

// Copies the rows into long long, so that 32-bit and 64-bit rows compare with the same literals.
// With the default modulus 0 the values come out unreduced. Advance also runs after the last
// copied row, which takes the generator to row number rows.
template <class T>
std::vector<std::vector<long long>> FirstRows(TriangleKind kind, int rows, T modulus = 0) {
  CoefficientRows<T> c(kind, rows, modulus);
  std::vector<std::vector<long long>> out;
  for (int r = 0; r < rows; ++r) {
    out.emplace_back(c.Row().begin(), c.Row().end());
    c.Advance();
  }
  return out;
}

TEST(CoefficientRows, FirstRowsOfBothTriangles) {
  using Rows = std::vector<std::vector<long long>>;
  EXPECT_EQ(FirstRows<std::int64_t>(TriangleKind::Trinomial, 4),
            (Rows{{1}, {1, 1, 1}, {1, 2, 3, 2, 1}, {1, 3, 6, 7, 6, 3, 1}}));
  EXPECT_EQ(FirstRows<std::int64_t>(TriangleKind::Pascal, 5),
            (Rows{{1}, {1, 1}, {1, 2, 1}, {1, 3, 3, 1}, {1, 4, 6, 4, 1}}));
  // The same trinomial rows reduced by 3: 1 2 3 2 1 becomes 1 2 0 2 1, and 1 3 6 7 6 3 1 becomes 1
  // 0 0 1 0 0 1.
  EXPECT_EQ(FirstRows<std::int32_t>(TriangleKind::Trinomial, 4, 3),
            (Rows{{1}, {1, 1, 1}, {1, 2, 0, 2, 1}, {1, 0, 0, 1, 0, 0, 1}}));
}

// The exact rows against 128-bit sums: every value up to the last row that
// number mode draws is exact, and the central one is the largest.
TEST(CoefficientRows, ExactUpToTheLastNumberRowOfEachTriangle) {
  for (const TriangleKind kind : {TriangleKind::Pascal, TriangleKind::Trinomial}) {
    const int last = triangles::MaxNumberRow(kind);
    // How many entries a row gains over the one before: row n has n + 1 entries in Pascal's
    // triangle and 2n + 1 in the trinomial one.
    const std::size_t span = kind == TriangleKind::Pascal ? 1 : 2;
    triangles::ValueRows rows(kind, last);
    std::vector<Wide> wide{1};
    for (int n = 0; n <= last; ++n) {
      ASSERT_EQ(rows.Row().size(), wide.size()) << n;
      Wide largest = 0;
      for (std::size_t i = 0; i < wide.size(); ++i) {
        // Checked before the comparison, so a last row set too high shows up as a value beyond 64
        // bits and not as a plain mismatch.
        ASSERT_LE(wide[i], std::numeric_limits<std::int64_t>::max());
        ASSERT_EQ(static_cast<Wide>(rows.Row()[i]), wide[i]) << n << " " << i;
        largest = std::max(largest, wide[i]);
      }
      EXPECT_EQ(static_cast<Wide>(triangles::CentralCoefficient(kind, n)), largest) << n;
      // Each entry is added to the places i to i + span of the next row. For Pascal, 1 2 1 gives
      // 1, 2 + 1, 1 + 2, 1.
      std::vector<Wide> next(wide.size() + span, 0);
      for (std::size_t i = 0; i < wide.size(); ++i)
        for (std::size_t d = 0; d <= span; ++d) next[i + d] += wide[i];
      wide = std::move(next);
      rows.Advance();
    }
  }
  EXPECT_EQ(triangles::CentralCoefficient(TriangleKind::Pascal, 60), 118264581564861424);
  // Beyond the exact rows the largest exact row is used.
  EXPECT_EQ(triangles::CentralCoefficient(TriangleKind::Pascal, 100), 118264581564861424);
}

TEST(CoefficientRows, RemaindersFollowTheValuesForEveryDivisor) {
  for (const TriangleKind kind : {TriangleKind::Pascal, TriangleKind::Trinomial}) {
    for (const int m : {2, 3, 7, 10, 97, 99}) {
      const int last = triangles::MaxNumberRow(kind);
      triangles::ValueRows values(kind, last);
      triangles::RemainderRows remainders(kind, last, m);
      for (int n = 0; n <= last; ++n) {
        for (std::size_t i = 0; i < values.Row().size(); ++i)
          ASSERT_EQ(remainders.Row()[i], values.Row()[i] % m) << n << " " << i << " m " << m;
        // Both generators must advance once per row, or the remainders would be held against the
        // wrong values.
        values.Advance();
        remainders.Advance();
      }
    }
  }
}

TEST(CoefficientRows, ThousandRowsOfRemaindersStayBelowTheDivisor) {
  triangles::RemainderRows rows(TriangleKind::Trinomial, 999, 99);
  // 999 steps lead from row 0 to row 999, which has 2 x 999 + 1 = 1999 entries. Exact values that
  // far down do not fit 64 bits, so only the range and the two ends are checked.
  for (int n = 0; n < 999; ++n) rows.Advance();
  ASSERT_EQ(rows.Row().size(), 1999u);
  for (const std::int32_t r : rows.Row()) ASSERT_TRUE(r >= 0 && r < 99);
  EXPECT_EQ(rows.Row().front(), 1);
  EXPECT_EQ(rows.Row().back(), 1);
}

struct WidthCase {
  TriangleKind kind;
  int n;
  int digitWidth;  // digits of the largest entry, plus one
  int cellChars;   // Round(digitWidth x 1.1)
};

TEST(Layout, CellWidthInCharacters) {
  // Pascal's row 5 has 10 as its largest entry: two digits plus one make 3, and 3.3 rounds to 3.
  // Row 60 has 18 digits, so 19, and 20.9 rounds to 21.
  const WidthCase cases[] = {
      {TriangleKind::Pascal, 1, 2, 2},     {TriangleKind::Pascal, 2, 2, 2},
      {TriangleKind::Pascal, 3, 2, 2},     {TriangleKind::Pascal, 5, 3, 3},
      {TriangleKind::Pascal, 9, 4, 4},     {TriangleKind::Pascal, 10, 4, 4},
      {TriangleKind::Pascal, 60, 19, 21},  {TriangleKind::Trinomial, 3, 2, 2},
      {TriangleKind::Trinomial, 10, 5, 6}, {TriangleKind::Trinomial, 40, 19, 21},
  };
  for (const WidthCase& c : cases) {
    EXPECT_EQ(triangles::RowDigitWidth(c.kind, c.n), c.digitWidth) << c.n;
    EXPECT_EQ(triangles::LayOutNumbers(c.kind, c.n, 7, 15, 1024).CellChars, c.cellChars) << c.n;
  }
}

TEST(Layout, RowsAndCells) {
  // Digits 7 x 15 pixels, four characters a cell: rows 18 pixels high
  // (15 + 7 x 4 / 10 = 17.8), the centre at 512.
  const triangles::NumberLayout l = triangles::LayOutNumbers(TriangleKind::Pascal, 10, 7, 15, 1024);
  EXPECT_EQ(l.CellWidth, 28);
  EXPECT_EQ(l.RowHeight, 18);
  EXPECT_EQ(l.CenterX, 512);
  // Row 1 of Pascal's triangle starts 3 x 28 / 2 = 42 pixels left of the centre, row 2 of the
  // trinomial one 5 x 28 / 2 = 70.
  EXPECT_EQ(triangles::NumberRowLeft(TriangleKind::Pascal, l, 1), 512 - 42);
  EXPECT_EQ(triangles::NumberRowLeft(TriangleKind::Trinomial, l, 2), 512 - 70);
  // Odd picture widths: Round(1023 / 2) = 512 (ties to even), 1021 / 2 -> 510.
  EXPECT_EQ(triangles::LayOutNumbers(TriangleKind::Pascal, 10, 7, 15, 1023).CenterX, 512);
  EXPECT_EQ(triangles::LayOutNumbers(TriangleKind::Pascal, 10, 7, 15, 1021).CenterX, 510);

  // Four times the zoom, rounded, but at least 2: 1.6 x 4 = 6.4 gives 6.
  EXPECT_EQ(triangles::CellSide(1.6), 6);
  EXPECT_EQ(triangles::CellSide(0.625), 2);  // 2.5 rounds to even
  EXPECT_EQ(triangles::CellSide(0.3), 2);    // 1 is too small
  EXPECT_EQ(triangles::CellSide(0.1), 2);
  EXPECT_EQ(triangles::CellRowLeft(TriangleKind::Pascal, 512, 1, 5), 510);  // -2.5 -> -2
  EXPECT_EQ(triangles::CellRowLeft(TriangleKind::Pascal, 512, 3, 5), 504);  // -7.5 -> -8
  // A trinomial row starts a whole r x side to the left, 3 x 5 = 15, so no half needs rounding.
  EXPECT_EQ(triangles::CellRowLeft(TriangleKind::Trinomial, 512, 3, 5), 497);
}

TEST(Layout, NumbersAreRightAligned) {
  EXPECT_EQ(triangles::RightAligned(1, 4), "   1");
  EXPECT_EQ(triangles::RightAligned(252, 4), " 252");
  EXPECT_EQ(triangles::RightAligned(118264581564861424, 21), "   118264581564861424");
  // A number wider than its field is returned whole, not cut.
  EXPECT_EQ(triangles::RightAligned(12345, 3), "12345");
  EXPECT_EQ(triangles::DecimalDigits(0), 1);
  EXPECT_EQ(triangles::DecimalDigits(std::numeric_limits<std::int64_t>::max()), 19);
}

}  // namespace
