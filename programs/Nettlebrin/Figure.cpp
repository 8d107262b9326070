/*
 * Keeps the Koch curve's fields in a window record and draws the curve from them.
 * DrawGeneratorCurve turns the fields into a clamped KochGenerator, and KochCurve walks it,
 * passing each piece to WorldLines, which draws it at once and lets Escape end the walk. No list
 * of pieces is stored, so memory doesn't grow with their number.
 */
#include "programs/Nettlebrin/Figure.h"

#include <algorithm>

#include "shared/plot/Mapping.h"
#include "shared/plot/NumberText.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/ViewParams.h"

namespace nettlebrin {

// A record without fields of its own gets the defaults on first use; the const form below can't do
// that and needs them set.
NettlebrinFields& Fields(shell::MDIrec1& r) {
  if (!r.Own.HasValue()) r.Own.Set(NettlebrinFields{});
  return r.Own.As<NettlebrinFields>();
}

const NettlebrinFields& Fields(const shell::MDIrec1& r) { return r.Own.As<NettlebrinFields>(); }

void InitOwnFields(shell::MDIrec1& r) { r.Own.Set(NettlebrinFields{}); }

namespace {

int Held(std::int32_t v, Range r) { return std::clamp<int>(v, r.Min, r.Max); }

}  // namespace

// The step count is held before the loop, so a stored 12 reads entries 1 to 9. The default record
// gives the turns 1, 4, 1.
KochGenerator GeneratorOf(const NettlebrinFields& f) {
  KochGenerator g;
  g.AngleDivision = Held(f.AngleDivision, AngleDivisionRange);
  g.Division = Held(f.Division, DivisionRange);
  g.Level = Held(f.CalcLevel, CalcLevelRange);
  const int s = Held(f.StepCount, StepCountRange);
  g.Turns.clear();
  for (int i = 1; i <= s; ++i)
    g.Turns.push_back(Held(f.StepTurns[static_cast<std::size_t>(i)], StepTurnRange));
  return g;
}

namespace {

struct WorldLines {
  void Piece(double x0, double y0, double x1, double y1) { plot::DrawWorldLine(x0, y0, x1, y1); }
  // Asked every few thousand pieces: an Escape press stops the drawing.
  bool KeepGoing() { return !plot::EscapePressed(); }
};

}  // namespace

void DrawGeneratorCurve() {
  if (!plot::DrawCanvas) return;
  const NettlebrinFields& f = Fields(plot::ViewParams.WindowIndex);
  KochCurve curve(GeneratorOf(f));
  if (!curve.Drawable()) return;
  const platform::ColorRef colour = plot::ViewParams.Colors[0];
  const int w = Held(f.PenWidth, PenWidthRange);
  plot::SetDrawColor(colour);
  plot::SetLineStyle(0, 0xFFFF, static_cast<std::uint16_t>(w));
  WorldLines lines;
  // A stopped walk keeps what it drew and marks where it got to.
  curve.Walk(lines);
  plot::SetLineStyle(0, 0xFFFF, 1);
  plot::SetFillBrush(colour, 1);
  plot::DrawWorldCircle(curve.EndX(), curve.EndY(), w + 3);
  // Drawn last: the default curve ends at (3, 0), where the black dot covers the coloured one.
  plot::SetDrawColor(platform::Black);
  plot::SetFillBrush(platform::Black, 1);
  plot::DrawWorldCircle(-3, 0, w + 3);
  plot::DrawWorldCircle(3, 0, w + 3);
  plot::SetFillBrush(platform::Black, 99);
}

}  // namespace nettlebrin
