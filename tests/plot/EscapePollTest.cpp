#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/InputGate.h"
#include "shared/plot/NumberText.h"

namespace {

class EscapePollTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::InputGate::Instance().Reset(); }
  void TearDown() override { platform::InputGate::Instance().Reset(); }
  void Post(QEvent::Type type, int key) {
    QApplication::postEvent(&target_, new QKeyEvent(type, key, Qt::NoModifier));
  }
  QWidget target_;
};

// A figure routine's poll sees keys that are still queued, as they are while
// it runs: the poll lets the gate process them first. A press counts once;
// other keys never stop the drawing.
TEST_F(EscapePollTest, AFigureRoutineSeesAQueuedEscapeOnce) {
  const platform::InputGate::BusyScope busy;
  EXPECT_FALSE(plot::EscapePressed());
  Post(QEvent::KeyPress, Qt::Key_A);
  Post(QEvent::KeyRelease, Qt::Key_A);
  EXPECT_FALSE(plot::EscapePressed());
  Post(QEvent::KeyPress, Qt::Key_Escape);
  Post(QEvent::KeyRelease, Qt::Key_Escape);
  EXPECT_TRUE(plot::EscapePressed());
  EXPECT_FALSE(plot::EscapePressed());
}

// An Escape held down keeps stopping every drawing until it is let go.
TEST_F(EscapePollTest, AHeldEscapeStopsUntilReleased) {
  const platform::InputGate::BusyScope busy;
  Post(QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_TRUE(plot::EscapePressed());
  EXPECT_TRUE(plot::EscapePressed());
  Post(QEvent::KeyRelease, Qt::Key_Escape);
  EXPECT_FALSE(plot::EscapePressed());
}

}  // namespace
