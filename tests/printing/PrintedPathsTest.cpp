// The default figure of every program printed as the user prints it (the
// print command, the print dialog's OK) on the recording printer: merging
// the line pieces shorter than a printer dot changes none of them, and a
// curve of very many tiny pieces is merged into one that stays within a dot
// of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Printer.h"
#include "programs/Dunmerrow/Dunmerrow.h"
#include "programs/Gasket/Gasket.h"
#include "programs/Haverick/Haverick.h"
#include "programs/Haverine/Haverine.h"
#include "programs/Lowmarsh/Lowmarsh.h"
#include "programs/Marrowby/Marrowby.h"
#include "programs/Nettlebrin/Figure.h"
#include "programs/Nettlebrin/Nettlebrin.h"
#include "programs/Pellaston/Pellaston.h"
#include "programs/Quillfen/Quillfen.h"
#include "programs/Sorrelgate/Sorrelgate.h"
#include "programs/Tree/Tree.h"
#include "programs/dragon/Dragon.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/Shell.h"
#include "tests/support/LinePaths.h"
#include "tests/support/PlatformFakes.h"

namespace {

using Log = std::vector<std::string>;

class PrintedPaths : public ::testing::Test {
 protected:
  void Start(shell::ProgramDescriptor d) {
    app_.reset();
    testsupport::PlatformFakes fakes;
    fakes.Install();
    printer_ = fakes.printer;
    shell::SetModal(std::make_unique<shell::ScriptedModal>(true));  // every dialog: OK
    app_ = std::make_unique<shell::Application>(std::move(d));
    app_->Main().show();
    QApplication::setActiveWindow(&app_->Main());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app_->Main()));
    QApplication::processEvents();
  }
  void TearDown() override {
    app_.reset();
    shell::SetModal(nullptr);
  }
  // The logs of the documents that one print command gives, with the page
  // canvas merging short pieces or not. The page canvas keeps its pen, brush
  // and font from one document to the next: compare prints that follow a
  // print of the same figure.
  std::vector<Log> Print(bool merge) {
    printer_->DocCanvas().SetMergeShortLines(merge);
    const std::size_t before = printer_->Documents().size();
    app_->Main().Command("FILE_PRINT")->trigger();
    QApplication::processEvents();
    std::vector<Log> logs;
    for (std::size_t i = before; i < printer_->Documents().size(); ++i)
      logs.push_back(printer_->Documents()[i].Log);
    return logs;
  }

  std::unique_ptr<shell::Application> app_;
  platform::FakePrinter* printer_ = nullptr;
};

TEST_F(PrintedPaths, EveryProgramsDefaultFigurePrintsTheSamePaths) {
  struct Program {
    const char* name;
    std::function<shell::ProgramDescriptor()> descriptor;
  };
  const Program programs[] = {
      {"Pellaston", pellaston::Descriptor},   {"Marrowby", marrowby::Descriptor},
      {"Gasket", gasket::Descriptor},         {"Tree", tree::Descriptor},
      {"Lowmarsh", lowmarsh::Descriptor},     {"dragon", dragon::Descriptor},
      {"Nettlebrin", nettlebrin::Descriptor}, {"Haverick", haverick::Descriptor},
      {"Haverine", haverine::Descriptor},     {"Sorrelgate", sorrelgate::Descriptor},
      {"Dunmerrow", dunmerrow::Descriptor},   {"Quillfen", quillfen::Descriptor},
  };
  for (const Program& p : programs) {
    SCOPED_TRACE(p.name);
    Start(p.descriptor());
    Print(true);
    const std::vector<Log> merged = Print(true);
    const std::vector<Log> plain = Print(false);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged, plain);
    EXPECT_GT(merged[0].size(), 10u);  // the figure was printed
  }
}

TEST_F(PrintedPaths, AKochCurveOfTinyPiecesIsMergedWithinADotOfItself) {
  Start(nettlebrin::Descriptor());
  nettlebrin::Fields(0).CalcLevel = 9;  // 262144 pieces, most far below a dot
  Print(false);
  const std::vector<Log> merged = Print(true);
  const std::vector<Log> plain = Print(false);
  ASSERT_EQ(merged.size(), 1u);
  ASSERT_EQ(plain.size(), 1u);
  const auto plainLines = testsupport::LineSegments(plain[0]);
  const auto mergedLines = testsupport::LineSegments(merged[0]);
  EXPECT_EQ(plainLines.size(), 262144u);
  EXPECT_LT(mergedLines.size() * 4, plainLines.size());
  EXPECT_LE(testsupport::FarthestFromPath(plainLines, mergedLines), 1);
  // Everything else on the page (the dots, the frame) is as it was.
  const auto others = [](const Log& log) {
    Log out;
    for (const std::string& l : log)
      if (l.rfind("line ", 0) != 0) out.push_back(l);
    return out;
  };
  EXPECT_EQ(others(merged[0]), others(plain[0]));
}

}  // namespace
