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

  main.FilePrint = [this] { FILE_PRINTClick(); };
  main.PrinterSetup = [this] { PrinterSetupDialog().Execute(&main_); };
  main.ConditionDialog = [this] { return Modal().Run(*dlgInfo_) == QDialog::Accepted; };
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

  printInput_->SetRange(active->Tag() + 1);
  if (Modal().Run(*printInput_) != QDialog::Accepted) return;
  try {
    main_.RunPrintJob(printInput_->From(), printInput_->To(), printInput_->Copies(),
                      printInput_->PrintSize());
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
