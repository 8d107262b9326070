// The page height of the print scale is measured in one fixed font, never in
// the font a drawing or the main window leaves on the printer's canvas.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Printer.h"
#include "platform/Services.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace plot;

// A landscape page, so that the height ratio decides the scale, whose text
// height depends on every field of the font it is measured in.
class FontMeasuringPrinter : public platform::FakePrinter {
 public:
  FontMeasuringPrinter() : FakePrinter(4800, 3000, 100) {}
  int TextHeight(const platform::FontSpec& font, std::string_view) const override {
    int h = font.Height * 10;
    if (font.Bold) h += 1;
    if (font.Italic) h += 2;
    if (!(font.Name == platform::FontSpec{}.Name)) h += 4;
    return h;
  }
};

class PrintScaleFont : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto p = std::make_unique<FontMeasuringPrinter>();
    printer_ = p.get();
    platform::SetPrinter(std::move(p));
    Open(0);
    shell::WindowTable.IsPrinting = 1;
    PrintZoom = 1.0;
  }
  void TearDown() override {
    shell::WindowTable.IsPrinting = 0;
    EngineFixture::TearDown();
  }

  // The scale with the page height less the fixed font's text height.
  static double Expected() {
    const double fixed = FontMeasuringPrinter().TextHeight(platform::FontSpec{}, "確認");
    return (3000.0 - fixed) / 738.0 * 0.9;
  }
};

TEST_F(PrintScaleFont, TheHeightRatioIsMeasuredInTheFixedFont) {
  ASSERT_NE(Expected(), 2900.0 / 738.0 * 0.9);  // the fake tells fonts apart
  EXPECT_DOUBLE_EQ(PrintFitScale(), Expected());
}

TEST_F(PrintScaleFont, NeitherTheMainFontNorADrawingsFontChangesIt) {
  Config.MainFont.Name = "ＭＳ 明朝";
  Config.MainFont.Height = 40;
  Config.MainFont.Italic = true;
  printer_->BeginJob();
  BeginDrawing(0);
  EXPECT_DOUBLE_EQ(DeviceScale, Expected());
  EXPECT_EQ(DrawCanvas->Font(), Config.MainFont);
  SetFontSize(50, true);
  EXPECT_DOUBLE_EQ(PrintFitScale(), Expected());
  EndDrawing();
  // The next document starts on a canvas that still holds the last font.
  EXPECT_DOUBLE_EQ(PrintFitScale(), Expected());
  BeginDrawing(0);
  EXPECT_DOUBLE_EQ(DeviceScale, Expected());
  EndDrawing();
  printer_->EndJob();
}

}  // namespace
