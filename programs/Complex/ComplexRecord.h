#pragma once

#include <cstdint>
#include <string>

#include "platform/Color.h"
#include "programs/Complex/EscapeKernels.h"
#include "shared/table/WindowTable.h"

namespace cplane {

using platform::ColorRef;

// Which of the two complex-plane programs a routine works for.
enum class Program { Sorrelgate, Dunmerrow };

inline constexpr int WindowSlots = 50;

// The program part of a window record of the complex-plane programs.
struct ComplexFields {
  std::int32_t Degree = 2;      // Sorrelgate: n of z^n + c, 2..6
  std::int32_t ModelIndex = 0;  // Dunmerrow: the Newton model, 0..3
  std::int32_t IterationCount = 100;
  double EscapeLimit = 10;
  std::int32_t DotSpacing = 10;
  std::int32_t PictureWidth = 512;
  std::int32_t PictureHeight = 369;
  double UnderThreshold = 0;
  ColorRef UnderColour = platform::Rgb(128, 128, 128);
  double OverThreshold = 30001;
  ColorRef OverColour = platform::Rgb(128, 128, 128);
  std::int32_t ColourScheme = 0;
  double ToolStep = 0.1;
  Real MouseWorldX = 0;
  Real MouseWorldY = 0;
  Real ReservedValue = 1;
  Real CentreX = 0;
  Real CentreY = 0;
  Real HalfWidth = 2;
  std::string BitmapFileName;
  std::string DocumentFileName;
  bool operator==(const ComplexFields&) const = default;
};

ComplexFields& Fields(shell::MDIrec1& r);
const ComplexFields& Fields(const shell::MDIrec1& r);
inline ComplexFields& Fields(int n) { return Fields(shell::Record(n)); }

// Dunmerrow's defaults of a model.
struct ModelDefaults {
  std::int32_t IterationCount;
  std::int32_t DotSpacing;
  Real HalfWidth;
};
// The defaults of model 0..3; false for an index outside.
bool DefaultsOfModel(int model, ModelDefaults& out);

// Sets record n to the program's defaults. Dunmerrow's record keeps the
// model it holds unless resetModel, and takes that model's count, dot
// spacing and half width.
void InitWindowRecord(Program program, shell::MDIrec& table, int n, bool clear, bool resetModel);

// The record defaults for the shell: 50 slots, the whole screen as the
// picture's measure, and the records set by InitWindowRecord (model 0 at
// the start-up only).
shell::RecordDefaults Defaults(Program program);

// Dunmerrow's caption of figure window n, from the record of CurrentWindow:
// the document's name (folder and the four characters from its first "."
// removed) or "画面<n + 1>", then "(" + the model's name + ")".
std::string ModelWindowCaption(int n);
std::string ModelWindowCaptionOf(int n, const ComplexFields& f);

// Sorrelgate's caption of window n: the document part of the above alone.
std::string WindowCaption(int n);
std::string DocumentCaptionOf(int n, const ComplexFields& f);
// The program's caption of window n.
std::string CaptionOf(Program program, int n);

}  // namespace cplane
