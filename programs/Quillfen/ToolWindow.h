#pragma once

// The 3D graph program's parameter tool window: which functions are drawn,
// the value of one of the variables A .. R the functions use with its step,
// the two view angles, and the button of the plane window, all on the
// record of CurrentWindow.
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "shared/shell/ToolWindow.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace shell {
class SpinButton;
}

namespace quillfen {

class PlaneToolWindow;
struct QuillfenFields;

// A variable's value after a step (direction -1, 0 or 1): held to
// -100..100, nothing when a step reached a bound and changed nothing; tiny
// values are 0, the rest rounded to 5 decimals (4 below 0).
std::optional<double> SteppedVariable(double value, double step, int direction);
// The step field's text after a step of 0.1: held to 0.001..10, rounded to
// 3 decimals; nothing when the text is no number or below 0.001.
std::optional<double> SteppedStep(std::string_view text, int direction);

class QuillfenToolWindow : public shell::ToolWindow {
  Q_OBJECT
 public:
  explicit QuillfenToolWindow(shell::MainWindowLink& main);
  ~QuillfenToolWindow() override;

  QCheckBox* FunctionBox(int n) const;  // 1..9, 10 for "すべて"
  QComboBox* ComboV() const { return comboV_; }
  QLineEdit* EditSx() const { return editSx_; }
  QLineEdit* EditEx() const { return editEx_; }
  shell::SpinButton* SpinSx() const { return spinSx_; }
  shell::SpinButton* SpinEx() const { return spinEx_; }
  QScrollBar* BarX() const { return sBarX_; }
  QScrollBar* BarY() const { return sBarY_; }
  QPushButton* PlaneButton() const { return bHei_; }
  PlaneToolWindow& PlaneWindow() { return *heimen_; }

  void CheckBox1Click(int n);
  void ComboVChange(int index);
  void sBarXChange(int position);
  void sBarYChange(int position);
  void bHeiClick();
  // The value field (valueField) or the step field after a step
  // (direction -1, 0, 1); with select, the field is focused and selected.
  void ApplyValue(int direction, bool select);
  void ApplyStep(int direction, bool select, bool fromSpinButton = false);

 protected:
  void FormPaint() override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Redraw();
  void ShowValue();
  static void Select(QLineEdit* e);

  std::array<QCheckBox*, 10> boxes_{};
  QComboBox* comboV_;
  QLineEdit* editSx_;
  shell::SpinButton* spinSx_;
  QLineEdit* editEx_;
  shell::SpinButton* spinEx_;
  QScrollBar* sBarX_;
  QScrollBar* sBarY_;
  QPushButton* bHei_;
  std::unique_ptr<PlaneToolWindow> heimen_;
};

}  // namespace quillfen
