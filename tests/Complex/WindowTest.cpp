// Both programs as they start, on the offscreen platform: the figure
// window's read-out, zoom box and copy, and the scheme dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QtTest/QTest>

#include "programs/Complex/ComplexProgram.h"
#include "programs/Complex/Figure.h"
#include "programs/Complex/FigureWindow.h"
#include "programs/Complex/SchemeDialog.h"
#include "programs/Complex/Schemes.h"
#include "programs/Dunmerrow/Dunmerrow.h"
#include "programs/Sorrelgate/Sorrelgate.h"
#include "shared/plot/NumberText.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/Shell.h"
#include "shared/shell/SpinEdit.h"
#include "shared/shell/ToolWindow.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ProgramWindowFixture.h"

namespace complextest {
namespace {

// Runs a program's real main window and feeds mouse events straight to a figure's paint box.
// Windows are numbered from 0 here and in the records, but from 1 in the captions, so Screen(1) is
// 画面2.
class WindowTest : public testsupport::ProgramWindowFixture<> {
 protected:
  void Start(shell::ProgramDescriptor d) {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowFixture::Start(std::move(d)));
    cplane::Hooks.EscapePressed = [] { return false; };
  }
  void TearDown() override {
    ProgramWindowFixture::TearDown();
    cplane::Hooks = cplane::GraphHooks{};
  }

  // A deep copy, so that a picture kept from before does not change with later drawing.
  QImage Picture(int n) { return Screen(n)->Picture()->copy(); }

