// A mouse button held on a spin or scroll-bar arrow while a drawing runs or
// a message box is up: the press is real (the arrow repeats while it is
// down), the box is the real one, answered from a timer, and the release
// comes when the user lets go, whatever loop is running then.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <functional>

#include "platform/InputGate.h"
#include "platform/MessageBoxes.h"
#include "programs/Nettlebrin/Figure.h"
#include "programs/Nettlebrin/Nettlebrin.h"
#include "programs/Quillfen/DrawLoop.h"
#include "programs/Quillfen/FormulaCode.h"
#include "programs/Quillfen/Quillfen.h"
#include "programs/Quillfen/Record3D.h"
#include "programs/Quillfen/ToolWindow.h"
#include "programs/Sorrelgate/Sorrelgate.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/SpinButton.h"
#include "shared/shell/SpinEdit.h"
#include "tests/input/UserInput.h"
#include "tests/support/ProgramWindowFixture.h"

namespace inputtest {
namespace {

// Runs once, as soon as a drawing is under way (the timer fires in the
// drawing's own message pump).
class WhileDrawing : public QObject {
 public:
  explicit WhileDrawing(std::function<void()> act) : act_(std::move(act)) {
    timer_.setInterval(2);
    connect(&timer_, &QTimer::timeout, this, [this] {
      if (!platform::InputGate::Instance().Busy() || done_) return;
      done_ = true;
      act_();
    });
    timer_.start();
  }
  bool Done() const { return done_; }

 private:
  std::function<void()> act_;
  QTimer timer_;
  bool done_ = false;
};

class HeldButtonTest : public testsupport::ProgramWindowFixture<> {
 protected:
  static void Press(QWidget* w, QPoint at) {
    Activate(w);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
  }
  static void Release(QWidget* w, QPoint at) {
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
  }
  // What the figure window shows is the drawing of the record as stored.
  void ExpectFigureShowsTheRecord() {
    const QImage shown = *Screen(0)->Picture();
    plot::DrawWindow(0);
    EXPECT_EQ(*Screen(0)->Picture(), shown);
  }
  // The 3D graph with a function of the variable A that needs more faces
  // than a drawing holds, so that every drawing warns.
  void StartQuillfenWithTheFaceLimitWarning() {
    Start(quillfen::Descriptor());
    platform::SetMessageBoxes(platform::MakeQtMessageBoxes());
    quillfen::QuillfenFields& w = quillfen::Fields(shell::Record(0));
    quillfen::FunctionRecord& f = w.Function(1);
    f.FunctionType = quillfen::GraphXY;
    f.ExpressionX = "A*X*Y/10";
    f.DivisionsS = f.DivisionsT = 80;
    w.FunctionShown[0] = 1;
    w.UsedLetters[0] = 1;
    w.SelectedVariable = 0;
    Main().RefreshToolWindow();
  }
  quillfen::QuillfenToolWindow& QuillfenTool() {
    return dynamic_cast<quillfen::QuillfenToolWindow&>(*Main().CurrentToolWindow());
  }
  static double& VariableA() {
    return quillfen::Fields(shell::Record(0))
        .VariableValues[static_cast<std::size_t>(quillfen::RowOfLetter('A'))];
  }
};

// Holding ｽﾃｯﾌﾟ's up arrow: it steps once, and the step draws for a while;
// the user lets go during the drawing. The step count stays where it was
// at the release, and no drawing follows that nobody asked for.
TEST_F(HeldButtonTest, ASpinArrowReleasedDuringALongDrawingStopsThere) {
  Start(nettlebrin::Descriptor());
  nettlebrin::Fields(0).CalcLevel = 6;
  nettlebrin::Fields(0).StepCount = 7;
  Main().RefreshToolWindow();
  auto* spin = Main().CurrentToolWindow()->findChild<shell::IntSpinEdit*>(QStringLiteral("SpinD"));
  ASSERT_NE(spin, nullptr);
  QToolButton* up = spin->UpButton();
  const QPoint at = up->rect().center();
  WhileDrawing letGo([&] { Release(up, at); });
  Press(up, at);
  QTest::qWait(1500);
  ASSERT_TRUE(letGo.Done());
  EXPECT_FALSE(up->isDown());
  EXPECT_EQ(nettlebrin::Fields(0).StepCount, 8);
  EXPECT_EQ(spin->text(), QStringLiteral("8"));
  EXPECT_EQ(platform::InputGate::Instance().HeldControl(), nullptr);
  ExpectFigureShowsTheRecord();
}

// Holding the variable's up arrow while the face-limit warning is up: the
// user lets go while the box waits (the release goes to the box, not to the
// arrow), then answers it. One warning for the press, one step.
TEST_F(HeldButtonTest, ASpinArrowHeldThroughTheFaceLimitWarningWarnsOnce) {
  StartQuillfenWithTheFaceLimitWarning();
  QToolButton* up = QuillfenTool().SpinSx()->UpButton();
  const QPoint at = up->rect().center();
  BoxAnswerer answer(QStringLiteral("キャンセル"), [&] { Release(up, at); });
  Press(up, at);
  QTest::qWait(1500);
  Release(up, at);
  QTest::qWait(300);
  ASSERT_EQ(answer.Boxes(), 1);
  EXPECT_EQ(answer.Texts()[0].toStdString(), quillfen::FaceLimitText);
  EXPECT_EQ(VariableA(), 0.1);
  EXPECT_EQ(QuillfenTool().EditSx()->text(), QStringLiteral("0.1"));
  EXPECT_FALSE(up->isDown());
  ExpectFigureShowsTheRecord();
  EXPECT_EQ(answer.Boxes(), 2);  // the redraw of the check warned in turn
}

// One click on a view-angle arrow, the drawing it starts warning: the bar
// moves one step, and the picture is the one of that step.
TEST_F(HeldButtonTest, AScrollArrowClickedIntoTheFaceLimitWarningMovesOneStep) {
  StartQuillfenWithTheFaceLimitWarning();
  QScrollBar* bar = QuillfenTool().BarX();
  const int before = bar->value();
  const QPoint at = ArrowOf(bar, true);
  BoxAnswerer answer(QStringLiteral("無視"), [&] { Release(bar, at); });
  Press(bar, at);
  QTest::qWait(1500);
  Release(bar, at);
  QTest::qWait(300);
  EXPECT_EQ(answer.Boxes(), 1);
  EXPECT_EQ(bar->value(), before + 5);
  EXPECT_EQ(quillfen::Fields(shell::Record(0)).ViewAngles[1], before + 5);
  ExpectFigureShowsTheRecord();
}

// While the picture is computed, the pointer's moves over it are held back:
// the status bar keeps the progress the drawing shows.
TEST_F(HeldButtonTest, PointerMovesDuringADrawingLeaveTheStatusBarAlone) {
  Start(sorrelgate::Descriptor());
  QWidget* picture = Screen(0)->PaintBox();
  QLabel* status = Main().StatusBar();
  QString shown, after;
  WhileDrawing move([&] {
    shown = status->text();
    for (int x = 10; x < 60; x += 10) QTest::mouseMove(picture, QPoint(x, 40));
    QCoreApplication::processEvents();
    after = status->text();
  });
  auto* draw = Main().CurrentToolWindow()->findChild<QPushButton*>(QStringLiteral("Button1"));
  ASSERT_NE(draw, nullptr);
  ClickInto(draw, QPoint(5, 5));
  ASSERT_TRUE(move.Done());
  EXPECT_FALSE(shown.isEmpty());
  EXPECT_EQ(after, shown);
}

}  // namespace
}  // namespace inputtest
