#pragma once

#include "shared/shell/ToolWindow.h"
#include "shared/table/WindowTable.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace shell {
class IntSpinEdit;
class RealSpinEdit;
}  // namespace shell

namespace fringes {

// Which of the two fringe programs the window serves: the hyperbolas have a
// radius step and the guide-curve switch, the ellipses the number of their
// one ellipse.
enum class FringeKind { Hyperbolas, Ellipses };

// The fringe programs' parameter tool window: the start radii, the step or
// the ellipse's number, the number of circles, the display switches and the
// curves' width, all on the record of CurrentWindow.
class FringeToolWindow : public shell::ToolWindow {
  Q_OBJECT
 public:
  FringeToolWindow(shell::MainWindowLink& main, FringeKind kind);

  FringeKind Kind() const { return kind_; }
  shell::RealSpinEdit* SpinW() const { return spinW_; }
  shell::RealSpinEdit* SpinN() const { return spinN_; }
  // The radius step (hyperbolas only; null otherwise).
  shell::RealSpinEdit* SpinR() const { return spinR_; }
  // The ellipse's number (ellipses only; null otherwise).
  shell::IntSpinEdit* SpinNo() const { return spinNo_; }
  shell::IntSpinEdit* SpinTR() const { return spinTR_; }
  QCheckBox* CheckBox5() const { return checkBox5_; }
  QCheckBox* CheckAll() const { return checkAll_; }
  QCheckBox* CheckDot() const { return checkDot_; }
  // The guide-curve switch (hyperbolas only; null otherwise).
  QCheckBox* CheckConnect() const { return checkConnect_; }
  QComboBox* ComboWidth() const { return comboWidth_; }
  QLabel* Label7() const { return label7_; }

  // Every control's change: stores the controls and redraws when one of
  // them differs from the record.
  void SpinNChange();

 protected:
  void FormPaint() override;

 private:
  void EnableWidthList();
  bool Differs(const shell::MDIrec1& r) const;
  void Store(shell::MDIrec1& r) const;

  FringeKind kind_;
  shell::RealSpinEdit* spinW_;
  shell::RealSpinEdit* spinN_;
  shell::RealSpinEdit* spinR_ = nullptr;
  shell::IntSpinEdit* spinNo_ = nullptr;
  shell::IntSpinEdit* spinTR_;
  QCheckBox* checkBox5_;
  QCheckBox* checkAll_;
  QCheckBox* checkDot_;
  QCheckBox* checkConnect_ = nullptr;
  QComboBox* comboWidth_;
  QLabel* label7_;
};

}  // namespace fringes
