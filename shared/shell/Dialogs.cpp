#include "shared/shell/Dialogs.h"

#include <QLabel>
#include <exception>

#include "platform/InputGate.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "shared/plot/Draw_g.h"
#include "shared/shell/About.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/FrmScrn.h"
#include "shared/shell/Help.h"
#include "shared/shell/PrintInp.h"
#include "shared/shell/Printcnl.h"
#include "shared/shell/Unitmain.h"
#include "shared/shell/awhhelp.h"

namespace shell {

namespace {

class ShellConditionForm : public ConditionForm {
 public:
  explicit ShellConditionForm(TDlgInfo& dialog) : dialog_(dialog) {}
  bool Run(int) override { return Modal().Run(dialog_) == QDialog::Accepted; }

 private:
  TDlgInfo& dialog_;
};

class ShellPrintForm : public PrintForm {
 public:
  explicit ShellPrintForm(TPrintInput& dialog) : dialog_(dialog) {}
  std::optional<PrintRequest> Ask(int activeWindowNumber) override {
    dialog_.SetRange(activeWindowNumber);
    if (Modal().Run(dialog_) != QDialog::Accepted) return std::nullopt;
    return PrintRequest{dialog_.From(), dialog_.To(), dialog_.Copies(), dialog_.PrintSize()};
  }

 private:
  TPrintInput& dialog_;
};

}  // namespace

std::unique_ptr<ConditionForm> StandardConditionForm(TDlgInfo& dialog) {
  return std::make_unique<ShellConditionForm>(dialog);
}

std::unique_ptr<PrintForm> StandardPrintForm(TPrintInput& dialog) {
  return std::make_unique<ShellPrintForm>(dialog);
}

TShellDialogs::TShellDialogs(TMainForm& main, DialogOptions options)
    : QObject(&main),
      main_(main),
      aboutBox_(std::make_unique<TAboutBox>(main.Program().Title, main.Program().Version,
                                            options.SpacedTitle)),
      printCancel_(std::make_unique<TPrintCancel>(&main)),
      printInput_(std::make_unique<TPrintInput>(options.PrinterCut)),
      dlgInfo_(std::make_unique<TDlgInfo>(options.Variant)) {
  setObjectName(QStringLiteral("ShellDialogs"));
  if (options.CompiledHelp) {
    htmlHelp_ = std::make_unique<THTMLHelp>();
    htmlHelp_->Loaded();
  }
  AppHelp.HelpFile = HelpFilePath;
  const ProgramDescriptor& program = main.Program();
  conditions_ = program.MakeConditionDialog ? program.MakeConditionDialog(main)
                                            : StandardConditionForm(*dlgInfo_);
  printForm_ =
      program.MakePrintDialog ? program.MakePrintDialog(main) : StandardPrintForm(*printInput_);

  main.FilePrint = [this] { FILE_PRINTClick(); };
  main.PrinterSetup = [this] { PrinterSetupDialog().Execute(&main_); };
  main.ConditionDialog = [this] { return conditions_->Run(CurrentWindow); };
  main.AboutBox = [this] { Modal().Run(*aboutBox_); };
  main.ShowPrintProgress = [this] { ShowProgress(); };
  main.ClosePrintProgress = [this] { CloseProgress(); };
  dlgInfo_->OnClosed = [this] { main_.RefreshToolWindow(); };
  plot::Config.ShowPrintProgress = [this](const std::string& text) {
    printCancel_->ShowProgress(text);
  };
}

// The main window's hooks go with the main window itself, which destroys
// this object last.
TShellDialogs::~TShellDialogs() { plot::Config.ShowPrintProgress = nullptr; }

void TShellDialogs::ShowProgress() {
  printCancel_->lblInfo()->clear();
  printCancel_->show();
  printCancel_->raise();
  // The job swallows every other input; the cancel button must still work.
  platform::InputGate::Instance().Allow(printCancel_.get());
}

void TShellDialogs::CloseProgress() {
  platform::InputGate::Instance().Disallow(printCancel_.get());
  printCancel_->CloseByCommand();
}

void TShellDialogs::FILE_PRINTClick() {
  // One job at a time: a request that reaches us while a job runs is dropped.
  if (printing_ || plot::PrintJobRunning()) return;
  TfrmScreen* active = main_.ActiveScreen();
  if (!active) return;
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(printing_);

  const std::optional<PrintRequest> request = printForm_->Ask(active->Tag() + 1);
  if (!request) return;
  try {
    main_.RunPrintJob(request->First, request->Last, request->Copies, request->ZoomPercent);
  } catch (const std::exception& e) {
    // The job has closed the progress dialog and enabled the windows again.
    platform::MessageBoxes().Show(std::string("印刷できませんでした.\n") + e.what(),
                                  main_.Program().Title, platform::BoxIcon::Error,
                                  platform::BoxButtons::Ok);
  }
}

TShellDialogs& InstallStandardDialogs(TMainForm& main, DialogOptions options) {
  return *new TShellDialogs(main, std::move(options));  // owned by the main window
}

}  // namespace shell
