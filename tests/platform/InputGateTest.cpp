#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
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
