#pragma once

#include <array>

#include "shared/shell/Apo_info.h"

class QCheckBox;

namespace shell {
class TSpinEdit;
}  // namespace shell

namespace dragon {

// The dragon's parameter tool window: folds, pen width, the four turned
// copies and the cut corners of the record of CurrentWindow.
class TApoInfo : public shell::TApoInfo {
  Q_OBJECT
 public:
  explicit TApoInfo(shell::TMainForm& main);

  shell::TSpinEdit* SpinN() const { return spinN_; }
  shell::TSpinEdit* SpinW() const { return spinW_; }
  // CheckBox1..CheckBox4 (the copies) by index 0..3, CheckBox5 the corners.
  QCheckBox* RotationBox(int i) const { return rotations_.at(static_cast<std::size_t>(i)); }
  QCheckBox* CheckBox5() const { return checkBox5_; }

  void SpinNChange();
  void CheckBox1Click();

 protected:
  void FormPaint() override;

 private:
  shell::TSpinEdit* spinN_;
  shell::TSpinEdit* spinW_;
  std::array<QCheckBox*, 4> rotations_{};
  QCheckBox* checkBox5_;
};

}  // namespace dragon
