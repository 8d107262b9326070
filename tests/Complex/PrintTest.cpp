// Printing of the complex-plane programs: the conditions page of every
// copy, its lines, and the print dialog's question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "programs/Complex/PrintDialog.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/Program.h"
#include "tests/Complex/ComplexFixture.h"

namespace complextest {
namespace {

using cplane::Program;

class PrintTest : public ComplexFixture {};

TEST_F(PrintTest, TheConditionsLinesOfBothProgramsDefaults) {
  Start(Program::Sorrelgate);
  EXPECT_EQ(cplane::ConditionLines(Program::Sorrelgate, F()),
            (std::vector<std::string>{"　【Sanvetta】", "■ 次　　数 2", "■ 回　　数 100",
                                      "■ 計算上限 10", "■ 中　　心 (0,0)", "■ 倍　　率 0.5",
                                      "■ 回数0以下は、RGB(128,128,128)",
                                      "■ 回数30001以上は、RGB(128,128,128)", "■ 配　　色 1"}));
  F().CentreX = 0.1L;
  // The magnification line shows 1 / HalfWidth: the default of 2 gave 0.5 above, and 3 gives a
  // third.
  F().HalfWidth = 3;
  F().UnderColour = platform::Rgb(1, 2, 3);
  F().UnderThreshold = 5.5;
  const auto lines = cplane::ConditionLines(Program::Sorrelgate, F());
  // The double's own decimals, seventeen of them, trailing zeros dropped.
  EXPECT_EQ(lines[4], "■ 中　　心 (0.10000000000000001,0)");
  EXPECT_EQ(lines[5], "■ 倍　　率 0.33333333333333331");
  EXPECT_EQ(lines[6], "■ 回数5.5以下は、RGB(1,2,3)");

  Start(Program::Dunmerrow);
  EXPECT_EQ(
      cplane::ConditionLines(Program::Dunmerrow, F()),
      (std::vector<std::string>{"　【ミルナー・モデル】", "■ 反復回数 100", "■ 中　　心 (0,0)",
                                "■ 倍　　率 0.1", "■ 反復回数1以下は、RGB(0,255,64)",
                                "■ 反復回数100以上は、RGB(255,0,128)", "■ 配　　色 1"}));
  // This program prints fifteen significant digits where the other prints seventeen, so the same
  // 0.1 appears as 0.1 without the tail. Its list also has no degree or limit line, which moves
  // the centre from index 4 to index 2.
  F().CentreX = 0.1L;
  F().HalfWidth = 3;
  F().ModelIndex = 3;
  const auto model = cplane::ConditionLines(Program::Dunmerrow, F());
  EXPECT_EQ(model[0], "　【P(z)=sin(z)】");
  EXPECT_EQ(model[2], "■ 中　　心 (0.1,0)");
  EXPECT_EQ(model[3], "■ 倍　　率 0.333333333333333");
}

TEST_F(PrintTest, TwoWindowsTwoCopiesGiveEightPages) {
  Start(Program::Sorrelgate);
  plot::Config.PrintConditionsPage = [](int n) { cplane::PrintConditions(Program::Sorrelgate, n); };
  for (int n : {0, 1}) {
    Open(n);
    F(n).PictureWidth = F(n).PictureHeight = 20;
  }
  // Windows are numbered from 1 here but from 0 in Open, so 1 to 2 means slots 0 and 1. Two
  // windows in two copies make four documents of two pages each.
  plot::PrintWindows(1, 2, 2, 100, false, false);
  const auto& docs = printer_->Documents();
  ASSERT_EQ(docs.size(), 4u);
  int pages = 0;
  for (const auto& d : docs) pages += d.Pages;
  EXPECT_EQ(pages, 8);
  // The second page of each copy: the lines from the top, the title's gap
  // a quarter wider.
  const auto& log = docs[0].Log;
  // PageStarts.at(0) is the log position where the second page begins, so the slice leaves out
  // everything drawn for the picture. If the document had no second page, at() would throw.
  const std::vector<std::string> second(log.begin() + static_cast<long>(docs[0].PageStarts.at(0)),
                                        log.end());
  std::vector<std::string> texts;
  for (const std::string& line : second)
    if (line.rfind("text ", 0) == 0) texts.push_back(line);
  ASSERT_EQ(texts.size(), 9u);
  // Only the prefix with the position is compared: the first line must start at (20, 20).
  EXPECT_EQ(texts[0].substr(0, 11), "text 20 20 ");
  EXPECT_NE(texts[0].find("【Sanvetta】"), std::string::npos);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // Without the conditions the second page stays empty.
  cplane::Hooks.PrintConditions = false;
  // One window in three copies adds three documents to the four already there. docs is a reference
  // to the printer's own list, so it grows to seven and the new ones are at 4 to 6.
  plot::PrintWindows(1, 1, 3, 100, false, false);
  ASSERT_EQ(docs.size(), 7u);
  for (std::size_t i = 4; i < 7; ++i) {
    EXPECT_EQ(docs[i].Pages, 2);
    const auto& l = docs[i].Log;
    for (std::size_t k = docs[i].PageStarts.at(0); k < l.size(); ++k)
      EXPECT_NE(l[k].rfind("text ", 0), 0u) << l[k];
  }
}

TEST_F(PrintTest, ThePrinterResolutionIsAskedBeforeTheRangeAtEveryOk) {
  Start(Program::Sorrelgate);
  auto modal = std::make_unique<shell::ScriptedModal>();
  shell::ScriptedModal* runs = modal.get();
  shell::SetModal(std::move(modal));
  auto form = cplane::MakePrintForm(nullptr);
  auto ok = [](QDialog& d) { d.findChild<QPushButton*>("OKBtn")->click(); };
  // The script presses OK three times. First the answer No leaves the dialog open after one box.
  // Then Yes leads on to the range check, which rejects 3 to 2 with a box of its own. At last Yes
  // with the range 1 to 2 is accepted. That makes 1 + 2 + 1 = 4 boxes.
  runs->Then([&](QDialog& d) {
    EXPECT_TRUE(d.findChild<QCheckBox*>("cInfo")->isChecked());
    d.findChild<QCheckBox*>("cSeido")->setChecked(true);
    d.findChild<QLineEdit*>("SpinFrom")->setText("3");
    d.findChild<QLineEdit*>("SpinTo")->setText("2");
    // The answer has to be queued before the click, because click() runs the OK handler, message
    // box included, before it returns.
    boxes_->Answer(platform::BoxResult::No);
    ok(d);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(boxes_->Boxes().size(), 1u);
    boxes_->Answer(platform::BoxResult::Yes);
    ok(d);
    EXPECT_TRUE(d.isVisible());
    d.findChild<QLineEdit*>("SpinFrom")->setText("1");
    boxes_->Answer(platform::BoxResult::Yes);
    ok(d);
  });
  const auto request = form->Ask(1);
  ASSERT_TRUE(request);
  ASSERT_EQ(boxes_->Boxes().size(), 4u);
  EXPECT_EQ(
      boxes_->Boxes()[0].Text,
      "「プリンタの精度で印刷」が選択されています.\r印刷に時間がかかりますが、実行しますか？");
  EXPECT_EQ(boxes_->Boxes()[0].Buttons, platform::BoxButtons::YesNo);
  EXPECT_EQ(boxes_->Boxes()[2].Text, "印刷するページの範囲を正しく入力して下さい.");
  EXPECT_EQ(boxes_->Boxes()[3].Text, boxes_->Boxes()[0].Text);
  EXPECT_EQ(request->First, 1);
  EXPECT_EQ(request->Last, 2);
  EXPECT_TRUE(cplane::Hooks.ComputeAtPrinterResolution);
  EXPECT_TRUE(cplane::Hooks.PrintConditions);
  // The form goes first, while the modal it ran under is still installed. After the next line runs
  // must no longer be used, since SetModal had taken over the object it points to.
  form.reset();
  shell::SetModal(nullptr);
}

}  // namespace
}  // namespace complextest
