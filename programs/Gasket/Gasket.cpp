#include "programs/Gasket/Gasket.h"

#include "programs/Gasket/Apo_info.h"
#include "programs/Gasket/Graph.h"
#include "shared/shell/Dialogs.h"

namespace gasket {

shell::ProgramDescriptor Descriptor() {
  shell::ProgramDescriptor d;
  d.Title = "Halvorn";
  d.UnitPixels = 35;
  d.WebPage = "gasket.htm";
  d.Version = "Version 1.10";
  d.Defaults.SlotCount = 10;
  d.Defaults.Color0 = platform::Rgb(0, 0, 255);
  d.Defaults.Color1 = platform::Rgb(255, 0, 0);
  d.Defaults.ShowAxes = 0;
  d.Defaults.BackColor = platform::White;
  d.Defaults.HelpFileName = "Gasket.HLP";
  d.Defaults.InitOwnFields = InitOwnFields;
  d.FigureRoutine = DrawGasket;
  d.CreateToolWindow = [](shell::TMainForm& main) -> std::unique_ptr<shell::TApoInfo> {
    return std::make_unique<TApoInfo>(main);
  };
  d.Mouse = shell::MouseMode::ControlPoints;
  d.PointHint = shell::DefaultPointHint;
  d.InstallDialogs = [](shell::TMainForm& main) {
    shell::InstallStandardDialogs(main, {shell::ConditionVariant::Gasket});
  };
  return d;
}

}  // namespace gasket
