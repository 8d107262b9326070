/*
 * Drives the tree program's tool window through its widgets and checks what reaches the figure
 * window's record. The fixture starts the program for each test; the test then types, clicks or
 * scrolls, and reads the result through T(n) and shell::Record(n). One tool window serves every
 * figure window, so switching windows refills it, and much of the checking is about the depth,
 * whose upper limit is 15 in the plane and 8 in space.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QScrollBar>
#include <QtTest/QTest>
#include <memory>

#include "programs/Tree/Figure.h"
#include "programs/Tree/ToolWindow.h"
#include "programs/Tree/Tree.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/Program.h"
#include "shared/shell/Shell.h"
#include "shared/shell/SpinEdit.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ProgramWindowFixture.h"

namespace treetest {
namespace {

class TreeWindowTest : public testsupport::ProgramWindowFixture<tree::TreeToolWindow> {
 protected:
  void SetUp() override { Start(tree::Descriptor()); }

  tree::TreeFields& T(int n = 0) { return tree::Fields(n); }
  // True only when all three controls are shown, so an EXPECT_FALSE passes as soon as one is
  // hidden. isVisibleTo leaves out whether the tool window itself is on screen.
  bool SpaceControlsShown() {
    return Tool().SpinAA()->isVisibleTo(&Tool()) && Tool().SBarX()->isVisibleTo(&Tool()) &&
           Tool().SBarY()->isVisibleTo(&Tool());
  }
};

TEST_F(TreeWindowTest, StartsWithItsTitleAndThePlaneDefaults) {
  EXPECT_EQ(qApp->property(shell::ProgramTitleProperty).toString(), QStringLiteral("Tolvane"));
  EXPECT_EQ(Main().windowTitle(), QStringLiteral("Tolvane - [画面1]"));
  EXPECT_EQ(Tool().windowTitle(), QStringLiteral("画面<1>の入力"));
  // The designed client area; a form grows only where its texts need it.
  EXPECT_TRUE(testsupport::Grown(Tool().size(), QSize(265, 125)));
  EXPECT_EQ(Tool().SpinN()->text(), QStringLiteral("3"));
  EXPECT_EQ(Tool().SpinL()->text(), QStringLiteral("0.6"));
  EXPECT_EQ(Tool().SpinW()->text(), QStringLiteral("1"));
  EXPECT_EQ(Tool().SpinN()->MaxValue(), 15);
  EXPECT_FALSE(Tool().Check3D()->isChecked());
  EXPECT_FALSE(SpaceControlsShown());
  EXPECT_EQ(shell::HelpFilePath, shell::ProgramFolder + "Tree.HLP");
  EXPECT_EQ(T(), tree::TreeFields{});
}

TEST_F(TreeWindowTest, TickingSpaceOnDepthTwelveGivesDepthFiveAndBackKeepsIt) {
  Type(Tool().SpinN(), "12");
  EXPECT_EQ(T().Depth, 12);
  // Depth 12 is beyond the space limit, yet ticking does not cut it to 8: it becomes 5.
  Tool().Check3D()->click();
  EXPECT_EQ(shell::Record(0).Show3D, 1);
  EXPECT_EQ(T().Depth, 5);
  EXPECT_EQ(Tool().SpinN()->text(), QStringLiteral("5"));
  EXPECT_EQ(Tool().SpinN()->MaxValue(), 8);
  EXPECT_TRUE(SpaceControlsShown());
  Type(Tool().SpinN(), "12");
  EXPECT_EQ(T().Depth, 8);
  EXPECT_EQ(Tool().SpinN()->text(), QStringLiteral("12"));  // until the box is left
  // Leaving space raises the limit to 15 again but does not bring back the 12; the stored 8 stays.
  Tool().Check3D()->click();
  EXPECT_EQ(shell::Record(0).Show3D, 0);
  EXPECT_EQ(T().Depth, 8);
  EXPECT_EQ(Tool().SpinN()->MaxValue(), 15);
  EXPECT_FALSE(SpaceControlsShown());
}

TEST_F(TreeWindowTest, ViewBarsTurnTheSpaceViewInStepsOfFiveAndPagesOfTen) {
  Tool().Check3D()->click();
  const QImage before = *Screen(0)->Picture();
  EXPECT_EQ(Tool().SBarX()->value(), 160);
  Tool().SBarX()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  // The indices are crossed: the X bar turns angle 1 and the Y bar angle 0. From 160 a step gives
  // 165 and a page 175.
  EXPECT_EQ(T().ViewAngles[1], 165);
  EXPECT_NE(*Screen(0)->Picture(), before);
  Tool().SBarX()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(T().ViewAngles[1], 175);
  Tool().SBarY()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(T().ViewAngles[0], 155);
}

TEST_F(TreeWindowTest, MovingFromASpaceWindowToAPlaneWindowKeepsTheDeepPlaneDepth) {
  Tool().Check3D()->click();  // window 1 in space, depth 5
  Main().Command("WINDOW_NEW")->trigger();
  Type(Tool().SpinN(), "12");  // window 2 in the plane, depth 12
  Main().MdiArea()->setActiveSubWindow(Screen(0));
  EXPECT_EQ(Tool().SpinN()->text(), QStringLiteral("5"));
  EXPECT_TRUE(SpaceControlsShown());
  Main().MdiArea()->setActiveSubWindow(Screen(1));
  EXPECT_EQ(Tool().SpinN()->text(), QStringLiteral("12"));
  EXPECT_FALSE(SpaceControlsShown());
  // Copies, not references, so that the first record can be compared after the typing below.
  const tree::TreeFields first = T(0), second = T(1);
  EXPECT_EQ(second.Depth, 12);
  // A later change stores the depth as shown, not one cut to space's range.
  Type(Tool().SpinA(), "45");
  EXPECT_EQ(T(1).Depth, 12);
  EXPECT_EQ(T(1).BranchAngle, 45);
  EXPECT_EQ(T(0), first);
  EXPECT_EQ(shell::Record(0).Show3D, 1);
  EXPECT_EQ(shell::Record(1).Show3D, 0);
}

}  // namespace
}  // namespace treetest