  // sendEvent delivers at once, so the effects can be checked on the next line. button is the one
  // that changed and held is the set down after the event: a move has no button, a release nothing
  // held.
  void Send(int n, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QWidget* box = Screen(n)->PaintBox();
    QMouseEvent e(type, QPointF(at), box->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(box, &e);
  }
  // Leaves the button down, so a test can look at the box before Release. The box size d is the
  // horizontal plus the vertical distance, 40 + 30 = 70 for the usual drag.
  void Drag(int n, QPoint from, QPoint to) {
    Send(n, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Send(n, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  }
  void Release(int n, QPoint at) {
    Send(n, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  }
};

TEST_F(WindowTest, SorrelgateStartsWithAColouredPictureAtTheTopLeft) {
  Start(sorrelgate::Descriptor());
  // The maximised figure window shows in the caption.
  EXPECT_EQ(Main().windowTitle(), QStringLiteral("Sanvetta - [画面1]"));
  ASSERT_NE(cplane::ZoomMouseOf(0), nullptr);
  const cplane::ComplexFields& f = cplane::Fields(0);
  EXPECT_EQ(f.PictureWidth, 512);
  const QImage p = Picture(0);
  // Far outside the set the first band is dark blue; the set itself is white.
  EXPECT_EQ(p.pixel(f.PictureWidth / 2 - 60, f.PictureHeight / 2), qRgb(255, 255, 255));
  EXPECT_EQ(qRed(p.pixel(2, 2)), 0);
  // The drawing leaves neither a message nor a wait cursor behind.
  EXPECT_EQ(Main().StatusBar()->text(), QString());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WindowTest, PointerPositionInTheStatusBar) {
  Start(sorrelgate::Descriptor());
  const cplane::ComplexFields& f = cplane::Fields(0);
  // The middle pixel maps to the centre, which is 0,0 at the start; a position past the picture's
  // right edge clears the text again.
  Send(0, QEvent::MouseMove, {f.PictureWidth / 2, f.PictureHeight / 2}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(Main().StatusBar()->text(), QStringLiteral("位置(0,0)"));
  Send(0, QEvent::MouseMove, {f.PictureWidth + 5, 10}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(Main().StatusBar()->text(), QString());
}

TEST_F(WindowTest, ZoomBoxIsErasedBitForBitAndAsks) {
  Start(sorrelgate::Descriptor());
  const QImage before = Picture(0);
  Drag(0, {100, 100}, {140, 130});
  EXPECT_FALSE(Picture(0) == before);
  // The box inverts its inside.
  EXPECT_EQ(Picture(0).pixel(100, 100), before.pixel(100, 100) ^ 0x00FFFFFFu);
  // The answer has to be queued before the release, because the release is what asks. Cancel zooms
  // nowhere, so erasing the box must bring back the picture from before the drag.
  boxes_->Answer(platform::BoxResult::Cancel);
  Release(0, {140, 130});
  EXPECT_TRUE(Picture(0) == before);
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].Text, "新しいウィンドウを開きますか？");

  // A click (d = 2) asks nothing.
  Drag(0, {100, 100}, {101, 101});
  Release(0, {101, 101});
  EXPECT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_TRUE(Picture(0) == before);
}

TEST_F(WindowTest, ZoomIntoTheSameWindow) {
  Start(sorrelgate::Descriptor());
  const int W = cplane::Fields(0).PictureWidth;
  Drag(0, {100, 100}, {140, 130});
  boxes_->Answer(platform::BoxResult::No);
  Release(0, {140, 130});
  const cplane::ComplexFields& f = cplane::Fields(0);
  // The point pressed becomes the centre and d the new half width in pixels: 70 * 2 * 2 / 512 =
  // 0.546875. The comparison is exact, so the order of the operations here matters.
  EXPECT_EQ(f.HalfWidth, 2 * 70 / static_cast<cplane::Real>(W) * 2);
  cplane::Real wx, wy;
  // The frame is written out with centre 0,0 and half width 2, because the fields already hold the
  // zoomed values.
  cplane::PixelToWorld({W, cplane::Fields(0).PictureHeight, 0, 0, 2}, 100, 100, wx, wy);
  EXPECT_EQ(f.CentreX, wx);
  EXPECT_EQ(f.CentreY, wy);
  EXPECT_FALSE(cplane::ZoomMouseOf(0)->Box().Dragging());
}

TEST_F(WindowTest, ZoomIntoANewWindowKeepsItsOwnMouse) {
  Start(dunmerrow::Descriptor());
  // Set to a model other than the starting one, so that finding 3 in window 1 shows it was carried
  // over.
  cplane::Fields(0).ModelIndex = 3;
  Drag(0, {100, 100}, {140, 130});
  boxes_->Answer(platform::BoxResult::Yes);
  Release(0, {140, 130});
  ASSERT_NE(Screen(1), nullptr);
  EXPECT_EQ(cplane::Fields(1).ModelIndex, 3);
  EXPECT_NE(cplane::ZoomMouseOf(1), nullptr);
  EXPECT_NE(cplane::ZoomMouseOf(1), cplane::ZoomMouseOf(0));
  EXPECT_EQ(Screen(1)->windowTitle(), QStringLiteral("画面2(sin(z))"));
  // A drag in the new window leaves the old one idle.
  Drag(1, {50, 50}, {80, 50});
  EXPECT_TRUE(cplane::ZoomMouseOf(1)->Box().Dragging());
  EXPECT_FALSE(cplane::ZoomMouseOf(0)->Box().Dragging());
  Release(1, {80, 50});
  // A press in the window that is not active activates it and drags there.
  Main().MdiArea()->setActiveSubWindow(Screen(1));
  ASSERT_EQ(Main().MdiArea()->activeSubWindow(), Screen(1));
  Drag(0, {60, 60}, {90, 60});
  EXPECT_EQ(Main().MdiArea()->activeSubWindow(), Screen(0));
  EXPECT_TRUE(cplane::ZoomMouseOf(0)->Box().Dragging());
  EXPECT_TRUE(cplane::ZoomMouseOf(0)->Box().BoxShown());
  Release(0, {90, 60});
}

TEST_F(WindowTest, CopyPutsExactlyThePictureOnTheClipboard) {
  Start(sorrelgate::Descriptor());
  // Narrower than the 512 pixels of the start, so the copy must follow the fields and not the size
  // of the earlier picture.
  cplane::Fields(0).PictureWidth = 301;
  cplane::Fields(0).PictureHeight = 157;
  plot::DrawWindow(0);
  // An abandoned drag leaves no box for the copy to take.
  Drag(0, {100, 100}, {140, 130});
  // A move with no button held ends the drag, as when the release went elsewhere, and takes the
  // box off the picture.
  Send(0, QEvent::MouseMove, {150, 130}, Qt::NoButton, Qt::NoButton);
  Main().Command("EDIT_COPY")->trigger();
  const QImage copied = QGuiApplication::clipboard()->image();
  EXPECT_EQ(copied.size(), QSize(301, 157));
  // Images of different formats compare unequal, and the clipboard may return another format, so
  // both sides are converted.
  EXPECT_TRUE(copied.convertToFormat(QImage::Format_RGB32) ==
              Screen(0)->Picture()->copy(0, 0, 301, 157).convertToFormat(QImage::Format_RGB32));
}

TEST_F(WindowTest, EscapeKeyStopsAfterTheRow) {
  Start(sorrelgate::Descriptor());
  int rows = 0;
  // The key goes down while the second row is computed.
  cplane::Hooks.EscapePressed = [&] {
    if (++rows == 2) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(Screen(0)->PaintBox(), &press);
    }
    return plot::EscapePressed();
  };
  plot::DrawWindow(0);
  EXPECT_EQ(rows, 2);
  const QImage p = Picture(0);
  const int x = cplane::Fields(0).PictureWidth / 2 - 60;
  // Two rows of blocks (10 pixels each), then the hatched background.
  EXPECT_EQ(p.pixel(x, 15), qRgb(0, 0, qBlue(p.pixel(x, 15))));
  // The patch at 40 was not reached. 24 and 32 lie below the twenty pixels drawn and a multiple of
  // eight away from it, so a pattern that repeats every eight pixels matches there.
  const QImage hatch = p.copy(x, 40, 8, 8);
  EXPECT_TRUE(p.copy(x, 24, 8, 8) == hatch || p.copy(x, 32, 8, 8) == hatch);
  EXPECT_EQ(Main().StatusBar()->text(), QString());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WindowTest, DunmerrowCaptionsNameTheModel) {
  Start(dunmerrow::Descriptor());
  EXPECT_EQ(Main().windowTitle(), QStringLiteral("Drumlace - [画面1(ミルナー)]"));
  EXPECT_EQ(Main().ToolBar1()->height(), 27);
  EXPECT_EQ(Screen(0)->windowTitle(), QStringLiteral("画面1(ミルナー)"));
  cplane::Fields(0).ModelIndex = 3;
  plot::DrawWindow(0);
  EXPECT_EQ(Screen(0)->windowTitle(), QStringLiteral("画面1(sin(z))"));
}

// Window n shows the top left of its picture.
::testing::AssertionResult AtTopLeft(shell::FigureWindow* w) {
  if (!w) return ::testing::AssertionFailure() << "no window";
  const int x = w->ScrollArea()->horizontalScrollBar()->value();
  const int y = w->ScrollArea()->verticalScrollBar()->value();
  if (x == 0 && y == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "scrolled to " << x << ", " << y;
}

TEST_F(WindowTest, WindowsShowTheTopLeftAtStartNewWindowAndAfterTiling) {
  Start(sorrelgate::Descriptor());
  QApplication::processEvents();
  EXPECT_TRUE(Screen(0)->isMaximized());
  EXPECT_TRUE(AtTopLeft(Screen(0)));
  // The scroll and zoom controls are never visible.
  for (const char* name :
       {"VIEW_UP", "VIEW_DOWN", "VIEW_LEFT", "VIEW_RIGHT", "ToolUp", "ToolRight"})
    EXPECT_FALSE(Main().Command(name)->isVisible()) << name;
  EXPECT_FALSE(Main().ToolZoom()->isVisible());
  Main().Command("WINDOW_NEW")->trigger();
  ASSERT_NE(Screen(1), nullptr);
  EXPECT_TRUE(AtTopLeft(Screen(1)));
  EXPECT_EQ(shell::CurrentWindow, 1);
  ASSERT_NE(Main().CurrentToolWindow(), nullptr);
  EXPECT_EQ(Main().CurrentToolWindow()->windowTitle(), QStringLiteral("<画面2>の入力"));
  for (const char* command : {"WINDOW_ARRANGE", "WINDOW_ARRANGE2", "WINDOW_TILE"}) {
    // Scrolled away first, as a window already at 0 would pass without a reset. A scroll bar
    // clamps the value to its range, so a window with nothing to scroll stays at 0.
    for (int n : {0, 1}) {
      Screen(n)->ScrollArea()->horizontalScrollBar()->setValue(40);
      Screen(n)->ScrollArea()->verticalScrollBar()->setValue(30);
    }
    Main().Command(command)->trigger();
    EXPECT_TRUE(AtTopLeft(Screen(0))) << command;
    EXPECT_TRUE(AtTopLeft(Screen(1))) << command;
  }
}

TEST_F(WindowTest, ANewWindowCancelledMakesTheFirstOpenWindowCurrent) {
  Start(sorrelgate::Descriptor());
  Main().Command("WINDOW_NEW")->trigger();
  Main().Command("WINDOW_NEW")->trigger();
  ASSERT_NE(Screen(2), nullptr);
  // Closing window 0 leaves 1 and 2 open, and 2 is then made active. After the cancel the current
  // window is 1, the first in use, not the one that was active before.
  Screen(0)->close();
  Main().MdiArea()->setActiveSubWindow(Screen(2));
  Main().ShowConditionDialog = [] { return false; };
  Main().Command("WINDOW_NEW")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Screen(0), nullptr);
  EXPECT_EQ(shell::Record(0).InUse, 0);
  EXPECT_EQ(shell::CurrentWindow, 1);
  // Active as well: the tool window and the commands work on it.
  EXPECT_EQ(Main().MdiArea()->activeSubWindow(), Screen(1));
  ASSERT_NE(Main().CurrentToolWindow(), nullptr);
  EXPECT_EQ(Main().CurrentToolWindow()->windowTitle(),
            shell::ToolWindowCaption(Main().Program(), 1));
}

// A zoom of 画面2 into a new window whose conditions are cancelled: 画面2
// is current and active again, not the window the workspace activates when
// the new one closes (画面1, made first).
TEST_F(WindowTest, AZoomIntoANewWindowCancelledLeavesItsWindowActive) {
  Start(sorrelgate::Descriptor());
  Main().Command("WINDOW_NEW")->trigger();
  ASSERT_NE(Screen(1), nullptr);
  ASSERT_EQ(Main().MdiArea()->activeSubWindow(), Screen(1));
  Main().ShowConditionDialog = [] { return false; };
  Drag(1, {100, 100}, {140, 130});
  // Yes asks for a new window, and the condition dialog then answers false, so slot 2 must be
  // given back.
  boxes_->Answer(platform::BoxResult::Yes);
  Release(1, {140, 130});
  QApplication::processEvents();
  EXPECT_EQ(shell::Record(2).InUse, 0);
  EXPECT_EQ(shell::CurrentWindow, 1);
  EXPECT_EQ(Main().MdiArea()->activeSubWindow(), Screen(1));
  ASSERT_NE(Main().CurrentToolWindow(), nullptr);
  EXPECT_EQ(Main().CurrentToolWindow()->windowTitle(),
            shell::ToolWindowCaption(Main().Program(), 1));
}

TEST_F(WindowTest, RightClickDrawsOnlyWhenTheConditionsAreConfirmed) {
  Start(sorrelgate::Descriptor());
  const QImage before = Picture(0);
  // A changed centre makes a redraw visible: an unchanged picture then proves that nothing new was
  // drawn.
  cplane::Fields(0).CentreX = 1;
  int asked = 0;
  bool answer = false;
  // Captured by reference, so setting answer later changes what the installed hook returns.
  Main().ShowConditionDialog = [&] {
    ++asked;
    return answer;
  };
  Send(0, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
  Send(0, QEvent::MouseButtonRelease, {10, 10}, Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(Picture(0) == before);
  answer = true;
  Send(0, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(Picture(0) == before);
}

TEST_F(WindowTest, DunmerrowResetKeepsTheModelAndDrawsItsDefaults) {
  Start(dunmerrow::Descriptor());
  // The counts and the centre are moved off their defaults so that the reset shows, while the
  // model must survive it.
  cplane::Fields(0).ModelIndex = 2;
  cplane::Fields(0).IterationCount = 77;
  cplane::Fields(0).CentreX = 1;
  boxes_->Answer(platform::BoxResult::Yes);
  Main().Command("EDIT_RESET")->trigger();
  const cplane::ComplexFields& f = cplane::Fields(0);
  EXPECT_EQ(f.ModelIndex, 2);
  EXPECT_EQ(f.IterationCount, 30);
  EXPECT_EQ(f.OverThreshold, 30);
  EXPECT_EQ(f.HalfWidth, 2);
  EXPECT_EQ(f.CentreX, 0);
  EXPECT_EQ(Screen(0)->windowTitle(), QStringLiteral("画面1(ｅ^z-1)"));
  // A window opened later in a slot keeps that slot's last model too.
  cplane::Fields(1).ModelIndex = 3;
  Main().Command("WINDOW_NEW")->trigger();
  EXPECT_EQ(cplane::Fields(1).ModelIndex, 3);
  EXPECT_EQ(cplane::Fields(1).IterationCount, 50);
  EXPECT_EQ(Screen(1)->windowTitle(), QStringLiteral("画面2(sin(z))"));
  EXPECT_EQ(Main().CurrentToolWindow()->windowTitle(), QStringLiteral("画面2(sin(z))"));
}

TEST_F(WindowTest, ZoomFieldIsHeldToItsRangeAndAStepAtALimitDoesNothing) {
  Start(sorrelgate::Descriptor());
  struct Case {
    const char* text;
    int delta;
    int zoom;
  };
  // A delta of 0 applies the typed text, clamped to 10..500, and text that is no number gives 10.
  // With a step, 120 + 10 = 130 and 20 - 10 = 10, which reaches the limit and so still counts.
  for (const Case& c : {Case{"50", 0, 50}, Case{"5", 0, 10}, Case{"600", 0, 500},
                        Case{"abc", 0, 10}, Case{"120", 10, 130}, Case{"20", -10, 10}}) {
    {
      // Typing is applied by the field's own change; here only the call.
      const QSignalBlocker quiet(Main().ToolZoom());
      Main().ToolZoom()->setText(QString::fromLatin1(c.text));
    }
    cplane::ApplyZoomField(Main(), c.delta);
    EXPECT_EQ(shell::Record(0).ZoomPercent, c.zoom) << c.text << " " << c.delta;
    EXPECT_EQ(Main().ToolZoom()->text(), QString::number(c.zoom)) << c.text;
  }
  // 77 is a marker that disagrees with the field's 500. Had the step up from 500 been clamped and
  // stored, the record would now read 500.
  shell::Record(0).ZoomPercent = 77;
  {
    const QSignalBlocker quiet(Main().ToolZoom());
    Main().ToolZoom()->setText(QStringLiteral("500"));
  }
  cplane::ApplyZoomField(Main(), 10);
  EXPECT_EQ(shell::Record(0).ZoomPercent, 77);
}

TEST(SchemeDialog, PreviewStripShowsTheChosenScheme) {
  cplane::SchemeDialog dialog(cplane::Program::Sorrelgate);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("配色の選択"));
  EXPECT_EQ(dialog.ItemIndex(), 0);
  const QImage& strip = dialog.Preview();
  ASSERT_EQ(strip.size(), QSize(245, 43));
  for (int x : {0, 13, 100, 244})
    for (int y : {0, 42}) {
      // Column x shows count x of 245, the strip's width, over its full height, so the top and
      // bottom rows must agree. The last column is 244, so k stays below m.
      const platform::ColorRef c = cplane::ApplyScheme(0, x, 245);
      EXPECT_EQ(strip.pixel(x, y),
                qRgb(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)));
    }
  // A click on another item repaints at once.
  auto* item = dialog.findChild<QRadioButton*>("rType5");
  ASSERT_NE(item, nullptr);
  item->click();
  EXPECT_EQ(dialog.ItemIndex(), 5);
  const platform::ColorRef c = cplane::ApplyScheme(5, 100, 245);
  EXPECT_EQ(dialog.Preview().pixel(100, 20),
            qRgb(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)));
  EXPECT_EQ(dialog.findChild<QLabel*>("Label3"), nullptr);
  cplane::SchemeDialog dun(cplane::Program::Dunmerrow);
  ASSERT_NE(dun.findChild<QLabel*>("Label3"), nullptr);
  EXPECT_EQ(dun.findChild<QLabel*>("Label4")->text(), QStringLiteral("収束が遅い"));
  // The designed height, and more where the scheme items need it.
  EXPECT_GE(dun.height(), 161);
}

TEST(SchemeDialog, OkStoresTheSchemeAndCancelKeepsIt) {
  auto modal = std::make_unique<shell::ScriptedModal>(false);
  // SetModal takes ownership, so a plain pointer is kept for adding script steps; it must not be
  // used after SetModal is called again.
  shell::ScriptedModal* script = modal.get();
  shell::SetModal(std::move(modal));
  cplane::SchemeDialog dialog(cplane::Program::Sorrelgate);
  cplane::ComplexFields f;
  f.ColourScheme = 2;
  // The step runs when EditColourScheme shows the dialog. It finds button 2 checked, so the stored
  // scheme is loaded before the dialog opens.
  script->Then([](QDialog& d) {
    EXPECT_TRUE(d.findChild<QRadioButton*>("rType2")->isChecked());
    d.findChild<QRadioButton*>("rType6")->click();
    d.accept();
  });
  EXPECT_TRUE(cplane::EditColourScheme(dialog, f));
  EXPECT_EQ(f.ColourScheme, 6);
  // Item 1 is clicked before the cancel, so the 6 that remains shows that a click alone does not
  // store.
  script->Then([](QDialog& d) {
    d.findChild<QRadioButton*>("rType1")->click();
    d.reject();
  });
  EXPECT_FALSE(cplane::EditColourScheme(dialog, f));
  EXPECT_EQ(f.ColourScheme, 6);
  // The modal is shared, so the scripted one is taken out for the tests that follow.
  shell::SetModal(nullptr);
}

}  // namespace
}  // namespace complextest
