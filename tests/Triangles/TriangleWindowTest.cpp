/*
 * Runs both triangle programs with their real windows on the offscreen platform and checks that
 * tool window, stored fields and picture agree. A test acts on the widgets, then reads the fields
 * through triangles::Fields(n), the ticks from the list, and the figure by counting pixels of one
 * colour. Message boxes and the browser are replaced by fakes, whose answers have to be in place
 * before the action that asks for them. The tool window is shared, so window switches and a reset
 * must refill it without disturbing the stored fields.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QtTest/QTest>
#include <memory>

#include "platform/MessageBoxes.h"
#include "programs/Haverick/Haverick.h"
#include "programs/Haverine/Haverine.h"
#include "programs/Triangles/Figure.h"
#include "programs/Triangles/RemainderList.h"
#include "programs/Triangles/ToolWindow.h"
#include "shared/shell/Browser.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/Shell.h"
#include "shared/shell/SpinEdit.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ProgramWindowFixture.h"

namespace trianglestest {
namespace {

using testsupport::RgbOf;

// A triangle program on the offscreen platform.
class TriangleWindowTest : public testsupport::ProgramWindowFixture<triangles::TriangleToolWindow> {
 protected:
  void SetUp() override { Start(haverick::Descriptor()); }

  triangles::RemainderList& List() { return *Tool().CheckList(); }
  // Clicks in viewport coordinates, so the item must be scrolled into view first; a box outside
  // the viewport would not get the click.
  void ClickCheck(int i) {
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, List().CheckBoxRect(i).center());
  }
  // Reads the ticks the list shows, not the stored flags, so that tests can compare the two. Its
  // length is the number of items, one for each remainder of the divisor.
  std::vector<bool> Ticks() {
    std::vector<bool> t;
    for (int i = 0; i < List().Count(); ++i) t.push_back(List().Checked(i));
    return t;
  }
  static void ExpectStartsAtTheTop(shell::FigureWindow* w) {
    QScrollArea* s = w->ScrollArea();
    EXPECT_EQ(s->verticalScrollBar()->value(), 0);
    // Without room to scroll, the value 0 above would say nothing about the top.
    EXPECT_GT(s->verticalScrollBar()->maximum(), 0);
    // Half of the width that does not fit. The bar cannot pass its maximum, hence the smaller of
    // the two below.
    const int centred = (w->PaintBox()->width() - s->viewport()->width()) / 2;
    EXPECT_EQ(s->horizontalScrollBar()->value(),
              std::min(centred, s->horizontalScrollBar()->maximum()));
  }
};

const QRgb White = qRgb(255, 255, 255);

TEST_F(TriangleWindowTest, StartsAtTheTopOfTheTriangleWithTheDefaultsInItsToolWindow) {
  EXPECT_EQ(qApp->property(shell::ProgramTitleProperty).toString(), QStringLiteral("Wendrop(2)"));
  // The maximised figure window's caption joins the program's.
  EXPECT_EQ(Main().windowTitle(), QStringLiteral("Wendrop(2) - [画面1]"));
  EXPECT_EQ(shell::HelpFilePath, shell::ProgramFolder + "Haverick.HLP");
  EXPECT_EQ(Tool().windowTitle(), QStringLiteral("画面<1>の入力"));
  EXPECT_EQ(Tool().size(), QSize(309, 193));
  EXPECT_EQ(Tool().SpinW()->text(), QStringLiteral("10"));
  EXPECT_EQ(Tool().SpinN()->text(), QStringLiteral("2"));
  EXPECT_EQ(Tool().SpinW()->MaxValue(), 999);
  EXPECT_EQ(Tool().SpinN()->MaxValue(), 99);
  EXPECT_TRUE(Tool().CheckBox1()->isChecked());
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false}));
  // The clear button is enabled only while a shown remainder is ticked, and none is at the start.
  EXPECT_FALSE(Tool().SpeedButton1()->isEnabled());
  EXPECT_EQ(List().Columns(), 4);
  ExpectStartsAtTheTop(Screen(0));
  EXPECT_GT(CountPixels(Screen(0), White), 0);  // the white numbers on black
  // A new window starts at the top as well, already while its conditions
  // are asked for.
  int topAtDialog = -1;
  // Stands in for the condition dialog and notes the scroll position at the moment it is asked
  // for. The start value -1 tells a call that never came from a true 0. The lambda refers to a
  // local, so it may only run during this test.
  Main().ShowConditionDialog = [&] {
    topAtDialog = Main().ActiveScreen()->ScrollArea()->verticalScrollBar()->value();
    return true;
  };
  Main().Command("WINDOW_NEW")->trigger();
  ASSERT_NE(Screen(1), nullptr);
  EXPECT_EQ(topAtDialog, 0);
  ExpectStartsAtTheTop(Screen(1));
  // The arrange commands centre the windows as in every program.
  Main().Command("WINDOW_ARRANGE")->trigger();
  EXPECT_GT(Screen(1)->ScrollArea()->verticalScrollBar()->value(), 0);
}

// There is no exercise item: neither the item nor its key Ctrl+K, while F1
// still opens the explanation page.
TEST_F(TriangleWindowTest, HasNoExerciseItemNorItsKey) {
  EXPECT_EQ(Main().Command("mProbrem"), nullptr);
  EXPECT_EQ(Main().findChild<QShortcut*>(QStringLiteral("mProbremKey")), nullptr);
  auto browser = std::make_unique<shell::FakeBrowser>();
  // Taken before the move: the shell owns the browser from the next line on, and the reference
  // still reaches the same object.
  shell::FakeBrowser& opened = *browser;
  shell::SetBrowser(std::move(browser));
  QTest::keyClick(&Main(), Qt::Key_K, Qt::ControlModifier);
  EXPECT_TRUE(opened.opened.empty());
  // F1 comes second, to show that keys sent to the main window do arrive; otherwise the empty list
  // after Ctrl+K would prove nothing.
  QTest::keyClick(&Main(), Qt::Key_F1);
  ASSERT_EQ(opened.opened.size(), 1u);
  EXPECT_NE(opened.opened[0].find("math/haverick.htm"), std::string::npos);
}

TEST_F(TriangleWindowTest, TheTrinomialProgramHasItsOwnTitleAndFigure) {
  // Counted now, because the reset below ends the first program together with its windows.
  const int pascal = CountPixels(Screen(0), White);
  app_.reset();
  Start(haverine::Descriptor());
  EXPECT_EQ(qApp->property(shell::ProgramTitleProperty).toString(), QStringLiteral("Carrowby"));
  EXPECT_EQ(Main().windowTitle(), QStringLiteral("Carrowby - [画面1]"));
  EXPECT_EQ(Main().Command("mProbrem"), nullptr);
  EXPECT_EQ(shell::HelpFilePath, shell::ProgramFolder + "Haverine.HLP");
  ExpectStartsAtTheTop(Screen(0));
  // Both show eleven rows: 1 + 3 + ... + 21 = 121 entries against 1 + 2 + ... + 11 = 66.
  EXPECT_GT(CountPixels(Screen(0), White), pascal);  // 121 larger numbers against 66
}

TEST_F(TriangleWindowTest, TypedValuesAreStoredWithinTheControlsRanges) {
  Type(Tool().SpinN(), "0");
  EXPECT_EQ(triangles::Fields(0).Divisor, 2);
  Type(Tool().SpinN(), "7");
  EXPECT_EQ(triangles::Fields(0).Divisor, 7);
  EXPECT_EQ(List().Count(), 7);
  // A value below the range is raised to the limit 2; the 7 stored before is not kept.
  Type(Tool().SpinN(), "1");
  EXPECT_EQ(triangles::Fields(0).Divisor, 2);
  EXPECT_EQ(List().Count(), 2);
  Type(Tool().SpinN(), "123");  // two characters at most
  EXPECT_EQ(triangles::Fields(0).Divisor, 12);
  Type(Tool().SpinW(), "0");
  EXPECT_EQ(triangles::Fields(0).RowCount, 1);
  Type(Tool().SpinW(), "-5");
  EXPECT_EQ(triangles::Fields(0).RowCount, 1);
  Type(Tool().SpinW(), "9999");  // three characters at most
  EXPECT_EQ(triangles::Fields(0).RowCount, 999);
  // Leaving the boxes writes what was stored.
  Tool().CheckBox1()->setFocus();
  EXPECT_EQ(Tool().SpinW()->text(), QStringLiteral("999"));
}

TEST_F(TriangleWindowTest, TickingARemainderStoresItAndColoursTheFigure) {
  const QRgb odd = RgbOf(triangles::RemainderHue(1, 2));
  // The hue must be absent while nothing is ticked, or the count after the click would show
  // nothing.
  EXPECT_EQ(CountPixels(Screen(0), odd), 0);
  ClickCheck(1);
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, true}));
  EXPECT_EQ(triangles::Fields(0).RemainderFlags[1], 1);
  EXPECT_TRUE(Tool().SpeedButton1()->isEnabled());
  EXPECT_GT(CountPixels(Screen(0), odd), 0);
  // The second click has to undo all of it: flag, button and colour.
  ClickCheck(1);
  EXPECT_EQ(triangles::Fields(0).RemainderFlags[1], 0);
  EXPECT_FALSE(Tool().SpeedButton1()->isEnabled());
  EXPECT_EQ(CountPixels(Screen(0), odd), 0);
}

TEST_F(TriangleWindowTest, ADivisorChangeShowsItsItemsAndKeepsTheHiddenFlags) {
  // Set directly in the record, since with divisor 2 the list has no item for remainder 3.
  triangles::Fields(0).RemainderFlags[3] = 1;
  Type(Tool().SpinN(), "5");
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false, true, false}));
  EXPECT_TRUE(Tool().SpeedButton1()->isEnabled());
  Type(Tool().SpinN(), "2");
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false}));
  EXPECT_EQ(triangles::Fields(0).RemainderFlags[3], 1);
  // Only the shown remainders count for the clear button.
  EXPECT_FALSE(Tool().SpeedButton1()->isEnabled());
  // The smallest divisor that has a remainder 3, so the kept flag shows up again as the last tick.
  Type(Tool().SpinN(), "4");
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(TriangleWindowTest, TheLastRemainderOfNinetyNineIsReachedByScrolling) {
  Type(Tool().SpinN(), "99");
  ASSERT_EQ(List().Count(), 99);
  List().scrollToItem(List().item(98));
  QApplication::processEvents();  // the list shows its scroll bar late
  EXPECT_TRUE(List().horizontalScrollBar()->isVisible());
  // Stops the test here if scrolling did not bring the box into view, as the click would then miss
  // it.
  ASSERT_TRUE(List().viewport()->rect().contains(List().CheckBoxRect(98)));
  ClickCheck(98);
  // 99 is the largest divisor, so 98 is the highest remainder that can be ticked.
  EXPECT_EQ(triangles::Fields(0).RemainderFlags[98], 1);
  EXPECT_TRUE(Tool().SpeedButton1()->isEnabled());
}

TEST_F(TriangleWindowTest, SetAndClearAskFirstAndChangeNothingUnlessConfirmed) {
  Type(Tool().SpinN(), "3");
  const triangles::TriangleFields before = triangles::Fields(0);
  // The answer is given before the click, because the box is raised and answered while click()
  // runs.
  boxes_->Answer(platform::BoxResult::Cancel);
  Tool().SpeedButton2()->click();
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].Text, "すべてのチェックをセットしますか？");
  EXPECT_EQ(boxes_->Boxes()[0].Icon, platform::BoxIcon::Information);
  EXPECT_EQ(boxes_->Boxes()[0].Buttons, platform::BoxButtons::YesCancel);
  EXPECT_EQ(triangles::Fields(0), before);
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false}));

  boxes_->Answer(platform::BoxResult::Yes);
  Tool().SpeedButton2()->click();
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true}));
  // A reference, so the count after clearing reads the flags as they are then.
  const auto& flags = triangles::Fields(0).RemainderFlags;
  // Setting goes past the three remainders shown and fills the whole range of flags, so a larger
  // divisor would come up fully ticked.
  EXPECT_EQ(std::count(flags.begin(), flags.end(), 1), 101);  // flags 0..100
  EXPECT_TRUE(Tool().SpeedButton1()->isEnabled());
  // Every entry coloured: no white left in the picture.
  EXPECT_EQ(CountPixels(Screen(0), White), 0);
  EXPECT_GT(CountPixels(Screen(0), RgbOf(triangles::RemainderHue(2, 3))), 0);

  boxes_->Answer(platform::BoxResult::Cancel);
  // The clear button gets the same two rounds: cancelled it leaves the ticks alone, confirmed it
  // empties the hidden flags too.
  Tool().SpeedButton1()->click();
  EXPECT_EQ(boxes_->Boxes().back().Text, "すべてのチェックをクリアしますか？");
  EXPECT_EQ(boxes_->Boxes().back().Buttons, platform::BoxButtons::YesCancel);
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true}));
  boxes_->Answer(platform::BoxResult::Yes);
  Tool().SpeedButton1()->click();
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(std::count(flags.begin(), flags.end(), 1), 0);
  EXPECT_FALSE(Tool().SpeedButton1()->isEnabled());
  EXPECT_GT(CountPixels(Screen(0), White), 0);
}

// No remainder is ticked here: a swatch shows the colour its remainder would take, ticked or not.
TEST_F(TriangleWindowTest, EachSwatchHasTheColourOfItsTickedRemainder) {
  Type(Tool().SpinN(), "12");
  QApplication::processEvents();  // the list lays its items out late
  const QImage shown = List().viewport()->grab().toImage();
  // The grabbed image counts device pixels while the item rectangles are in logical ones, so the
  // point is multiplied by this ratio before the lookup.
  const qreal dpr = shown.devicePixelRatio();
  int checked = 0;
  for (int r = 0; r < 12; ++r) {
    const QRect swatch = List().DrawRect(r);
    if (!List().viewport()->rect().contains(swatch)) continue;  // scrolled out
    ++checked;
    // Inside the swatch, right of its number.
    const QPoint p(swatch.right() - 6, swatch.top() + 4);
    EXPECT_EQ(shown.pixel(p * dpr), RgbOf(triangles::RemainderHue(r, 12))) << r;
  }
  // Swatches out of view are skipped, so without a minimum the loop could pass having compared
  // none.
  EXPECT_GE(checked, 8);
}

TEST_F(TriangleWindowTest, CellModeAndSwitchingWindowsShowEachWindowsValues) {
  Tool().CheckBox1()->click();
  EXPECT_EQ(triangles::Fields(0).ShowNumbers, 0);
  Type(Tool().SpinN(), "3");
  Type(Tool().SpinW(), "100");
  ClickCheck(2);
  // Kept as a copy, to show later that opening and switching windows leaves the first record as it
  // was.
  const triangles::TriangleFields first = triangles::Fields(0);
  // Squares of Round(1.6 x 4) = 6: the white squares of remainders 0 and 1.
  EXPECT_GT(CountPixels(Screen(0), White), 36 * 100);
  Main().Command("WINDOW_NEW")->trigger();
  EXPECT_EQ(Tool().windowTitle(), QStringLiteral("画面<2>の入力"));
  // The new window starts from the defaults and takes nothing over from the window that was
  // active.
  EXPECT_EQ(Tool().SpinN()->text(), QStringLiteral("2"));
  EXPECT_TRUE(Tool().CheckBox1()->isChecked());
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false}));
  Main().MdiArea()->setActiveSubWindow(Screen(0));
  EXPECT_EQ(Tool().windowTitle(), QStringLiteral("画面<1>の入力"));
  EXPECT_EQ(Tool().SpinW()->text(), QStringLiteral("100"));
  EXPECT_FALSE(Tool().CheckBox1()->isChecked());
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, true}));
  // Refilling the controls changes their values as typing does, but nothing of that may be written
  // back to either record.
  EXPECT_EQ(triangles::Fields(0), first);
  EXPECT_EQ(triangles::Fields(1), triangles::TriangleFields{});
}

TEST_F(TriangleWindowTest, ResetRefillsTheToolWindow) {
  Type(Tool().SpinN(), "5");
  ClickCheck(4);
  // Set in advance, so that a box raised inside trigger() finds its answer.
  boxes_->Answer(platform::BoxResult::Yes);
  Main().Command("EDIT_RESET")->trigger();
  EXPECT_EQ(Tool().SpinN()->text(), QStringLiteral("2"));
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false}));
  // Compares the whole record, because the flag of remainder 4 has no item under divisor 2 and the
  // ticks alone would not reveal it.
  EXPECT_EQ(triangles::Fields(0), triangles::TriangleFields{});
}

}  // namespace
}  // namespace trianglestest
