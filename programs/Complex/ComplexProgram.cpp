#include "programs/Complex/ComplexProgram.h"

#include <QMdiSubWindow>

#include "programs/Complex/FrmScrn.h"
#include "programs/Complex/Graph.h"
#include "shared/shell/Dialogs.h"
#include "shared/shell/FrmScrn.h"
#include "shared/shell/Unitmain.h"

namespace cplane {

shell::ProgramDescriptor BaseDescriptor(Program program) {
  shell::ProgramDescriptor d;
  d.UnitPixels = 25;
  d.Defaults = Defaults(program);
  d.DrawEntry = [program](int n) { DrawWindowGraph(program, n); };
  d.Mouse = shell::MouseMode::ClickOnly;
  d.CircleBoxFromRoundedRadius = true;
  d.PixelText = plot::PixelTextMode::Device;
  d.IgnoreShow3D = true;
  d.CopyAfterDrawing = false;
  d.InstallDialogs = [program](shell::TMainForm& main) {
    shell::DialogOptions options;
    options.CompiledHelp = program == Program::Sorrelgate;
    shell::InstallStandardDialogs(main, options);
    // Their own condition dialog is not there yet: a request counts as
    // confirmed and redraws.
    main.ConditionDialog = nullptr;
    InstallFigureWindows(main, program);
    if (program == Program::Dunmerrow)
      if (auto* first = dynamic_cast<shell::TfrmScreen*>(shell::Record(0).ScreenForm))
        first->setWindowTitle(QString::fromStdString(ModelWindowCaption(0)));
  };
  return d;
}

}  // namespace cplane
