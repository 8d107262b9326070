/*
 * Implements edit boxes for whole and real numbers with arrow buttons inside the box. The text is
 * the only store of the value: Value() parses it, and SetValue() clamps a number and writes it
 * back as text. The base class filters keys, places the buttons and tidies the text when the focus
 * leaves, while the derived classes supply parsing, range and step. Arrow keys and buttons both
 * end in the derived Step, which reads, adds and sets.
 */
#include "shared/shell/SpinEdit.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/EditControl.h"
#include "platform/Services.h"
#include "shared/shell/KeyText.h"

namespace shell {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Writes up to 15 significant digits without trailing zeros, so 0.1 + 0.2 gives "0.3". Infinities
// and NaN become "0", which keeps the result readable by TextToFloat.
std::string FloatToText(double v) {
  if (!std::isfinite(v)) return "0";
  if (v == 0.0) return "0";  // no "-0"
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  if (ec != std::errc()) return "0";
  std::string s(buf, end);
  // "1e-07" -> "1E-7", "1e+20" -> "1E20", the system's exponent form.
  auto e = s.find('e');
  if (e == std::string::npos) return s;
  std::string mantissa = s.substr(0, e);
  std::string exponent = s.substr(e + 1);
  bool negative = !exponent.empty() && exponent[0] == '-';
  if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) exponent.erase(0, 1);
  // Strips the padding zeros of the exponent: "07" becomes "7", and an exponent of zeros alone
  // becomes "0".
  auto nz = exponent.find_first_not_of('0');
  exponent = nz == std::string::npos ? "0" : exponent.substr(nz);
  return mantissa + "E" + (negative ? "-" : "") + exponent;
}

// Reads the whole text or nothing: leading spaces are skipped, but a trailing space or other
// leftover character gives nullopt. Too large a number is no failure; it returns an infinite value
// of the right sign and sets *overflow, so callers must test the flag as well.
std::optional<double> TextToFloat(std::string_view s, bool* overflow) {
  if (overflow) *overflow = false;
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::size_t start = i;
  int intDigits = 0, fracDigits = 0, leadingZeros = 0;
  bool nonzeroSeen = false;
  while (i < s.size() && IsDigit(s[i])) {
    if (s[i] != '0') nonzeroSeen = true;
    if (!nonzeroSeen) ++leadingZeros;
    ++intDigits;
    ++i;
  }
  int fracZeros = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      if (!nonzeroSeen && s[i] == '0') ++fracZeros;
      if (s[i] != '0') nonzeroSeen = true;
      ++fracDigits;
      ++i;
    }
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
  if (intDigits + fracDigits == 0) return std::nullopt;
  long exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
    if (i == s.size() || !IsDigit(s[i])) return std::nullopt;
    while (i < s.size() && IsDigit(s[i])) {
      // Further digits are still consumed but no longer counted, so a very long exponent cannot
      // overflow the long; it stays below 1000000.
      if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
      ++i;
    }
    if (expNegative) exponent = -exponent;
  }
  if (i != s.size()) return std::nullopt;
  // A zero is zero whatever its exponent, and the magnitude test further down relies on there
  // being a nonzero digit.
  if (!nonzeroSeen) return negative ? -0.0 : 0.0;

  double value = 0.0;
  // Starts behind the sign because from_chars does not accept a "+"; the sign is applied on
  // return.
  auto [ptr, ec] = std::from_chars(s.data() + start, s.data() + s.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Decimal position of the first significant digit tells overflow from
    // underflow.
    long magnitude =
        (intDigits - leadingZeros > 0) ? intDigits - leadingZeros + exponent : exponent - fracZeros;
    // "1e400" gives 1 + 400 = 401, an overflow. "0.001e-400" gives -400 - 2 = -402, too small for
    // a double, and becomes zero.
    if (magnitude > 0) {
      if (overflow) *overflow = true;
      return negative ? -HUGE_VAL : HUGE_VAL;
    }
    return negative ? -0.0 : 0.0;
  }
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return negative ? -value : value;
}

