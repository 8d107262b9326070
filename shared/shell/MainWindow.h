#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "shared/shell/Dialogs.h"
#include "shared/shell/MainWindowLink.h"
#include "shared/shell/Program.h"

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace shell {

class ToolWindow;
class FigureWindow;
class IntSpinEdit;

// The main window: menus, tool bar, zoom field and status bar around the MDI
// area of the figure windows. Its commands reach the dialogs that come with
// their own forms (conditions, printing, about, help) through the hooks
// below; the dialogs see the window through its link.
class MainWindow : public QMainWindow, public MainWindowLink {
  Q_OBJECT
 public:
  // Builds the window and fills the window table (the form's creation).
  explicit MainWindow(const ProgramDescriptor& program, std::vector<std::string> arguments = {});
  ~MainWindow() override;

  const ProgramDescriptor& Program() const override { return program_; }
  // The command line after the program's name.
  const std::vector<std::string>& Arguments() const { return arguments_; }

  // The command table as built (the shell's rows and the program's).
  const std::vector<CommandSpec>& Commands() const { return table_; }
  // Runs a handler by name: the program's when its descriptor names one,
  // else the shell's; false when neither has it.
  bool RunCommand(std::string_view name);
  // The shell's own handler of a name (a program's replacement may call it
  // and then do more).
  bool RunShellCommand(std::string_view name);

  // Hooks. Each defaults to what the shell can do without the dialog.
  // FILE_PRINT: the print dialog, then RunPrintJob with its values.
  std::function<void()> FilePrint;
  // FILE_PrinterSet: the printer set-up dialog.
  std::function<void()> PrinterSetup;
  // The condition dialog for CurrentWindow, modal; true when confirmed.
  // Without a dialog every request counts as confirmed.
  std::function<bool()> ShowConditionDialog;
  // HELP_VERSION: the about box (a minimal one by default).
  std::function<void()> ShowAboutBox;
  // Shown before and closed after the print job.
  std::function<void()> ShowPrintProgress;
  std::function<void()> ClosePrintProgress;
  // FILE_EXIT: ends the program at once.
  std::function<void()> ExitProgram;
  // Runs after the main window has closed (the program then ends).
  std::function<void()> Closed;

  // The widgets and the figure windows.
  QMdiArea* MdiArea() const { return mdiArea_; }
  IntSpinEdit* ToolZoom() const { return toolZoom_; }
  QLabel* StatusBar() const { return statusBar_; }
  QToolBar* ToolBar1() const { return toolBar_; }
  QAction* Command(std::string_view name) const;
  FigureWindow* ActiveScreen() const;
  int ActiveSlot() const override;
  FigureWindow* CreateFigureWindow();

  // The parameter tool window: none while no figure window is open.
  ToolWindow* CurrentToolWindow() const { return toolWindow_.get(); }
  void CreateToolWindow();
  // The tool window made and titled for the current window when there is
  // none and a figure window is open: the new one, which the caller shows,
  // else null.
  ToolWindow* EnsureToolWindow();
  // (DestroyToolWindow; RefreshToolWindow refills the tool window from the
  // current record when it is showing; RunConditionDialog runs the
  // condition dialog for a window slot, then refills the tool window.)
  void RunPrintJob(int first, int last, int copies, int zoomPercent) override;

  void EnableCommand(std::string_view name, bool enabled);
  void ShowHintInStatusBar(const QString& hint) override;
  void CenterAllScrollBars();
  // The new window's scroll bars before its condition dialog: centred.
  void NewWindowScrollBars();
  void ApplyZoomField();
  void ShowZoomOfActive();
  void SetZoomField(int percent) override;

  // The rest of the link the figure and tool windows see.
  QWidget* Window() override { return this; }
  bool ToolBarShowing() const override;
  int StatusBarHeight() const override;
  void RefreshToolWindow() override;
  void DestroyToolWindow() override;
  bool RunConditionDialog(int slot) override;

  // Command handlers.
  void FILE_PRINTClick();
  void FILE_PrinterSetClick();
  void FILE_EXITClick();
  void ToolInfoClick();
  void EDIT_RESETClick();
  void EDIT_COPYClick();
  void VIEW_UPClick();
  void VIEW_DOWNClick();
  void VIEW_LEFTClick();
  void VIEW_RIGHTClick();
  void VIEW_TOOLClick();
  void VIEW_STATUSClick();
  void VIEW_INPUTClick();
  void WINDOW_NEWClick();
  void WINDOW_ARRANGEClick();
  void WINDOW_ARRANGE2Click();
  void WINDOW_TILEClick();
  void WINDOW_ICONClick();
  void HELP_INDEXClick();
  void HELP_VERSIONClick();

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void FormShow();
  void BuildCommands();
  void BuildZoomField();
  void BindWindowHooks();
  void RegisterShellHandlers();
  QAction* MakeAction(const CommandSpec& c);
  void Scroll(int dx, int dy);
  void Tile(Qt::Orientation orientation);
  void FillWindowMenu();
  void OnSubWindowActivated(QMdiSubWindow* w);
  // The window to make current once a new window's conditions were
  // cancelled and it closed again, as the program's descriptor chooses;
  // before is the window that was active before the new one. Null when no
  // window is open.
  FigureWindow* WindowAfterNewWindowCancel(FigureWindow* before) const;
  // Makes a window current and active; none: no window is current (-1).
  void MakeCurrent(FigureWindow* window);

  ProgramDescriptor program_;
  std::vector<std::string> arguments_;
  std::vector<CommandSpec> table_;
  std::map<std::string, CommandHandler, std::less<>> shellHandlers_;
  bool shown_ = false;
  std::map<std::string, QObject*, std::less<>> commands_;
  QFrame* panel2_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  IntSpinEdit* toolZoom_ = nullptr;
  QMdiArea* mdiArea_ = nullptr;
  QFrame* panel1_ = nullptr;
  QLabel* statusBar_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  std::unique_ptr<ToolWindow> toolWindow_;
};

// Makes the shell's dialogs as a child of the main window and binds its
// hooks to them, with the program's own condition and print dialogs when
// its descriptor has them (the descriptor's InstallDialogs).
ShellDialogs& InstallStandardDialogs(MainWindow& main, DialogOptions options = {});

}  // namespace shell
