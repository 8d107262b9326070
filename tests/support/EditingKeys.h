#pragma once

// The editing keys as a user presses them in a field: the field clicked
// first, the keys sent to the widget that has the focus, each with the text
// the window system gives it (Ctrl+A U+0001, Backspace U+0008, Delete
// U+007F; QTest alone sends Delete without a text).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>
#include <string>
#include <vector>

namespace testsupport {

inline void PressKey(Qt::Key key, const QString& text = {},
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::sendKeyEvent(QTest::Click, focused, key, text, modifiers);
}

// Clicks the field, types start over its text and edits it with Home,
// Delete, End and Backspace; what the field shows after each erasing key.
inline std::vector<std::string> ClickAndErase(QLineEdit* field, const QString& start) {
  field->window()->activateWindow();  // the window manager's part of a click
  QApplication::setActiveWindow(field->window());
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
  if (QApplication::focusWidget() != field) {
    ADD_FAILURE() << field->objectName().toStdString() << " has no focus after the click";
    return {};
  }
  PressKey(Qt::Key_A, QString(QChar(0x01)), Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), start);
  std::vector<std::string> shown;
  PressKey(Qt::Key_Home);
  PressKey(Qt::Key_Delete, QString(QChar(0x7F)));
  shown.push_back(field->text().toStdString());
  PressKey(Qt::Key_End);
  PressKey(Qt::Key_Backspace, QString(QChar(0x08)));
  shown.push_back(field->text().toStdString());
  return shown;
}

}  // namespace testsupport
