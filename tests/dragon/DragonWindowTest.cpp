/*
 * Runs the dragon program with its real windows and drives it through the tool window's controls.
 * A change to a control goes into the record of the active window, dragon::Fields(n), and the
 * figure is drawn from that record; activating another window goes the other way and fills the
 * controls from its record. The tests check both the records and the pixels of the figure. Help
 * requests end in a recording object, which is put in place before the program starts. The last
 * test opens no window and checks the program's pages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QtTest/QTest>
#include <memory>

#include "platform/MessageBoxes.h"
#include "programs/dragon/Dragon.h"
#include "programs/dragon/Figure.h"
#include "programs/dragon/ToolWindow.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/Help.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/Shell.h"
#include "shared/shell/SpinEdit.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ProgramPages.h"
#include "tests/support/ProgramWindowFixture.h"

namespace dragontest {
namespace {

// The whole program on the offscreen platform, its help recorded.
class DragonWindowTest : public testsupport::ProgramWindowFixture<dragon::DragonToolWindow> {
 protected:
  void SetUp() override {
    auto help = std::make_unique<shell::RecordingHelp>();
    // The plain pointer is kept because ownership passes to the shell on the next line. It is good
    // until TearDown sets the help to null.
    help_ = help.get();
    shell::SetHelp(std::move(help));
    Start(dragon::Descriptor());
  }
  void TearDown() override {
    // The windows go first, while the help is still there. AppHelp is global, so it is reset to
    // keep its handler out of the next test.
    ProgramWindowFixture::TearDown();
    shell::SetHelp(nullptr);
    shell::AppHelp = {};
  }

  // Counts pixels of exactly this colour in window n, counted from 0, while the captions count
  // from 1.
  int PixelsOf(int n, QRgb color) { return CountPixels(Screen(n), color); }

  shell::RecordingHelp* help_ = nullptr;
};

TEST_F(DragonWindowTest, StartsWithItsTitleAndTheDefaultsDrawn) {
  // The maximised first window adds its caption in brackets.
  EXPECT_EQ(Main().windowTitle(), QStringLiteral("Mirrowen - [画面1]"));
  // The property holds the bare title, without the bracketed caption of a maximised window.
  EXPECT_EQ(qApp->property(shell::ProgramTitleProperty).toString(), QStringLiteral("Mirrowen"));
  EXPECT_EQ(Tool().windowTitle(), QStringLiteral("画面<1>の入力"));
  // The designed client area; a form grows only where its texts need it.
  EXPECT_TRUE(testsupport::Grown(Tool().size(), QSize(217, 121)));
  EXPECT_EQ(Tool().SpinN()->text(), QStringLiteral("2"));
  EXPECT_EQ(Tool().SpinW()->text(), QStringLiteral("1"));
  EXPECT_TRUE(Tool().RotationBox(0)->isChecked());
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(Tool().RotationBox(i)->isChecked()) << i;
  EXPECT_FALSE(Tool().CheckBox5()->isChecked());
  // Blue is the colour of the first copy, the one box ticked at the start.
  EXPECT_GT(PixelsOf(0, qRgb(0, 0, 255)), 0);
  EXPECT_GT(PixelsOf(0, qRgb(0, 0, 0)), 0);  // the origin dot
}

// The help file is compiled help: the adapter takes the requests over and
// shows the pages of "Dragon.chm".
TEST_F(DragonWindowTest, HelpGoesThroughTheCompiledHelpAdapter) {
  EXPECT_EQ(shell::HelpFilePath, shell::ProgramFolder + "Dragon.chm");
  // Without this handler the two requests below would not reach the recorder, so the test stops
  // here.
  ASSERT_TRUE(static_cast<bool>(shell::AppHelp.OnHelp));
  shell::HelpCommand(shell::HELP_CONTEXT, shell::ConditionsHelpContext);
  // The finder request arrives as a request for the contents, with 0 as its context number.
  shell::HelpCommand(shell::HELP_FINDER, 0);
  const std::vector<shell::HelpTopic> expected{
      {shell::HelpFilePath, shell::HelpTopic::Kind::Context, shell::ConditionsHelpContext},
      {shell::HelpFilePath, shell::HelpTopic::Kind::Contents, 0}};
  EXPECT_EQ(help_->shown, expected);
}

TEST_F(DragonWindowTest, ValuesAreStoredWithinTheControlsRanges) {
  struct Case {
    const char* text;
    std::int32_t depth;
  };
  // Depths are held to 1 to 15: 99 is stored as 15, both 0 and -3 as 1, and 12 as it is.
  for (const Case c : {Case{"99", 15}, Case{"0", 1}, Case{"-3", 1}, Case{"12", 12}}) {
    Tool().SpinN()->setText(QString::fromLatin1(c.text));  // as a paste
    EXPECT_EQ(dragon::Fields(0).Depth, c.depth) << c.text;
  }
  // The third key is refused, so the field reads 34 while the record holds 15. The text may thus
  // lie outside the range although the stored value does not.
  Type(Tool().SpinN(), "345");  // two characters at most
  EXPECT_EQ(Tool().SpinN()->text(), QStringLiteral("34"));
  EXPECT_EQ(dragon::Fields(0).Depth, 15);
  Tool().SpinW()->setText(QStringLiteral("0"));
  EXPECT_EQ(dragon::Fields(0).PenWidth, 1);
}

TEST_F(DragonWindowTest, TheCopiesAndTheCornersFollowTheirBoxes) {
  Tool().RotationBox(1)->click();
  Tool().RotationBox(3)->click();
  // Box 0 was ticked from the start. The entries stand for +x, +y, -x and -y, so the green copy at
  // index 2 stays off.
  EXPECT_EQ(dragon::Fields(0).DragonRotations, (std::array<std::uint8_t, 4>{1, 1, 0, 1}));
  // qRgb takes red first, so 255, 0, 255 is the magenta of +y and 255, 0, 0 the red of -y.
  EXPECT_GT(PixelsOf(0, qRgb(255, 0, 255)), 0);
  EXPECT_GT(PixelsOf(0, qRgb(255, 0, 0)), 0);
  EXPECT_EQ(PixelsOf(0, qRgb(0, 255, 0)), 0);
  Tool().CheckBox5()->click();
  EXPECT_EQ(dragon::Fields(0).RoundCorners, 1);
  Tool().RotationBox(0)->click();
  // Unticking the first box takes all the blue away, so no other part of the figure may use that
  // colour.
  EXPECT_EQ(PixelsOf(0, qRgb(0, 0, 255)), 0);
}

TEST_F(DragonWindowTest, SwitchingWindowsShowsTheirValuesAndChangesNoRecord) {
  Type(Tool().SpinN(), "7");
  Tool().RotationBox(2)->click();
  // The new window becomes the active one and has a record of its own with the defaults, so depth
  // 2 is shown again and not 7.
  Main().Command("WINDOW_NEW")->trigger();
  // One tool window serves all the figure windows, so this reference still holds after the switch
  // below.
  dragon::DragonToolWindow& tool = Tool();
  EXPECT_EQ(tool.SpinN()->text(), QStringLiteral("2"));
  EXPECT_FALSE(tool.RotationBox(2)->isChecked());
  // Both records are copied before the switch. Filling the controls with other values must not be
  // taken for input and stored in either window.
  const dragon::DragonFields first = dragon::Fields(0);
  const dragon::DragonFields second = dragon::Fields(1);
  Main().MdiArea()->setActiveSubWindow(Screen(0));
  EXPECT_EQ(tool.windowTitle(), QStringLiteral("画面<1>の入力"));
  EXPECT_EQ(tool.SpinN()->text(), QStringLiteral("7"));
  EXPECT_TRUE(tool.RotationBox(2)->isChecked());
  EXPECT_EQ(dragon::Fields(0), first);
  EXPECT_EQ(dragon::Fields(1), second);
}

TEST(DragonPages, HelpAndExplanationPagesExist) {
  testsupport::ExpectProgramPagesExist(dragon::Descriptor(), ORV_PROGRAM_DIR);
}

}  // namespace
}  // namespace dragontest
