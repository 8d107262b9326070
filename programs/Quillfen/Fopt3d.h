#pragma once

// "関数<n>のオプション" for a function drawn as filled faces: the face
// colours of both sides, the outline and its width.
#include "programs/Quillfen/Fopt.h"

class QCheckBox;

namespace quillfen {

class TColorGrid;

class TOption3D : public TFunctionOptionBase {
  Q_OBJECT
 public:
  explicit TOption3D(QWidget* parent = nullptr);

  TColorGrid* ColorGrid1() const { return colorGrid1_; }
  QCheckBox* CheckWaku() const { return checkWaku_; }
  QCheckBox* CheckDisp() const { return checkDisp_; }

  void FormActivate() override;
  void ButtonWakuClick();
  void OKBtnClick() override;

 private:
  TColorGrid* colorGrid1_ = nullptr;  // children of the dialog
  QCheckBox* checkWaku_ = nullptr;
  QCheckBox* checkDisp_ = nullptr;
};

}  // namespace quillfen
