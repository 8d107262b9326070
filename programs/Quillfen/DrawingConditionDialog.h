#pragma once

// "描画条件": how the window draws its functions (faces, the cutting plane).
#include <QDialog>

#include "programs/Quillfen/Record3D.h"

class QCheckBox;

namespace quillfen {

class DrawingConditionDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DrawingConditionDialog(QWidget* parent = nullptr);

  // The working copy's fields that the dialog edits; none leaves them alone.
  void Bind(QuillfenFields* window) { window_ = window; }

  QCheckBox* CheckReve() const { return checkReve_; }
  QCheckBox* CheckCut() const { return checkCut_; }
  QCheckBox* CheckLink() const { return checkLink_; }
  QCheckBox* CheckPaint() const { return checkPaint_; }

  void FormActivate();
  void OKBtnClick();
  void CancelBtnClick() { reject(); }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QuillfenFields* window_ = nullptr;
  QCheckBox* checkReve_ = nullptr;  // children of the dialog
  QCheckBox* checkCut_ = nullptr;
  QCheckBox* checkLink_ = nullptr;
  QCheckBox* checkPaint_ = nullptr;
};

}  // namespace quillfen
