#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "shared/shell/Dlinfo.h"
#include "shared/shell/Program.h"

namespace shell {

class TAboutBox;
class THTMLHelp;
class TMainForm;
class TPrintCancel;
class TPrintInput;

// How a program's dialogs differ.
struct DialogOptions {
  ConditionVariant Variant = ConditionVariant::Gasket;
  // Where the print dialog cuts the printer's name.
  std::string PrinterCut = " on ";
  // The about box spells the title with blanks between its characters.
  bool SpacedTitle = false;
  // The main window carries the compiled-help adapter.
  bool CompiledHelp = false;
};

// The shell's dialogs of one program, made at start-up after the tool
// window and living as long as the main window: the about box, the
// print-progress dialog, the print dialog and the condition dialog, bound to
// the main window's commands (print, printer set-up, conditions, about).
class TShellDialogs : public QObject {
  Q_OBJECT
 public:
  TShellDialogs(TMainForm& main, DialogOptions options);
  ~TShellDialogs() override;

  TAboutBox& AboutBox() { return *aboutBox_; }
  TPrintCancel& PrintCancel() { return *printCancel_; }
  TPrintInput& PrintInput() { return *printInput_; }
  TDlgInfo& DlgInfo() { return *dlgInfo_; }
  // The dialogs the commands use: the program's own (from its descriptor's
  // factories) or the shell's above.
  ConditionForm& Conditions() { return *conditions_; }
  PrintForm& PrintRange() { return *printForm_; }

  // The print command: the print dialog for the active window, then the job.
  void FILE_PRINTClick();
  bool Printing() const { return printing_; }

 private:
  void ShowProgress();
  void CloseProgress();

  TMainForm& main_;
  std::unique_ptr<TAboutBox> aboutBox_;
  std::unique_ptr<TPrintCancel> printCancel_;
  std::unique_ptr<TPrintInput> printInput_;
  std::unique_ptr<TDlgInfo> dlgInfo_;
  std::unique_ptr<THTMLHelp> htmlHelp_;
  std::unique_ptr<ConditionForm> conditions_;
  std::unique_ptr<PrintForm> printForm_;
  bool printing_ = false;
};

// The shell's condition and print dialogs seen as a program's would be.
std::unique_ptr<ConditionForm> StandardConditionForm(TDlgInfo& dialog);
std::unique_ptr<PrintForm> StandardPrintForm(TPrintInput& dialog);

// Makes the dialogs as a child of the main window (descriptor's InstallDialogs).
TShellDialogs& InstallStandardDialogs(TMainForm& main, DialogOptions options = {});

}  // namespace shell
