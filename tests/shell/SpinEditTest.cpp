/*
 * Exercises the real and the integer spin edit on their own, without a main window: stepping,
 * limits, typing, pasting, dropping and the text form of numbers. Input reaches a box through its
 * setters or as synthetic key, focus and drop events, and the tests read back its text and value.
 * SetUp installs scripted message boxes, whose list of beeps shows which input was refused. The
 * closing test calls the two conversion functions directly.
 */
#include <QClipboard>
#include <QDialog>
#include <QDropEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <clocale>
#include <locale>

#include "ShellFixture.h"
#include "shared/shell/SpinEdit.h"

namespace shelltest {
namespace {

using shell::IntSpinEdit;
using shell::RealSpinEdit;

class SpinEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto boxes = std::make_unique<platform::ScriptedMessageBoxes>();
    boxes_ = boxes.get();
    platform::SetMessageBoxes(std::move(boxes));
  }
  // Sends the focus event straight to the box, so that no shown window or real focus change is
  // needed to set off the clamping.
  static void Leave(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w, &out);
  }
  platform::ScriptedMessageBoxes* boxes_ = nullptr;
};

TEST_F(SpinEditTest, RealValuesStepAndStopAtTheLimits) {
  RealSpinEdit s;
  s.SetMinValue(-10);
  s.SetMaxValue(10);
  s.SetIncrement(0.01);
  s.setText("9.995");
  // 9.995 + 0.01 = 10.005 lies above the maximum, so the step ends on the limit itself.
  s.StepUp();
  EXPECT_EQ(s.text(), QStringLiteral("10"));
  s.StepUp();
  EXPECT_EQ(s.text(), QStringLiteral("10"));
  s.SetValue(0.5);
  s.UpButton()->click();
  EXPECT_EQ(s.text(), QStringLiteral("0.51"));
  QTest::keyClick(&s, Qt::Key_Down);
  QTest::keyClick(&s, Qt::Key_Down);
  EXPECT_EQ(s.text(), QStringLiteral("0.49"));
  s.SetValue(-25);
  EXPECT_EQ(s.text(), QStringLiteral("-10"));
}

TEST_F(SpinEditTest, EqualLimitsHoldEveryValue) {
  RealSpinEdit real;
  real.SetMinValue(5);
  real.SetMaxValue(5);
  real.SetValue(123.25);
  EXPECT_EQ(real.text(), QStringLiteral("5"));
  // The integer edit then applies no limit at all.
  IntSpinEdit integer;
  integer.SetMinValue(5);
  integer.SetMaxValue(5);
  integer.SetValue(123);
  EXPECT_EQ(integer.text(), QStringLiteral("123"));
}

TEST_F(SpinEditTest, TextThatIsNoNumberReadsAsZeroAndIsClampedOnlyWhenZeroIsOutside) {
  struct Case {
    double min, max;
    const char* after;
  };
  // Both boxes hold 1e. Between -10 and 10 the value 0 is allowed, so the text stays; between 1
  // and 10 it is too small, so leaving writes the minimum.
  for (const Case& c : {Case{-10, 10, "1e"}, Case{1, 10, "1"}}) {
    RealSpinEdit s;
    s.SetMinValue(c.min);
    s.SetMaxValue(c.max);
    s.setText("1e");
    // Holds for the limits 1 to 10 as well: reading this text gives 0 unclamped, and the
    // correction waits until the box is left.
    EXPECT_EQ(s.Value(), 0.0);
    Leave(&s);
    EXPECT_EQ(s.text(), QString::fromUtf8(c.after));
  }
  RealSpinEdit huge;
  huge.SetMinValue(-3);
  huge.SetMaxValue(3);
  huge.setText("1e999");
  EXPECT_EQ(huge.Value(), -3.0);  // out of range of a double reads as the minimum
}

TEST_F(SpinEditTest, ReadOnlyBoxesBeepAndKeepTheirText) {
  RealSpinEdit s;
  s.SetMinValue(0);
  s.SetMaxValue(10);
  s.setText("3");
  s.setReadOnly(true);
  s.StepUp();
  QTest::keyClick(&s, Qt::Key_Down);
  s.SetValue(7);
  EXPECT_EQ(s.text(), QStringLiteral("3"));
  // One beep each for StepUp and the Down key; the refused SetValue is silent.
  EXPECT_EQ(boxes_->Beeps().size(), 2u);
}

