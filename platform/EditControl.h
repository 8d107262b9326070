#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLineEdit;
class QMenu;
class QKeyEvent;

namespace platform {

// The platform's edit control over Qt's line edits. An application event
// filter, installed at first use, gives every line edit (the edit of an
// editable combo box too) what the platform's edit does and nothing more:
// - A key with Ctrl or Alt never keeps a shortcut from acting, so the main
//   window's commands win wherever the caret is.
// - Of Qt's own bindings only the platform edit's stay: typing, Backspace
//   and Delete, the arrows, Home and End (with Shift and Ctrl), select all,
//   copy, cut, paste and undo. Every other Ctrl key does nothing, and Alt
//   with a key types nothing; it goes on to the window (a mnemonic).
// - Typing and pasting hold the field's typing limit; a text the program
//   sets is shown whole, never cut.
// - Pasting by key, by the context menu, by the middle button or by a drop
//   inserts only as much as fits.
class EditControl : public QObject {
  Q_OBJECT
 public:
  static EditControl& Instance();  // installed on the application at first use

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EditControl() = default;
  bool FilterKey(QLineEdit* edit, QKeyEvent* key);
};

// How many characters the user may type or paste into the field; 0: no
// limit. The program's own texts are never cut to it.
void SetTypingLimit(QLineEdit* edit, int limit);
int TypingLimit(const QLineEdit* edit);

// Whether the user may change the text otherwise than by typing (paste, cut,
// a drop); a read-only field takes none of these in any case.
void SetPastingAllowed(QLineEdit* edit, bool allowed);
bool PastingAllowed(const QLineEdit* edit);

// The user's insertion of a text at the caret, in place of the selection:
// as much of it as the typing limit leaves room for.
void InsertLimited(QLineEdit* edit, const QString& text);

// The field's standard context menu, its paste limited; a field that takes
// no paste offers only what a read-only one does.
std::unique_ptr<QMenu> EditContextMenu(QLineEdit* edit);

}  // namespace platform
