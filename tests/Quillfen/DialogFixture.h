#pragma once

// The Quillfen window table with the dialogs' outside services scripted:
// message boxes, modal showing and the colour dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "shared/shell/DialogServices.h"
#include "tests/Quillfen/QuillfenFixture.h"
#include "tests/support/PlatformFakes.h"

namespace testsupport {

class QuillfenDialogFixture : public QuillfenFixture {
 protected:
  void SetUp() override {
    QuillfenFixture::SetUp();
    PlatformFakes fakes;
    fakes.Install();
    boxes_ = fakes.boxes;
    auto modal = std::make_unique<shell::ScriptedModal>();
    modal_ = modal.get();
    shell::SetModal(std::move(modal));
    auto colors = std::make_unique<shell::ScriptedColorPicker>();
    colors_ = colors.get();
    shell::SetColors(std::move(colors));
  }
  void TearDown() override {
    shell::SetModal(nullptr);
    shell::SetColors(nullptr);
    QuillfenFixture::TearDown();
  }

  template <class T>
  static T* Child(QObject& parent, const char* name) {
    T* w = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Leaving a field, as moving the focus to another control does.
  static void Leave(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
  }
  // Replaces a field's text by typing, each key through the field's filter.
  static void Retype(QLineEdit* field, const QString& keys) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, keys);
  }

  platform::ScriptedMessageBoxes* boxes_ = nullptr;
  shell::ScriptedModal* modal_ = nullptr;
  shell::ScriptedColorPicker* colors_ = nullptr;
};

}  // namespace testsupport
