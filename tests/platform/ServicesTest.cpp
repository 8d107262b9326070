/*
 * Tests the global places where the program gets its message boxes, printer and screen metrics,
 * the measurements Qt delivers, and the nesting of the hourglass cursor. A service is replaced
 * through its setter, and passing null there removes the replacement.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QGuiApplication>

#include "platform/CursorGuard.h"
#include "platform/Services.h"

using namespace platform;

TEST(Services, FakesTakeThePlaceOfTheRealOnes) {
  auto boxes = std::make_unique<ScriptedMessageBoxes>();
  // The raw pointer is kept because the setter takes over ownership, and the identity check below
  // still needs the address.
  MessageBoxService* scripted = boxes.get();
  SetMessageBoxes(std::move(boxes));
  EXPECT_EQ(&MessageBoxes(), scripted);
  SetPrinter(std::make_unique<FakePrinter>());
  EXPECT_EQ(Printer().PrinterName(), "Fake Printer");
  SetMetrics(std::make_unique<FixedSystemMetrics>());
  const ScreenMetrics m = Metrics().Measure();
  EXPECT_EQ(m.FullScreenCy - m.MenuCy, 738);

  SetPrinter(nullptr);  // the real printer comes back on first use
  const std::string pdf = Printer().PdfFileName();
  // The name may be empty, and then there is no path to compare.
  if (!pdf.empty()) {
    EXPECT_EQ(pdf,
              QDir::home().filePath(QCoreApplication::applicationName() + ".pdf").toStdString());
  }
  // The services are global, so the replacements are removed here to keep them from later tests.
  SetPrinter(nullptr);
  SetMetrics(nullptr);
  SetMessageBoxes(nullptr);
}

TEST(Services, QtMetricsAreSensibleOffscreen) {
  const ScreenMetrics m = MakeQtSystemMetrics()->Measure();
  EXPECT_GT(m.ScreenCx, 0);
  EXPECT_LE(m.FullScreenCx, m.ScreenCx);
  EXPECT_LT(m.FullScreenCy, m.ScreenCy);
  EXPECT_GT(m.FullScreenCy, m.MenuCy);
  for (int v : {m.MenuCy, m.CaptionCy, m.VScrollCx, m.HScrollCy}) {
    EXPECT_GE(v, 8);
    EXPECT_LE(v, 60);
  }
  EXPECT_GT(m.FrameCx, 0);
}

TEST(CursorGuard, ShowsTheHourglassUntilTheLastGuardGoes) {
  // An override cursor left behind by an earlier test would make the last check fail, so the test
  // stops at once.
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  {
    CursorGuard outer;
    {
      CursorGuard inner;
      ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
      EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
