/*
 * Works the program through its tool window and checks that controls, records and drawing agree. A
 * changed control stores its limited value in the active window's record and redraws the curve; a
 * new turn count also shows or hides step rows. Switching windows and resetting refill the
 * controls from a record. Drawing runs inside the call that changes the control, so a very large
 * curve holds up that call until Escape is seen.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QtTest/QTest>
#include <memory>

#include "platform/MessageBoxes.h"
#include "programs/Nettlebrin/Figure.h"
#include "programs/Nettlebrin/Nettlebrin.h"
#include "programs/Nettlebrin/ToolWindow.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/Shell.h"
#include "shared/shell/SpinEdit.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ProgramPages.h"
#include "tests/support/ProgramWindowFixture.h"

namespace nettlebrintest {
namespace {

// The whole program on the offscreen platform.
class NettlebrinWindowTest
    : public testsupport::ProgramWindowFixture<nettlebrin::NettlebrinToolWindow> {
 protected:
  void SetUp() override { Start(nettlebrin::Descriptor()); }

  int PixelsOf(int n, QRgb color) { return CountPixels(Screen(n), color); }
  // The step rows shown, by number.
  std::vector<int> ShownRows() {
    // isHidden tells whether the widget itself was hidden, whatever the state of its parents. Rows
    // are numbered from 1, and a spin and its label must be shown or hidden together.
    std::vector<int> rows;
    for (int i = 1; i <= nettlebrin::MaxSteps; ++i) {
      EXPECT_EQ(Tool().StepSpin(i)->isHidden(), Tool().StepLabel(i)->isHidden()) << i;
      if (!Tool().StepSpin(i)->isHidden()) rows.push_back(i);
    }
    return rows;
  }
};

const QRgb Blue = qRgb(0, 0, 255);

TEST_F(NettlebrinWindowTest, StartsWithItsTitleAndTheDefaultsDrawn) {
  // The maximised first window adds its caption in brackets.
  EXPECT_EQ(Main().windowTitle(), QStringLiteral("Nesselt - [画面1]"));
  EXPECT_EQ(qApp->property(shell::ProgramTitleProperty).toString(), QStringLiteral("Nesselt"));
  EXPECT_EQ(Tool().windowTitle(), QStringLiteral("画面<1>の入力"));
  EXPECT_EQ(Tool().size(), QSize(337, 173));
  EXPECT_EQ(Tool().SpinA()->text(), QStringLiteral("3"));
  EXPECT_EQ(Tool().SpinN()->text(), QStringLiteral("3"));
  EXPECT_EQ(Tool().SpinD()->text(), QStringLiteral("3"));
  EXPECT_EQ(Tool().SpinL()->text(), QStringLiteral("1"));
  EXPECT_EQ(Tool().SpinW()->text(), QStringLiteral("1"));
  EXPECT_EQ(Tool().StepSpin(1)->text(), QStringLiteral("1"));
  EXPECT_EQ(Tool().StepSpin(2)->text(), QStringLiteral("4"));
  EXPECT_EQ(Tool().StepSpin(3)->text(), QStringLiteral("1"));
  // The ampersand is part of the text: Qt uses it to mark the shortcut key.
  EXPECT_EQ(Tool().StepLabel(2)->text(), QStringLiteral("step &2"));
  EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(shell::HelpFilePath, shell::ProgramFolder + "Nettlebrin.HLP");
  EXPECT_GT(PixelsOf(0, Blue), 0);
}

TEST_F(NettlebrinWindowTest, MoreTurnsShowTheirRowsWithTheStoredValues) {
  // Taken with three turns, to be compared once two more have changed the curve.
  const int before = PixelsOf(0, Blue);
  Type(Tool().SpinD(), "5");
  EXPECT_EQ(nettlebrin::Fields(0).StepCount, 5);
  EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3, 4, 5}));
  // Rows 4 and 5 were hidden until now, yet the record already holds a turn of 1 for them by
  // default.
  EXPECT_EQ(Tool().StepSpin(4)->text(), QStringLiteral("1"));
  EXPECT_EQ(Tool().StepSpin(5)->text(), QStringLiteral("1"));
  EXPECT_NE(PixelsOf(0, Blue), before);
  Type(Tool().SpinD(), "2");
  EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2}));
}

// Every value is held to its spin's range before it is stored: a division
// of 0, a negative turn and a level of 99 never reach the drawing.
TEST_F(NettlebrinWindowTest, ValuesAreStoredWithinTheControlsRanges) {
  // Pairs a control with the record field it must write, given as a pointer to member, so that one
  // loop can check them all.
  struct Case {
    shell::IntSpinEdit* spin;
    const char* text;
    std::int32_t nettlebrin::NettlebrinFields::*field;
    std::int32_t stored;
  };
  using F = nettlebrin::NettlebrinFields;
  // Low values end at 2 for N, A and D and at 1 for W and L; 12 for A ends at 9.
  const Case cases[] = {
      {Tool().SpinN(), "0", &F::Division, 2},       {Tool().SpinA(), "0", &F::AngleDivision, 2},
      {Tool().SpinA(), "12", &F::AngleDivision, 9}, {Tool().SpinD(), "-1", &F::StepCount, 2},
      {Tool().SpinW(), "0", &F::PenWidth, 1},       {Tool().SpinL(), "0", &F::CalcLevel, 1},
  };
  for (const Case& c : cases) {
    c.spin->setText(QString::fromLatin1(c.text));  // as a paste
    // The dot binds more tightly than .*, so c.field is read first and then applied to the record.
    EXPECT_EQ(nettlebrin::Fields(0).*c.field, c.stored) << c.spin->objectName().toStdString();
  }
  // A turn ranges from 0 to 99: -5 is stored as 0, and 250 below as 99.
  Tool().StepSpin(1)->setText(QStringLiteral("-5"));
  EXPECT_EQ(nettlebrin::Fields(0).StepTurns[1], 0);
  Tool().StepSpin(2)->setText(QStringLiteral("250"));
  EXPECT_EQ(nettlebrin::Fields(0).StepTurns[2], 99);
  // Set as a whole, 250 was limited to 99; typed key by key, 123 loses its third character and is
  // stored as 12.
  Type(Tool().StepSpin(2), "123");  // two characters at most
  EXPECT_EQ(Tool().StepSpin(2)->text(), QStringLiteral("12"));
  EXPECT_EQ(nettlebrin::Fields(0).StepTurns[2], 12);
}

TEST_F(NettlebrinWindowTest, SwitchingWindowsShowsTheirValuesAndChangesNoRecord) {
  // The count goes first, because row 4 stays hidden with the default of three turns.
  Type(Tool().SpinD(), "4");
  Type(Tool().StepSpin(4), "7");
  Main().Command("WINDOW_NEW")->trigger();
  EXPECT_EQ(Tool().windowTitle(), QStringLiteral("画面<2>の入力"));
  EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3}));
  // Both records are copied before the switch, so that a write caused by refilling the controls or
  // by changing the number of rows would show up below.
  const nettlebrin::NettlebrinFields first = nettlebrin::Fields(0);
  const nettlebrin::NettlebrinFields second = nettlebrin::Fields(1);
  Main().MdiArea()->setActiveSubWindow(Screen(0));
  EXPECT_EQ(Tool().windowTitle(), QStringLiteral("画面<1>の入力"));
  EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Tool().StepSpin(4)->text(), QStringLiteral("7"));
  EXPECT_EQ(nettlebrin::Fields(0), first);
  EXPECT_EQ(nettlebrin::Fields(1), second);
}

TEST_F(NettlebrinWindowTest, ResetRefillsTheToolWindowWithTheDefaults) {
  Type(Tool().SpinD(), "6");
  Type(Tool().StepSpin(1), "2");
  // Must be set before the command, which asks its question while it is being carried out.
  boxes_->Answer(platform::BoxResult::Yes);
  Main().Command("EDIT_RESET")->trigger();
  EXPECT_EQ(Tool().SpinD()->text(), QStringLiteral("3"));
  EXPECT_EQ(Tool().StepSpin(1)->text(), QStringLiteral("1"));
  // The rows follow the restored count: rows 4 to 6, shown for six turns, are hidden again.
  EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(nettlebrin::Fields(0), nettlebrin::NettlebrinFields{});
}

// A level that asks for a billion pieces: Escape stops the drawing, and the
// tool window goes on working.
TEST_F(NettlebrinWindowTest, EscapeStopsAHugeCurveAndTheProgramGoesOn) {
  // Written straight into the record, without a redraw. The level stays at 1 while the next three
  // values are typed, so no drawing on the way has more than ten pieces.
  nettlebrin::Fields(0).StepTurns.fill(1);
  Type(Tool().SpinD(), "9");
  Type(Tool().SpinN(), "9");
  Type(Tool().SpinA(), "9");
  ASSERT_EQ(nettlebrin::Fields(0).Division, 9);
  // Posted events only wait in the queue. They must be there before the level changes, since
  // setText does not return while the curve is drawn; the queue takes ownership of them.
  QApplication::postEvent(Tool().SpinL(),
                          new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  QApplication::postEvent(Tool().SpinL(),
                          new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
  Tool().SpinL()->setText(QStringLiteral("9"));  // returns once Escape is seen
  // Stopping the drawing does not undo the input: the level remains stored.
  EXPECT_EQ(nettlebrin::Fields(0).CalcLevel, 9);
  Type(Tool().SpinL(), "1");
  EXPECT_EQ(nettlebrin::Fields(0).CalcLevel, 1);
  EXPECT_GT(PixelsOf(0, Blue), 0);  // ten pieces, drawn whole
  Type(Tool().SpinW(), "3");
  EXPECT_EQ(nettlebrin::Fields(0).PenWidth, 3);
}

TEST(NettlebrinPages, HelpAndExplanationPagesExist) {
  testsupport::ExpectProgramPagesExist(nettlebrin::Descriptor(), ORV_PROGRAM_DIR);
}

}  // namespace
}  // namespace nettlebrintest
