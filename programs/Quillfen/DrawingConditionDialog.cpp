/*
 * Edits four on/off fields of the bound record through check boxes. Bind comes first; each showing
 * then copies the fields into the boxes, and only OK copies the boxes back, so Cancel leaves the
 * record as it was. Without a bound record the dialog still opens and closes but transfers
 * nothing.
 */
#include "programs/Quillfen/DrawingConditionDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "shared/shell/DialogFont.h"
#include "shared/table/WindowTable.h"

namespace quillfen {

namespace {

// The parent widget owns the box, so the returned pointer is for access and not for deletion.
QCheckBox* AddCheck(QWidget* parent, QVBoxLayout* layout, const char* name, const char* caption) {
  auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
  c->setObjectName(QString::fromLatin1(name));
  layout->addWidget(c);
  return c;
}

}  // namespace

DrawingConditionDialog::DrawingConditionDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Cond3D"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("描画条件"));
  setFont(shell::DialogFont());
  auto* outer = new QVBoxLayout(this);
  // Created in their tab order.
  checkReve_ = AddCheck(this, outer, "CheckReve", "断面の反対側の図形を表示する");
  checkCut_ = AddCheck(this, outer, "CheckCut", "平面で図形を切断する");
  checkLink_ = AddCheck(this, outer, "CheckLink", "切断する平面と図形を連動する");
  checkPaint_ = AddCheck(this, outer, "CheckPaint", "面に色をつけて塗りつぶす");
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKBtn"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &DrawingConditionDialog::OKBtnClick);
  auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
  cancel->setObjectName(QStringLiteral("CancelBtn"));
  // Keeps Enter on OK even while Cancel has the focus.
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, &DrawingConditionDialog::CancelBtnClick);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  outer->addLayout(buttons);
}

void DrawingConditionDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Reloads on each showing, so ticks left by a cancelled edit do not reappear.
  FormActivate();
}

void DrawingConditionDialog::FormActivate() {
  if (window_) {
    checkPaint_->setChecked(window_->PaintFaces != 0);
    checkCut_->setChecked(window_->CutByPlane != 0);
    checkLink_->setChecked(window_->LinkPlane != 0);
    checkReve_->setChecked(window_->ShowOppositeSide != 0);
  }
  // The size is settled first, because the centring below uses width and height.
  adjustSize();
  move((shell::ScreenWidth - width()) / 2, (shell::ScreenHeight - height()) / 2);
}

void DrawingConditionDialog::OKBtnClick() {
  if (window_) {
    // Stores exactly 0 or 1; another nonzero value that was read as ticked comes back as 1.
    window_->PaintFaces = checkPaint_->isChecked() ? 1 : 0;
    window_->CutByPlane = checkCut_->isChecked() ? 1 : 0;
    window_->LinkPlane = checkLink_->isChecked() ? 1 : 0;
    window_->ShowOppositeSide = checkReve_->isChecked() ? 1 : 0;
  }
  accept();
}

}  // namespace quillfen
