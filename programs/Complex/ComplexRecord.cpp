/*
 * Keeps the complex-plane settings inside the shell's window records, gives them their defaults
 * and builds window captions from them. Fields reaches the settings stored in a record,
 * InitWindowRecord resets them, and Defaults hands that reset to the shell as a callback. The
 * captions take their file name and model from the record of shell::CurrentWindow, so that global
 * must be right before they are asked for.
 */
#include "programs/Complex/ComplexRecord.h"

#include <array>

#include "programs/Complex/NewtonModels.h"
#include "shared/plot/NumberText.h"

namespace cplane {

// Puts default settings into a record that has none yet, so the reference can be written through
// at once.
ComplexFields& Fields(shell::MDIrec1& r) {
  if (!r.Own.HasValue()) r.Own.Set(ComplexFields{});
  return r.Own.As<ComplexFields>();
}

// A const record cannot be filled, so an empty one is answered with one shared set of defaults
// that is never stored in it.
const ComplexFields& Fields(const shell::MDIrec1& r) {
  static const ComplexFields none{};
  return r.Own.HasValue() ? r.Own.As<ComplexFields>() : none;
}

// On an index outside the table out is left untouched, and InitWindowRecord relies on this to keep
// the old values.
bool DefaultsOfModel(int model, ModelDefaults& out) {
  static const std::array<ModelDefaults, ModelCount> table = {
      ModelDefaults{100, 10, 10}, ModelDefaults{100, 10, 2}, ModelDefaults{30, 10, 2},
      ModelDefaults{50, 10, 2}};
  if (model < 0 || model >= ModelCount) return false;
  out = table[static_cast<std::size_t>(model)];
  return true;
}

namespace {

void InitCommonFields(shell::MDIrec1& r) {
  shell::InitCommonRecordFields(r, shell::RecordDefaults{});
  r.LineWidths[0] = 1;
  // The hatched background outside the computed picture.
  r.AxisStyle = 109;
}

}  // namespace

void InitWindowRecord(Program program, shell::MDIrec& table, int n, bool clear, bool resetModel) {
  const bool dunmerrow = program == Program::Dunmerrow;
  shell::HelpFilePath = shell::ProgramFolder + (dunmerrow ? "Dunmer.HLP" : "Sorrel.chm");
  shell::MDIrec1& r = table.Records.at(static_cast<std::size_t>(n));
  InitCommonFields(r);
  ComplexFields& f = Fields(r);
  // This must be a copy: f refers into the record and is overwritten just below, while the old
  // model and its values are still needed after that.
  const ComplexFields kept = f;
  // The struct's defaults are Sorrelgate's.
  f = ComplexFields{};
  // Half the full-screen size each way, so a width of 1024 gives a picture 512 wide.
  f.PictureWidth = shell::FullScreenWidth / 2;
  f.PictureHeight = shell::FullScreenHeight / 2;
  if (dunmerrow) {
    f.ModelIndex = resetModel ? 0 : kept.ModelIndex;
    // An index outside the table keeps the three values it had.
    ModelDefaults m{kept.IterationCount, kept.DotSpacing, kept.HalfWidth};
    DefaultsOfModel(f.ModelIndex, m);
    f.IterationCount = m.IterationCount;
    f.DotSpacing = m.DotSpacing;
    f.HalfWidth = m.HalfWidth;
    f.UnderThreshold = 1;
    f.UnderColour = platform::Rgb(0, 255, 64);
    // The upper threshold follows the model's count: a kept model 2 gives a count of 30 and a
    // threshold of 30.
    f.OverThreshold = f.IterationCount;
    f.OverColour = platform::Rgb(255, 0, 128);
  }
  if (clear) {
    r.InUse = 0;
    r.ScreenForm = nullptr;
  }
}

shell::RecordDefaults Defaults(Program program) {
  shell::RecordDefaults d;
  d.SlotCount = WindowSlots;
  // InitWindowRecord builds the help path from the same two names, so both places must change
  // together.
  d.HelpFileName = program == Program::Dunmerrow ? "Dunmer.HLP" : "Sorrel.chm";
  d.PictureIsWholeScreen = true;
  d.InitRecordFor = [program](shell::MDIrec& table, int n, bool clear, shell::RecordReset why) {
    // Only the start-up sets the model back to 0: a window opened in a
    // used slot and the reset command keep the slot's model.
    InitWindowRecord(program, table, n, clear, why == shell::RecordReset::Start);
  };
  return d;
}

// Without a document the number is counted from 1, so slot 0 reads "画面1".
std::string DocumentCaptionOf(int n, const ComplexFields& f) {
  if (f.DocumentFileName.empty()) return "画面" + std::to_string(n + 1);
  return plot::CaptionFileName(f.DocumentFileName);
}

std::string ModelWindowCaptionOf(int n, const ComplexFields& f) {
  return DocumentCaptionOf(n, f) + "(" + ModelName(f.ModelIndex) + ")";
}

namespace {

// Falls back to plain defaults when no valid window is current, so a caption can still be built.
const ComplexFields& CurrentFields() {
  static const ComplexFields none{};
  const int current = shell::CurrentWindow;
  return current >= 0 && current < shell::SlotCount() ? Fields(shell::Record(current)) : none;
}

}  // namespace

std::string ModelWindowCaption(int n) { return ModelWindowCaptionOf(n, CurrentFields()); }

// The argument n supplies only the number in the text; the document name is that of the current
// window.
std::string WindowCaption(int n) { return DocumentCaptionOf(n, CurrentFields()); }

std::string CaptionOf(Program program, int n) {
  return program == Program::Dunmerrow ? ModelWindowCaption(n) : WindowCaption(n);
}

}  // namespace cplane
