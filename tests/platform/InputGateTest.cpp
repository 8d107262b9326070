#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <optional>

#include "platform/InputGate.h"

using namespace platform;

namespace {

class PressCounter : public QWidget {
 public:
  using QWidget::QWidget;
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    ++presses;
    QWidget::mousePressEvent(e);
  }
};

}  // namespace

TEST(InputGate, HoldsBackInputToOtherWindowsWhileBusy) {
  InputGate& gate = InputGate::Instance();
  gate.Reset();
  QWidget progress;  // the window the work shows itself
  PressCounter cancelButton(&progress);
  PressCounter mainWindow;
  progress.show();
  mainWindow.show();
  gate.Allow(&progress);

  struct Case {
    bool busy;
    PressCounter* target;
    bool delivered;
  };
  const Case cases[] = {{false, &mainWindow, true},
                        {false, &cancelButton, true},
                        {true, &mainWindow, false},
                        {true, &cancelButton, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message()
                 << "busy " << k.busy << " allowed " << (k.target == &cancelButton));
    std::optional<InputGate::BusyScope> busy;
    if (k.busy) busy.emplace();
    EXPECT_EQ(gate.Busy(), k.busy);
    const int before = k.target->presses;
    QTest::mouseClick(k.target, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(k.target->presses - before, k.delivered ? 1 : 0);
  }

  gate.Disallow(&progress);
  InputGate::BusyScope busy;
  const int before = cancelButton.presses;
  QTest::mouseClick(&cancelButton, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_EQ(cancelButton.presses, before);
  gate.Reset();
}

TEST(InputGate, HoldsBackShortcutsWhileBusy) {
  InputGate::Instance().Reset();
  QWidget window;
  QAction print(&window);
  print.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  window.addAction(&print);
  int triggered = 0;
  QObject::connect(&print, &QAction::triggered, [&] { ++triggered; });
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  {
    InputGate::BusyScope busy;
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
  }
  EXPECT_EQ(triggered, 0);
  QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(triggered, 1);
}

TEST(InputGate, EscapeSeenWhileBusyIsReportedOnce) {
  InputGate& gate = InputGate::Instance();
  gate.Reset();
  QWidget w;
  w.show();
  QTest::keyClick(&w, Qt::Key_Escape);  // before the work: not meant for it
  InputGate::BusyScope busy;
  EXPECT_FALSE(gate.EscapePressed());
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(gate.EscapePressed());
  EXPECT_FALSE(gate.EscapePressed());
  QTest::keyPress(&w, Qt::Key_Escape);
  EXPECT_TRUE(gate.EscapePressed());
  EXPECT_TRUE(gate.EscapePressed());  // still held
  QTest::keyRelease(&w, Qt::Key_Escape);
  EXPECT_FALSE(gate.EscapePressed());
}

namespace {

// An arrow that repeats while its button is down, as a spin edit's are.
struct RepeatingArrow {
  QWidget window;
  QToolButton* arrow = new QToolButton(&window);
  int steps = 0;
  RepeatingArrow() {
    arrow->setAutoRepeat(true);
    arrow->setAutoRepeatDelay(40);
    arrow->setAutoRepeatInterval(20);
    arrow->setGeometry(0, 0, 20, 20);
    QObject::connect(arrow, &QToolButton::clicked, [this] { ++steps; });
    window.resize(100, 100);
    window.show();
  }
  void Press() { QTest::mousePress(arrow, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); }
  void Release() { QTest::mouseRelease(arrow, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); }
};

// Lets the event loop run for a while, as work that pumps messages does.
void Pump(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

// Work starts while the arrow is held: it takes no step meanwhile, and a
// release during the work (held back with the rest of the input) still
// ends the press: no step follows it.
TEST(InputGate, AHeldArrowStepsNotWhileBusyAndStopsAtAReleaseHeldBack) {
  InputGate& gate = InputGate::Instance();
  gate.Reset();
  RepeatingArrow a;
  a.Press();
  EXPECT_EQ(gate.HeldControl(), a.arrow);
  {
    InputGate::BusyScope busy;
    Pump(150);
    EXPECT_EQ(a.steps, 0);
    a.Release();
    EXPECT_FALSE(a.arrow->isDown());
    Pump(50);
  }
  Pump(150);
  EXPECT_EQ(a.steps, 0);
  EXPECT_EQ(gate.HeldControl(), nullptr);
  // Held through the work and let go after it, it goes on repeating until
  // the release.
  a.Press();
  {
    InputGate::BusyScope busy;
    Pump(100);
  }
  Pump(150);
  EXPECT_GT(a.steps, 0);
  a.Release();
  const int steps = a.steps;
  Pump(100);
  EXPECT_EQ(a.steps, steps);
}

// A modal window takes the release that the held arrow would have seen: the
// press ends when the window comes up.
TEST(InputGate, AModalWindowEndsThePressHeldOnAnother) {
  InputGate& gate = InputGate::Instance();
  gate.Reset();
  RepeatingArrow a;
  a.Press();
  Pump(100);
  ASSERT_GT(a.steps, 0);
  QDialog box;
  box.setWindowModality(Qt::ApplicationModal);
  box.show();
  Pump(20);
  EXPECT_FALSE(a.arrow->isDown());
  const int steps = a.steps;
  a.Release();  // blocked by the box
  Pump(150);
  EXPECT_EQ(a.steps, steps);
  box.close();
}

TEST(InputGate, PointerMovesAreHeldBackWhileBusy) {
  InputGate::Instance().Reset();
  struct MoveCounter : QWidget {
    int moves = 0;
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
  } w;
  w.setMouseTracking(true);
  w.resize(100, 100);
  w.show();
  {
    InputGate::BusyScope busy;
    QTest::mouseMove(&w, QPoint(10, 10));
    QTest::mouseMove(&w, QPoint(20, 20));
  }
  EXPECT_EQ(w.moves, 0);
  QTest::mouseMove(&w, QPoint(30, 30));
  EXPECT_EQ(w.moves, 1);
}
