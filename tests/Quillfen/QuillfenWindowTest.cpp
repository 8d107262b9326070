// The whole program on the offscreen platform: its caption, the default
// window's axes, a surface from a record set in code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>
#include <memory>

#include "programs/Quillfen/DrawLoop.h"
#include "programs/Quillfen/Quillfen.h"
#include "programs/Quillfen/Record3D.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/Shell.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ProgramWindowFixture.h"

namespace {

class QuillfenWindowTest : public testsupport::ProgramWindowFixture<> {
 protected:
  void SetUp() override { Start(quillfen::Descriptor()); }
};

TEST_F(QuillfenWindowTest, StartsAsQuorrelinWithTheDefaultWindowsAxes) {
  // The maximised first window adds its own caption in brackets, as MDI does.
  EXPECT_EQ(QStringLiteral("Quorrelin - [画面1]"), Main().windowTitle());
  EXPECT_EQ(QStringLiteral("Quorrelin"), qApp->property("ProgramTitle").toString());
  EXPECT_EQ(shell::ProgramFolder + "Quillfen.HLP", shell::HelpFilePath);
  ASSERT_NE(nullptr, Screen(0));
  EXPECT_EQ(25, plot::Config.UnitPixels);
  // The axes are black on the white picture.
  EXPECT_GT(CountPixels(Screen(0), qRgb(0, 0, 0)), 500);
}

TEST_F(QuillfenWindowTest, AFunctionSetInTheRecordIsDrawnAsASurface) {
  const QRgb green = qRgb(0, 128, 0);
  EXPECT_EQ(0, CountPixels(Screen(0), green));
  quillfen::FunctionRecord& f = quillfen::Fields(shell::Record(0)).Function(1);
  f.ExpressionX = "SIN(X)*COS(Y)*3";
  f.DomainMinS = f.DomainMinT = "-5";
  f.DomainMaxS = f.DomainMaxT = "5";
  f.DivisionsS = f.DivisionsT = 30;
  plot::DrawWindow(0);
  EXPECT_GT(CountPixels(Screen(0), green), 5000);
  // Painted faces: the bright green of the front sides and the dark red of the backs.
  quillfen::Fields(shell::Record(0)).PaintFaces = 1;
  plot::DrawWindow(0);
  const QImage& image = *Screen(0)->Picture();
  int greens = 0, reds = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      greens += qRed(p) == qBlue(p) && qGreen(p) > 100 && qRed(p) < qGreen(p);
      reds += qGreen(p) == 0 && qBlue(p) == 0 && qRed(p) > 40;
    }
  }
  EXPECT_GT(greens, 10000);
  EXPECT_GT(reds, 100);
}

}  // namespace
