#pragma once

#include <array>

#include "programs/Nettlebrin/Graph.h"
#include "shared/shell/Apo_info.h"

class QLabel;

namespace shell {
class TSpinEdit;
}  // namespace shell

namespace nettlebrin {

// The Koch curve's parameter tool window: the turn unit, the division, the
// number of turns, the level, the pen width and the turns themselves, of the
// record of CurrentWindow. Only the rows of the generator's turns show.
class TApoInfo : public shell::TApoInfo {
  Q_OBJECT
 public:
  explicit TApoInfo(shell::TMainForm& main);

  shell::TSpinEdit* SpinA() const { return spinA_; }
  shell::TSpinEdit* SpinN() const { return spinN_; }
  shell::TSpinEdit* SpinD() const { return spinD_; }
  shell::TSpinEdit* SpinL() const { return spinL_; }
  shell::TSpinEdit* SpinW() const { return spinW_; }
  // SpinEdit1..SpinEdit9 and Label1..Label9 by their number 1..9.
  shell::TSpinEdit* StepSpin(int i) const { return stepSpins_.at(static_cast<std::size_t>(i - 1)); }
  QLabel* StepLabel(int i) const { return stepLabels_.at(static_cast<std::size_t>(i - 1)); }

  // True when a step spin differs from its turn entry.
  bool StepValuesChanged() const;
  void SpinNChange();

 protected:
  void FormPaint() override;

 private:
  std::array<shell::TSpinEdit*, MaxSteps> stepSpins_{};
  std::array<QLabel*, MaxSteps> stepLabels_{};
  shell::TSpinEdit* spinA_;
  shell::TSpinEdit* spinN_;
  shell::TSpinEdit* spinD_;
  shell::TSpinEdit* spinL_;
  shell::TSpinEdit* spinW_;
};

}  // namespace nettlebrin
