/*
 * Checks figure windows from the arithmetic up to the events: first the mapping, hit test and
 * snapping on bare records, then the mouse on a shown window, then activation, painting and the
 * tool window. The mouse tests turn world points into pixels with PixelOf, send them to a window,
 * and read the outcome from its drag object, its record and the count of redraws. The window tests
 * rely on the points of the fixture's first figure, of which 0, 1 and 2 lie at (0, 0), (1, 1) and
 * (-2, 1).
 */
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>

#include "ShellFixture.h"
#include "shared/shell/SpinEdit.h"

namespace shelltest {
namespace {

using shell::FigureWindow;

// Picture pixel of a world point at the default zoom (160 %, 56 pixels a
// unit) with the origin at (512, 369).
QPoint PixelOf(double x, double y) {
  // World y grows upwards and pixel y downwards, hence the minus. The casts drop the fraction, so
  // a pixel may lie slightly off its world point: (-4.13, 2.71) gives (280, 217).
  return {static_cast<int>(512 + 56 * x), static_cast<int>(369 - 56 * y)};
}

TEST(FigureWindowMaths, ScreenToWorldUndoesTheMapping) {
  shell::MDIrec1 r;
  r.ZoomPercent = 200;
  r.OriginX = 512;
  r.OriginY = 369;
  r.ScrollX = 25;
  r.ScrollY = -50;
  // 70 pixels a unit; the origin at (537, 319).
  EXPECT_DOUBLE_EQ(shell::ScreenToWorldX(r, 537 + 140), 2.0);
  EXPECT_DOUBLE_EQ(shell::ScreenToWorldY(r, 319 - 35), 0.5);
}

TEST(FigureWindowMaths, HitTestFindsTheFirstPointWithinTheGrabRadius) {
  shell::MDIrec1 r;
  r.ZoomPercent = 100;  // radius sqrt(0.02), about 0.141
  // PointCount is the index of the last point, so 2 means three points, and -1 further down means
  // none.
  r.PointCount = 2;
  r.ControlPoints[0] = {0, 0};
  r.ControlPoints[1] = {0.1, 0};
  r.ControlPoints[2] = {1, 1};
  EXPECT_EQ(shell::HitTestPoint(r, 0.05, 0), 0);  // both in reach: the first
  EXPECT_EQ(shell::HitTestPoint(r, 0.2, 0), 1);
  // The squares are compared: 0.01 + 0.0081 = 0.0181 is below 0.02.
  EXPECT_EQ(shell::HitTestPoint(r, 1.1, 1.09), 2);
  EXPECT_EQ(shell::HitTestPoint(r, 1.1, 1.1), -1);  // 0.02 is not below 0.02
  EXPECT_EQ(shell::HitTestPoint(r, 5, 5), -1);
  r.PointCount = -1;
  EXPECT_EQ(shell::HitTestPoint(r, 0, 0), -1);
}

TEST(FigureWindowMaths, HitTestNeverLooksPastTheControlPoints) {
  shell::MDIrec1 r;
  r.ZoomPercent = 100;
  // A count far beyond the array must not lead the search out of it. Every point but number 20
  // lies at (9, 9), so a hit at (3, 3) can only be that one.
  r.PointCount = 1000;
  r.ControlPoints.fill({9, 9});
  r.ControlPoints[20] = {3, 3};
  EXPECT_EQ(shell::HitTestPoint(r, 3, 3), 20);
  EXPECT_EQ(shell::HitTestPoint(r, -3, -3), -1);
}

TEST(FigureWindowMaths, SnappingGoesToTheNearestFifthWithHalvesToEven) {
  // 1.214 is 6.07 fifths, which rounds to 6, and -0.33 is -1.65 fifths, which rounds to -2.
  EXPECT_DOUBLE_EQ(shell::SnapToFifth(1.214), 1.2);
  EXPECT_DOUBLE_EQ(shell::SnapToFifth(-0.33), -0.4);
  EXPECT_DOUBLE_EQ(shell::SnapToFifth(0.1), 0.0);  // 0.5 fifths rounds to 0
  EXPECT_DOUBLE_EQ(shell::SnapToFifth(0.3), 0.4);  // 1.5 fifths rounds to 2
}

TEST_F(ShellTest, HoveringAPointShowsTheHandAndItsHint) {
  FigureWindow* w = Screen(0);
  Mouse(w, QEvent::MouseMove, PixelOf(0, 0), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(Drag(w).HotPoint(), 0);
  EXPECT_EQ(w->HintText(), "始点を移動");
  EXPECT_EQ(w->PaintBox()->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(w->PaintBox()->toolTip(), QStringLiteral("始点を移動"));
  Mouse(w, QEvent::MouseMove, PixelOf(-2, 1), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(w->HintText(), "点(2)を移動");
  Mouse(w, QEvent::MouseMove, PixelOf(1, 1), Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
  // The held key takes away only the hint; the point under the mouse is still found.
  EXPECT_EQ(Drag(w).HotPoint(), 1);
  EXPECT_EQ(w->HintText(), "");  // a key held: no hint
  Mouse(w, QEvent::MouseMove, PixelOf(3, -3), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(Drag(w).HotPoint(), -1);
  EXPECT_EQ(w->HintText(), "");
  EXPECT_EQ(w->PaintBox()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ShellTest, DraggingAPointSnapsItToFifthsAndRedrawsAtEachNewPosition) {
  FigureWindow* w = Screen(0);
  shell::MDIrec1& r = shell::Record(0);
  Mouse(w, QEvent::MouseButtonPress, PixelOf(1, 1), Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(Drag(w).DragPoint(), 1);
  EXPECT_EQ(w->HintText(), "");
  int before = seen.draws[0];
  // (68 / 56, 69 / 56) is about (1.21, 1.23), which snaps to (1.2, 1.2). The next move gives about
  // (1.25, 1.21), the same fifths, so nothing is redrawn.
  Mouse(w, QEvent::MouseMove, {580, 300}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(r.ControlPoints[1], (shell::WorldPoint{1.2, 1.2}));
  EXPECT_EQ(seen.draws[0], before + 1);
  Mouse(w, QEvent::MouseMove, {582, 301}, Qt::NoButton, Qt::LeftButton);  // same fifth
  EXPECT_EQ(seen.draws[0], before + 1);
  // Far and fast: the grabbed point follows.
  Mouse(w, QEvent::MouseMove, PixelOf(-4.13, 2.71), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(seen.draws[0], before + 2);
  for (double v : {r.ControlPoints[1].X, r.ControlPoints[1].Y})
    EXPECT_NEAR(v * 5, std::nearbyint(v * 5), 1e-9) << v;
  EXPECT_DOUBLE_EQ(r.ControlPoints[1].X, -4.2);
  EXPECT_DOUBLE_EQ(r.ControlPoints[1].Y, 2.8);
  Mouse(w, QEvent::MouseButtonRelease, PixelOf(-4.2, 2.8), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(Drag(w).DragPoint(), -1);
  EXPECT_EQ(Drag(w).HotPoint(), -1);
  EXPECT_EQ(r.ControlPoints[0], (shell::WorldPoint{0, 0}));
}

TEST_F(ShellTest, APressAwayFromEveryPointMovesNothingLater) {
  FigureWindow* w = Screen(0);
  const auto points = shell::Record(0).ControlPoints;
  Mouse(w, QEvent::MouseButtonPress, {900, 700}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(Drag(w).DragPoint(), -1);
  const int before = seen.draws[0];
  // The left button is held over point 1, but the press caught nothing. The point becomes hot and
  // is still not picked up on the way.
  Mouse(w, QEvent::MouseMove, PixelOf(1, 1), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(Drag(w).HotPoint(), 1);
  Mouse(w, QEvent::MouseMove, PixelOf(2, 2), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(shell::Record(0).ControlPoints, points);
  EXPECT_EQ(seen.draws[0], before);
}

TEST_F(ShellTest, AFigureWindowBecomingActiveMakesItCurrentAndShowsItsZoom) {
  Run("WINDOW_NEW");
  // The zoom is written to the record behind the field's back, so the field can show 120 only by
  // reading it when the window becomes active.
  shell::Record(1).ZoomPercent = 120;
  Main().MdiArea()->setActiveSubWindow(Screen(0));
  EXPECT_EQ(shell::CurrentWindow, 0);
  EXPECT_EQ(Main().ToolZoom()->text(), QStringLiteral("160"));
  Main().MdiArea()->setActiveSubWindow(Screen(1));
  EXPECT_EQ(shell::CurrentWindow, 1);
  EXPECT_EQ(Main().ToolZoom()->text(), QStringLiteral("120"));
}

TEST_F(ShellTest, PaintingOnlyCopiesThePicture) {
  const int before = TotalDraws();
  Screen(0)->PaintBox()->repaint();
  Screen(0)->repaint();
  EXPECT_EQ(TotalDraws(), before);
}

TEST_F(ShellTest, ToolWindowCannotBeClosedByTheUser) {
  shell::ToolWindow* tool = Main().CurrentToolWindow();
  ASSERT_NE(tool, nullptr);
  QKeyEvent altF4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
  // The key must be accepted as well as have no effect; an ignored key event would be passed on to
  // the parent.
  QApplication::sendEvent(tool, &altF4);
  EXPECT_TRUE(altF4.isAccepted());
  EXPECT_FALSE(tool->close());
  EXPECT_TRUE(tool->isVisible());
  EXPECT_EQ(Main().CurrentToolWindow(), tool);
  EXPECT_TRUE(tool->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(tool->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(ShellTest, ToolWindowSitsAtTheBottomRightAboveTheStatusBar) {
  shell::ToolWindow* tool = Main().CurrentToolWindow();
  const platform::ScreenMetrics m;
  // Qt's height() and width() leave out the window frame, so the caption and both borders are
  // added to get the outer size.
  const int outerH = tool->height() + m.CaptionCy + 2 * m.FrameCy;
  const int outerW = tool->width() + 2 * m.FrameCx;
  EXPECT_EQ(tool->pos().y(), 768 - outerH - m.MenuCy - m.FrameCx - m.VScrollCx);
  EXPECT_EQ(tool->pos().x(), 1024 - outerW + 1 - m.FrameCy - m.HScrollCy);
}

}  // namespace
}  // namespace shelltest
