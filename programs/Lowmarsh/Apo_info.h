#pragma once

#include "shared/shell/Apo_info.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace shell {
class TSpinEdit;
}  // namespace shell

namespace lowmarsh {

// The space-filling curves' parameter tool window: depth, pen width, the
// curve and the cell grid of the record of CurrentWindow.
class TApoInfo : public shell::TApoInfo {
  Q_OBJECT
 public:
  explicit TApoInfo(shell::TMainForm& main);

  shell::TSpinEdit* SpinN() const { return spinN_; }
  shell::TSpinEdit* SpinW() const { return spinW_; }
  QGroupBox* Radio() const { return radio_.Box; }
  QRadioButton* RadioItem(int i) const;
  int RadioItemIndex() const;
  QCheckBox* CheckBox5() const { return checkBox5_; }

  void SpinNChange();
  void CheckBox1Click();
  void RadioClick();

 protected:
  void FormPaint() override;

 private:
  shell::TSpinEdit* spinN_;
  shell::TSpinEdit* spinW_;
  RadioGroup radio_;
  QCheckBox* checkBox5_;
};

}  // namespace lowmarsh
