#include "programs/Triangles/TriangleProgram.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>

#include "programs/Triangles/Apo_info.h"
#include "programs/Triangles/Graph.h"
#include "programs/Triangles/TopScroll.h"
#include "shared/shell/Dialogs.h"
#include "shared/shell/Unitmain.h"

namespace triangles {

namespace {

// The triangle's odd entries as red squares on black, as the figure shows
// them with the odd remainder ticked.
QIcon TriangleIcon(TriangleKind kind) {
  QPixmap pm(32, 32);
  pm.fill(Qt::black);
  QPainter p(&pm);
  const int rows = kind == TriangleKind::Pascal ? 16 : 8;
  const int side = 32 / (kind == TriangleKind::Pascal ? rows : 2 * rows - 1);
  RemainderRows remainders(kind, rows - 1, 2);
  const int top = (32 - rows * side) / 2;
  for (int r = 0; r < rows; ++r) {
    const auto row = remainders.Row();
    const int left = (32 - static_cast<int>(row.size()) * side) / 2;
    for (std::size_t i = 0; i < row.size(); ++i)
      p.fillRect(left + static_cast<int>(i) * side, top + r * side, side, side,
                 row[i] ? QColor(255, 0, 0) : QColor(255, 255, 255));
    remainders.Advance();
  }
  return QIcon(pm);
}

// The triangle programs have no exercise command: its hidden item and its
// key Ctrl+K do nothing here.
void LeaveOutProblemCommand(shell::TMainForm& main) {
  if (QAction* problem = main.Command("mProbrem")) {
    problem->setShortcut({});
    problem->setEnabled(false);
  }
}

}  // namespace

shell::ProgramDescriptor Descriptor(const TriangleProgram& program) {
  shell::ProgramDescriptor d;
  d.Title = program.Title;
  d.UnitPixels = 35;
  d.WebPage = program.WebPage;
  d.Version = "Version 1.10";
  d.Defaults.SlotCount = 10;
  d.Defaults.Color0 = platform::Rgb(255, 255, 255);
  d.Defaults.Color1 = platform::Rgb(128, 128, 128);
  d.Defaults.ShowAxes = 0;
  d.Defaults.BackColor = platform::Black;
  d.Defaults.HelpFileName = program.HelpFileName;
  d.Defaults.InitOwnFields = InitOwnFields;
  d.DrawEntry = [kind = program.Kind](int n) {
    ScrollToTopOnFirstDrawing(n);
    DrawWindowGraph(n, kind);
  };
  d.CreateToolWindow = [](shell::TMainForm& main) -> std::unique_ptr<shell::TApoInfo> {
    return std::make_unique<TApoInfo>(main);
  };
  d.Mouse = shell::MouseMode::ClickOnly;
  d.Icon = [kind = program.Kind] { return TriangleIcon(kind); };
  d.InstallDialogs = [](shell::TMainForm& main) {
    shell::InstallStandardDialogs(main, {shell::ConditionVariant::Triangles});
    LeaveOutProblemCommand(main);
  };
  return d;
}

}  // namespace triangles
