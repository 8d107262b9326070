#include "programs/Triangles/Figure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Round.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/ViewParams.h"
#include "shared/shell/Program.h"

namespace triangles {

TriangleFields& Fields(shell::MDIrec1& r) {
  if (!r.Own.HasValue()) r.Own.Set(TriangleFields{});
  return r.Own.As<TriangleFields>();
}

const TriangleFields& Fields(const shell::MDIrec1& r) { return r.Own.As<TriangleFields>(); }

void InitOwnFields(shell::MDIrec1& r) { r.Own.Set(TriangleFields{}); }

ColorRef RemainderHue(int r, int divisor) { return plot::SchemeHueWheel(r, divisor + 3); }

namespace {

void ApplyColor(ColorRef c) {
  plot::SetDrawColor(c);
  plot::SetFillBrush(c, 1);
  plot::SetTextBackground(c, true);
}

bool Ticked(const TriangleFields& f, int r) {
  return r >= 0 && r < RemainderFlagCount && f.RemainderFlags[static_cast<std::size_t>(r)] != 0;
}

// Remainder r's hue among `hues` when it is ticked, else colour slot 0.
ColorRef ShownColor(const TriangleFields& f, int r, int hues) {
  return Ticked(f, r) ? plot::SchemeHueWheel(r, hues) : plot::ViewParams.Colors[0];
}

// The colours of the remainders 0..m-1 of one drawing, worked out once. A
// colour is applied only when it differs from the one applied last, which
// leaves the canvas as applying it every time would: hundreds of thousands
// of squares need not set four states each.
class RemainderPalette {
 public:
  RemainderPalette(const TriangleFields& f, int m, int hues) {
    colors_.reserve(static_cast<std::size_t>(m));
    for (int r = 0; r < m; ++r) colors_.push_back(ShownColor(f, r, hues));
  }

  void Apply(std::int32_t r) {
    const ColorRef c = colors_[static_cast<std::size_t>(r)];
    if (applied_ && c == last_) return;
    ApplyColor(c);
    last_ = c;
    applied_ = true;
  }

 private:
  std::vector<ColorRef> colors_;
  ColorRef last_ = 0;
  bool applied_ = false;
};

const TriangleFields& DrawnFields() { return Fields(shell::Record(plot::ViewParams.WindowIndex)); }

}  // namespace

ColorRef RemainderColor(int r, int m) {
  const ColorRef c = ShownColor(DrawnFields(), r, m);
  ApplyColor(c);
  return c;
}

void DigitCellSize(int& width, int& height) {
  width = height = 0;
  for (char d = '0'; d <= '9'; ++d) {
    const std::string_view digit(&d, 1);
    width = std::max(width, plot::TextWidthOf(digit));
    height = std::max(height, plot::TextHeightOf(digit));
  }
}

void DrawTriangleNumbers(TriangleKind kind, int n, int m, int hues) {
  n = std::min(n, MaxNumberRow(kind));
  // The printer lays out the same grid as the screen: the digit cell in
  // screen pixels, which the pixel primitives scale back.
  const double s = plot::PrintFitScale();
  int cw = 0, ch = 0;
  DigitCellSize(cw, ch);
  cw = platform::Round(cw / s);
  ch = platform::Round(ch / s);
  const NumberLayout layout = LayOutNumbers(kind, n, cw, ch, shell::FullScreenWidth);

  ValueRows values(kind, n);
  RemainderRows remainders(kind, n, m);
  RemainderPalette palette(DrawnFields(), m, hues + 3);
  int y = layout.Top;
  for (int r = 1; r <= n + 1; ++r) {
    int x = NumberRowLeft(kind, layout, r);
    const auto v = values.Row();
    const auto q = remainders.Row();
    for (std::size_t i = 0; i < v.size(); ++i) {
      palette.Apply(q[i]);
      plot::DrawPixelText(x, y, RightAligned(v[i], layout.CellChars));
      x += layout.CellWidth;
    }
    y += layout.RowHeight + 4;
    if (r <= n) {
      values.Advance();
      remainders.Advance();
    }
  }
}

void DrawTriangleCells(TriangleKind kind, int n, int m, int hues) {
  const int q = CellSide(plot::ViewParams.Zoom);
  const int c = shell::FullScreenWidth / 2;
  RemainderRows remainders(kind, n, m);
  RemainderPalette palette(DrawnFields(), m, hues + 3);
  int y = 8;
  for (int r = 1; r <= n + 1; ++r) {
    // The rows only go down: once one starts below the picture, no later
    // square can be drawn.
    if (plot::PixelToDeviceY(y) > plot::ClipBottom) break;
    int x = CellRowLeft(kind, c, r, q);
    for (const std::int32_t remainder : remainders.Row()) {
      palette.Apply(remainder);
      plot::DrawPixelRect(x, y, x + q, y + q);
      x += q;
    }
    y += q;
    if (r <= n) remainders.Advance();
  }
}

void DrawWindowGraph(int n, TriangleKind kind) {
  shell::DrawWindowGraphFrame(n, [kind] {
    const TriangleFields& f = DrawnFields();
    // The tool window keeps these within its controls' ranges; the drawing
    // must not divide by zero or size its rows from whatever a record holds.
    const int rows = std::clamp(f.RowCount, MinRows, MaxRows);
    const int m = std::clamp(f.Divisor, MinDivisor, MaxDivisor);
    if (!f.NumberFontName.empty()) plot::SetFontName(f.NumberFontName);
    plot::SetFontSize(platform::Round(std::sqrt(plot::ViewParams.Zoom) * 12), false);
    plot::SetTextAlign(0, 2);
    plot::SetLineStyle(0, 0, 1);  // squares without an outline
    if (f.ShowNumbers)
      DrawTriangleNumbers(kind, rows, m, m);
    else
      DrawTriangleCells(kind, rows, m, m);
    plot::SetLineStyle(0, 0xFFFF, 1);
  });
}

}  // namespace triangles
