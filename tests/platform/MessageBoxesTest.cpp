#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/InputGate.h"
#include "platform/MessageBoxes.h"

using namespace platform;

TEST(ScriptedMessageBoxes, AnswersFromTheScriptElseTheFirstButton) {
  ScriptedMessageBoxes boxes;
  const std::pair<BoxButtons, BoxResult> firsts[] = {
      {BoxButtons::Ok, BoxResult::Ok},
      {BoxButtons::OkCancel, BoxResult::Ok},
      {BoxButtons::YesNo, BoxResult::Yes},
      {BoxButtons::YesNoCancel, BoxResult::Yes},
      {BoxButtons::YesCancel, BoxResult::Yes},
      {BoxButtons::AbortRetryIgnore, BoxResult::Abort},
      {BoxButtons::CancelIgnore, BoxResult::Cancel}};
  for (const auto& [buttons, first] : firsts)
    EXPECT_EQ(boxes.Show("t", "c", BoxIcon::None, buttons), first);

  boxes.Answer(BoxResult::No);
  boxes.Answer(BoxResult::Cancel);
  EXPECT_EQ(boxes.Show("保存しますか?", "Orvantis", BoxIcon::Question, BoxButtons::YesNoCancel),
            BoxResult::No);
  EXPECT_EQ(boxes.Show("b", "c", BoxIcon::Error, BoxButtons::OkCancel), BoxResult::Cancel);
  EXPECT_EQ(boxes.Show("c", "c", BoxIcon::Error, BoxButtons::YesNo), BoxResult::Yes);
  boxes.Beep(BoxIcon::Exclamation);

  ASSERT_EQ(boxes.Boxes().size(), 10u);
  const auto& asked = boxes.Boxes()[7];
  EXPECT_EQ(asked.Text, "保存しますか?");
  EXPECT_EQ(asked.Caption, "Orvantis");
  EXPECT_EQ(asked.Icon, BoxIcon::Question);
  EXPECT_EQ(asked.Buttons, BoxButtons::YesNoCancel);
  EXPECT_EQ(boxes.Beeps(), std::vector<BoxIcon>{BoxIcon::Exclamation});
  boxes.Clear();
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The box is clicked as the user would, while a drawing is busy: its input
// has to pass the gate.
TEST(QtMessageBoxes, ShowJapaneseButtonsAndAnswerTheClickedOne) {
  auto boxes = MakeQtMessageBoxes();
  QStringList texts;
  QString caption;
  QTimer poll;
  poll.setInterval(0);
  int tries = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      if (++tries > 1000) poll.stop();
      return;
    }
    poll.stop();
    caption = box->windowTitle();
    for (QAbstractButton* b : box->buttons()) texts << b->text();
    // should the click not get through, the box is closed all the same
    QTimer::singleShot(0, box, [box] { box->done(0); });
    for (QAbstractButton* b : box->buttons())
      if (b->text() == "いいえ") QTest::mouseClick(b, Qt::LeftButton);
  });
  poll.start();
  InputGate::BusyScope busy;
  EXPECT_EQ(boxes->Show("保存しますか?", "Orvantis", BoxIcon::Question, BoxButtons::YesNoCancel),
            BoxResult::No);
  EXPECT_EQ(caption, "Orvantis");
  EXPECT_EQ(texts, (QStringList{"はい", "いいえ", "キャンセル"}));
}

TEST(ScriptedMessageBoxes, WhatRunsWhileABoxIsUpSeesItAndMayAskItsOwn) {
  ScriptedMessageBoxes boxes;
  std::vector<std::string> seen;
  boxes.WhileShown = [&](const ScriptedMessageBoxes::Shown& s) {
    seen.push_back(s.Text);
    if (s.Text == "outer") {
      EXPECT_EQ(boxes.Show("inner", "c", BoxIcon::None, BoxButtons::AbortRetryIgnore),
                BoxResult::Ignore);
    }
  };
  boxes.Answer(BoxResult::Ignore);
  // The inner box took the scripted answer; the outer one its first button.
  EXPECT_EQ(boxes.Show("outer", "c", BoxIcon::Exclamation, BoxButtons::CancelIgnore),
            BoxResult::Cancel);
  EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner"}));
  EXPECT_EQ(boxes.Boxes().size(), 2u);
}

// The cancel-or-ignore box, driven headless: its buttons in order, Cancel the
// default and the Escape key, while a drawing holds other input back.
TEST(QtMessageBoxes, CancelIgnoreDefaultsToCancelAndEscapeCancels) {
  struct Case {
    QString press;  // empty: the Escape key; "Return": the default button
    BoxResult answer;
  };
  for (const Case& c :
       {Case{QStringLiteral("無視"), BoxResult::Ignore},
        Case{QStringLiteral("キャンセル"), BoxResult::Cancel}, Case{QString(), BoxResult::Cancel},
        Case{QStringLiteral("Return"), BoxResult::Cancel}}) {
    auto boxes = MakeQtMessageBoxes();
    QStringList texts;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      icon = box->icon();
      for (QAbstractButton* b : box->buttons()) texts << b->text();
      if (c.press.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Escape);
      } else if (c.press == QStringLiteral("Return")) {
        box->defaultButton()->click();
      } else {
        for (QAbstractButton* b : box->buttons())
          if (b->text() == c.press) b->click();
      }
    });
    InputGate::BusyScope busy;
    EXPECT_EQ(boxes->Show("full", "警告", BoxIcon::Exclamation, BoxButtons::CancelIgnore), c.answer)
        << c.press.toStdString();
    EXPECT_EQ(texts, (QStringList{"キャンセル", "無視"}));
    EXPECT_EQ(title, "警告");
    EXPECT_EQ(icon, QMessageBox::Warning);
  }
}
