#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "shared/shell/ConditionDialog.h"
#include "shared/shell/Program.h"

namespace shell {

class AboutBox;
class HtmlHelp;
class MainWindowLink;
class PrintProgressDialog;
class PrintDialog;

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
// print-progress dialog, the print dialog and the condition dialog. The main
// window binds them to its commands (print, printer set-up, conditions,
// about); they see the main window only through its link.
class ShellDialogs : public QObject {
  Q_OBJECT
 public:
  ShellDialogs(MainWindowLink& main, DialogOptions options);
  ~ShellDialogs() override;

  AboutBox& AboutDialog() { return *aboutBox_; }
  PrintProgressDialog& ProgressDialog() { return *progress_; }
  PrintDialog& StandardPrintDialog() { return *printDialog_; }
  ConditionDialog& StandardConditionDialog() { return *conditionDialog_; }
  // The dialogs the commands use: the shell's above unless the program
  // hands its own (from its descriptor's factories).
  ConditionForm& Conditions() { return *conditions_; }
  PrintForm& PrintRange() { return *printForm_; }
  void UseConditions(std::unique_ptr<ConditionForm> form);
  void UsePrintRange(std::unique_ptr<PrintForm> form);

  // The print command: the print dialog for the active window, then the job.
  void FILE_PRINTClick();
  bool Printing() const { return printing_; }
  void ShowPrinterSetup();
  void ShowAboutBox();
  // The print-progress dialog around the print job.
  void ShowProgress();
  void CloseProgress();

 private:
  MainWindowLink& main_;
  std::unique_ptr<AboutBox> aboutBox_;
  std::unique_ptr<PrintProgressDialog> progress_;
  std::unique_ptr<PrintDialog> printDialog_;
  std::unique_ptr<ConditionDialog> conditionDialog_;
  std::unique_ptr<HtmlHelp> htmlHelp_;
  std::unique_ptr<ConditionForm> conditions_;
  std::unique_ptr<PrintForm> printForm_;
  bool printing_ = false;
};

// The shell's condition and print dialogs seen as a program's would be.
// The status bar's word after a print that went into a file.
std::string PrintedFileText(const std::string& file);

std::unique_ptr<ConditionForm> StandardConditionForm(ConditionDialog& dialog);
std::unique_ptr<PrintForm> StandardPrintForm(PrintDialog& dialog);

}  // namespace shell
