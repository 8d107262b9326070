#pragma once

#include "shared/shell/ToolWindow.h"

class QCheckBox;
class QPainter;
class QPushButton;

namespace shell {
class IntSpinEdit;
}

namespace triangles {

class RemainderList;

// The triangle programs' parameter tool window: rows, number mode, divisor
// and the ticked remainders of the record of CurrentWindow.
class TriangleToolWindow : public shell::ToolWindow {
  Q_OBJECT
 public:
  explicit TriangleToolWindow(shell::MainWindowLink& main);

  shell::IntSpinEdit* SpinW() const { return spinW_; }
  shell::IntSpinEdit* SpinN() const { return spinN_; }
  QCheckBox* CheckBox1() const { return checkBox1_; }
  QPushButton* SpeedButton1() const { return speedButton1_; }
  QPushButton* SpeedButton2() const { return speedButton2_; }
  RemainderList* CheckList() const { return checkList_; }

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

  shell::IntSpinEdit* spinW_;
  QCheckBox* checkBox1_;
  shell::IntSpinEdit* spinN_;
  QPushButton* speedButton2_;
  QPushButton* speedButton1_;
  RemainderList* checkList_;
};

}  // namespace triangles
