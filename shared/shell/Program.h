#pragma once

#include <QIcon>
#include <functional>
#include <memory>
#include <string>

#include "shared/plot/Draw_g.h"
#include "shared/shell/Vars.h"

namespace shell {

class TMainForm;
class TApoInfo;

// How a figure window treats the mouse.
enum class MouseMode {
  // A left click makes the window current, a right click opens its conditions.
  ClickOnly,
  // As ClickOnly, and the left button drags the record's control points.
  ControlPoints,
};

// Everything by which one program differs from another, handed to the shell
// at start-up.
struct ProgramDescriptor {
  // The application's title; also the main window's caption unless
  // MainCaption is set.
  std::string Title;
  std::string MainCaption;
  // Device pixels of one world unit at 100 %.
  int UnitPixels = 35;
  // The explanation page's file name below the site's "math/" folder, and
  // the version line of the about box.
  std::string WebPage;
  std::string Version;
  // Slot count, colours, help file name and the program's own record fields.
  RecordDefaults Defaults;

  // The program's figure routine, run inside the shared draw entry frame
  // (view parameters copied, input held back, hourglass shown).
  std::function<void()> FigureRoutine;
  // A program with a draw entry of its own sets this instead.
  std::function<void(int n)> DrawEntry;
  // The print job's second page of every copy (complex-plane programs).
  std::function<void(int n)> ConditionsPage;

  // Makes the program's parameter tool window.
  std::function<std::unique_ptr<TApoInfo>(TMainForm&)> CreateToolWindow;
  MouseMode Mouse = MouseMode::ClickOnly;
  // The hint over control point i (ControlPoints mode).
  std::function<std::string(int i)> PointHint;

  // The program's icon (windows and the about box); made once the
  // application exists. Without one the shell draws the title's initial.
  std::function<QIcon()> Icon;

  // The few places where the engine differs between programs.
  bool CircleBoxFromRoundedRadius = false;
  plot::PixelTextMode PixelText = plot::PixelTextMode::Picture;
  bool IgnoreShow3D = false;
  bool CopyAfterDrawing = true;

  // Creates the shell's dialogs (conditions, printing, about, help) and binds
  // them to the main window's hooks; runs after the parameter tool window is
  // made, in the order of the start-up forms.
  std::function<void(TMainForm&)> InstallDialogs;
};

// The draw entry frame shared by the figure programs: the view parameters of
// window n are copied, input is held back and the hourglass shown while the
// figure routine runs.
void DrawWindowGraphFrame(int n, const std::function<void()>& figure);

// The hint over a control point: "始点を移動" for the start point,
// "点(<i>)を移動" for the others.
std::string DefaultPointHint(int i);

}  // namespace shell
