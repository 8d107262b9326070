#pragma once

#include "shared/shell/Apo_info.h"

class QCheckBox;
class QPainter;
class QPushButton;

namespace shell {
class TSpinEdit;
}

namespace triangles {

class TCheckListBox;

// The triangle programs' parameter tool window: rows, number mode, divisor
// and the ticked remainders of the record of CurrentWindow.
class TApoInfo : public shell::TApoInfo {
  Q_OBJECT
 public:
  explicit TApoInfo(shell::TMainForm& main);

  shell::TSpinEdit* SpinW() const { return spinW_; }
  shell::TSpinEdit* SpinN() const { return spinN_; }
  QCheckBox* CheckBox1() const { return checkBox1_; }
  QPushButton* SpeedButton1() const { return speedButton1_; }
  QPushButton* SpeedButton2() const { return speedButton2_; }
  TCheckListBox* CheckList() const { return checkList_; }

  void SpinWChange();
  void CheckBox1Click();
  void SpinNChange();
  void CheckListClickCheck();
  void CheckListDrawItem(QPainter& painter, int index, const QRect& rect) const;
  void SpeedButton1Click();
  void SpeedButton2Click();
  void UpdateClearButton();

 protected:
  void FormPaint() override;

 private:
  // The items 0..m-1, ticked from the record's flags.
  void RebuildCheckList(int m);
  void SetAllFlags(std::uint8_t value, const char* question);

  shell::TSpinEdit* spinW_;
  QCheckBox* checkBox1_;
  shell::TSpinEdit* spinN_;
  QPushButton* speedButton2_;
  QPushButton* speedButton1_;
  TCheckListBox* checkList_;
};

}  // namespace triangles
