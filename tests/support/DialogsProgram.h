#pragma once

// A small program of the shell's own for the tests of the shared dialogs:
// the shell's dialogs (with the condition dialog's smallest variant), the
// shell's tool window, a record field of its own and a figure in the two
// colours of its record (a blue line and a red circle).
#include <string>

#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/ViewParams.h"
#include "shared/shell/Dialogs.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/Program.h"

namespace testsupport {

struct DialogsFields {
  int Value = 7;
  std::string Name = "seven";
  bool operator==(const DialogsFields&) const = default;
};

inline DialogsFields& DialogsFieldsOf(shell::MDIrec1& r) { return r.Own.As<DialogsFields>(); }
inline const DialogsFields& DialogsFieldsOf(const shell::MDIrec1& r) {
  return r.Own.As<DialogsFields>();
}

inline void DrawDialogsFigure() {
  const auto& colors = plot::ViewParams.Colors;
  plot::SetDrawColor(colors[0]);
  plot::SetLineStyle(0, 0xFFFF, 3);
  plot::DrawWorldLine(-3, -2, 3, 2);
  plot::SetDrawColor(colors[1]);
  plot::SetFillBrush(colors[1], 1);
  plot::DrawWorldCircle(1, -1, 20);
}

inline shell::ProgramDescriptor DialogsProgram() {
  shell::ProgramDescriptor d;
  d.Title = "Testprog";
  d.WebPage = "test.htm";
  d.Version = "Version 9.99";
  d.Defaults.HelpFileName = "Test.HLP";
  d.Defaults.InitOwnFields = [](shell::MDIrec1& r) { r.Own.Set(DialogsFields{}); };
  d.FigureRoutine = DrawDialogsFigure;
  d.InstallDialogs = [](shell::MainWindow& main) {
    shell::InstallStandardDialogs(main, {shell::ConditionVariant::Gasket});
  };
  return d;
}

}  // namespace testsupport
