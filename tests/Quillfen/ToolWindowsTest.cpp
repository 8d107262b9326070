// The parameter tool window and the plane window of the 3D graph program,
// driven headless in the running program: what they show of the current
// window, what they store and when they redraw.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Services.h"
#include "programs/Quillfen/FormulaCells.h"
#include "programs/Quillfen/PlaneToolWindow.h"
#include "programs/Quillfen/Quillfen.h"
#include "programs/Quillfen/Record3D.h"
#include "programs/Quillfen/ToolWindow.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/SpinButton.h"
#include "tests/dialogs/DialogsFixture.h"
#include "tests/support/EditingKeys.h"

namespace {

using quillfen::PlaneCoefficient;
using quillfen::SteppedStep;
using quillfen::SteppedVariable;

TEST(ToolWindowSteps, VariableValuesAndStepsStayInTheirRanges) {
  struct Case {
    double value, step;
    int direction;
    std::optional<double> result;
  };
  const Case cases[] = {
      {99.95, 0.1, 1, 100},        {100, 0.1, 1, std::nullopt}, {-100, 0.1, -1, std::nullopt},
      {1.234567, 0.1, 0, 1.23457}, {-1.23456, 0.1, 0, -1.2346}, {0.05, 0.05, -1, 0},
      {3e-8, 0.1, 0, 0},           {-99.99, 0.5, -1, -100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SteppedVariable(c.value, c.step, c.direction), c.result)
        << c.value << " " << c.direction;
  struct StepCase {
    const char* text;
    int direction;
    std::optional<double> result;
  };
  const StepCase steps[] = {{"0.15", -1, 0.05}, {"0.05", -1, 0.001},      {"0", 0, std::nullopt},
                            {"25", 0, 10},      {"abc", 0, std::nullopt}, {"0.1234", 0, 0.123},
                            {"9.95", 1, 10}};
  for (const StepCase& c : steps)
    EXPECT_EQ(SteppedStep(c.text, c.direction), c.result) << c.text << " " << c.direction;
}

TEST(PlaneWindowSteps, CoefficientsFitTheirFourCharacters) {
  struct Case {
    const char* text;
    double step;
    std::optional<double> result;
  };
  const Case cases[] = {{"12", 0, 10},      {"0.12", -0.1, -0.4}, {"-0.4", 0.1, 0.1},
                        {"9.8", 0.1, 10},   {"-9.8", -0.1, -10},  {"-", 0, std::nullopt},
                        {"1.255", 0, 1.25}, {"", 0, std::nullopt}};
  for (const Case& c : cases)
    EXPECT_EQ(PlaneCoefficient(c.text, c.step), c.result) << c.text << " " << c.step;
}

class ToolWindows : public testsupport::ScriptedServices {
 protected:
  void SetUp() override {
    ScriptedServices::SetUp();
    app_ = std::make_unique<shell::Application>(quillfen::Descriptor());
    Main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
    QApplication::processEvents();
    tool_ = dynamic_cast<quillfen::QuillfenToolWindow*>(Main().CurrentToolWindow());
    ASSERT_NE(tool_, nullptr);
    screen_ = dynamic_cast<shell::FigureWindow*>(shell::Record(0).ScreenForm);
    ASSERT_NE(screen_, nullptr);
  }
  void TearDown() override {
    app_.reset();
    ScriptedServices::TearDown();
  }
  void Restart() {
    TearDown();
    SetUp();
  }
  shell::MainWindow& Main() { return app_->Main(); }
  quillfen::QuillfenFields& W() { return quillfen::Fields(shell::Record(0)); }
  // Counts the redraws of window 1 by the picture's copies to the screen.
  int Drawn() const { return drawn_; }
  void Watch() {
    drawn_ = 0;
    plot::Config.DrawWindowGraph = [this, draw = plot::Config.DrawWindowGraph](int n) {
      ++drawn_;
      if (draw) draw(n);
    };
  }
  // Functions that use the variables B and D, as the condition dialog leaves them.
  void UseVariables() {
    auto& f = W().Function(1);
    f.ExpressionX = "B*X+D";
    f.DomainMinS = f.DomainMinT = "-1";
    f.DomainMaxS = f.DomainMaxT = "1";
    quillfen::ScanUsedVariables(0);
    tool_->Refresh();
  }

  std::unique_ptr<shell::Application> app_;
  quillfen::QuillfenToolWindow* tool_ = nullptr;
  shell::FigureWindow* screen_ = nullptr;
  int drawn_ = 0;
};

TEST_F(ToolWindows, TheToolWindowShowsTheCurrentWindow) {
  EXPECT_EQ(tool_->windowTitle(), QStringLiteral("画面<1>の入力"));
  EXPECT_EQ(tool_->ComboV()->count(), 0);
  EXPECT_FALSE(tool_->EditSx()->isEnabled());
  EXPECT_FALSE(tool_->SpinSx()->isEnabled());
  EXPECT_TRUE(tool_->FunctionBox(10)->isChecked());
  for (int n = 1; n <= 9; ++n) EXPECT_FALSE(tool_->FunctionBox(n)->isEnabled()) << n;
  UseVariables();
  EXPECT_EQ(tool_->ComboV()->count(), 2);
  EXPECT_EQ(tool_->ComboV()->itemText(1), QStringLiteral("D"));
  EXPECT_TRUE(tool_->EditSx()->isEnabled());
  EXPECT_EQ(tool_->EditEx()->text(), QStringLiteral("0.1"));
  // "すべて" off: only the boxes of functions with an X expression.
  tool_->FunctionBox(10)->click();
  EXPECT_EQ(W().AllFunctionsShown, 0);
  EXPECT_TRUE(tool_->FunctionBox(1)->isEnabled());
  EXPECT_FALSE(tool_->FunctionBox(2)->isEnabled());
  EXPECT_EQ(tool_->BarX()->value(), W().ViewAngles[1]);
  EXPECT_FALSE(tool_->PlaneButton()->isVisibleTo(tool_));
}

TEST_F(ToolWindows, AValueSteppedUpToItsBoundRedrawsOnce) {
  UseVariables();
  tool_->ComboV()->setCurrentIndex(1);
  tool_->ComboVChange(1);
  EXPECT_EQ(W().SelectedVariable, 1);
  Watch();
  tool_->EditSx()->setText(QStringLiteral("99.95"));
  shell::WindowTable.DocumentModified = false;
  tool_->SpinSx()->UpButton()->click();
  EXPECT_EQ(tool_->EditSx()->text(), QStringLiteral("100"));
  EXPECT_EQ(W().VariableValues[static_cast<std::size_t>(quillfen::RowOfLetter('D'))], 100);
  EXPECT_EQ(Drawn(), 1);
  EXPECT_TRUE(shell::WindowTable.DocumentModified);
  tool_->SpinSx()->UpButton()->click();
  EXPECT_EQ(Drawn(), 1);  // at the bound: nothing changes, nothing is drawn
  // The step's spin button goes down to 0.05 and stays; the Down key goes on.
  tool_->EditEx()->setText(QStringLiteral("0.15"));
  tool_->SpinEx()->DownButton()->click();
  EXPECT_EQ(W().VariableStep, 0.05);
  tool_->SpinEx()->DownButton()->click();
  EXPECT_EQ(W().VariableStep, 0.05);
  QTest::keyClick(tool_->EditEx(), Qt::Key_Down);
  EXPECT_EQ(W().VariableStep, 0.001);
  // A step typed as 0 is refused.
  tool_->EditEx()->setText(QStringLiteral("0"));
  tool_->ApplyStep(0, false);
  EXPECT_EQ(tool_->EditEx()->text(), QStringLiteral("0.001"));
}

TEST_F(ToolWindows, TheAngleBarsTurnOneAngleEach) {
  Watch();
  const auto before = W().ViewAngles;
  tool_->BarX()->setValue(before[1] == 200 ? 205 : 200);
  EXPECT_EQ(W().ViewAngles[0], before[0]);
  EXPECT_EQ(W().ViewAngles[1], tool_->BarX()->value());
  tool_->BarY()->setValue(30);
  EXPECT_EQ(W().ViewAngles[0], 30);
  EXPECT_EQ(Drawn(), 2);
}

// Each change that the document stores, made through the tool window,
// makes closing the window ask the save question; one that it does not
// store (which functions are shown), or no change, does not.
TEST_F(ToolWindows, EveryStoredChangeAsksTheSaveQuestionOnClosing) {
  const auto typeInto = [](QLineEdit* e, const char* text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QString::fromLatin1(text));
    QTest::keyClick(e, Qt::Key_Return);
  };
  // The tool window of the program as it is when the case runs.
  const auto tool = [this] { return tool_; };
  struct Case {
    const char* name;
    std::function<void()> change;
    bool asks;
  };
  const std::vector<Case> cases = {
      {"nothing", [] {}, false},
      {"horizontal view angle",
       [&] { tool()->BarX()->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, true},
      {"vertical view angle",
       [&] { tool()->BarY()->triggerAction(QAbstractSlider::SliderPageStepSub); }, true},
      {"step typed", [&] { typeInto(tool()->EditEx(), "0.5"); }, true},
      {"step spun up", [&] { tool()->SpinEx()->UpButton()->click(); }, true},
      {"step typed as it was", [&] { typeInto(tool()->EditEx(), "0.1"); }, false},
      {"variable chosen",
       [&] {
         UseVariables();
         tool()->ComboV()->setFocus();
         QTest::keyClick(tool()->ComboV(), Qt::Key_Down);
       },
       true},
      {"variable's value",
       [&] {
         UseVariables();
         typeInto(tool()->EditSx(), "3");
       },
       true},
      {"functions shown", [&] { tool()->FunctionBox(10)->click(); }, false},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) Restart();  // each case on a program just started
    first = false;
    ASSERT_FALSE(shell::WindowTable.DocumentModified);
    c.change();
    QApplication::processEvents();
    EXPECT_EQ(shell::WindowTable.DocumentModified, c.asks);
    boxes_->Clear();
    boxes_->Answer(platform::BoxResult::No);
    ASSERT_TRUE(screen_->close());
    QApplication::processEvents();
    EXPECT_EQ(boxes_->Boxes().size(), c.asks ? 1u : 0u);
    if (c.asks && !boxes_->Boxes().empty()) {
      EXPECT_EQ(boxes_->Boxes()[0].Text, "現在の内容を保存しますか？");
    }
  }
}

TEST_F(ToolWindows, ALetterUsedOnlyInATBoundIsNotOffered) {
  auto& f = W().Function(1);
  f.ExpressionX = "A*X";
  f.DomainMinT = "-B";
  f.DomainMaxT = "B";
  W().VariableValues[static_cast<std::size_t>(quillfen::RowOfLetter('B'))] = 1;
  // Confirmed conditions rescan the letters the window uses.
  modal_->Then([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click(); });
  Main().Command("ToolInfo")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(W().UsedLetters[0], 1);
  EXPECT_EQ(W().UsedLetters[1], 0);
  ASSERT_EQ(tool_->ComboV()->count(), 1);
  EXPECT_EQ(tool_->ComboV()->itemText(0), QStringLiteral("A"));
}

TEST_F(ToolWindows, EveryPlaneFieldRedrawsWhenLeftChanged) {
  W().CutByPlane = 1;
  tool_->Refresh();
  ASSERT_TRUE(tool_->PlaneButton()->isVisibleTo(tool_));
  tool_->PlaneButton()->click();
  quillfen::PlaneToolWindow& plane = tool_->PlaneWindow();
  ASSERT_TRUE(plane.isVisible());
  EXPECT_EQ(plane.windowTitle(), QStringLiteral("画面<1>の平面"));
  // Above the tool window, right edges in line: it covers none of it.
  EXPECT_EQ(plane.x() + plane.width(), tool_->x() + tool_->width());
  const platform::ScreenMetrics m = platform::Metrics().Measure();
  EXPECT_LE(plane.y() + plane.height() + m.CaptionCy + 2 * m.FrameCy, tool_->y());
  EXPECT_EQ(plane.Edit(0)->text(), QStringLiteral("1"));
  Watch();
  for (int i = 0; i < 4; ++i) {
    plane.Edit(i)->setText(QStringLiteral("2.5"));
    plane.ApplyPlaneEdit(i, false, 0);  // as leaving the field does
    EXPECT_EQ(Drawn(), i + 1) << i;
  }
  EXPECT_EQ(W().PlaneD, 2.5);
  // Unchanged: no redraw, but the document counts as changed.
  shell::WindowTable.DocumentModified = false;
  plane.FormDeactivate();
  EXPECT_EQ(Drawn(), 4);
  EXPECT_TRUE(shell::WindowTable.DocumentModified);
  // The spin button moves by 0.5; the Enter key takes 12 as 10.
  plane.Spin(1)->DownButton()->click();
  EXPECT_EQ(W().PlaneB, 2);
  plane.Edit(2)->setText(QStringLiteral("12"));
  QTest::keyClick(plane.Edit(2), Qt::Key_Return);
  EXPECT_EQ(plane.Edit(2)->text(), QStringLiteral("10"));
  // The plane window goes with the cut.
  W().CutByPlane = 0;
  tool_->Refresh();
  EXPECT_FALSE(plane.isVisible());
}

// Delete and Backspace edit the value and plane fields as in any field:
// the number filter lets the editing keys through.
TEST_F(ToolWindows, EditingKeysWorkInTheValueAndPlaneFields) {
  UseVariables();
  EXPECT_EQ(testsupport::ClickAndErase(tool_->EditSx(), QStringLiteral("12")),
            (std::vector<std::string>{"2", ""}));
  W().CutByPlane = 1;
  tool_->Refresh();
  tool_->PlaneButton()->click();
  quillfen::PlaneToolWindow& plane = tool_->PlaneWindow();
  ASSERT_TRUE(plane.isVisible());
  EXPECT_EQ(testsupport::ClickAndErase(plane.Edit(0), QStringLiteral("1.5")),
            (std::vector<std::string>{".5", "."}));
}

}  // namespace
