#pragma once

#include <array>

#include "programs/Nettlebrin/Figure.h"
#include "shared/shell/ToolWindow.h"

class QLabel;

namespace shell {
class IntSpinEdit;
}  // namespace shell

namespace nettlebrin {

// The Koch curve's parameter tool window: the turn unit, the division, the
// number of turns, the level, the pen width and the turns themselves, of the
// record of CurrentWindow. Only the rows of the generator's turns show.
class NettlebrinToolWindow : public shell::ToolWindow {
  Q_OBJECT
 public:
  explicit NettlebrinToolWindow(shell::MainWindowLink& main);

  shell::IntSpinEdit* SpinA() const { return spinA_; }
  shell::IntSpinEdit* SpinN() const { return spinN_; }
  shell::IntSpinEdit* SpinD() const { return spinD_; }
  shell::IntSpinEdit* SpinL() const { return spinL_; }
  shell::IntSpinEdit* SpinW() const { return spinW_; }
  // SpinEdit1..SpinEdit9 and Label1..Label9 by their number 1..9.
  shell::IntSpinEdit* StepSpin(int i) const {
    return stepSpins_.at(static_cast<std::size_t>(i - 1));
  }
  QLabel* StepLabel(int i) const { return stepLabels_.at(static_cast<std::size_t>(i - 1)); }

  // True when a step spin differs from its turn entry.
  bool StepValuesChanged() const;
  void SpinNChange();

 protected:
  void FormPaint() override;

 private:
  std::array<shell::IntSpinEdit*, MaxSteps> stepSpins_{};
  std::array<QLabel*, MaxSteps> stepLabels_{};
  shell::IntSpinEdit* spinA_;
  shell::IntSpinEdit* spinN_;
  shell::IntSpinEdit* spinD_;
  shell::IntSpinEdit* spinL_;
  shell::IntSpinEdit* spinW_;
};

}  // namespace nettlebrin
