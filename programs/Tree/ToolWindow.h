#pragma once

#include "shared/shell/ToolWindow.h"

class QCheckBox;
class QLabel;
class QScrollBar;

namespace shell {
class IntSpinEdit;
class RealSpinEdit;
}  // namespace shell

namespace tree {

// The tree's parameter tool window: depth, length ratio, the two branch
// angles, pen width, the 3D switch and the two view angles, all on the
// record of CurrentWindow.
class TreeToolWindow : public shell::ToolWindow {
  Q_OBJECT
 public:
  explicit TreeToolWindow(shell::MainWindowLink& main);

  shell::IntSpinEdit* SpinN() const { return spinN_; }
  shell::RealSpinEdit* SpinL() const { return spinL_; }
  shell::IntSpinEdit* SpinA() const { return spinA_; }
  shell::IntSpinEdit* SpinAA() const { return spinAA_; }
  shell::IntSpinEdit* SpinW() const { return spinW_; }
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

  shell::IntSpinEdit* spinN_;
  shell::RealSpinEdit* spinL_;
  shell::IntSpinEdit* spinA_;
  shell::IntSpinEdit* spinAA_;
  shell::IntSpinEdit* spinW_;
  QScrollBar* sBarX_;
  QScrollBar* sBarY_;
  QCheckBox* check3D_;
  QLabel* label4_;
  QLabel* label8_;
  QLabel* label9_;
};

}  // namespace tree
