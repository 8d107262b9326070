/*
 * Exercises two message box services behind one Show call. The scripted one takes its answers from
 * a queue and keeps a record of the boxes and beeps it was given, so a test can look at them
 * afterwards. The Qt one opens a real modal box, which a timer finds, reads and clicks while Show
 * is still waiting.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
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
      {BoxButtons::AbortRetryIgnore, BoxResult::Abort}};
  for (const auto& [buttons, first] : firsts)
    EXPECT_EQ(boxes.Show("t", "c", BoxIcon::None, buttons), first);

  // Queued answers are used up in order, one for each box. The two here serve the next two Show
  // calls; the third finds the queue empty and gets Yes, the first button of YesNo.
  boxes.Answer(BoxResult::No);
  boxes.Answer(BoxResult::Cancel);
  EXPECT_EQ(boxes.Show("保存しますか?", "Orvantis", BoxIcon::Question, BoxButtons::YesNoCancel),
            BoxResult::No);
  EXPECT_EQ(boxes.Show("b", "c", BoxIcon::Error, BoxButtons::OkCancel), BoxResult::Cancel);
  EXPECT_EQ(boxes.Show("c", "c", BoxIcon::Error, BoxButtons::YesNo), BoxResult::Yes);
  boxes.Beep(BoxIcon::Exclamation);

  // Six boxes from the loop and three after it make nine, so index 6 is the first box with a
  // queued answer. The beep is kept in a list of its own and does not count.
  ASSERT_EQ(boxes.Boxes().size(), 9u);
  const auto& asked = boxes.Boxes()[6];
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
  // Show blocks until the box is closed, so the click has to come from inside its event loop. A
  // zero interval fires whenever that loop is idle.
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