TEST_F(SpinEditTest, ContextMenuPastesOnlyWhileTheEditorIsEnabled) {
  struct Case {
    bool editor;
    bool readOnly;
    const char* text;
  };
  const Case cases[] = {{true, false, "57"}, {false, false, "3"}, {true, true, "3"}};
  for (const Case& c : cases) {
    IntSpinEdit s;
    s.SetMinValue(0);
    s.SetMaxValue(100);
    s.setText("3");
    // Selected so that a paste replaces the 3 and gives 57, instead of joining the two texts.
    s.selectAll();
    s.SetEditorEnabled(c.editor);
    s.setReadOnly(c.readOnly);
    QGuiApplication::clipboard()->setText(QStringLiteral("57"));
    std::unique_ptr<QMenu> menu = s.ContextMenu();
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
      if (a->text().contains(QLatin1String("Paste"))) paste = a;
    // A box that must not change offers no paste, or a disabled one.
    EXPECT_EQ(paste != nullptr && paste->isEnabled(), c.editor && !c.readOnly);
    if (paste) paste->trigger();
    EXPECT_EQ(s.text().toStdString(), c.text) << c.editor << c.readOnly;
  }
}

TEST_F(SpinEditTest, ADisabledEditorTakesNoDrop) {
  for (const bool editor : {true, false}) {
    IntSpinEdit s;
    s.SetEditorEnabled(editor);
    // A drag over a box that does not accept drops never reaches it.
    EXPECT_EQ(s.acceptDrops(), editor);
  }
  IntSpinEdit s;
  s.setText("3");
  s.SetEditorEnabled(false);
  QMimeData data;
  data.setText(QStringLiteral("5"));
  QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Sent directly, without the drag that normally comes first, so the refusal has to hold in the
  // drop handling too.
  QApplication::sendEvent(&s, &drop);
  EXPECT_EQ(s.text(), QStringLiteral("3"));
  EXPECT_FALSE(drop.isAccepted());
}

TEST_F(SpinEditTest, KeysOtherThanNumberCharactersAreDroppedWithABeep) {
  RealSpinEdit real;
  real.setText("");
  QTest::keyClicks(&real, "-1.5x");
  EXPECT_EQ(real.text(), QStringLiteral("-1.5"));
  // The minus sign and the point pass; only the x is refused.
  EXPECT_EQ(boxes_->Beeps().size(), 1u);
  IntSpinEdit integer;
  integer.setText("");
  QTest::keyClicks(&integer, "+12.");
  EXPECT_EQ(integer.text(), QStringLiteral("+12"));
  // The list runs on from the real box: the point is the one character the integer box refuses
  // here.
  EXPECT_EQ(boxes_->Beeps().size(), 2u);
  // With the editor disabled, deleting is blocked just as typing is.
  real.SetEditorEnabled(false);
  QTest::keyClick(&real, Qt::Key_Backspace);
  QTest::keyClick(&real, Qt::Key_7);
  EXPECT_EQ(real.text(), QStringLiteral("-1.5"));
}

TEST_F(SpinEditTest, EnterPressesTheDialogsDefaultButtonElseBeeps) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* box = new RealSpinEdit(&dialog);
  auto* ok = new QPushButton("OK", &dialog);
  layout->addWidget(box);
  layout->addWidget(ok);
  ok->setDefault(true);
  int clicks = 0;
  QObject::connect(ok, &QPushButton::clicked, [&clicks] { ++clicks; });
  dialog.show();
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(clicks, 1);
  // No beep: the key went to the default button without being refused on the way.
  EXPECT_TRUE(boxes_->Beeps().empty());
  // Where no default button takes it, Enter is a refused character.
  RealSpinEdit alone;
  alone.show();
  QTest::keyClick(&alone, Qt::Key_Return);
  EXPECT_EQ(boxes_->Beeps().size(), 1u);
}

