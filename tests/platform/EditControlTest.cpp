/*
 * Sends synthetic keys, pastes and a menu command to a line edit and an editable combo box, and
 * compares the text, the caret or the event's accepted flag with what the platform edit should
 * give. The fixture builds and focuses both fields anew for each test, so limits and paste
 * settings do not carry over. The clipboard is shared by the whole process, so a test that pastes
 * fills it first.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "platform/EditControl.h"

using namespace platform;

namespace {

// A window with a field, active, the caret in the field.
class EditControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The result is dropped: the call only makes sure that the instance exists before a field is
    // created or gets a key.
    EditControl::Instance();
    // The window is the parent of the layout and of both fields and deletes them with the fixture;
    // edit_ and combo_ own nothing.
    auto* layout = new QVBoxLayout(&window_);
    edit_ = new QLineEdit(&window_);
    combo_ = new QComboBox(&window_);
    combo_->setEditable(true);
    layout->addWidget(edit_);
    layout->addWidget(combo_);
    window_.show();
    // Focus takes effect only in an active window, so the window is made active before setFocus().
    QApplication::setActiveWindow(&window_);
    edit_->setFocus();
  }
  // Qt sends a ShortcutOverride ahead of a key press; a widget that accepts it keeps the key for
  // itself, and no shortcut fires. The return value tells whether the field claimed the key.
  static bool OverrideTaken(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods,
                            const QString& text = {}) {
    QKeyEvent e(QEvent::ShortcutOverride, key, mods, text);
    // Events start out accepted. Without this, one that no widget touched would count as taken.
    e.ignore();
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
  }
  QWidget window_;
  QLineEdit* edit_ = nullptr;
  QComboBox* combo_ = nullptr;
};

// The main window's command keys are never kept by a field; plain keys are.
TEST_F(EditControlTest, AFieldTakesNoShortcutWithCtrlOrAlt) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* text;
    bool taken;
  };
  // With Ctrl, a letter's text is its control character: C is 0x43, which gives 0x03, and U is
  // 0x55, which gives 0x15. Alt+V carries a printable "v", so the modifier has to decide, not the
  // text.
  const Case cases[] = {{Qt::Key_C, Qt::ControlModifier, "\x03", false},
                        {Qt::Key_U, Qt::ControlModifier, "\x15", false},
                        {Qt::Key_A, Qt::ControlModifier, "\x01", false},
                        {Qt::Key_V, Qt::AltModifier, "v", false},
                        {Qt::Key_Left, Qt::ControlModifier, "", false},
                        {Qt::Key_5, Qt::NoModifier, "5", true},
                        {Qt::Key_Delete, Qt::NoModifier, "", true}};
  // The combo box gets the event itself, not its inner line edit, so both ways in are covered.
  for (QWidget* field : {static_cast<QWidget*>(edit_), static_cast<QWidget*>(combo_)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(QKeySequence(c.key | c.mods).toString().toStdString());
      EXPECT_EQ(OverrideTaken(field, c.key, c.mods, QString::fromLatin1(c.text)), c.taken);
    }
  }
}

// Of Qt's bindings only the platform edit's remain.
TEST_F(EditControlTest, CtrlKeysTheEditDoesNotKnowDoNothing) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  };
  // Among these are Qt's word deletions (Ctrl+Backspace, Ctrl+Delete) and its redo keys (Ctrl+Y,
  // Ctrl+Shift+Z).
  const Case dropped[] = {
      {Qt::Key_U, Qt::ControlModifier},
      {Qt::Key_K, Qt::ControlModifier},
      {Qt::Key_D, Qt::ControlModifier},
      {Qt::Key_H, Qt::ControlModifier},
      {Qt::Key_W, Qt::ControlModifier},
      {Qt::Key_E, Qt::ControlModifier},
      {Qt::Key_B, Qt::ControlModifier},
      {Qt::Key_F, Qt::ControlModifier},
      {Qt::Key_Backspace, Qt::ControlModifier},
      {Qt::Key_Delete, Qt::ControlModifier},
      {Qt::Key_Y, Qt::ControlModifier},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
  };
  for (const Case& c : dropped) {
    SCOPED_TRACE(QKeySequence(c.key | c.mods).toString().toStdString());
    // Text and caret are set again for each key. Position 3 is just behind the space, with text on
    // both sides, so a deletion either way or a caret move would show.
    edit_->setText(QStringLiteral("12 345"));
    edit_->setCursorPosition(3);
    QTest::keyClick(edit_, c.key, c.mods);
    EXPECT_EQ(edit_->text(), QStringLiteral("12 345"));
    EXPECT_EQ(edit_->cursorPosition(), 3);
  }
  // The platform's own: select all, cut, undo, word moves.
  edit_->setText(QStringLiteral("12 345"));
  // The next steps build on each other: select all gives the cut its selection, and the cut gives
  // undo something to bring back.
  QTest::keyClick(edit_, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(edit_->selectedText(), QStringLiteral("12 345"));
  QTest::keyClick(edit_, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(edit_->text(), QString());
  QTest::keyClick(edit_, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(edit_->text(), QStringLiteral("12 345"));
  // The caret goes to the start so that a word move to the right has somewhere to go.
  edit_->setCursorPosition(0);
  QTest::keyClick(edit_, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_GT(edit_->cursorPosition(), 0);
}

TEST_F(EditControlTest, AltWithAnyLetterOrDigitTypesNothing) {
  // One character to begin with, so that a key that deletes would show as well as one that types.
  edit_->setText(QStringLiteral("7"));
  combo_->setEditText(QStringLiteral("7"));
  for (QWidget* field : {static_cast<QWidget*>(edit_), static_cast<QWidget*>(combo_)}) {
    for (int key = Qt::Key_0; key <= Qt::Key_Z; ++key) {
      // Between Key_9 (0x39) and Key_A (0x41) lie seven punctuation keys; skipping them leaves 10
      // digits and 26 letters.
      if (key > Qt::Key_9 && key < Qt::Key_A) continue;
      QTest::keyClick(field, Qt::Key(key), Qt::AltModifier);
    }
  }
  EXPECT_EQ(edit_->text(), QStringLiteral("7"));
  EXPECT_EQ(combo_->currentText(), QStringLiteral("7"));
}

// The limit holds for whatever the user puts in; the program's text is
// shown whole.
TEST_F(EditControlTest, TheLimitHoldsTypingAndEveryPasteButNotTheProgram) {
  SetTypingLimit(edit_, 4);
  // Six characters against a limit of four: setText() is the program's way in and is not cut. The
  // typed "7" is then refused, and the text already there is not trimmed.
  edit_->setText(QStringLiteral("123456"));
  EXPECT_EQ(edit_->text(), QStringLiteral("123456"));
  QTest::keyClick(edit_, Qt::Key_End);
  QTest::keyClicks(edit_, QStringLiteral("7"));
  EXPECT_EQ(edit_->text(), QStringLiteral("123456"));

  QGuiApplication::clipboard()->setText(QStringLiteral("abcdefgh"));
  struct Paste {
    const char* how;
    std::function<void()> paste;
  };
  const Paste ways[] = {
      {"Ctrl+V", [&] { QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier); }},
      {"Shift+Insert", [&] { QTest::keyClick(edit_, Qt::Key_Insert, Qt::ShiftModifier); }},
      {"context menu",
       [&] {
         // The action is found by its label, which must contain "Paste". The menu belongs to this
         // lambda and is gone when it returns.
         std::unique_ptr<QMenu> menu = EditContextMenu(edit_);
         for (QAction* a : menu->actions())
           if (a->text().contains(QLatin1String("Paste"))) a->trigger();
       }},
  };
  for (const Paste& w : ways) {
    SCOPED_TRACE(w.how);
    edit_->setText(QStringLiteral("1"));
    edit_->setCursorPosition(0);
    w.paste();
    // The "1" leaves room for three of the eight characters, so "abc" goes in at the caret. The
    // pasted text is shortened, not the text already there.
    EXPECT_EQ(edit_->text(), QStringLiteral("abc1"));
  }
  // Without a limit a paste goes in whole.
  SetTypingLimit(edit_, 0);
  // A limit of 0 means none: the eight characters and the "1" make nine.
  edit_->setText(QStringLiteral("1"));
  edit_->setCursorPosition(0);
  QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit_->text(), QStringLiteral("abcdefgh1"));
}

TEST_F(EditControlTest, AFieldWithoutPastingTakesNoPasteOrCut) {
  SetPastingAllowed(edit_, false);
  edit_->setText(QStringLiteral("12"));
  // With everything selected, a paste would turn "12" into "9" and a cut would empty the field, so
  // unchanged text rules out both. Shift+Delete is the second key for cut.
  edit_->selectAll();
  QGuiApplication::clipboard()->setText(QStringLiteral("9"));
  QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(edit_, Qt::Key_X, Qt::ControlModifier);
  QTest::keyClick(edit_, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(edit_->text(), QStringLiteral("12"));
  SetPastingAllowed(edit_, true);
}

// An editable combo box hands its keys to its edit; the limit of the edit
// holds all the same.
TEST_F(EditControlTest, TheLimitHoldsInAComboBoxsEdit) {
  // The limit is set on the inner line edit while the keys go to the combo box. From an empty text
  // "1" and "2" fit and "3" is refused.
  SetTypingLimit(combo_->lineEdit(), 2);
  combo_->setEditText(QString());
  combo_->setFocus();
  QTest::keyClicks(combo_, QStringLiteral("123"));
  EXPECT_EQ(combo_->currentText(), QStringLiteral("12"));
}

}  // namespace
