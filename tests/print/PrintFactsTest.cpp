// How the print facts of a program are found: the pages of one copy from its
// descriptor, the colours from what its default figure draws.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "shared/plot/Mapping.h"
#include "tests/print/PrintFacts.h"
#include "tests/support/DialogsProgram.h"
#include "tests/support/PlatformFakes.h"

namespace {

using platform::ColorRef;

constexpr ColorRef Blue = platform::Rgb(0, 0, 255);
constexpr ColorRef Red = platform::Rgb(255, 0, 0);

class PrintFactsTest : public ::testing::Test {
 protected:
  // The fakes object is a temporary gone at the end of this statement: the tests need the fakes
  // installed but keep no handle on them.
  void SetUp() override { testsupport::PlatformFakes{}.Install(); }
};

TEST_F(PrintFactsTest, PagesFromTheDescriptorColoursFromTheFigure) {
  struct Case {
    const char* name;
    std::function<void(shell::ProgramDescriptor&)> change;
    int pages;
    std::vector<ColorRef> colours;
  };
  const Case cases[] = {
      {"a blue line and a red circle", [](shell::ProgramDescriptor&) {}, 1, {Blue, Red}},
      {"with a conditions page",
       [](shell::ProgramDescriptor& d) {
         // The page's routine draws nothing. That a maker is set is enough to take the count from
         // 1 page to 2, while the colours stay those of the figure.
         d.MakeConditionsPage = [](shell::MainWindow&) { return [](int) {}; };
       },
       2,
       {Blue, Red}},
      {"a figure that draws nothing",
       [](shell::ProgramDescriptor& d) { d.FigureRoutine = [] {}; },
       1,
       {}},
      {"the line in the background's colour",
       [](shell::ProgramDescriptor& d) { d.Defaults.Color0 = platform::White; },
       1,
       {Red}},
      {"both in one colour, named once",
       [](shell::ProgramDescriptor& d) { d.Defaults.Color1 = Blue; },
       1,
       {Blue}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes a descriptor of its own, so no change carries over into the next case.
    shell::ProgramDescriptor d = testsupport::DialogsProgram();
    c.change(d);
    const testsupport::PrintFacts facts = testsupport::PrintFactsOf(d);
    EXPECT_EQ(facts.PagesPerCopy, c.pages);
    // The order counts as well as the content: the first case must give blue before red.
    EXPECT_EQ(facts.FigureColours, c.colours);
    // The program's engine is put back.
    EXPECT_FALSE(plot::Config.DrawWindowGraph);
    // Slot 0 holds no window afterwards, so the next round does not start with one left over.
    EXPECT_EQ(shell::Record(0).ScreenForm, nullptr);
  }
}

TEST_F(PrintFactsTest, TheTextTheScriptReads) {
  // Red comes first in the text, so Rgb(0, 0, 255) reads #0000ff. With no colours the word stands
  // alone, without a space after it.
  EXPECT_EQ(testsupport::PrintFactsText({2, {Blue, Red}}), "pages 2\ncolours #0000ff #ff0000\n");
  EXPECT_EQ(testsupport::PrintFactsText({1, {}}), "pages 1\ncolours\n");
}

}  // namespace
