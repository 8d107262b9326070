#pragma once

#include "shared/shell/ToolWindow.h"

class QCheckBox;
class QPushButton;

namespace shell {
class IntSpinEdit;
class RealSpinEdit;
}  // namespace shell

namespace gasket {

// The gasket's parameter tool window: vertex count, jumps, ratio, traced
// jumps, the two display switches and a button for a new random picture,
// all on the record of CurrentWindow.
class GasketToolWindow : public shell::ToolWindow {
  Q_OBJECT
 public:
  explicit GasketToolWindow(shell::MainWindowLink& main);

  shell::IntSpinEdit* SpinW() const { return spinW_; }
  shell::IntSpinEdit* SpinN() const { return spinN_; }
  shell::RealSpinEdit* SpinR() const { return spinR_; }
  shell::IntSpinEdit* SpinTR() const { return spinTR_; }
  QCheckBox* CheckColor() const { return checkColor_; }
  QCheckBox* CheckBox5() const { return checkBox5_; }
  QPushButton* BitBtn1() const { return bitBtn1_; }

  void SpinNChange();
  void CheckColorClick();
  void BitBtn1Click();

 protected:
  void FormPaint() override;

 private:
  shell::IntSpinEdit* spinW_;
  shell::IntSpinEdit* spinN_;
  shell::RealSpinEdit* spinR_;
  shell::IntSpinEdit* spinTR_;
  QCheckBox* checkColor_;
  QCheckBox* checkBox5_;
  QPushButton* bitBtn1_;
};

}  // namespace gasket
