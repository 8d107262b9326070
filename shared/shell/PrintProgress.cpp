#include "shared/shell/PrintProgress.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shared/plot/Mapping.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/DialogFont.h"
#include "shared/table/WindowTable.h"

namespace shell {

PrintProgressDialog::PrintProgressDialog(QWidget* main)
    : QDialog(nullptr),
      main_(main),
      lblInfo_(new QLabel(this)),
      cancelBtn_(new QPushButton(QStringLiteral("キャンセル"), this)) {
  setObjectName(QStringLiteral("PrintCancel"));
  // No close button; above the other windows.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("印刷状態"));
  setFont(DialogFont());
  lblInfo_->setObjectName(QStringLiteral("lblInfo"));
  lblInfo_->setMinimumWidth(220);
  lblInfo_->setAlignment(Qt::AlignCenter);
  cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
  connect(cancelBtn_, &QPushButton::clicked, this, &PrintProgressDialog::CancelBtnClick);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblInfo_);
  layout->addWidget(cancelBtn_, 0, Qt::AlignHCenter);
  adjustSize();
  move((ScreenWidth - width()) / 2, (ScreenHeight - height()) / 2);
}

PrintProgressDialog::~PrintProgressDialog() = default;

void PrintProgressDialog::ShowProgress(const std::string& text) {
  lblInfo_->setText(QString::fromStdString(text));
  repaint();
}

void PrintProgressDialog::CancelBtnClick() {
  PrintAborted = 1;
  EnableMain();
}

void PrintProgressDialog::CloseByCommand() {
  closingByCommand_ = true;
  close();
  closingByCommand_ = false;
}

// Escape asks the job to stop like the button; the dialog stays until the
// job has ended.
void PrintProgressDialog::reject() { CancelBtnClick(); }

void PrintProgressDialog::closeEvent(QCloseEvent* e) {
  // A user who closes the dialog while the job runs could not cancel it any
  // more, so closing counts as cancelling.
  if (!closingByCommand_ && plot::PrintJobRunning()) PrintAborted = 1;
  EnableMain();
  // Not QDialog's close, which would go through reject() and stay open.
  e->accept();
}

void PrintProgressDialog::EnableMain() {
  if (main_) main_->setEnabled(true);
}

}  // namespace shell
