/*
 * Turns a program's descriptor into the engine's shared settings and supplies the default window
 * captions. ProgramSetup resets the plot state, then fills ProgramDefaults and plot::Config, and
 * resets again when it is destroyed. Drawing later reaches the program through the DrawWindowGraph
 * entry stored in that configuration: either the program's own entry or the frame that wraps its
 * figure routine.
 */
#include "shared/shell/Program.h"

#include "platform/CursorGuard.h"
#include "platform/InputGate.h"
#include "shared/plot/ViewParams.h"

namespace shell {

void DrawWindowGraphFrame(int n, const std::function<void()>& figure) {
  plot::CopyViewParams(n);
  // No other handler may run inside a drawing.
  platform::InputGate::BusyScope busy;
  platform::CursorGuard hourglass;
  // The routine gets no window number, so the parameters of window n must be in place by now. Both
  // guards last until it returns or throws.
  if (figure) figure();
}

QString InputWindowCaption(int slot) {
  return QString::fromStdString("画面<" + std::to_string(slot + 1) + ">の入力");
}

QString FigureWindowCaption(const ProgramDescriptor& program, int slot) {
  if (program.WindowCaption) return program.WindowCaption(slot);
  return QString::fromStdString("画面" + std::to_string(slot + 1));
}

QString ToolWindowCaption(const ProgramDescriptor& program, int slot) {
  if (program.ToolWindowCaption) return program.ToolWindowCaption(slot);
  return InputWindowCaption(slot);
}

plot::EngineConfig EngineConfigOf(const ProgramDescriptor& program) {
  plot::EngineConfig config;
  config.UnitPixels = program.UnitPixels;
  config.CircleBoxFromRoundedRadius = program.CircleBoxFromRoundedRadius;
  config.PixelText = program.PixelText;
  config.IgnoreShow3D = program.IgnoreShow3D;
  config.CopyAfterDrawing = program.CopyAfterDrawing;
  if (program.DrawEntry) {
    config.DrawWindowGraph = program.DrawEntry;
  } else {
    // The routine is captured by copy, so the stored entry stays usable after the descriptor is
    // gone.
    config.DrawWindowGraph = [figure = program.FigureRoutine](int n) {
      DrawWindowGraphFrame(n, figure);
    };
  }
  // The main window's font: "ＭＳ ゴシック", 13 pixels.
  config.MainFont = platform::FontSpec{};
  config.MainFont.Name = "ＭＳ ゴシック";
  config.MainFont.Height = 13;
  return config;
}

ProgramSetup::ProgramSetup(const ProgramDescriptor& program) {
  plot::ResetProgramState();
  ProgramDefaults = program.Defaults;
  plot::Config = EngineConfigOf(program);
}

ProgramSetup::~ProgramSetup() { plot::ResetProgramState(); }

}  // namespace shell
