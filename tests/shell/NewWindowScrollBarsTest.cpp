/*
 * Checks where the scroll bars of a new figure window stand at the moment its condition dialog
 * opens. The dialog hook records the bar values together with the centred values for the same
 * sizes, and the tests compare them after WINDOW_NEW. A second fixture replaces the placing
 * handler through the program descriptor.
 */
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "ShellFixture.h"

namespace shelltest {
namespace {

// Where the new window's bars stand when its condition dialog opens.
struct BarsAtDialog {
  // The start values differ, -1 against -2, so the comparisons fail if no reading was taken.
  int vertical = -1, horizontal = -1;
  int centredVertical = -2, centredHorizontal = -2;
};

class NewWindowScrollBars : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Replaces the hook set by the base SetUp, so it has to keep counting dialogs and returning
    // dialogAnswer_.
    Main().ShowConditionDialog = [this] {
      ++dialogs_;
      if (shell::FigureWindow* w = Main().ActiveScreen()) {
        atDialog_.vertical = w->ScrollArea()->verticalScrollBar()->value();
        atDialog_.horizontal = w->ScrollArea()->horizontalScrollBar()->value();
        atDialog_.centredVertical = Centred(w, Qt::Vertical);
        atDialog_.centredHorizontal = Centred(w, Qt::Horizontal);
      }
      return dialogAnswer_;
    };
  }
  static int Centred(shell::FigureWindow* w, Qt::Orientation o) {
    QScrollArea* s = w->ScrollArea();
    const QScrollBar* bar = o == Qt::Vertical ? s->verticalScrollBar() : s->horizontalScrollBar();
    // Zero or negative when the picture fits the viewport; the clamp then gives the bar's minimum.
    const int free = o == Qt::Vertical ? w->PaintBox()->height() - s->viewport()->height()
                                       : w->PaintBox()->width() - s->viewport()->width();
    return std::clamp(free / 2, bar->minimum(), bar->maximum());
  }
  BarsAtDialog atDialog_;
};

TEST_F(NewWindowScrollBars, TheShellCentresThemBeforeTheConditionDialog) {
  Run("WINDOW_NEW");
  ASSERT_NE(Screen(1), nullptr);
  // Shows that there is something to scroll; otherwise centred and top would be the same position.
  ASSERT_GT(atDialog_.centredVertical, 0);
  EXPECT_EQ(atDialog_.vertical, atDialog_.centredVertical);
  EXPECT_EQ(atDialog_.horizontal, atDialog_.centredHorizontal);
}

// A program that starts its new windows at the top of the picture, still
// centred across.
class NewWindowsAtTheTop : public NewWindowScrollBars {
 protected:
  shell::ProgramDescriptor Program() override {
    shell::ProgramDescriptor d = TestProgram();
    d.Handlers["NewWindowScrollBars"] = [this](shell::MainWindow& m) {
      ++replaced_;
      // The shell's own placing centres both bars; moving only the vertical one afterwards leaves
      // the horizontal one centred.
      m.RunShellCommand("NewWindowScrollBars");
      m.ActiveScreen()->ScrollArea()->verticalScrollBar()->setValue(0);
    };
    return d;
  }
  int replaced_ = 0;
};

TEST_F(NewWindowsAtTheTop, TheProgramsHandlerPlacesThemBeforeTheConditionDialog) {
  // The confirmed round comes first and keeps slot 1, so the cancelled window is the one in slot
  // 2.
  for (bool confirmed : {true, false}) {
    replaced_ = 0;
    dialogAnswer_ = confirmed;
    Run("WINDOW_NEW");
    EXPECT_EQ(replaced_, 1);
    ASSERT_GT(atDialog_.centredVertical, 0);
    EXPECT_EQ(atDialog_.vertical, 0) << confirmed;
    EXPECT_EQ(atDialog_.horizontal, atDialog_.centredHorizontal) << confirmed;
  }
  // The cancelled window is gone again; the confirmed one stays at the top.
  EXPECT_EQ(shell::Record(2).InUse, 0);
  ASSERT_NE(Screen(1), nullptr);
  EXPECT_EQ(Screen(1)->ScrollArea()->verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace shelltest
