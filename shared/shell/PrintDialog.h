#pragma once

#include <QDialog>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

class SpinButton;

// Key filter of the number fields: false for a printable character that is
// not a digit (the key is dropped).
bool FilterDigitKey(QChar key);
// A whole text that is an integer (optional sign, digits); nothing else.
std::optional<int> IntegerOfText(std::string_view text);
// An integer text moved by delta and brought into min..max; a text that is
// not an integer stays as it is.
bool StepNumberText(std::string& text, int min, int max, int delta);
// The printer's name as the dialog shows it: cut before the first cut mark
// (the port part after " on ").
std::string ShownPrinterName(const std::string& name, std::string_view cut);

// The print dialog: the range of window numbers, the copies and the print
// size, the printer's name and its set-up. The values live in the fields'
// texts; the print command reads them after OK.
class PrintDialog : public QDialog {
  Q_OBJECT
 public:
  // cut: where the printer's name is cut (" on ", or ". " in the
  // complex-plane programs).
  explicit PrintDialog(std::string cut = " on ", QWidget* parent = nullptr);
  ~PrintDialog() override;

  // The print command sets both window numbers to the active window's.
  void SetRange(int windowNumber);
  // The window numbers run from 1 to the program's slot count (10 unless
  // told).
  void SetWindowCount(int count) { windowCount_ = std::max(count, 1); }
  int WindowCount() const { return windowCount_; }
  // The values after OK (all four are whole numbers in range then).
  int From() const;
  int To() const;
  int Copies() const;
  int PrintSize() const;

  QLineEdit* SpinFrom() const { return edits_[0]; }
  QLineEdit* SpinTo() const { return edits_[1]; }
  QLineEdit* SpinCopies() const { return edits_[2]; }
  QLineEdit* Spinzoom() const { return edits_[3]; }
  QLabel* NowPrinter() const { return nowPrinter_; }

  void FormActivate();
  void btnPrinterSetClick();
  void OKBtnClick();
  void CancelBtnClick();
  void SpinFromEnter(QLineEdit* edit);
  void SpinFUpClick();
  void SpinFDownClick();
  void SpinTUpClick();
  void SpinTDownClick();
  void SpinCUpClick();
  void SpinCDownClick();
  void SpinZUpClick();
  void SpinZDownClick();
  void SpinFromExit();
  void SpinToExit();
  void SpinCopiesExit();
  void SpinzoomExit();

 protected:
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  enum Field { FromField, ToField, CopiesField, SizeField, FieldCount };
  struct Limits {
    int Min, Max, Step;
  };
  static constexpr std::array<Limits, FieldCount> FieldLimits = {
      {{1, 10, 1}, {1, 10, 1}, {1, 10, 1}, {10, 100, 5}}};
  // A field's limits; the window numbers' reach the window count.
  Limits LimitsOf(Field f) const;

  int IndexOf(QObject* edit) const;
  std::string Text(Field f) const;
  void SetText(Field f, const std::string& text);
  std::optional<int> ValueOf(Field f) const { return IntegerOfText(Text(f)); }
  // From and To: below the minimum or not a number -> the minimum, above
  // the maximum -> the maximum.
  void ClampWindowNumber(Field f);
  void Step(Field f, int direction);
  void OnExit(Field f);
  void MoveFocusRing(Field from, int direction);

  std::string cut_;
  int windowCount_ = 10;
  std::array<QLineEdit*, FieldCount> edits_{};  // children of the dialog
  std::array<SpinButton*, FieldCount> spins_{};
  QLabel* nowPrinter_ = nullptr;
  QPushButton* okBtn_ = nullptr;
};

}  // namespace shell
