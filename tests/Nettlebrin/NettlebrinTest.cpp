#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/InputGate.h"
#include "programs/Nettlebrin/Figure.h"
#include "programs/Nettlebrin/KochCurve.h"
#include "programs/Nettlebrin/Nettlebrin.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/WindowDrawing.h"
#include "tests/support/ProgramEngineFixture.h"

namespace nettlebrintest {
namespace {

// The figure on a recording screen: 56 pixels a unit at the default 160 %,
// origin at (512, 369).
class NettlebrinFixture : public testsupport::ProgramEngineFixture {
 protected:
  void SetUp() override {
    ProgramEngineFixture::SetUp();
    platform::InputGate::Instance().Reset();
    screen_ = &StartOnScreen(nettlebrin::Descriptor());
  }
  void TearDown() override {
    platform::InputGate::Instance().Reset();
    ProgramEngineFixture::TearDown();
  }
  nettlebrin::NettlebrinFields& F() { return nettlebrin::Fields(0); }
  std::vector<std::string> Draw(const char* kind) {
    screen_->canvas.ClearLog();
    plot::DrawWindow(0);
    return screen_->canvas.Lines(kind);
  }
  testsupport::FakeScreen* screen_ = nullptr;
};

TEST_F(NettlebrinFixture, DefaultsAreFourPiecesWithTheDots) {
  EXPECT_EQ(Draw("line"),
            (std::vector<std::string>{"line 344 369 456 369", "line 456 369 512 272",
                                      "line 512 272 568 369", "line 568 369 680 369"}));
  // The blue end dot, then the black dots at both ends; radius w + 3.
  EXPECT_EQ(screen_->canvas.Lines("ellipse"),
            (std::vector<std::string>{"ellipse 676 365 684 373", "ellipse 340 365 348 373",
                                      "ellipse 676 365 684 373"}));
  const auto brushes = screen_->canvas.Lines("brush");
  ASSERT_GE(brushes.size(), 3u);
  EXPECT_EQ(brushes[brushes.size() - 3], "brush ff0000 solid");
  EXPECT_EQ(brushes[brushes.size() - 2], "brush 000000 solid");
  EXPECT_EQ(brushes.back(), "brush 000000 clear");
}

TEST_F(NettlebrinFixture, LevelTwoHasSixteenPieces) {
  F().CalcLevel = 2;
  F().PenWidth = 2;
  EXPECT_EQ(Draw("line").size(), 16u);
  EXPECT_EQ(screen_->canvas.Lines("ellipse").front(), "ellipse 675 364 685 374");
}

TEST_F(NettlebrinFixture, GeneratorsThatDrawNothingNotEvenTheDots) {
  F().Division = 4;  // N > S
  EXPECT_TRUE(Draw("line").empty());
  EXPECT_TRUE(screen_->canvas.Lines("ellipse").empty());
  F().Division = 3;
  F().StepTurns[1] = F().StepTurns[2] = F().StepTurns[3] = 0;  // T = 0
  EXPECT_TRUE(Draw("line").empty());
  EXPECT_TRUE(screen_->canvas.Lines("ellipse").empty());
}

// A record holding values no control allows is drawn within the ranges: no
// division by zero, no reading before the direction tables, no endless level.
TEST_F(NettlebrinFixture, ValuesOutsideTheRangesAreDrawnAtTheNearestBound) {
  F().Division = 0;
  F().AngleDivision = 0;
  EXPECT_EQ(Draw("line").size(), 4u);  // as N = 2, A = 2
  F().Division = 3;
  F().AngleDivision = 3;
  F().StepTurns[1] = -5;  // as 0: T = 5
  const auto lines = Draw("line");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "line 344 369 456 369");
  EXPECT_EQ(lines[1], "line 456 369 568 369");  // still direction 0
}

// Escape pressed while a curve of a billion pieces draws stops it at the
// next poll; the drawing ends normally with its dots and the window shows it.
TEST_F(NettlebrinFixture, EscapeStopsAVeryLongCurve) {
  F().AngleDivision = F().Division = F().StepCount = F().CalcLevel = 9;
  for (int i = 1; i <= 9; ++i) F().StepTurns[static_cast<std::size_t>(i)] = 1;
  QWidget target;
  QApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  QApplication::postEvent(&target,
                          new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
  const auto lines = Draw("line");
  EXPECT_EQ(static_cast<std::int64_t>(lines.size()), nettlebrin::KochCurve::PollInterval);
  EXPECT_EQ(screen_->canvas.Lines("ellipse").size(), 3u);
  EXPECT_EQ(screen_->copies, 1);
  // The press is used up: the next drawing of the defaults is whole.
  F() = nettlebrin::NettlebrinFields{};
  EXPECT_EQ(Draw("line").size(), 4u);
}

}  // namespace
}  // namespace nettlebrintest
