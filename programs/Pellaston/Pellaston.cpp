/*
 * Describes the hyperbola program to the shared shell: captions, the defaults for new windows, the
 * figure routine, tool window, mouse and dialogs. The icon and dialog entries are lambdas, so they
 * do their work only when called.
 */
#include "programs/Pellaston/Pellaston.h"

#include "programs/Fringes/FringeIcon.h"
#include "programs/Fringes/ToolWindow.h"
#include "programs/Pellaston/Figure.h"
#include "shared/shell/Dialogs.h"
#include "shared/shell/FigureMouse.h"
#include "shared/shell/MainWindow.h"

namespace pellaston {

void InitOwnFields(shell::MDIrec1& r) { fringes::InitCommonFields(r, fringes::FringeFields{}); }

shell::ProgramDescriptor Descriptor() {
  shell::ProgramDescriptor d;
  d.Title = "Pelmirth";
  d.MainCaption = "Pelmirth①";
  d.WebPage = "pellaston.htm";
  d.Version = "Version 1.10";
  d.Defaults.Color0 = platform::Rgb(128, 128, 128);
  d.Defaults.ShowAxes = 1;
  d.Defaults.HelpFileName = "Pellaston.HLP";
  d.Defaults.InitOwnFields = InitOwnFields;
  d.FigureRoutine = DrawFringes;
  d.CreateToolWindow =
      shell::ToolWindowFactory<fringes::FringeToolWindow>(fringes::FringeKind::Hyperbolas);
  // The lambda ignores its number, so each control point gets the same hint, about moving a
  // circle's centre.
  d.MakeMouse = shell::ControlPointMouse([](int) { return std::string("円の中心を移動"); });
  d.Icon = [] { return fringes::FringeIcon(false); };
  d.InstallDialogs = [](shell::MainWindow& main) {
    shell::InstallStandardDialogs(main, {shell::ConditionVariant::Fringes});
  };
  return d;
}

}  // namespace pellaston
