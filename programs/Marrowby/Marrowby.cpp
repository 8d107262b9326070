/*
 * Describes the ellipse program to the shell: its texts, record defaults, figure routine and
 * windows. The figure and the record reset are this program's own functions, while the tool
 * window, icon and record fields come from the shared fringes code, told here to take their
 * ellipse form. The shell gets functions to call later, so no window is made here.
 */
#include "programs/Marrowby/Marrowby.h"

#include "programs/Fringes/FringeIcon.h"
#include "programs/Fringes/ToolWindow.h"
#include "programs/Marrowby/Figure.h"
#include "shared/shell/Dialogs.h"
#include "shared/shell/FigureMouse.h"
#include "shared/shell/MainWindow.h"

namespace marrowby {

void InitOwnFields(shell::MDIrec1& r) {
  fringes::FringeFields f;
  f.CurveWidthItem = 2;
  fringes::InitCommonFields(r, f);
}

shell::ProgramDescriptor Descriptor() {
  shell::ProgramDescriptor d;
  d.Title = "Pelmirth②";
  d.WebPage = "marrowby.htm";
  d.Version = "Version 1.１0";
  d.Defaults.Color0 = platform::Rgb(128, 128, 128);
  d.Defaults.ShowAxes = 1;
  d.Defaults.HelpFileName = "Marrowby.HLP";
  d.Defaults.InitOwnFields = InitOwnFields;
  d.FigureRoutine = DrawFringes;
  d.CreateToolWindow =
      shell::ToolWindowFactory<fringes::FringeToolWindow>(fringes::FringeKind::Ellipses);
  // The index is ignored, so every control point shows the same hint.
  d.MakeMouse = shell::ControlPointMouse([](int) { return std::string("円の中心を移動"); });
  d.Icon = [] { return fringes::FringeIcon(true); };
  d.InstallDialogs = [](shell::MainWindow& main) {
    shell::InstallStandardDialogs(main, {shell::ConditionVariant::Fringes});
  };
  return d;
}

}  // namespace marrowby
