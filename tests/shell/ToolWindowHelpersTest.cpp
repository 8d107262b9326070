/*
 * Builds labelled spin edits, radio groups, panels and check boxes through the static helpers of
 * ToolWindow and checks what comes back and how it behaves. Controls are found again by object
 * name under the parent, which shows both that the helper named them and that it placed them
 * there. Number fields and the radio group keep what a handler reads within range, whatever text
 * or index was put in.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "shared/shell/SpinEdit.h"
#include "shared/shell/ToolWindow.h"

namespace shelltest {
namespace {

using shell::ToolWindow;

// The controls a program's tool window builds from the shell's helpers, on
// a plain parent: no main window is needed.
class ToolWindowHelpersTest : public ::testing::Test {
 protected:
  // Built anew for each test; as the Qt parent it deletes the controls made on it, so the tests
  // free none of them.
  QWidget parent_;
};

TEST_F(ToolWindowHelpersTest, LabelledSpinStartsAtItsLeastValueAndReadsHeldToItsRange) {
  const ToolWindow::LabelledSpin s =
      ToolWindow::AddLabelledSpin(&parent_, {"SpinN", QRect(62, 10, 41, 22), 1, 1, 9, "Label1",
                                             QStringLiteral("回数(&N)"), QPoint(10, 14)});
  ASSERT_NE(s.Spin, nullptr);
  ASSERT_NE(s.Label, nullptr);
  EXPECT_EQ(parent_.findChild<shell::IntSpinEdit*>("SpinN"), s.Spin);
  EXPECT_EQ(parent_.findChild<QLabel*>("Label1"), s.Label);
  EXPECT_EQ(s.Label->buddy(), s.Spin);
  EXPECT_EQ(s.Label->pos(), QPoint(10, 14));
  EXPECT_EQ(s.Spin->geometry(), QRect(62, 10, 41, 22));
  EXPECT_EQ(s.Spin->MaxLength(), 1);
  EXPECT_EQ(s.Spin->text(), QStringLiteral("1"));
  // Text put in by a paste is not cut; what a handler reads is held.
  struct Case {
    const char* text;
    int held;
  };
  // A value below the range reads as 1 and one above it as 9, so -4 gives 1 and 99 gives 9; a
  // field without text reads as the least value.
  for (const Case c : {Case{"0", 1}, Case{"99", 9}, Case{"-4", 1}, Case{"5", 5}, Case{"", 1}}) {
    s.Spin->setText(QString::fromLatin1(c.text));
    EXPECT_EQ(s.Spin->ClampedValue(), c.held) << c.text;
  }
}

TEST_F(ToolWindowHelpersTest, RealSpinReadsHeldToItsRange) {
  shell::RealSpinEdit s;
  s.SetMinValue(-10);
  s.SetMaxValue(10);
  // Exponents are understood: 1E5 is 100000 and is held to 10. The later -0.25 has an exact binary
  // form, so it can be compared for equality.
  s.setText(QStringLiteral("1E5"));
  EXPECT_EQ(s.ClampedValue(), 10.0);
  s.setText(QStringLiteral("-0.25"));
  EXPECT_EQ(s.ClampedValue(), -0.25);
}

TEST_F(ToolWindowHelpersTest, RadioGroupHasOneNamedItemARowAndTheFirstChecked) {
  const ToolWindow::RadioGroup g = ToolWindow::AddRadioGroup(
      &parent_, "Radio", QRect(108, 4, 121, 62), {QStringLiteral("一"), QStringLiteral("二")});
  EXPECT_EQ(parent_.findChild<QGroupBox*>("Radio"), g.Box);
  EXPECT_EQ(g.Box->geometry(), QRect(108, 4, 121, 62));
  ASSERT_EQ(g.Items->buttons().size(), 2);
  auto* first = g.Box->findChild<QRadioButton*>("RadioItem0");
  auto* second = g.Box->findChild<QRadioButton*>("RadioItem1");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->text(), QStringLiteral("二"));
  EXPECT_LT(first->y(), second->y());
  EXPECT_TRUE(first->isChecked());
  EXPECT_EQ(g.Index(), 0);

  g.SetIndex(1);
  EXPECT_TRUE(second->isChecked());
  EXPECT_FALSE(first->isChecked());
  EXPECT_EQ(g.Index(), 1);
  // An index that names no item leaves the choice as it was.
  for (int i : {-1, 2, 99}) {
    // Starting from 1 tells an ignored index from one that falls back to the first item; -1 and 2
    // are the nearest values outside 0 to 1.
    g.SetIndex(i);
    EXPECT_EQ(g.Index(), 1) << i;
  }
  // A click reports the item's index.
  int clicked = -1;
  QObject::connect(g.Items, &QButtonGroup::idClicked, [&clicked](int id) { clicked = id; });
  first->click();
  EXPECT_EQ(clicked, 0);
  EXPECT_EQ(g.Index(), 0);
}

TEST_F(ToolWindowHelpersTest, PanelAndCheckBoxAreNamedAndPlaced) {
  QFrame* panel = ToolWindow::AddPanel(&parent_, QRect(0, 0, 233, 100));
  EXPECT_EQ(panel->objectName(), QStringLiteral("Panel1"));
  EXPECT_EQ(panel->geometry(), QRect(0, 0, 233, 100));
  EXPECT_EQ(panel->frameShape(), QFrame::Panel);
  EXPECT_EQ(panel->frameShadow(), QFrame::Sunken);
  QCheckBox* c =
      ToolWindow::AddCheckBox(panel, "CheckBox5", QStringLiteral("正方形(&V)"), {12, 72});
  EXPECT_EQ(panel->findChild<QCheckBox*>("CheckBox5"), c);
  EXPECT_EQ(c->pos(), QPoint(12, 72));
  EXPECT_FALSE(c->isChecked());
  // The helper is given a position but no size, so the width it picks must at least fit the
  // caption.
  EXPECT_GE(c->width(), c->sizeHint().width());
}

}  // namespace
}  // namespace shelltest
