/*
 * Edits the line width, drawing kind and colour of one function record through a shared base
 * dialog and a dialog derived from it. Bind has to come before the dialog is shown, because
 * showing it runs the virtual FormActivate, which fills the controls from the bound record. Width
 * and kind stay in the controls until OK copies them to the record, while a picked colour goes
 * there at once.
 */
#include "programs/Quillfen/FunctionOptionDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "programs/Quillfen/FieldKeys.h"
#include "programs/Quillfen/RadioGroup.h"
#include "shared/shell/DialogFont.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/SpinButton.h"
#include "shared/table/WindowTable.h"

namespace quillfen {

namespace {

inline constexpr int MaxWidth = 9;
inline constexpr const char* WidthHint = "線の太さまたは点の大きさを１～９の範囲で入力します.";

}  // namespace

OptionDialogBase::OptionDialogBase(const char* name, const char* caption, const char* widthLabel,
                                   QWidget* parent)
    : QDialog(parent) {
  setObjectName(QString::fromLatin1(name));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  setWindowTitle(QString::fromUtf8(caption));
  setFont(shell::DialogFont());

  edit7_ = new QLineEdit(this);
  edit7_->setObjectName(QStringLiteral("Edit7"));
  edit7_->setToolTip(QString::fromUtf8(WidthHint));
  edit7_->setFixedWidth(28);
  new FieldKeys(edit7_, IsDigitChar, 1, {}, [this] { Edit7Exit(); });
  spinButton1_ = new shell::SpinButton(this);
  spinButton1_->setObjectName(QStringLiteral("SpinButton1"));
  connect(spinButton1_, &shell::SpinButton::UpClick, this, &OptionDialogBase::SpinButton1UpClick);
  connect(spinButton1_, &shell::SpinButton::DownClick, this,
          &OptionDialogBase::SpinButton1DownClick);
  auto* label9 = new QLabel(QString::fromUtf8(widthLabel), this);
  label9->setObjectName(QStringLiteral("Label9"));
  label9->setBuddy(edit7_);

  auto* width = new QHBoxLayout;
  width->addWidget(label9);
  width->addWidget(edit7_);
  width->addWidget(spinButton1_);
  width->addStretch(1);

  // The grid is still empty here. A derived constructor fills it through Body() after this one has
  // returned, and its place in the outer layout keeps those controls between the width row and the
  // buttons.
  body_ = new QGridLayout;
  QPushButton* ok = AddButton("OKBtn", "OK");
  ok->setDefault(true);
  // OKBtnClick is pure virtual in this class; the lambda calls it at click time, when the derived
  // object is complete.
  connect(ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  QPushButton* cancel = AddButton("CancelBtn", "キャンセル");
  connect(cancel, &QPushButton::clicked, this, &OptionDialogBase::CancelBtnClick);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* outer = new QVBoxLayout(this);
  outer->addLayout(width);
  outer->addLayout(body_);
  outer->addLayout(buttons);
}

QPushButton* OptionDialogBase::AddButton(const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), this);
  b->setObjectName(QString::fromLatin1(name));
  // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one would then
  // take the Enter key from OK.
  b->setAutoDefault(false);
  return b;
}

void OptionDialogBase::Bind(FunctionRecord* function, int page) {
  function_ = function;
  // A null function forces page 0, so Function() gives null and the handlers that test it do
  // nothing.
  page_ = function ? page : 0;
}

void OptionDialogBase::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

void OptionDialogBase::FormActivate() {
  if (const FunctionRecord* f = Function()) edit7_->setText(QString::number(f->LineWidth));
  setWindowTitle(QStringLiteral("関数<%1>のオプション").arg(page_));
  // The size has to be settled first, as the centring below uses width() and height().
  adjustSize();
  move((shell::ScreenWidth - width()) / 2, (shell::ScreenHeight - height()) / 2);
}

int OptionDialogBase::WidthOfField() const { return ClampedNumber(edit7_->text(), 1, MaxWidth); }

void OptionDialogBase::Edit7Exit() {
  if (!Function()) return;
  edit7_->setText(QString::number(WidthOfField()));
}

void OptionDialogBase::StoreWidth() {
  FunctionRecord* f = Function();
  if (!f) return;
  f->LineWidth = static_cast<std::int16_t>(WidthOfField());
  edit7_->setText(QString::number(f->LineWidth));
}

void OptionDialogBase::StepWidth(int delta) {
  // The field is clamped before the step and the sum after it: an empty field counts as 1 and
  // steps up to 2, while 9 stepped up gives 10 and is held at 9.
  edit7_->setText(QString::number(std::clamp(WidthOfField() + delta, 1, MaxWidth)));
  edit7_->setFocus();
  edit7_->selectAll();
}

void OptionDialogBase::PickColor(platform::ColorRef& field) { shell::PickColorInto(field, this); }

FunctionOptionDialog::FunctionOptionDialog(QWidget* parent)
    : OptionDialogBase("FuncOption", "関数のオプション", "幅(&W)", parent) {
  // The item index is stored as DrawKind, so the order is part of the data: 0 is points, 1 is
  // lines.
  sType_ = new RadioGroup(QStringLiteral("sType"), QStringLiteral("種類(&S)"),
                          {QStringLiteral("点"), QStringLiteral("線")}, 2, this);
  sType_->setToolTip(
      QStringLiteral("グラフの種類を選択します．「非表示」を選択するとグラフは表示されません．"));
  QPushButton* colour = AddButton("Button1", "関数の色(&C)");
  connect(colour, &QPushButton::clicked, this, &FunctionOptionDialog::Button1Click);
  Body()->addWidget(sType_, 0, 0);
  Body()->addWidget(colour, 1, 0);
}

void FunctionOptionDialog::FormActivate() {
  if (const FunctionRecord* f = Function()) sType_->SetItemIndex(f->DrawKind);
  OptionDialogBase::FormActivate();
}

void FunctionOptionDialog::Button1Click() {
  if (FunctionRecord* f = Function()) PickColor(f->LineColor);
}

void FunctionOptionDialog::OKBtnClick() {
  StoreWidth();
  if (FunctionRecord* f = Function()) {
    // With no item selected the index is negative, and the record keeps the kind it had.
    if (sType_->ItemIndex() >= 0) f->DrawKind = static_cast<std::int16_t>(sType_->ItemIndex());
  }
  accept();
}

}  // namespace quillfen