// An empty text, a sign alone, a decimal point or a number outside the int range gives nullopt.
// Leading spaces are allowed, trailing ones are not.
std::optional<int> TextToInteger(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) return std::nullopt;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (!IsDigit(s[i])) return std::nullopt;
    v = v * 10 + (s[i] - '0');
    // Lets 2147483648 through because a minus sign still makes it the smallest int. Returning here
    // also keeps v from overflowing on long input.
    if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(v);
}

// ---------------------------------------------------------------------------

SpinEditBase::SpinEditBase(QWidget* parent)
    : QLineEdit(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  for (QToolButton* b : {up_, down_}) {
    b->setAutoRepeat(true);
    // If an arrow took the focus, each click would count as leaving the box and could rewrite the
    // text.
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::ArrowCursor);
    b->setAutoRaise(false);
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  up_->setObjectName("Up");
  down_->setObjectName("Down");
  // The lambda calls the virtual StepUp at click time, when the derived class is complete.
  connect(up_, &QToolButton::clicked, this, [this] { StepUp(); });
  connect(down_, &QToolButton::clicked, this, [this] { StepDown(); });
  setText("0");
  // Keeps the text from running underneath the buttons.
  setTextMargins(0, 0, ButtonWidth + 2, 0);
  PlaceButtons();
  platform::EditControl::Instance();
}

SpinEditBase::~SpinEditBase() = default;

void SpinEditBase::Beep() const { platform::MessageBoxes().Beep(platform::BoxIcon::None); }

bool SpinEditBase::AcceptsChar(QChar ch) const {
  // What IsTypedChar does not count as typed passes even with the editor disabled, except the
  // carriage return.
  if (!IsTypedChar(ch)) return ch != QChar('\r');
  if (!editorEnabled_) return false;
  return IsNumberChar(ch);
}

namespace {

// Enter belongs to the dialog when it has a default button: the dialog
// presses it before the key reaches the box as a character.
bool DialogTakesEnter(const QWidget* w) {
  const auto* dialog = qobject_cast<const QDialog*>(w->window());
  if (dialog == nullptr) return false;
  const auto buttons = dialog->findChildren<QPushButton*>();
  return std::any_of(buttons.begin(), buttons.end(), [](const QPushButton* b) {
    return b->isDefault() && b->isVisible() && b->isEnabled();
  });
}

}  // namespace

void SpinEditBase::keyPressEvent(QKeyEvent* e) {
  // Ignoring the event hands it on to the dialog. Without a usable default button Enter goes on to
  // AcceptsChar, which refuses its carriage return with a beep.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && DialogTakesEnter(this)) {
    e->ignore();
    return;
  }
  if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
    if (e->key() == Qt::Key_Up)
      StepUp();
    else
      StepDown();
    e->accept();
    return;
  }
  // Keys with Ctrl or Alt, the limit and pasting are the platform edit's
  // (platform/EditControl); here only the characters are filtered.
  const QString text = e->text();
  // Keys without text, such as Home or Left, skip the filter and go straight to QLineEdit.
  if (!text.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    QChar ch = text.at(0);
    // Erasing is recognised by key code, not by character, and is refused only while the editor is
    // disabled.
    bool erasing = e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete;
    if (erasing && !editorEnabled_) {
      Beep();
      return;
    }
    if (!erasing && !AcceptsChar(ch)) {
      Beep();
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

namespace {

// The caret going to another window and coming back, or to a menu, neither
// leaves nor enters the box.
bool EntersOrLeaves(const QFocusEvent* e) {
  return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

}  // namespace

void SpinEditBase::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // With the left button down the focus came from a click, and selecting everything would override
  // the caret position it sets.
  if (EntersOrLeaves(e) && !(QApplication::mouseButtons() & Qt::LeftButton)) selectAll();
}

void SpinEditBase::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // Keys are filtered one by one without a range check, so the range is applied here, once the
  // entry is finished.
  if (EntersOrLeaves(e) && NeedsClamp()) RewriteValue();
}

void SpinEditBase::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  PlaceButtons();
}

int SpinEditBase::MaxLength() const { return platform::TypingLimit(this); }

