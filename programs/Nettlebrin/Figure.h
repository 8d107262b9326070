#pragma once

#include <array>
#include <cstdint>

#include "programs/Nettlebrin/KochCurve.h"
#include "shared/table/WindowTable.h"

namespace nettlebrin {

inline constexpr int MaxSteps = 9;
inline constexpr int StepTurnEntries = 51;

// The Koch curve's own fields of a window record. StepTurns entry i is the
// turn before piece i + 1 of the generator; entries 1..StepCount are used.
struct NettlebrinFields {
  std::int32_t AngleDivision = 3;  // A: the turn unit is pi/A
  std::int32_t Division = 3;       // N
  std::int32_t StepCount = 3;      // S
  std::int32_t CalcLevel = 1;      // L
  std::array<std::int32_t, StepTurnEntries> StepTurns = DefaultTurns();
  std::int32_t PenWidth = 1;
  bool operator==(const NettlebrinFields&) const = default;

  static constexpr std::array<std::int32_t, StepTurnEntries> DefaultTurns() {
    std::array<std::int32_t, StepTurnEntries> t{};
    t.fill(1);
    t[2] = 4;
    return t;
  }
};

// The ranges of the tool window's controls.
struct Range {
  int Min, Max;
};
inline constexpr Range AngleDivisionRange{2, 9}, DivisionRange{2, 9}, StepCountRange{2, MaxSteps},
    CalcLevelRange{1, 9}, PenWidthRange{1, 9}, StepTurnRange{0, 99};

NettlebrinFields& Fields(shell::MDIrec1& r);
const NettlebrinFields& Fields(const shell::MDIrec1& r);
inline NettlebrinFields& Fields(int n) { return Fields(shell::Record(n)); }

void InitOwnFields(shell::MDIrec1& r);

// The generator of a record, every value within its control's range.
KochGenerator GeneratorOf(const NettlebrinFields& f);

// The figure routine: the curve, its end dot and the two black dots.
void DrawGeneratorCurve();

}  // namespace nettlebrin
