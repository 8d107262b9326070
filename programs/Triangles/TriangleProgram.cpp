#include "programs/Triangles/TriangleProgram.h"

#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>

#include "programs/Triangles/Figure.h"
#include "programs/Triangles/ToolWindow.h"
#include "shared/shell/Dialogs.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/MainWindow.h"

namespace triangles {

namespace {

// The triangles hang from the top of the picture, so a figure window starts
// with its vertical scroll bar at the top; the horizontal one stays where the
// shell put it (centred).
void ShowTopOf(shell::FigureWindow& w) { w.ScrollArea()->verticalScrollBar()->setValue(0); }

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

}  // namespace

shell::ProgramDescriptor Descriptor(const TriangleProgram& program) {
  shell::ProgramDescriptor d;
  d.Title = program.Title;
  d.WebPage = program.WebPage;
  d.Version = "Version 1.10";
  d.Defaults.Color0 = platform::Rgb(255, 255, 255);
  d.Defaults.Color1 = platform::Rgb(128, 128, 128);
  d.Defaults.BackColor = platform::Black;
  d.Defaults.HelpFileName = program.HelpFileName;
  d.Defaults.InitOwnFields = InitOwnFields;
  d.DrawEntry = [kind = program.Kind](int n) { DrawWindowGraph(n, kind); };
  d.CreateToolWindow = shell::ToolWindowFactory<TriangleToolWindow>();
  d.Icon = [kind = program.Kind] { return TriangleIcon(kind); };
  d.InstallDialogs = [](shell::MainWindow& main) {
    shell::InstallStandardDialogs(main, {shell::ConditionVariant::Triangles});
  };
  // These programs have no exercise item, not even its key.
  d.RemovedCommands = {"mProbrem"};
  // The triangle hangs from the top of the picture: window 1 and every new
  // window show its top (the arrange commands still centre).
  d.Handlers["FormShow"] = [](shell::MainWindow& main) {
    main.RunShellCommand("FormShow");
    if (shell::SlotCount() > 0)
      if (auto* first = dynamic_cast<shell::FigureWindow*>(shell::Record(0).ScreenForm))
        ShowTopOf(*first);
  };
  d.Handlers["NewWindowScrollBars"] = [](shell::MainWindow& main) {
    main.RunShellCommand("NewWindowScrollBars");
    if (shell::FigureWindow* created = main.ActiveScreen()) ShowTopOf(*created);
  };
  return d;
}

}  // namespace triangles
