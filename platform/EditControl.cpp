/*
 * Decides, before a line edit sees an event, whether Qt handles it, it is dropped, or its work is
 * done here within the field's limit. The limit and the ban on pasting are dynamic properties of
 * each field, so the one filter object keeps no state per field. Text inserted here goes through
 * InsertLimited, which asks Room how much fits; typed keys and input method text ask Room
 * directly.
 */
#include "platform/EditControl.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <algorithm>

#include "platform/ApplicationFilter.h"

namespace platform {
namespace {

constexpr const char* LimitProperty = "platformTypingLimit";
constexpr const char* RefusedProperty = "platformPastingRefused";

// The line edit whose keys an object receives: an editable combo box hands
// its keys to its edit by direct calls, which no filter of the edit sees.
QLineEdit* FieldOf(QObject* o) {
  if (auto* e = qobject_cast<QLineEdit*>(o)) return e;
  if (auto* c = qobject_cast<QComboBox*>(o)) return c->isEditable() ? c->lineEdit() : nullptr;
  return nullptr;
}

Qt::KeyboardModifiers CommandModifiers(const QKeyEvent* k) {
  return k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool IsCharacterKey(int key) { return key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde; }

// The Ctrl keys the platform's edit knows.
bool IsEditCtrlKey(int key, bool shift) {
  switch (key) {
    case Qt::Key_Z:
      return !shift;  // undo; there is no redo
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_Insert:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

// The Ctrl keys that Qt's line edit binds beyond those.
bool IsQtCtrlBinding(int key) {
  return IsCharacterKey(key) || key == Qt::Key_Backspace || key == Qt::Key_Delete ||
         key == Qt::Key_Up || key == Qt::Key_Down;
}

// Only fields with a limit or without pasting need our own paste; the rest
// keep Qt's.
bool PastesItsOwnWay(const QLineEdit* edit) {
  return TypingLimit(edit) > 0 || !PastingAllowed(edit);
}

bool TakesPaste(const QLineEdit* edit) { return !edit->isReadOnly() && PastingAllowed(edit); }

// The characters that still fit, or -1 without a limit. The selection counts as free because an
// insertion replaces it: limit 10, 10 characters, 3 of them selected, gives 3. A longer text set
// by the program gives 0, never a negative number that would read as no limit.
int Room(const QLineEdit* edit) {
  const int limit = TypingLimit(edit);
  if (limit <= 0) return -1;
  const auto kept = edit->text().size() - edit->selectedText().size();
  return static_cast<int>(std::max<qsizetype>(limit - kept, 0));
}

}  // namespace

EditControl& EditControl::Instance() {
  static EditControl control;
  static QPointer<QCoreApplication> installedOn;
  InstallOnApplication(control, installedOn);
  return control;
}

void SetTypingLimit(QLineEdit* edit, int limit) {
  // The property alone does nothing; the filter that reads it has to be installed.
  EditControl::Instance();
  edit->setProperty(LimitProperty, std::max(limit, 0));
}

// A field whose property was never set yields 0, thus no limit.
int TypingLimit(const QLineEdit* edit) { return edit->property(LimitProperty).toInt(); }

void SetPastingAllowed(QLineEdit* edit, bool allowed) {
  EditControl::Instance();
  edit->setProperty(RefusedProperty, !allowed);
}

// Stored as a refusal, so that a field without the property allows pasting.
bool PastingAllowed(const QLineEdit* edit) { return !edit->property(RefusedProperty).toBool(); }

void InsertLimited(QLineEdit* edit, const QString& text) {
  if (edit->isReadOnly()) return;
  const int room = Room(edit);
  const QString fits = room < 0 ? text : text.left(room);
  // With a selection even an empty insertion goes on, since insert() then deletes the selected
  // text.
  if (fits.isEmpty() && !edit->hasSelectedText()) return;
  edit->insert(fits);
}

std::unique_ptr<QMenu> EditContextMenu(QLineEdit* edit) {
  // The standard menu of a read-only field offers only copy and select all.
  const bool readOnly = edit->isReadOnly();
  const bool refused = !PastingAllowed(edit);
  if (refused) edit->setReadOnly(true);
  std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
  // Read-only just while the menu is built; the field gets its own state back before the menu is
  // shown.
  edit->setReadOnly(readOnly);
  if (refused || readOnly) return menu;
  // The paste item is the one that names the paste key (its caption may be
  // translated, the key is not).
  const QString pasteKey =
      QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  for (QAction* a : menu->actions()) {
    if (!a->text().endsWith(pasteKey)) continue;
    // Qt's own connection must go, or the item would also paste the whole text past the limit.
    QObject::disconnect(a, &QAction::triggered, edit, nullptr);
    QPointer<QLineEdit> target(edit);
    QObject::connect(a, &QAction::triggered, edit, [target] {
      if (target) InsertLimited(target, QGuiApplication::clipboard()->text());
    });
  }
  return menu;
}

// True keeps the key from the edit. An ignored key then goes on to the parent widget, an accepted
// one ends here.
bool EditControl::FilterKey(QLineEdit* edit, QKeyEvent* k) {
  const Qt::KeyboardModifiers mods = CommandModifiers(k);
  const int key = k->key();
  if (mods & (Qt::AltModifier | Qt::MetaModifier)) {
    // Alt is no typing key: the key goes on to the window, for a mnemonic.
    const QString text = k->text();
    // The text is asked too, as a key outside the ASCII range can also type a printable character.
    if (IsCharacterKey(key) || (!text.isEmpty() && text.at(0).isPrint())) {
      k->ignore();
      return true;
    }
    return false;
  }
  // Tested before the Ctrl branch because a paste key may lack Ctrl, as Shift+Insert does. The key
  // is used up even when the field takes no paste, so Qt's own paste never runs.
  if (k->matches(QKeySequence::Paste)) {
    if (TakesPaste(edit)) InsertLimited(edit, QGuiApplication::clipboard()->text());
    k->accept();
    return true;
  }
  // A cut that is allowed falls through to the Ctrl branch and is left to Qt.
  if (k->matches(QKeySequence::Cut) && !TakesPaste(edit)) {
    k->accept();
    return true;
  }
  if (mods & Qt::ControlModifier) {
    const bool shift = k->modifiers() & Qt::ShiftModifier;
    // Ctrl+B is a character key the platform's edit does not know, so it is swallowed, and so is
    // Ctrl+Shift+Z; Ctrl+F5 is in neither set and passes.
    if (!IsEditCtrlKey(key, shift) && IsQtCtrlBinding(key)) {
      k->accept();
      return true;
    }
    return false;
  }
  const QString text = k->text();
  // Backspace and the like carry no printable text, so they still work in a full field.
  if (!text.isEmpty() && text.at(0).isPrint() && !edit->isReadOnly()) {
    const int room = Room(edit);
    if (room >= 0 && text.size() > room) {
      k->accept();  // the field is full
      return true;
    }
  }
  return false;
}

bool EditControl::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // A field never keeps a command's key for itself.
      auto* k = static_cast<QKeyEvent*>(event);
      // Keys without Ctrl, Alt or Meta are left to the edit, which may claim them as typing ahead
      // of a shortcut.
      if (!FieldOf(watched) || !CommandModifiers(k)) return false;
      k->ignore();
      return true;
    }
    case QEvent::KeyPress: {
      QLineEdit* edit = FieldOf(watched);
      return edit && FilterKey(edit, static_cast<QKeyEvent*>(event));
    }
    case QEvent::InputMethod: {
      QLineEdit* edit = FieldOf(watched);
      if (!edit) return false;
      auto* ime = static_cast<QInputMethodEvent*>(event);
      const int room = Room(edit);
      // The commit is shortened and still delivered, so the edit can finish the composition: with
      // room for 2, a commit of 5 characters leaves its first 2.
      if (room >= 0 && ime->commitString().size() > room)
        ime->setCommitString(ime->commitString().left(room), ime->replacementStart(),
                             ime->replacementLength());
      return false;
    }
    case QEvent::ContextMenu: {
      auto* edit = qobject_cast<QLineEdit*>(watched);
      // A field with another menu policy keeps its own handling, and one without limit or ban
      // keeps Qt's menu.
      if (!edit || edit->contextMenuPolicy() != Qt::DefaultContextMenu || !PastesItsOwnWay(edit))
        return false;
      auto* c = static_cast<QContextMenuEvent*>(event);
      std::unique_ptr<QMenu> menu = EditContextMenu(edit);
      menu->exec(c->globalPos());
      c->accept();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      // The middle button pastes the selection on X11.
      auto* edit = qobject_cast<QLineEdit*>(watched);
      auto* m = static_cast<QMouseEvent*>(event);
      if (!edit || m->button() != Qt::MiddleButton || !PastesItsOwnWay(edit) ||
          !QGuiApplication::clipboard()->supportsSelection())
        return false;
      if (TakesPaste(edit))
        InsertLimited(edit, QGuiApplication::clipboard()->text(QClipboard::Selection));
      // Used up even when nothing was pasted, or Qt would paste the selection itself.
      m->accept();
      return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      auto* edit = qobject_cast<QLineEdit*>(watched);
      if (!edit || !PastesItsOwnWay(edit)) return false;
      auto* d = static_cast<QDropEvent*>(event);
      if (!TakesPaste(edit) || !d->mimeData()->hasText()) {
        d->ignore();
        return true;
      }
      // Enter and move go on to Qt's edit, which answers them; the drop alone is carried out here.
      if (event->type() != QEvent::Drop) return false;
      // InsertLimited works at the caret, so the caret goes to the drop point first. This also
      // clears the selection, which then counts against the limit: limit 10, 8 characters, 3
      // selected, leaves room for 2, not 5.
      edit->setCursorPosition(edit->cursorPositionAt(d->position().toPoint()));
      InsertLimited(edit, d->mimeData()->text());
      // Reported as a copy, so that the source does not remove a text of which perhaps only a part
      // fitted.
      d->setDropAction(Qt::CopyAction);
      d->accept();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace platform
