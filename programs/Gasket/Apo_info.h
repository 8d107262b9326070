#pragma once

#include "shared/shell/Apo_info.h"

class QCheckBox;
class QPushButton;

namespace shell {
class TSpinEdit;
class TSpinEdit2;
}  // namespace shell

namespace gasket {

// The gasket's parameter tool window: vertex count, jumps, ratio, traced
// jumps, the two display switches and a button for a new random picture,
// all on the record of CurrentWindow.
class TApoInfo : public shell::TApoInfo {
  Q_OBJECT
 public:
  explicit TApoInfo(shell::TMainForm& main);

  shell::TSpinEdit* SpinW() const { return spinW_; }
  shell::TSpinEdit* SpinN() const { return spinN_; }
  shell::TSpinEdit2* SpinR() const { return spinR_; }
  shell::TSpinEdit* SpinTR() const { return spinTR_; }
  QCheckBox* CheckColor() const { return checkColor_; }
  QCheckBox* CheckBox5() const { return checkBox5_; }
  QPushButton* BitBtn1() const { return bitBtn1_; }

  void SpinNChange();
  void CheckColorClick();
  void BitBtn1Click();

 protected:
  void FormPaint() override;

 private:
  shell::TSpinEdit* spinW_;
  shell::TSpinEdit* spinN_;
  shell::TSpinEdit2* spinR_;
  shell::TSpinEdit* spinTR_;
  QCheckBox* checkColor_;
  QCheckBox* checkBox5_;
  QPushButton* bitBtn1_;
};

}  // namespace gasket
