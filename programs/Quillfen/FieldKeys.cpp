/*
 * Decides which key presses reach a text field and converts between field texts and the records'
 * bytes or integers. FieldKeys watches the widget that gets the keys: it swallows Enter, passes
 * control and non-typing keys, drops refused characters and reports the rest through onTyped.
 * Leaving the field is reported through onExit.
 */
#include "programs/Quillfen/FieldKeys.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "platform/EditControl.h"
#include "shared/shell/KeyText.h"
#include "shared/shell/SpinEdit.h"

namespace quillfen {

bool IsDigitChar(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }

bool IsFormulaChar(QChar ch) {
  if (IsDigitChar(ch)) return true;
  if ((ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
      (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))) {
    return true;
  }
  // The doubled backslash is a single character of the set; a space is not in it, so formula
  // fields refuse spaces.
  return QStringLiteral("%()*+,-./\\^").contains(ch);
}

bool TypesNonNumberChar(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
  const QString t = key.text();
  // A press that yields several characters at once is not judged here and gives false.
  if (t.size() != 1 || !shell::IsTypedChar(t[0])) return false;
  return !t[0].isDigit() && t[0] != QLatin1Char('.') && t[0] != QLatin1Char('-');
}

namespace {

QObject* KeyTargetOf(QLineEdit* edit) {
  auto* combo = qobject_cast<QComboBox*>(edit->parentWidget());
  // A parent combo box alone is not enough: the edit must be the one the combo box uses as its own
  // editor.
  if (combo && combo->lineEdit() == edit) return combo;
  return edit;
}

}  // namespace

// The filter is a child of the edit and is deleted with it, so the creator need not keep the
// pointer. What the callbacks capture must live as long as the edit.
FieldKeys::FieldKeys(QLineEdit* edit, std::function<bool(QChar)> accepts, int maxLength,
                     std::function<void()> onTyped, std::function<void()> onExit)
    : QObject(edit),
      target_(KeyTargetOf(edit)),
      accepts_(std::move(accepts)),
      onTyped_(std::move(onTyped)),
      onExit_(std::move(onExit)) {
  platform::SetTypingLimit(edit, maxLength);
  target_->installEventFilter(this);
}

bool FieldKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != target_) return false;
  if (event->type() == QEvent::FocusOut) {
    // Another window or a menu taking the focus does not leave the field.
    const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
    if (onExit_ && why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) onExit_();
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
  const QString text = key->text();
  // Control characters (Backspace, Tab, Ctrl+letters) pass unfiltered.
  if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
  if (text.isEmpty() || !shell::IsTypedChar(text.at(0))) return false;
  // One refused character drops the whole press, even when its other characters would be accepted.
  if (!std::all_of(text.begin(), text.end(), [&](QChar ch) { return accepts_(ch); })) return true;
  // A full field has dropped the key before (platform/EditControl).
  if (onTyped_) onTyped_();
  // Passing the event on comes last, so onTyped runs while the field still holds its text from
  // before this key.
  return false;
}

QString FieldText(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string RecordText(const QString& text, std::size_t limit) {
  std::string bytes;
  for (const QChar ch : text) {
    if (bytes.size() >= limit) break;
    bytes.push_back(ch.unicode() <= 0xFF ? static_cast<char>(ch.unicode()) : '?');
  }
  return bytes;
}

// Needs lo <= hi. In 1..10 the text "25" gives 10, and an unreadable text gives 1, not the field's
// former value.
int ClampedNumber(const QString& text, int lo, int hi) {
  const std::optional<int> v = shell::TextToInteger(text.toStdString());
  return v ? std::clamp(*v, lo, hi) : lo;
}

}  // namespace quillfen
