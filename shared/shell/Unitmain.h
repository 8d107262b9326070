#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "shared/shell/Program.h"

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace shell {

class TApoInfo;
class TfrmScreen;
class TSpinEdit;

// The main window: menus, tool bar, zoom field and status bar around the MDI
// area of the figure windows. The dialogs that come with their own forms
// (conditions, printing, about, help) reach it through the hooks below.
class TMainForm : public QMainWindow {
  Q_OBJECT
 public:
  // Builds the window and fills the window table (the form's creation).
  explicit TMainForm(const ProgramDescriptor& program);
  ~TMainForm() override;

  const ProgramDescriptor& Program() const { return program_; }

  // Hooks. Each defaults to what the shell can do without the dialog.
  // FILE_PRINT: the print dialog, then RunPrintJob with its values.
  std::function<void()> FilePrint;
  // FILE_PrinterSet: the printer set-up dialog.
  std::function<void()> PrinterSetup;
  // The condition dialog for CurrentWindow, modal; true when confirmed.
  // Without a dialog every request counts as confirmed.
  std::function<bool()> ConditionDialog;
  // HELP_VERSION: the about box (a minimal one by default).
  std::function<void()> AboutBox;
  // Shown before and closed after the print job.
  std::function<void()> ShowPrintProgress;
  std::function<void()> ClosePrintProgress;
  // FILE_EXIT: ends the program at once.
  std::function<void()> ExitProgram;
  // Runs after the main window has closed (the program then ends).
  std::function<void()> Closed;

  // The widgets and the figure windows.
  QMdiArea* MdiArea() const { return mdiArea_; }
  TSpinEdit* ToolZoom() const { return toolZoom_; }
  QLabel* StatusBar() const { return statusBar_; }
  QToolBar* ToolBar1() const { return toolBar_; }
  QAction* Command(std::string_view name) const;
  TfrmScreen* ActiveScreen() const;
  TfrmScreen* CreateFigureWindow();

  // The parameter tool window: none while no figure window is open.
  TApoInfo* ApoInfo() const { return apoInfo_.get(); }
  void CreateToolWindow();
  void DestroyToolWindow();
  // Refills the tool window from the current record when it is showing.
  void RefreshToolWindow();

  // The condition dialog for window slot, then the tool window refilled.
  bool RunConditionDialog(int slot);
  // The print job with the main and the tool window disabled.
  void RunPrintJob(int first, int last, int copies, int zoomPercent);

  void EnableCommand(std::string_view name, bool enabled);
  void ShowHintInStatusBar(const QString& hint);
  void CenterAllScrollBars();
  void ApplyZoomField();
  void ShowZoomOfActive();
  void SetZoomField(int percent);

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
  void BuildMenus();
  void BuildToolBar();
  void BindWindowHooks();
  QAction* AddAction(QMenu* menu, const char* name, const QString& caption, const QString& hint,
                     void (TMainForm::*handler)(), const QKeySequence& shortcut = {});
  QAction* AddToolButton(const char* name, const QString& hint, void (TMainForm::*handler)(),
                         int glyph);
  void Scroll(int dx, int dy);
  void Tile(Qt::Orientation orientation);
  void FillWindowMenu();
  void OnSubWindowActivated(QMdiSubWindow* w);

  ProgramDescriptor program_;
  bool shown_ = false;
  std::map<std::string, QObject*, std::less<>> commands_;
  QFrame* panel2_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  TSpinEdit* toolZoom_ = nullptr;
  QMdiArea* mdiArea_ = nullptr;
  QFrame* panel1_ = nullptr;
  QLabel* statusBar_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  std::unique_ptr<TApoInfo> apoInfo_;
};

}  // namespace shell
