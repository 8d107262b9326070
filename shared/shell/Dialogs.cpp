/*
 * Owns a program's about, progress, print and condition dialogs and carries out the commands that
 * open them. Two small adapters present the shell's condition and print dialogs through the form
 * interfaces, so a program can swap in its own forms while the commands stay the same. Printing
 * asks for a range first, then hands the job to the main window and reports a written file or an
 * error. The plot code reaches the progress dialog through a callback in its global Config,
 * registered here for this object's lifetime.
 */
#include "shared/shell/Dialogs.h"

#include <QLabel>
#include <exception>

#include "platform/InputGate.h"
#include "platform/MessageBoxes.h"
#include "platform/Printer.h"
#include "platform/Services.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/About.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/Help.h"
#include "shared/shell/HtmlHelp.h"
#include "shared/shell/MainWindowLink.h"
#include "shared/shell/PrintDialog.h"
#include "shared/shell/PrintProgress.h"

namespace shell {

namespace {

class ShellConditionForm : public ConditionForm {
 public:
  explicit ShellConditionForm(ConditionDialog& dialog) : dialog_(dialog) {}
  // The argument is unused: the dialog finds the record to edit itself, through the current
  // window.
  bool Run(int) override { return Modal().Run(dialog_) == QDialog::Accepted; }

 private:
  // Not owned, so the dialog must outlive the form. ShellDialogs ensures this by declaring its
  // forms after its dialogs, as members are destroyed in reverse order.
  ConditionDialog& dialog_;
};

class ShellPrintForm : public PrintForm {
 public:
  explicit ShellPrintForm(PrintDialog& dialog) : dialog_(dialog) {}
  std::optional<PrintRequest> Ask(int activeWindowNumber) override {
    // The range is set before the dialog is shown, so it opens for the active window; the fields
    // are read back only after acceptance.
    dialog_.SetRange(activeWindowNumber);
    if (Modal().Run(dialog_) != QDialog::Accepted) return std::nullopt;
    return PrintRequest{dialog_.From(), dialog_.To(), dialog_.Copies(), dialog_.PrintSize()};
  }

 private:
  PrintDialog& dialog_;
};

}  // namespace

std::string PrintedFileText(const std::string& file) {
  return "PDF ファイル " + file + " に印刷しました.";
}

std::unique_ptr<ConditionForm> StandardConditionForm(ConditionDialog& dialog) {
  return std::make_unique<ShellConditionForm>(dialog);
}

std::unique_ptr<PrintForm> StandardPrintForm(PrintDialog& dialog) {
  return std::make_unique<ShellPrintForm>(dialog);
}

ShellDialogs::ShellDialogs(MainWindowLink& main, DialogOptions options)
    : QObject(main.Window()),
      main_(main),
      aboutBox_(std::make_unique<AboutBox>(main.Program().Title, main.Program().Version,
                                           options.SpacedTitle)),
      progress_(std::make_unique<PrintProgressDialog>(main.Window())),
      printDialog_(std::make_unique<PrintDialog>(options.PrinterCut)),
      conditionDialog_(std::make_unique<ConditionDialog>(options.Variant)) {
  setObjectName(QStringLiteral("ShellDialogs"));
  if (options.CompiledHelp) {
    htmlHelp_ = std::make_unique<HtmlHelp>();
    htmlHelp_->Loaded();
  }
  AppHelp.HelpFile = HelpFilePath;
  // The adapters refer to dialogs already built in the initialiser list; UseConditions and
  // UsePrintRange may replace them later without destroying those dialogs.
  conditions_ = StandardConditionForm(*conditionDialog_);
  printForm_ = StandardPrintForm(*printDialog_);
  conditionDialog_->OnClosed = [this] { main_.RefreshToolWindow(); };
  // Config is global and the callback captures this, so the destructor has to clear it; otherwise
  // a later job would call into a destroyed object.
  plot::Config.ShowPrintProgress = [this](const std::string& text) {
    progress_->ShowProgress(text);
  };
}

// The main window's hooks go with the main window itself, which destroys
// this object last.
ShellDialogs::~ShellDialogs() { plot::Config.ShowPrintProgress = nullptr; }

void ShellDialogs::UseConditions(std::unique_ptr<ConditionForm> form) {
  conditions_ = std::move(form);
}

void ShellDialogs::UsePrintRange(std::unique_ptr<PrintForm> form) { printForm_ = std::move(form); }

// The result can be ignored, because Execute installs the chosen printer itself and a cancel
// changes nothing.
void ShellDialogs::ShowPrinterSetup() { PrinterSetupDialog().Execute(main_.Window()); }

void ShellDialogs::ShowAboutBox() { Modal().Run(*aboutBox_); }

void ShellDialogs::ShowProgress() {
  // The dialog is reused from job to job, so the last job's text is cleared before it is shown.
  progress_->lblInfo()->clear();
  progress_->show();
  progress_->raise();
  // The job swallows every other input; the cancel button must still work.
  platform::InputGate::Instance().Allow(progress_.get());
}

// Counterpart of ShowProgress: the input permission is withdrawn before the dialog closes.
void ShellDialogs::CloseProgress() {
  platform::InputGate::Instance().Disallow(progress_.get());
  progress_->CloseByCommand();
}

void ShellDialogs::FILE_PRINTClick() {
  // One job at a time: a request that reaches us while a job runs is dropped.
  if (printing_ || plot::PrintJobRunning()) return;
  const int active = main_.ActiveSlot();
  if (active < 0) return;
  // Sets printing_ before the print dialog opens, because its modal loop can deliver a second
  // print command while no job is running yet. The destructor resets the flag on each way out:
  // cancel, success or exception.
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(printing_);

  // Slots count from 0 and the dialog's window numbers from 1, so slot 0 asks for window 1.
  const std::optional<PrintRequest> request = printForm_->Ask(active + 1);
  if (!request) return;
  try {
    main_.RunPrintJob(request->First, request->Last, request->Copies, request->ZoomPercent);
    // A printer that writes files takes a new one for every job: the user
    // learns which.
    const std::string written = platform::Printer().WrittenFile();
    // An empty name means no file was written, and the status bar keeps its text.
    if (!written.empty())
      main_.ShowHintInStatusBar(QString::fromStdString(PrintedFileText(written)));
  } catch (const std::exception& e) {
    // The job has closed the progress dialog and enabled the windows again.
    platform::MessageBoxes().Show(std::string("印刷できませんでした.\n") + e.what(),
                                  main_.Program().Title, platform::BoxIcon::Error,
                                  platform::BoxButtons::Ok);
  }
}

}  // namespace shell
