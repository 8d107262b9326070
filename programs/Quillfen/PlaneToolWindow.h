#pragma once

// The plane tool window: the cutting plane a x + b y + c z + d = 0 of the
// current figure window and its two options, stored into the record at once
// and drawn, so that the cut can be moved step by step.
#include <QWidget>
#include <array>
#include <optional>
#include <string_view>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace shell {
class SpinButton;
}

namespace quillfen {

struct QuillfenFields;

// A coefficient as the field's text makes it: the number plus five steps,
// held to -10..10 and rounded through text (two decimals at or above 0,
// one below), so that it fits the field's four characters; nothing when the
// text is no number.
std::optional<double> PlaneCoefficient(std::string_view text, double step);

class PlaneToolWindow : public QWidget {
  Q_OBJECT
 public:
  // A stay-on-top tool window above the main window `owner`.
  explicit PlaneToolWindow(QWidget* owner);

  // The four fields in the order a, b, c, d.
  QLineEdit* Edit(int i) const { return edits_[static_cast<std::size_t>(i)]; }
  shell::SpinButton* Spin(int i) const { return spins_[static_cast<std::size_t>(i)]; }
  QCheckBox* CheckBox1() const { return checkBox1_; }
  QCheckBox* CheckBox2() const { return checkBox2_; }

  void FormPaint();
  void FormDeactivate();
  // Reads, holds, stores and shows coefficient i (0..3); the window is drawn
  // when it changed, the document marked as changed in any case.
  void ApplyPlaneEdit(int i, bool selectAfter, double step);
  void SpinAUpClick(int i) { ApplyPlaneEdit(i, true, 0.1); }
  void SpinADownClick(int i) { ApplyPlaneEdit(i, true, -0.1); }
  void EditAEnter(int i);
  void CheckBox1Click();
  void CheckBox2Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // Escape presses "閉じる(&C)", the window's cancel button.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  static double& Coefficient(QuillfenFields& w, int i);
  int FieldOf(QObject* o) const;

  std::array<QLineEdit*, 4> edits_{};
  std::array<shell::SpinButton*, 4> spins_{};
  QCheckBox* checkBox1_;
  QCheckBox* checkBox2_;
  QPushButton* bclose_;
};

}  // namespace quillfen
