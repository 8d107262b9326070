// The tool window of the complex-plane programs: its rows' rules, and the
// window itself on the running program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "programs/Complex/Figure.h"
#include "programs/Complex/ToolWindow.h"
#include "programs/Dunmerrow/Dunmerrow.h"
#include "programs/Sorrelgate/Sorrelgate.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/Shell.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ProgramWindowFixture.h"

namespace complextest {
namespace {

using cplane::Program;
using cplane::Real;
using cplane::ToolRow;
using Kind = cplane::ToolApplied::Kind;

TEST(ToolRules, RowsAreHeldToTheirRangesAndASpinAtABoundDoesNothing) {
  // The fields supply what a Restore row falls back to: magnification 0.5 is one over the half
  // width 2, and the step is 0.1.
  cplane::ComplexFields f;
  f.HalfWidth = 2;
  f.ToolStep = 0.1;
  f.CentreY = 29.95L;
  // A delta of 0 confirms the text as typed; +1 adds the step text once.
  struct Case {
    ToolRow row;
    const char* text;
    const char* step;
    double delta;
    Kind what;
    Real value;
    const char* shown;
  };
  // Typed values are clamped and still stored: 45 becomes 30, a step of 20 becomes 10. A spin from
  // 29.95 by 0.1 makes 30.05 and is held at 30, which is a Store because the value moved; the same
  // spin from 30 is Unchanged. Text that is no number, such as "-" or "1..5", brings back the
  // field.
  const Case cases[] = {
      {ToolRow::CentreX, "45", "0.1", 0, Kind::Store, 30, "30"},
      {ToolRow::CentreX, "-45", "0.1", 0, Kind::Store, -30, "-30"},
      {ToolRow::CentreY, "29.95", "0.1", +1, Kind::Store, 30, "30"},
      {ToolRow::CentreY, "30", "0.1", +1, Kind::Unchanged, 30, "30"},
      {ToolRow::CentreY, "1", "", +1, Kind::Unchanged, 1, "1"},  // a step of 0
      {ToolRow::CentreX, "-", "0.1", 0, Kind::Restore, 0, "0"},
      {ToolRow::Magnification, "2", "0.1", 0, Kind::Store, 2, "2"},
      // The bound 0.1 as the double shows it in seventeen decimals.
      {ToolRow::Magnification, "0.01", "0.1", 0, Kind::Store, 0.1L, "0.10000000000000001"},
      {ToolRow::Magnification, "1..5", "0.1", 0, Kind::Restore, 0.5, "0.5"},
      {ToolRow::Step, "", "", 0, Kind::Restore, 0.1, "0.1"},
      {ToolRow::Step, "0", "0", 0, Kind::Store, 1e-8L, "0.00000001"},
      {ToolRow::Step, "20", "20", 0, Kind::Store, 10, "10"},
  };
  for (const Case& c : cases) {
    const auto a = cplane::ApplyToolRule(Program::Sorrelgate, c.row, c.text, c.step, c.delta, f);
    EXPECT_EQ(a.What, c.what) << c.text;
    EXPECT_NEAR(static_cast<double>(a.Value), static_cast<double>(c.value), 1e-12) << c.text;
    EXPECT_EQ(a.Text, c.shown) << c.text;
  }
  // Storing a magnification writes its reciprocal, so 2 becomes a half width of 0.5.
  cplane::StoreToolValue(ToolRow::Magnification, 2, f);
  EXPECT_EQ(f.HalfWidth, 0.5L);
  // Seventeen decimals, fifteen in Dunmerrow.
  EXPECT_EQ(cplane::ToolText(Program::Sorrelgate, ToolRow::CentreX, 0.12345678901234567L),
            "0.12345678901234566");
  EXPECT_EQ(cplane::ToolText(Program::Dunmerrow, ToolRow::CentreX, 0.12345678901234567L),
            "0.123456789012346");
}

class ToolWindowTest : public testsupport::ProgramWindowFixture<> {
 protected:
  void Start(shell::ProgramDescriptor d) {
    // An ASSERT in a called function ends that function alone, so the macro is what stops this one
    // when the base start fails. The hook below answers false so that no Escape key cuts a later
    // drawing short.
    ASSERT_NO_FATAL_FAILURE(ProgramWindowFixture::Start(std::move(d)));
    cplane::Hooks.EscapePressed = [] { return false; };
    ASSERT_NE(Tool(), nullptr);
  }
  void TearDown() override {
    ProgramWindowFixture::TearDown();
    // Hooks is shared by the whole test program, so the lambda must not outlive the test.
    cplane::Hooks = cplane::GraphHooks{};
  }
  // Looked up at each call, so a test holds no pointer to a tool window that has since been
  // replaced; null if the current one is of another type.
  cplane::ComplexToolWindow* Tool() {
    return dynamic_cast<cplane::ComplexToolWindow*>(Main().CurrentToolWindow());
  }
  QLineEdit* Edit(ToolRow r) { return Tool()->Edit(r); }
  QImage Picture() {
    return dynamic_cast<shell::FigureWindow*>(shell::Record(0).ScreenForm)->Picture()->copy();
  }
  void Type(ToolRow r, const char* text) {
    // Key clicks rather than setText, so that the row's key filter sees the characters one by one.
    // No Return is sent, so the text is typed but not yet confirmed.
    Edit(r)->clear();
    QTest::keyClicks(Edit(r), text);
  }
};

TEST_F(ToolWindowTest, ConfirmedRowsAreStoredAndOnlyTheButtonDraws) {
  Start(sorrelgate::Descriptor());
  EXPECT_EQ(Tool()->windowTitle(), QStringLiteral("<画面1>の入力"));
  EXPECT_EQ(Edit(ToolRow::Magnification)->text(), QStringLiteral("0.5"));
  const QImage before = Picture();
  Type(ToolRow::CentreX, "45");
  // Return stores the clamped value, rewrites the text and selects it, but leaves the picture
  // alone.
  QTest::keyClick(Edit(ToolRow::CentreX), Qt::Key_Return);
  EXPECT_EQ(cplane::Fields(0).CentreX, 30);
  EXPECT_EQ(Edit(ToolRow::CentreX)->text(), QStringLiteral("30"));
  EXPECT_EQ(Edit(ToolRow::CentreX)->selectedText(), QStringLiteral("30"));
  EXPECT_TRUE(Picture() == before);
  // The arrows step the centre by the step shown, and nothing else.
  QTest::keyClick(Edit(ToolRow::CentreX), Qt::Key_Down);
  EXPECT_NEAR(static_cast<double>(cplane::Fields(0).CentreX), 29.9, 1e-12);
  // An arrow in the magnification row leaves the half width at 2.
  QTest::keyClick(Edit(ToolRow::Magnification), Qt::Key_Up);
  EXPECT_EQ(cplane::Fields(0).HalfWidth, 2);
  // The key filters: "-" in the centre, not in the magnification.
  Type(ToolRow::Magnification, "-a2");
  EXPECT_EQ(Edit(ToolRow::Magnification)->text(), QStringLiteral("2"));
  Type(ToolRow::CentreY, "-x1.5");
  EXPECT_EQ(Edit(ToolRow::CentreY)->text(), QStringLiteral("-1.5"));
  // Leaving the window stores the rows typed without Return: magnification 2 as half width 0.5,
  // and the centre.
  Tool()->FormDeactivate();
  EXPECT_EQ(cplane::Fields(0).HalfWidth, 0.5L);
  EXPECT_EQ(cplane::Fields(0).CentreY, -1.5L);
  Tool()->findChild<QPushButton*>("Button1")->click();
  EXPECT_FALSE(Picture() == before);
}

TEST_F(ToolWindowTest, LeavingTheWindowKeepsADeepZoomThatWasNotEdited) {
  Start(sorrelgate::Descriptor());
  const Real centre = -0.743643887037158704752191506114774L;
  cplane::Fields(0).CentreX = centre;
  cplane::Fields(0).HalfWidth = 1e-17L;  // beyond the magnification's range
  Main().RefreshToolWindow();
  // No row was edited, so nothing may be read back: the row text stops at seventeen decimals, and
  // a round trip through it could lose digits of the centre.
  Tool()->FormDeactivate();
  EXPECT_EQ(cplane::Fields(0).CentreX, centre);
  EXPECT_EQ(cplane::Fields(0).HalfWidth, 1e-17L);
  // An edited row is read back from its text when the window is left.
  Type(ToolRow::Step, "0.5");
  Tool()->FormDeactivate();
  EXPECT_EQ(cplane::Fields(0).ToolStep, 0.5);
  EXPECT_EQ(cplane::Fields(0).CentreX, centre);
}

TEST_F(ToolWindowTest, DunmerrowsCaptionIsTheFigureWindows) {
  Start(dunmerrow::Descriptor());
  Main().RefreshToolWindow();
  // The figure window's own caption with the model's name, where Sorrelgate shows "<画面1>の入力".
  EXPECT_EQ(Tool()->windowTitle(), QStringLiteral("画面1(ミルナー)"));
  EXPECT_EQ(Edit(ToolRow::Magnification)->text(), QStringLiteral("0.1"));
}

}  // namespace
}  // namespace complextest
