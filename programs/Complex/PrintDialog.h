#pragma once

#include <memory>
#include <string>
#include <vector>

#include "programs/Complex/ComplexRecord.h"

class QCheckBox;
class QWidget;

namespace shell {
class PrintForm;
class PrintDialog;
}  // namespace shell

namespace cplane {

// The lines of a window's conditions page, exactly as printed.
std::vector<std::string> ConditionLines(Program program, const ComplexFields& f);

// The second page of every printed copy of window n: its conditions when
// the print dialog asks for them, else nothing.
void PrintConditions(Program program, int n);

// The print dialog of these programs: the shell's with the choices of the
// printer's resolution (asked again at each OK, as it takes long) and of
// the conditions page. Its choices go to the renderer and the page.
std::unique_ptr<shell::PrintForm> MakePrintForm(QWidget* parent);

// The question of the printer's resolution, before the shell's checks:
// true when the dialog may go on.
bool ConfirmPrinterResolution();

}  // namespace cplane