TEST_F(SpinEditTest, MaxLengthLimitsTypingButNotTheProgram) {
  RealSpinEdit s;
  s.SetMinValue(-10);
  s.SetMaxValue(10);
  s.SetMaxLength(6);
  s.SetValue(1.0 / 3);
  // Seventeen characters, although the length limit is 6: the limit applies to typed input only.
  EXPECT_EQ(s.text(), QStringLiteral("0.333333333333333"));
  // The value is read back from the text. 1.0 / 3 itself is about 3.3e-16 larger, more than the
  // four units in the last place that EXPECT_DOUBLE_EQ allows.
  EXPECT_DOUBLE_EQ(s.Value(), 0.333333333333333);
  s.setText("");
  QTest::keyClicks(&s, "0.1234567");
  // Six characters with the point counted; the typed 567 finds no room.
  EXPECT_EQ(s.text(), QStringLiteral("0.1234"));
}

TEST_F(SpinEditTest, NumbersAreWrittenAndReadWithAPointWhateverTheLocale) {
  // Copied into a string, since the text setlocale returns may be overwritten by the next call.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // where the machine has it
  // Qt keeps its default locale apart from the C library's, so both are switched.
  QLocale::setDefault(QLocale(QLocale::German));
  RealSpinEdit s;
  s.SetMinValue(-10);
  s.SetMaxValue(10);
  s.SetValue(2.25);
  EXPECT_EQ(s.text(), QStringLiteral("2.25"));
  s.setText("");
  QTest::keyClicks(&s, "1.75");
  EXPECT_EQ(s.Value(), 1.75);
  QTest::keyClick(&s, Qt::Key_Comma);
  EXPECT_EQ(s.text(), QStringLiteral("1.75"));
  // Both locales are process-wide; German left in place would carry over into later tests.
  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_ALL, before.c_str());
}

TEST_F(SpinEditTest, IntegerTextIsItsValueClampedOnLeavingAndStepping) {
  IntSpinEdit s;
  s.SetMinValue(1);
  s.SetMaxValue(500000);
  s.SetIncrement(100);
  s.setText("abc");
  // Unlike the real box, which reads such text as 0.
  EXPECT_EQ(s.Value(), 1);  // no number: the minimum
  s.setText("499950");
  // 499950 + 100 = 500050 passes the maximum, so the step stops at 500000.
  s.StepUp();
  EXPECT_EQ(s.text(), QStringLiteral("500000"));
  s.setText("0");
  Leave(&s);
  EXPECT_EQ(s.text(), QStringLiteral("1"));
  s.setText("250");
  // 250 is within the limits and stays as typed; it need not be a multiple of the increment.
  Leave(&s);
  EXPECT_EQ(s.text(), QStringLiteral("250"));
  s.StepDown();
  EXPECT_EQ(s.text(), QStringLiteral("150"));
}

// As a double, 0.1 + 0.2 is 0.30000000000000004, which fifteen digits round to 0.3. Very small and
// very large values change to exponent form, and negative zero loses its sign.
TEST(NumberText, FloatTextIsTheShortestFormWithFifteenDigits) {
  struct Case {
    double v;
    const char* text;
  };
  for (const Case& c :
       {Case{0.5, "0.5"}, Case{10, "10"}, Case{-2.25, "-2.25"}, Case{1e-7, "1E-7"},
        Case{1e20, "1E20"}, Case{0.0001, "0.0001"}, Case{0.1 + 0.2, "0.3"}, Case{-0.0, "0"}})
    EXPECT_EQ(shell::FloatToText(c.v), c.text) << c.v;
  struct Parse {
    const char* text;
    std::optional<double> v;
  };
  // An unfinished exponent, empty text, a decimal comma and inf give no value at all, while 1e-999
  // underflows and still counts as the number 0.
  for (const Parse& p :
       {Parse{"  +1.5", 1.5}, Parse{".5", 0.5}, Parse{"5.", 5.0}, Parse{"-2e3", -2000.0},
        Parse{"1e", std::nullopt}, Parse{"", std::nullopt}, Parse{"1,5", std::nullopt},
        Parse{"inf", std::nullopt}, Parse{"1e-999", 0.0}})
    EXPECT_EQ(shell::TextToFloat(p.text), p.v) << p.text;
}

}  // namespace
}  // namespace shelltest
