#include "programs/Complex/ComplexProgram.h"

#include <QLayout>
#include <QToolBar>
#include <algorithm>

#include "programs/Complex/ConditionDialog.h"
#include "programs/Complex/DocumentCommands.h"
#include "programs/Complex/Figure.h"
#include "programs/Complex/FigureWindow.h"
#include "programs/Complex/PrintDialog.h"
#include "programs/Complex/ToolWindow.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/Dialogs.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/SpinEdit.h"

namespace cplane {

void ApplyZoomField(shell::MainWindow& main, int delta) {
  shell::FigureWindow* active = main.ActiveScreen();
  if (!active) return;
  const int w = active->Tag();
  const int v = shell::TextToInteger(main.ToolZoom()->text().toStdString()).value_or(0);
  const int z = std::clamp(v + delta, 10, 500);
  if (delta != 0 && z == v) return;
  shell::Record(w).ZoomPercent = z;
  main.SetZoomField(z);
  plot::DrawWindow(w);
}

void ConditionCommand(shell::MainWindow& main) {
  shell::FigureWindow* active = main.ActiveScreen();
  if (!active) return;
  // A cancelled dialog leaves the picture as it is: a redraw would begin
  // while the Escape that closed the dialog is still held, and stop.
  if (main.RunConditionDialog(active->Tag())) {
    main.repaint();
    plot::DrawWindow(shell::CurrentWindow);
  }
  main.SetZoomField(shell::Record(shell::CurrentWindow).ZoomPercent);
}

namespace {

// Window 1 maximised with the top left of its picture in view, drawn, and
// the tool window shown.
void FormShow(shell::MainWindow& main) {
  if (QLayout* l = main.layout()) l->activate();
  if (shell::FigureWindow* first = WindowOf(0)) {
    first->showMaximized();
    ScrollToOrigin(0);
  }
  // Documents named on the command line take window 1's place.
  if (NamesDocuments(main.Arguments())) {
    if (shell::FigureWindow* active = main.ActiveScreen()) active->close();
    return;
  }
  if (shell::FigureWindow* active = main.ActiveScreen()) plot::DrawWindow(active->Tag());
  if (shell::ToolWindow* tool = main.CurrentToolWindow())
    tool->setWindowTitle(shell::ToolWindowCaption(main.Program(), shell::CurrentWindow));
  main.RunShellCommand("VIEW_INPUT");
}

void AddHandlers(shell::ProgramDescriptor& d) {
  d.Handlers["FormShow"] = FormShow;
  // The menu item, its key and the tool button.
  d.Handlers["ToolInfo"] = ConditionCommand;
  // A new window shows the top left of its picture; cancelled, it leaves
  // the first open window current.
  d.Handlers["NewWindowScrollBars"] = [](shell::MainWindow& m) {
    if (shell::FigureWindow* created = m.ActiveScreen()) ScrollToOrigin(created->Tag());
  };
  d.AfterNewWindowCancel = shell::WindowAfterCancel::FirstOpenWindow;
  // After tiling and cascading the windows show their top left.
  d.Handlers["CenterAllScrollBars"] = [](shell::MainWindow&) { ResetAllScrollBars(); };
  d.Handlers["ApplyZoomField"] = [](shell::MainWindow& m) { ApplyZoomField(m, 0); };
  // Only the computed W x H goes to the clipboard.
  d.Handlers["EDIT_COPY"] = [](shell::MainWindow& m) {
    if (shell::FigureWindow* w = m.ActiveScreen()) CopyScreenToClipboard(w->Tag());
  };
  // The picture is scrolled by its bars and zoomed by the box.
  d.HiddenCommands = {"VIEW_UP", "VIEW_DOWN", "VIEW_LEFT", "VIEW_RIGHT", "N2",
                      "ToolUp",  "ToolDown",  "ToolLeft",  "ToolRight",  "ToolZoom"};
}

}  // namespace

shell::ProgramDescriptor BaseDescriptor(Program program) {
  shell::ProgramDescriptor d;
  d.UnitPixels = 25;
  d.Defaults = Defaults(program);
  d.DrawEntry = [program](int n) { DrawWindowGraph(program, n); };
  d.CircleBoxFromRoundedRadius = true;
  d.PixelText = plot::PixelTextMode::Device;
  d.IgnoreShow3D = true;
  d.CopyAfterDrawing = false;
  d.MakeMouse = [program](shell::FigureWindow& w) {
    return std::make_unique<ZoomMouse>(w, program);
  };
  d.WindowCaption = [program](int slot) {
    return QString::fromStdString(CaptionOf(program, slot));
  };
  if (program == Program::Dunmerrow)
    d.ToolWindowCaption = d.WindowCaption;
  else
    d.ToolWindowCaption = [](int slot) {
      return QString::fromStdString("<" + WindowCaption(slot) + ">の入力");
    };
  d.CreateToolWindow = shell::ToolWindowFactory<ComplexToolWindow>(program);
  AddHandlers(d);
  AddDocumentCommands(d, program);
  d.MakeConditionsPage = [program](shell::MainWindow&) {
    return [program](int n) { PrintConditions(program, n); };
  };
  d.MakePrintDialog = [](shell::MainWindow& main) { return MakePrintForm(&main); };
  d.MakeConditionDialog = [program](shell::MainWindow& main) {
    return MakeConditionForm(program, &main);
  };
  d.InstallDialogs = [program](shell::MainWindow& main) {
    shell::DialogOptions options;
    options.CompiledHelp = program == Program::Sorrelgate;
    shell::InstallStandardDialogs(main, options);
    InstallRenderHooks(main);
    // Dunmerrow's tool bar has a fixed height.
    if (program == Program::Dunmerrow) main.ToolBar1()->setFixedHeight(27);
  };
  return d;
}

}  // namespace cplane
