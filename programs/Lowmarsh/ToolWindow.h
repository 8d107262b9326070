#pragma once

#include "shared/shell/ToolWindow.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace shell {
class IntSpinEdit;
}  // namespace shell

namespace lowmarsh {

// The space-filling curves' parameter tool window: depth, pen width, the
// curve and the cell grid of the record of CurrentWindow.
class LowmarshToolWindow : public shell::ToolWindow {
  Q_OBJECT
 public:
  explicit LowmarshToolWindow(shell::MainWindowLink& main);

  shell::IntSpinEdit* SpinN() const { return spinN_; }
  shell::IntSpinEdit* SpinW() const { return spinW_; }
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
  shell::IntSpinEdit* spinN_;
  shell::IntSpinEdit* spinW_;
  RadioGroup radio_;
  QCheckBox* checkBox5_;
};

}  // namespace lowmarsh
