#pragma once

#include <array>

#include "shared/shell/ToolWindow.h"

class QCheckBox;

namespace shell {
class IntSpinEdit;
}  // namespace shell

namespace dragon {

// The dragon's parameter tool window: folds, pen width, the four turned
// copies and the cut corners of the record of CurrentWindow.
class DragonToolWindow : public shell::ToolWindow {
  Q_OBJECT
 public:
  explicit DragonToolWindow(shell::MainWindowLink& main);

  shell::IntSpinEdit* SpinN() const { return spinN_; }
  shell::IntSpinEdit* SpinW() const { return spinW_; }
  // CheckBox1..CheckBox4 (the copies) by index 0..3, CheckBox5 the corners.
  QCheckBox* RotationBox(int i) const { return rotations_.at(static_cast<std::size_t>(i)); }
  QCheckBox* CheckBox5() const { return checkBox5_; }

  void SpinNChange();
  void CheckBox1Click();

 protected:
  void FormPaint() override;

 private:
  shell::IntSpinEdit* spinN_;
  shell::IntSpinEdit* spinW_;
  std::array<QCheckBox*, 4> rotations_{};
  QCheckBox* checkBox5_;
};

}  // namespace dragon
