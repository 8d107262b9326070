#pragma once

// "関数<n>のオプション" for a function drawn as filled faces: the face
// colours of both sides, the outline and its width.
#include "programs/Quillfen/FunctionOptionDialog.h"

class QCheckBox;

namespace quillfen {

class ColorGrid;

class FaceOptionDialog : public OptionDialogBase {
  Q_OBJECT
 public:
  explicit FaceOptionDialog(QWidget* parent = nullptr);

  ColorGrid* ColorGrid1() const { return colorGrid1_; }
  QCheckBox* CheckWaku() const { return checkWaku_; }
  QCheckBox* CheckDisp() const { return checkDisp_; }

  void FormActivate() override;
  void ButtonWakuClick();
  void OKBtnClick() override;

 private:
  ColorGrid* colorGrid1_ = nullptr;  // children of the dialog
  QCheckBox* checkWaku_ = nullptr;
  QCheckBox* checkDisp_ = nullptr;
};

}  // namespace quillfen
