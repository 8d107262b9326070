/*
 * Copies the face settings of a function record into the widgets on activation and back into the
 * record on OK. Until then the check boxes and the colour grid hold the pending values. The edge
 * colour takes another path: its button passes the record's field to PickColor, and OKBtnClick
 * does not store it. Without a record, activation leaves these widgets as they are and OK still
 * closes the dialog.
 */
#include "programs/Quillfen/FaceOptionDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "programs/Quillfen/ColorGrid.h"

namespace quillfen {

FaceOptionDialog::FaceOptionDialog(QWidget* parent)
    : OptionDialogBase("Option3D", "ダイアログ", "縁幅(&W)", parent) {
  colorGrid1_ = new ColorGrid(this);
  colorGrid1_->setObjectName(QStringLiteral("ColorGrid1"));
  colorGrid1_->setToolTip(QStringLiteral("黒を選ぶと透明な面となります."));
  auto* label1 = new QLabel(QStringLiteral("面の配色(&S)"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->setBuddy(colorGrid1_);
  checkWaku_ = new QCheckBox(QStringLiteral("面の縁取り(&W)"), this);
  checkWaku_->setObjectName(QStringLiteral("CheckWaku"));
  QPushButton* edgeColour = AddButton("ButtonWaku", "縁取りの色(&C)");
  connect(edgeColour, &QPushButton::clicked, this, &FaceOptionDialog::ButtonWakuClick);
  checkDisp_ = new QCheckBox(QStringLiteral("非表示(&D)"), this);
  checkDisp_->setObjectName(QStringLiteral("CheckDisp"));
  // The hidden box still carries HiddenInPaint: FormActivate loads the flag and OKBtnClick writes
  // it back, so dropping the box would need another way to keep the value.
  checkDisp_->hide();
  Body()->addWidget(label1, 0, 0);
  // The grid spans three rows so that it stands beside the three widgets of the right column.
  Body()->addWidget(colorGrid1_, 1, 0, 3, 1);
  Body()->addWidget(checkWaku_, 1, 1);
  Body()->addWidget(edgeColour, 2, 1);
  Body()->addWidget(checkDisp_, 3, 1);
}

void FaceOptionDialog::FormActivate() {
  if (const FunctionRecord* f = Function()) {
    checkDisp_->setChecked(f->HiddenInPaint != 0);
    checkWaku_->setChecked(f->EdgeFaces != 0);
    colorGrid1_->SetForegroundIndex(f->FaceColorIndex);
    colorGrid1_->SetBackgroundIndex(f->BackFaceColorIndex);
  }
  OptionDialogBase::FormActivate();
}

void FaceOptionDialog::ButtonWakuClick() {
  if (FunctionRecord* f = Function()) PickColor(f->EdgeColor);
}

void FaceOptionDialog::OKBtnClick() {
  StoreWidth();
  if (FunctionRecord* f = Function()) {
    f->HiddenInPaint = checkDisp_->isChecked() ? 1 : 0;
    f->EdgeFaces = checkWaku_->isChecked() ? 1 : 0;
    f->FaceColorIndex = static_cast<std::int16_t>(colorGrid1_->ForegroundIndex());
    f->BackFaceColorIndex = static_cast<std::int16_t>(colorGrid1_->BackgroundIndex());
  }
  accept();
}

}  // namespace quillfen
