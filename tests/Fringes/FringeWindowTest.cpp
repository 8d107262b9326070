/*
 * Runs the two fringe programs with their real windows and feeds them typed text, clicks and mouse
 * events. Input in the tool window goes into the fields of the current screen window, which is
 * then redrawn; dragging writes the control points in that window's record instead. The tool
 * window is one form for all screens, so it is refilled when another screen becomes active, and a
 * refill must not be stored as if the user had typed it. A test calls Start with a program's
 * descriptor before it touches a window or field.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QtTest/QTest>
#include <memory>

#include "platform/MessageBoxes.h"
#include "programs/Fringes/Fringes.h"
#include "programs/Fringes/ToolWindow.h"
#include "programs/Marrowby/Marrowby.h"
#include "programs/Pellaston/Pellaston.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/FigureMouse.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/Program.h"
#include "shared/shell/Shell.h"
#include "shared/shell/SpinEdit.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ProgramWindowFixture.h"

namespace fringestest {
namespace {

// A whole fringe program on the offscreen platform.
class FringeWindowTest : public testsupport::ProgramWindowFixture<fringes::FringeToolWindow> {
 protected:
  // Returns the live fields of window n, so a test sees what the tool window stored without asking
  // for them again.
  fringes::FringeFields& G(int n = 0) { return fringes::Fields(n); }

  void DragTheFirstCentre();
};

TEST_F(FringeWindowTest, PellastonStartsWithItsCaptionsAndDefaults) {
  Start(pellaston::Descriptor());
  EXPECT_EQ(qApp->property(shell::ProgramTitleProperty).toString(), QStringLiteral("Pelmirth"));
  EXPECT_EQ(Main().windowTitle(), QStringLiteral("Pelmirth① - [画面1]"));
  EXPECT_EQ(Tool().windowTitle(), QStringLiteral("画面<1>の入力"));
  // The designed client area; a form grows only where its texts need it.
  EXPECT_TRUE(testsupport::Grown(Tool().size(), QSize(170, 233)));
  EXPECT_EQ(Tool().SpinW()->text(), QStringLiteral("0"));
  EXPECT_EQ(Tool().SpinR()->text(), QStringLiteral("0.2"));
  EXPECT_EQ(Tool().SpinTR()->text(), QStringLiteral("1"));
  // The tool window is shared by both programs, and a control that the running program does not
  // have is null. Check for that before using one.
  EXPECT_EQ(Tool().SpinNo(), nullptr);
  EXPECT_TRUE(Tool().CheckBox5()->isChecked());
  EXPECT_TRUE(Tool().CheckDot()->isChecked());
  EXPECT_FALSE(Tool().CheckAll()->isChecked());
  EXPECT_FALSE(Tool().CheckConnect()->isChecked());
  // The list index is one less than the pen width, so item 1 draws 2 pixels wide and the ten items
  // cover widths 1 to 10.
  EXPECT_EQ(Tool().ComboWidth()->currentIndex(), 1);
  EXPECT_EQ(Tool().ComboWidth()->count(), 10);
  // The width matters only to the guide curves, so the list and its label stay disabled while
  // their switch is off.
  EXPECT_FALSE(Tool().ComboWidth()->isEnabled());
  EXPECT_FALSE(Tool().Label7()->isEnabled());
  EXPECT_EQ(shell::HelpFilePath, shell::ProgramFolder + "Pellaston.HLP");
  EXPECT_EQ(G(), fringes::FringeFields{});  // showing the window stored nothing
}

TEST_F(FringeWindowTest, GuideCurveSwitchEnablesTheWidthListAndDrawsInItsWidth) {
  Start(pellaston::Descriptor());
  Type(Tool().SpinTR(), "10");
  Tool().CheckConnect()->click();
  EXPECT_EQ(G().ShowGuideCurves, 1);
  EXPECT_TRUE(Tool().ComboWidth()->isEnabled());
  EXPECT_TRUE(Tool().Label7()->isEnabled());
  Tool().ComboWidth()->setCurrentIndex(4);
  EXPECT_EQ(G().CurveWidthItem, 4);
  Tool().CheckConnect()->click();
  EXPECT_EQ(G().ShowGuideCurves, 0);
  EXPECT_FALSE(Tool().ComboWidth()->isEnabled());
  EXPECT_FALSE(Tool().Label7()->isEnabled());
}

TEST_F(FringeWindowTest, TypedValuesAreStoredWithinTheRanges) {
  Start(pellaston::Descriptor());
  // A value beyond the range is stored as the nearest limit, not refused: 250 circles become 100,
  // and the step of 12 below becomes 10.
  Type(Tool().SpinTR(), "250");
  EXPECT_EQ(G().CircleCount, 100);
  Type(Tool().SpinR(), "12");
  EXPECT_EQ(G().RadiusStep, 10.0);
  Type(Tool().SpinW(), "1.5");
  EXPECT_EQ(G().Radius1, 1.5);
}

// Both programs drag their centres with the shell's control-point mouse,
// redrawing at every step, snapped to fifths.
void FringeWindowTest::DragTheFirstCentre() {
  // The default single circle has radius 0, so ten are needed for a moved centre to change more
  // than its dot.
  Type(Tool().SpinTR(), "10");
  shell::FigureWindow* w = Screen(0);
  // The shell's control-point mouse drags the two centres.
  auto* drag = dynamic_cast<shell::ControlPointDrag*>(w->Mouse());
  // A fatal assertion leaves only this helper, not the test that called it. The tests therefore do
  // nothing after the call.
  ASSERT_NE(drag, nullptr);
  // Centre 1 at (-1, 0): picture pixel (456, 369).
  Mouse(w, QEvent::MouseMove, {456, 369}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(w->HintText(), "円の中心を移動");
  // Centre 2 at (1, 0) lies 56 pixels right of the origin at column 512, hence 568. Hovering over
  // either centre shows the hint and empty ground clears it.
  Mouse(w, QEvent::MouseMove, {568, 369}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(w->HintText(), "円の中心を移動");
  Mouse(w, QEvent::MouseMove, {300, 200}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(w->HintText(), "");
  const QImage before = *w->Picture();
  Mouse(w, QEvent::MouseButtonPress, {456, 369}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(drag->DragPoint(), 0);
  // Qt reports a move with no causing button and the held ones separately, so the drag has to go
  // by the held buttons.
  Mouse(w, QEvent::MouseMove, {470, 380}, Qt::NoButton, Qt::LeftButton);
  // (470 - 512) / 56 = -0.75 -> -0.8; -(380 - 369) / 56 = -0.196 -> -0.2.
  EXPECT_EQ(shell::Record(0).ControlPoints[0], (shell::WorldPoint{-0.8, -0.2}));
  const QImage during = *w->Picture();
  EXPECT_NE(during, before);
  Mouse(w, QEvent::MouseMove, {420, 390}, Qt::NoButton, Qt::LeftButton);
  // (420 - 512) / 56 = -1.64 snaps to -1.6, and -(390 - 369) / 56 = -0.375 snaps to -0.4.
  EXPECT_EQ(shell::Record(0).ControlPoints[0], (shell::WorldPoint{-1.6, -0.4}));
  EXPECT_NE(*w->Picture(), during);
  Mouse(w, QEvent::MouseButtonRelease, {420, 390}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(drag->DragPoint(), -1);
  EXPECT_EQ(shell::Record(0).ControlPoints[1], (shell::WorldPoint{1.0, 0.0}));
  EXPECT_EQ(G().CircleCount, 10);  // the tool window's refills stored nothing
  // A press away from both centres drags nothing.
  Mouse(w, QEvent::MouseButtonPress, {300, 200}, Qt::LeftButton, Qt::LeftButton);
  // The pointer crosses the place where centre 1 began. A drag is chosen at the press, so moving
  // with the button down picks up nothing on the way.
  Mouse(w, QEvent::MouseMove, {456, 369}, Qt::NoButton, Qt::LeftButton);
  Mouse(w, QEvent::MouseButtonRelease, {456, 369}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(shell::Record(0).ControlPoints[0], (shell::WorldPoint{-1.6, -0.4}));
}

TEST_F(FringeWindowTest, PellastonDragsACentreRedrawingWhileDraggingSnappedToAFifth) {
  Start(pellaston::Descriptor());
  DragTheFirstCentre();
}

TEST_F(FringeWindowTest, MarrowbyDragsACentreRedrawingWhileDraggingSnappedToAFifth) {
  Start(marrowby::Descriptor());
  DragTheFirstCentre();
}

TEST_F(FringeWindowTest, MarrowbyShowsAndStepsTheEllipseNumber) {
  Start(marrowby::Descriptor());
  EXPECT_EQ(qApp->property(shell::ProgramTitleProperty).toString(), QStringLiteral("Pelmirth②"));
  EXPECT_EQ(Main().windowTitle(), QStringLiteral("Pelmirth② - [画面1]"));
  // The designed client area; a form grows only where its texts need it.
  EXPECT_TRUE(testsupport::Grown(Tool().size(), QSize(170, 219)));
  EXPECT_EQ(Tool().SpinR(), nullptr);
  EXPECT_EQ(Tool().CheckConnect(), nullptr);
  EXPECT_EQ(Tool().SpinNo()->text(), QStringLiteral("1"));
  EXPECT_EQ(Tool().ComboWidth()->currentIndex(), 2);
  // With no guide curve switch in this program, nothing turns the width list off.
  EXPECT_TRUE(Tool().ComboWidth()->isEnabled());
  Type(Tool().SpinTR(), "10");
  const QImage first = *Screen(0)->Picture();
  // With ten circles the number picks one of several ellipses, so the step from 1 to 2 must change
  // the picture as well as the field.
  Tool().SpinNo()->StepUp();
  EXPECT_EQ(G().FigureNumber, 2.0);
  EXPECT_NE(*Screen(0)->Picture(), first);
  // A new window keeps its defaults; the first one its number.
  Main().Command("WINDOW_NEW")->trigger();
  EXPECT_EQ(Tool().windowTitle(), QStringLiteral("画面<2>の入力"));
  EXPECT_EQ(Tool().SpinNo()->text(), QStringLiteral("1"));
  EXPECT_EQ(Tool().ComboWidth()->currentIndex(), 2);
  EXPECT_EQ(G(1).CurveWidthItem, 2);
  // Activating the first screen refills the tool window from that screen's fields. Window 2 must
  // still have number 1 afterwards, or the refill was stored in the wrong window.
  Main().MdiArea()->setActiveSubWindow(Screen(0));
  EXPECT_EQ(Tool().SpinNo()->text(), QStringLiteral("2"));
  EXPECT_EQ(Tool().SpinTR()->text(), QStringLiteral("10"));
  EXPECT_EQ(G(1).FigureNumber, 1.0);
}

TEST_F(FringeWindowTest, ResetRefillsTheToolWindowWithTheDefaults) {
  Start(pellaston::Descriptor());
  Type(Tool().SpinTR(), "20");
  Tool().CheckAll()->click();
  Tool().CheckConnect()->click();
  // The centre is moved directly in the record, which lies outside the fringe fields, so the reset
  // has to restore both places.
  shell::Record(0).ControlPoints[0] = {-2, 1};
  // The reset asks for confirmation, so the answer must be waiting before the command is
  // triggered.
  boxes_->Answer(platform::BoxResult::Yes);
  Main().Command("EDIT_RESET")->trigger();
  EXPECT_EQ(Tool().SpinTR()->text(), QStringLiteral("1"));
  EXPECT_FALSE(Tool().CheckAll()->isChecked());
  EXPECT_FALSE(Tool().CheckConnect()->isChecked());
  EXPECT_FALSE(Tool().ComboWidth()->isEnabled());
  EXPECT_EQ(G(), fringes::FringeFields{});
  EXPECT_EQ(shell::Record(0).ControlPoints[0], (shell::WorldPoint{-1, 0}));
}

}  // namespace
}  // namespace fringestest
