#pragma once

#include <QLineEdit>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QMenu;
class QToolButton;

namespace shell {

// An edit box with up and down buttons at its right whose value is its text.
// The integer and the real spin edit share everything but the number type:
// typing is filtered by AcceptsChar, the buttons and the arrow keys step the
// value, and leaving the box brings the text into the limits.
class SpinEditBase : public QLineEdit {
  Q_OBJECT
 public:
  explicit SpinEditBase(QWidget* parent = nullptr);
  ~SpinEditBase() override;

  bool EditorEnabled() const { return editorEnabled_; }
  void SetEditorEnabled(bool on);
  // Limits what the user may type or paste; text set by the program is
  // never cut.
  int MaxLength() const;
  void SetMaxLength(int n);

  virtual bool AcceptsChar(QChar ch) const;
  virtual void StepUp() = 0;
  virtual void StepDown() = 0;

  // The box's context menu; with the editor disabled (or read-only) it
  // offers nothing that changes the text.
  std::unique_ptr<QMenu> ContextMenu();

  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

  static constexpr int ButtonWidth = 15;
  static constexpr int ButtonHeight = 17;

 protected:
  // True when the value as read lies outside the limits, so that leaving the
  // box writes it again.
  virtual bool NeedsClamp() const = 0;
  virtual void RewriteValue() = 0;
  virtual bool IsNumberChar(QChar ch) const = 0;
  void Beep() const;

  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void PlaceButtons();
  bool editorEnabled_ = true;
  QToolButton* up_;  // children of the edit
  QToolButton* down_;
};

// The integer spin edit. With MinValue = MaxValue no limit applies.
class IntSpinEdit : public SpinEditBase {
  Q_OBJECT
 public:
  explicit IntSpinEdit(QWidget* parent = nullptr);

  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  int Increment() const { return increment_; }
  void SetMinValue(int v) { min_ = v; }
  void SetMaxValue(int v) { max_ = v; }
  void SetIncrement(int v) { increment_ = v; }

  // The text as an integer; MinValue when it is none.
  int Value() const;
  void SetValue(int v);
  int ClampValue(int v) const;
  // The value held to the limits: what a handler stores, whatever was typed.
  int ClampedValue() const { return ClampValue(Value()); }

  void StepUp() override;
  void StepDown() override;

 protected:
  bool NeedsClamp() const override { return ClampValue(Value()) != Value(); }
  void RewriteValue() override { SetValue(Value()); }
  bool IsNumberChar(QChar ch) const override;

 private:
  void Step(int delta);
  int min_ = 0, max_ = 0, increment_ = 1;
};

// The real spin edit: a double between MinValue and MaxValue. Its text is
// written and read with "." whatever the locale.
class RealSpinEdit : public SpinEditBase {
  Q_OBJECT
 public:
  explicit RealSpinEdit(QWidget* parent = nullptr);

  double MinValue() const { return min_; }
  double MaxValue() const { return max_; }
  double Increment() const { return increment_; }
  void SetMinValue(double v) { min_ = v; }
  void SetMaxValue(double v) { max_ = v; }
  void SetIncrement(double v) { increment_ = v; }

  // 0 for a text that is no number, MinValue when it is out of range of a
  // double.
  double Value() const;
  // Ignored in a read-only box.
  void SetValue(double v);
  double ClampValue(double v) const;
  // The value held to the limits: what a handler stores, whatever was typed.
  double ClampedValue() const { return ClampValue(Value()); }

  void StepUp() override;
  void StepDown() override;

 protected:
  bool NeedsClamp() const override { return ClampValue(Value()) != Value(); }
  void RewriteValue() override { SetValue(Value()); }
  bool IsNumberChar(QChar ch) const override;

 private:
  void Step(double delta);
  double min_ = 0.0, max_ = 0.0, increment_ = 1.0;
};

// Number text of the spin edits, "." always: the shortest form with at most
// 15 significant digits ("0.5", "10", "1E-7", "-2.25").
std::string FloatToText(double v);
// A real number in the syntax the edits accept (leading blanks, an optional
// sign, digits with "." and an exponent); nullopt when the text is none,
// and +-HUGE_VAL on overflow.
std::optional<double> TextToFloat(std::string_view s, bool* overflow = nullptr);
// An integer with an optional sign; nullopt when the text is none or out of
// range.
std::optional<int> TextToInteger(std::string_view s);

}  // namespace shell