void SpinEditBase::SetMaxLength(int n) { platform::SetTypingLimit(this, n); }

// Blocks changes to the text by hand but not stepping: Step looks only at isReadOnly().
void SpinEditBase::SetEditorEnabled(bool on) {
  editorEnabled_ = on;
  // A disabled editor takes no paste, cut or drop either.
  platform::SetPastingAllowed(this, on);
  setAcceptDrops(on);
}

std::unique_ptr<QMenu> SpinEditBase::ContextMenu() { return platform::EditContextMenu(this); }

void SpinEditBase::PlaceButtons() {
  int h = height();
  int half = h / 2;
  int x = width() - ButtonWidth - 1;
  up_->setGeometry(x, 1, ButtonWidth, half - 1);
  // The lower button takes the odd pixel. At height 21 the upper one covers rows 1 to 9 and the
  // lower one 10 to 19, leaving a row free at either edge.
  down_->setGeometry(x, half, ButtonWidth, h - half - 1);
}

// ---------------------------------------------------------------------------

IntSpinEdit::IntSpinEdit(QWidget* parent) : SpinEditBase(parent) {}

int IntSpinEdit::Value() const {
  auto v = TextToInteger(text().toStdString());
  // Text that is no valid int, including an empty box, counts as the minimum.
  return v ? *v : min_;
}

int IntSpinEdit::ClampValue(int v) const {
  // Equal limits mean that there is no range, so the value passes unchanged.
  if (max_ == min_) return v;
  if (v < min_) return min_;
  if (v > max_) return max_;
  return v;
}

void IntSpinEdit::SetValue(int v) { setText(QString::number(ClampValue(v))); }

void IntSpinEdit::Step(int delta) {
  if (isReadOnly()) {
    Beep();
    return;
  }
  // The sum is formed in long long because the largest int plus a step would overflow; it is cut
  // to the int range before SetValue applies the limits.
  long long v = static_cast<long long>(Value()) + delta;
  v = std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  SetValue(static_cast<int>(v));
}

void IntSpinEdit::StepUp() { Step(increment_); }
void IntSpinEdit::StepDown() { Step(-increment_); }

bool IntSpinEdit::IsNumberChar(QChar ch) const {
  // Checks the character, not its position: "1-2" can be typed, and Value() then returns min_.
  return (ch >= QChar('0') && ch <= QChar('9')) || ch == QChar('+') || ch == QChar('-');
}

// ---------------------------------------------------------------------------

RealSpinEdit::RealSpinEdit(QWidget* parent) : SpinEditBase(parent) {}

double RealSpinEdit::Value() const {
  bool overflow = false;
  auto v = TextToFloat(text().toStdString(), &overflow);
  // Tested first because v holds an infinity in this case. Other unreadable text gives 0.0, which
  // is not clamped here.
  if (overflow) return min_;
  return v ? *v : 0.0;
}

double RealSpinEdit::ClampValue(double v) const {
  // Equal limits yield that limit itself, whereas IntSpinEdit then applies no limits.
  if (max_ == min_) return max_;
  if (!(v > min_)) return min_;  // a NaN too
  if (v >= max_) return max_;
  return v;
}

void RealSpinEdit::SetValue(double v) {
  // A read-only box keeps its text even when code sets a value.
  if (isReadOnly()) return;
  setText(QString::fromStdString(FloatToText(ClampValue(v))));
}

void RealSpinEdit::Step(double delta) {
  if (isReadOnly()) {
    Beep();
    return;
  }
  // The value is read back from text rounded to 15 digits, so steps of 0.1 show 0.3 and not
  // 0.30000000000000004.
  SetValue(Value() + delta);
}

void RealSpinEdit::StepUp() { Step(increment_); }
void RealSpinEdit::StepDown() { Step(-increment_); }

// An exponent's letter cannot be typed, although SetValue may write one, as in "1E-7", and Value()
// reads it.
bool RealSpinEdit::IsNumberChar(QChar ch) const {
  return (ch >= QChar('0') && ch <= QChar('9')) || ch == QChar('+') || ch == QChar('-') ||
         ch == QChar('.');
}

}  // namespace shell
