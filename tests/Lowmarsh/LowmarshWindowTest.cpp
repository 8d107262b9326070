/*
 * Drives the program through its tool window and compares three places after an action: the text
 * in the controls, the record that Fields(n) returns, and the pixel counts of a drawn screen. A
 * typed, pasted or clicked value goes from the control into the record of the active window, and
 * the curve is redrawn from there. Switching windows or resetting goes the other way, from the
 * record into the controls. The fixture starts the program before a test body runs, so record 0
 * begins with the defaults.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QMdiArea>
#include <QRadioButton>
#include <QtTest/QTest>
#include <memory>

#include "platform/MessageBoxes.h"
#include "programs/Lowmarsh/Figure.h"
#include "programs/Lowmarsh/Lowmarsh.h"
#include "programs/Lowmarsh/ToolWindow.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/Shell.h"
#include "shared/shell/SpinEdit.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ProgramPages.h"
#include "tests/support/ProgramWindowFixture.h"

namespace lowmarshtest {
namespace {

// The whole program on the offscreen platform.
class LowmarshWindowTest : public testsupport::ProgramWindowFixture<lowmarsh::LowmarshToolWindow> {
 protected:
  void SetUp() override { Start(lowmarsh::Descriptor()); }

  int PixelsOf(int n, QRgb color) { return CountPixels(Screen(n), color); }
};

const QRgb Blue = qRgb(0, 0, 255);
const QRgb Grey = qRgb(128, 128, 128);

TEST_F(LowmarshWindowTest, StartsWithItsTitleAndTheDefaultsDrawn) {
  // The maximised first window adds its caption in brackets.
  EXPECT_EQ(Main().windowTitle(), QStringLiteral("Lusteem - [画面1]"));
  EXPECT_EQ(qApp->property(shell::ProgramTitleProperty).toString(), QStringLiteral("Lusteem"));
  EXPECT_EQ(Tool().windowTitle(), QStringLiteral("画面<1>の入力"));
  EXPECT_EQ(Tool().size(), QSize(233, 100));
  EXPECT_EQ(Tool().SpinN()->text(), QStringLiteral("2"));
  EXPECT_EQ(Tool().SpinW()->text(), QStringLiteral("1"));
  EXPECT_TRUE(Tool().RadioItem(0)->isChecked());
  EXPECT_FALSE(Tool().CheckBox5()->isChecked());
  EXPECT_EQ(shell::HelpFilePath, shell::ProgramFolder + "Lowmarsh.HLP");
  EXPECT_GT(PixelsOf(0, Blue), 0);
  EXPECT_EQ(PixelsOf(0, Grey), 0);
}

// Typed and pasted values alike are held to the spin's range before they
// are stored; the curve is drawn from what was stored.
TEST_F(LowmarshWindowTest, ValuesAreStoredWithinTheControlsRanges) {
  struct Case {
    const char* text;
    std::int32_t depth;
  };
  // 0 and -4 are raised to 1, 99 is lowered to 9, and 5 lies inside the range and is stored as it
  // is.
  for (const Case c : {Case{"0", 1}, Case{"99", 9}, Case{"-4", 1}, Case{"5", 5}}) {
    Tool().SpinN()->setText(QString::fromLatin1(c.text));  // as a paste
    EXPECT_EQ(lowmarsh::Fields(0).Depth, c.depth) << c.text;
  }
  // The second key is dropped by the length limit, so 34 is stored as 3 and not as the upper
  // bound.
  Type(Tool().SpinW(), "34");  // one character at most
  EXPECT_EQ(Tool().SpinW()->text(), QStringLiteral("3"));
  EXPECT_EQ(lowmarsh::Fields(0).PenWidth, 3);
  Tool().SpinW()->setText(QStringLiteral("0"));
  EXPECT_EQ(lowmarsh::Fields(0).PenWidth, 1);
}

TEST_F(LowmarshWindowTest, ChoosingTheSierpinskiCurveAndTheCells) {
  Type(Tool().SpinN(), "3");
  // Counted after the depth is set to 3, so that the kind of curve is the one thing that differs
  // from the count taken after the click.
  const int hilbert = PixelsOf(0, Blue);
  QTest::mouseClick(Tool().RadioItem(1), Qt::LeftButton);
  EXPECT_EQ(lowmarsh::Fields(0).CurveKind, 1);
  EXPECT_EQ(lowmarsh::Fields(0).Depth, 3);
  EXPECT_NE(PixelsOf(0, Blue), hilbert);
  Tool().CheckBox5()->click();
  EXPECT_EQ(lowmarsh::Fields(0).ShowSquares, 1);
  // Grey belongs to the cells: the start test finds none while the box is clear.
  EXPECT_GT(PixelsOf(0, Grey), 0);
  QTest::mouseClick(Tool().RadioItem(0), Qt::LeftButton);
  EXPECT_EQ(lowmarsh::Fields(0).CurveKind, 0);
}

TEST_F(LowmarshWindowTest, SwitchingWindowsShowsTheirValuesAndChangesNoRecord) {
  Type(Tool().SpinN(), "4");
  Type(Tool().SpinW(), "3");
  QTest::mouseClick(Tool().RadioItem(1), Qt::LeftButton);
  // There is one tool window for all screens. The new screen becomes active, so the same controls
  // now show the defaults of record 1.
  Main().Command("WINDOW_NEW")->trigger();
  lowmarsh::LowmarshToolWindow& tool = Tool();
  EXPECT_EQ(tool.windowTitle(), QStringLiteral("画面<2>の入力"));
  EXPECT_EQ(tool.SpinN()->text(), QStringLiteral("2"));
  EXPECT_TRUE(tool.RadioItem(0)->isChecked());
  // Copied before the switch. Refilling the controls could fire their change handlers and write
  // values into the wrong record, which the comparisons at the end would show.
  const lowmarsh::LowmarshFields first = lowmarsh::Fields(0);
  const lowmarsh::LowmarshFields second = lowmarsh::Fields(1);
  Main().MdiArea()->setActiveSubWindow(Screen(0));
  EXPECT_EQ(tool.SpinN()->text(), QStringLiteral("4"));
  EXPECT_EQ(tool.SpinW()->text(), QStringLiteral("3"));
  EXPECT_TRUE(tool.RadioItem(1)->isChecked());
  EXPECT_EQ(lowmarsh::Fields(0), first);
  EXPECT_EQ(lowmarsh::Fields(1), second);
}

TEST_F(LowmarshWindowTest, ResetRefillsTheToolWindowWithTheDefaults) {
  Type(Tool().SpinN(), "5");
  Tool().CheckBox5()->click();
  // The answer must be waiting before the command is triggered, because the question comes up
  // while trigger() runs.
  boxes_->Answer(platform::BoxResult::Yes);
  Main().Command("EDIT_RESET")->trigger();
  EXPECT_EQ(Tool().SpinN()->text(), QStringLiteral("2"));
  EXPECT_FALSE(Tool().CheckBox5()->isChecked());
  // Comparing the whole record also covers the fields that no line above looks at.
  EXPECT_EQ(lowmarsh::Fields(0), lowmarsh::LowmarshFields{});
}

TEST(LowmarshPages, HelpAndExplanationPagesExist) {
  testsupport::ExpectProgramPagesExist(lowmarsh::Descriptor(), ORV_PROGRAM_DIR);
}

}  // namespace
}  // namespace lowmarshtest
