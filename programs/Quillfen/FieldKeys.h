#pragma once

// What the typing in the condition and option dialogs' fields lets through,
// and how the records' byte texts appear in those fields.
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

class QKeyEvent;
class QLineEdit;

namespace quillfen {

// The characters a formula or bound field takes.
bool IsFormulaChar(QChar ch);
bool IsDigitChar(QChar ch);

// Whether a key press types a character that no number has (the value
// fields of the tool and plane windows drop it); keys with Ctrl and the
// editing keys (Backspace, Delete) type nothing.
bool TypesNonNumberChar(const QKeyEvent& key);

// An event filter for one line edit: Enter is swallowed (a field never
// confirms its dialog), printable characters that the field does not take
// are dropped, and the length limit holds only for typing and pasting, so a
// longer text that the program puts into the field is shown and kept whole.
// The edit of an editable combo box gets its keys and its focus from the
// combo box, so the filter watches the combo box then.
class FieldKeys : public QObject {
  Q_OBJECT
 public:
  // onTyped runs for each character that goes in; onExit when the field
  // loses the focus.
  FieldKeys(QLineEdit* edit, std::function<bool(QChar)> accepts, int maxLength,
            std::function<void()> onTyped = {}, std::function<void()> onExit = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QObject* target_;  // what receives the field's keys and focus
  std::function<bool(QChar)> accepts_;
  std::function<void()> onTyped_;
  std::function<void()> onExit_;
};

// The record's texts are bytes; a field shows each byte as one character,
// so every byte survives being shown and stored again.
QString FieldText(std::string_view bytes);
// The bytes of a field's text, at most limit of them; characters that are
// no byte become "?".
std::string RecordText(const QString& text, std::size_t limit);

// A field's text read as an integer in lo..hi; a text that is no integer
// gives lo.
int ClampedNumber(const QString& text, int lo, int hi);

}  // namespace quillfen
