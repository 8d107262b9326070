// The warning box of a full face table, driven headless: its texts, its
// buttons and what each answer means.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>

#include "programs/Quillfen/FaceLimitWarning.h"

namespace {

using namespace quillfen;

struct Seen {
  QString title, text;
  QStringList buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers the box once it is up: a click on the named button, or Escape.
FaceLimitAnswer AnswerWith(const QString& button, Seen& seen) {
  QTimer::singleShot(0, [&seen, button] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(nullptr, box);
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
    if (button.isEmpty()) {
      QTest::keyClick(box, Qt::Key_Escape);
      return;
    }
    for (QAbstractButton* b : box->buttons())
      if (b->text() == button) b->click();
  });
  return ShowFaceLimitBox(FaceLimitText);
}

TEST(FaceLimitWarning, IgnoreKeepsAndCancelOrEscapeDropsThePartialPicture) {
  struct Case {
    QString button;
    FaceLimitAnswer answer;
  };
  for (const Case& c : {Case{QStringLiteral("無視"), FaceLimitAnswer::Ignore},
                        Case{QStringLiteral("キャンセル"), FaceLimitAnswer::Cancel},
                        Case{QString(), FaceLimitAnswer::Cancel}}) {
    Seen seen;
    EXPECT_EQ(c.answer, AnswerWith(c.button, seen)) << c.button.toStdString();
    EXPECT_EQ(
        QStringLiteral("処理可能な面の数をこえました．表示する関数の分割数を減らして下さい．"),
        seen.text);
    EXPECT_EQ((QStringList{QStringLiteral("キャンセル"), QStringLiteral("無視")}), seen.buttons);
    EXPECT_EQ(QMessageBox::Warning, seen.icon);
  }
}

}  // namespace
