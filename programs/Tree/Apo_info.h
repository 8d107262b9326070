#pragma once

#include "shared/shell/Apo_info.h"

class QCheckBox;
class QLabel;
class QScrollBar;

namespace shell {
class TSpinEdit;
class TSpinEdit2;
}  // namespace shell

namespace tree {

// The tree's parameter tool window: depth, length ratio, the two branch
// angles, pen width, the 3D switch and the two view angles, all on the
// record of CurrentWindow.
class TApoInfo : public shell::TApoInfo {
  Q_OBJECT
 public:
  explicit TApoInfo(shell::TMainForm& main);

  shell::TSpinEdit* SpinN() const { return spinN_; }
  shell::TSpinEdit2* SpinL() const { return spinL_; }
  shell::TSpinEdit* SpinA() const { return spinA_; }
  shell::TSpinEdit* SpinAA() const { return spinAA_; }
  shell::TSpinEdit* SpinW() const { return spinW_; }
  QScrollBar* SBarX() const { return sBarX_; }
  QScrollBar* SBarY() const { return sBarY_; }
  QCheckBox* Check3D() const { return check3D_; }

  void SpinNChange();
  void sBarXChange();
  void sBarYChange();
  void Check3DClick();

 protected:
  void FormPaint() override;

 private:
  // The controls that only matter in space.
  void ShowSpaceControls(bool on);
  void SetDepthRange(bool space);

  shell::TSpinEdit* spinN_;
  shell::TSpinEdit2* spinL_;
  shell::TSpinEdit* spinA_;
  shell::TSpinEdit* spinAA_;
  shell::TSpinEdit* spinW_;
  QScrollBar* sBarX_;
  QScrollBar* sBarY_;
  QCheckBox* check3D_;
  QLabel* label4_;
  QLabel* label8_;
  QLabel* label9_;
};

}  // namespace tree
