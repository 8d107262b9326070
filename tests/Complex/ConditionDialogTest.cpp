// The condition dialog of the complex-plane programs: the rules of its rows
// and the dialog driven headless (modal runs and colour dialog scripted).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <map>

#include "programs/Complex/ConditionDialog.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/Program.h"
#include "tests/Complex/ComplexFixture.h"

namespace complextest {
namespace {

using cplane::Program;

// Checks the condition dialog on two levels. Row rules are tested as plain calls: RuleOf finds a
// row by its edit's name for a 1280 by 1024 screen, and ApplyRule turns text, stored value and
// step into a held value with its text. The dialog tests call Begin first, which installs the
// scripted modal and colour picker and builds the form. Run then queues a script that works the
// controls and ends with OK or Cancel, and the test compares the window record F() with what was
// entered.
cplane::ConditionRule RuleOf(Program program, const std::string& edit) {
  for (const auto& r : cplane::ConditionRules(program, 1280, 1024))
    if (r.Edit == edit) return r;
  // ADD_FAILURE marks the test failed but lets it go on, which a function returning a value needs.
  // The empty rule below only serves to return something.
  ADD_FAILURE() << edit;
  return {};
}

TEST(ConditionRules, EachRowIsHeldToItsRangeAndStep) {
  struct Case {
    const char* edit;
    const char* text;
    double stored, delta;
    double value;
    const char* shown;
  };
  // The delta counts steps, not units: eCal 30000 with -1 gives 29990, a step of 10. Empty text
  // falls to the row's lower end (eCal 10, eDot 1), and a step past an end stops there, as eLim
  // 995 with +1 gives 1000.
  const Case cases[] = {
      {"eDim", "9", 2, 0, 6, "6"},
      {"eCal", "35000", 100, 0, 30000, "30000"},
      {"eCal", "30000", 100, -1, 29990, "29990"},
      {"eCal", "", 100, 0, 10, "10"},
      {"eLim", "1.5", 10, 0, 1.5, "1.5"},
      {"eLim", "2000", 10, 0, 1000, "1000"},
      {"eLim", "995", 10, +1, 1000, "1000"},
      {"eLim", "1.2.5", 7.5, 0, 7.5, "7.5"},  // two points: the stored value
      {"eDot", "", 10, 0, 1, "1"},
      {"eWidth", "2000", 512, 0, 1280, "1280"},
      {"eHeight", "5", 384, 0, 10, "10"},
      {"eOver", "30001", 30001, +1, 30001, "30001"},
      {"eOver", "29995", 30001, +1, 30001, "30001"},
      {"eUnder", "12.5", 0, 0, 12, "12"},  // whole numbers, ties to even
      {"eUnder", "0", 0, -1, 0, "0"},
  };
  for (const Case& c : cases) {
    const auto a =
        cplane::ApplyRule(RuleOf(Program::Sorrelgate, c.edit), c.text, c.stored, c.delta);
    EXPECT_EQ(a.Value, c.value) << c.edit << " " << c.text;
    EXPECT_EQ(a.Text, c.shown) << c.edit << " " << c.text;
  }
  // Dunmerrow has no degree and no limit row.
  for (const auto& r : cplane::ConditionRules(Program::Dunmerrow, 1280, 1024))
    EXPECT_TRUE(r.Edit != "eDim" && r.Edit != "eLim") << r.Edit;
}

class ConditionDialogTest : public ComplexFixture {
 protected:
  // The screen size is set before the form is made, because the width row's range and its label
  // take 1280 from it. The raw pointers are taken before the moves, since the shell owns both
  // services afterwards.
  void Begin(Program program) {
    Start(program);
    shell::FullScreenWidth = 1280;
    shell::FullScreenHeight = 1024;
    auto modal = std::make_unique<shell::ScriptedModal>();
    modal_ = modal.get();
    shell::SetModal(std::move(modal));
    auto colors = std::make_unique<shell::ScriptedColorPicker>();
    colors_ = colors.get();
    shell::SetColors(std::move(colors));
    form_ = cplane::MakeConditionForm(program, nullptr);
    Open(0);
    shell::CurrentWindow = 0;
  }
  // The form goes first, while the scripted services it was run with are still installed. The base
  // class comes last.
  void TearDown() override {
    form_.reset();
    shell::SetModal(nullptr);
    shell::SetColors(nullptr);
    ComplexFixture::TearDown();
  }
  // Gives null when the dialog has no such row, which the Dunmerrow test relies on. Click has no
  // such allowance: its button must exist.
  static QLineEdit* Edit(QDialog& d, const char* name) {
    return d.findChild<QLineEdit*>(QString::fromLatin1(name));
  }
  static void Click(QDialog& d, const char* name) {
    d.findChild<QPushButton*>(QString::fromLatin1(name))->click();
  }
  // Runs the dialog with a script that ends with OK or Cancel.
  bool Run(std::function<void(cplane::ComplexConditionDialog&)> script, const char* end) {
    // The script is only queued here and runs inside form_->Run below, so it is captured by value.
    // The cast to a reference throws if another kind of dialog comes up.
    modal_->Then([script, end](QDialog& d) {
      script(dynamic_cast<cplane::ComplexConditionDialog&>(d));
      Click(d, end);
    });
    return form_->Run(0);
  }

  shell::ScriptedModal* modal_ = nullptr;
  shell::ScriptedColorPicker* colors_ = nullptr;
  std::unique_ptr<shell::ConditionForm> form_;
};

TEST_F(ConditionDialogTest, TypedValuesAreFilteredHeldAndStoredOnlyWithOk) {
  Begin(Program::Sorrelgate);
  F().PictureWidth = 512;
  QString shownDim, limit, count, width;
  bool selected = false;
  // The script copies what it sees into locals, and the checks on them follow once the dialog has
  // ended.
  EXPECT_TRUE(Run(
      [&](cplane::ComplexConditionDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("条件の入力"));
        EXPECT_EQ(d.findChild<QLabel*>("lWidth")->text(), QStringLiteral("(10～1280ﾄﾞｯﾄ)"));
        QLineEdit* dim = Edit(d, "eDim");
        dim->clear();
        // The x is filtered out, leaving 9. Return then applies the rule, which holds it to 6 and
        // selects the text.
        QTest::keyClicks(dim, "x9");
        QTest::keyClick(dim, Qt::Key_Return);
        shownDim = dim->text();
        selected = dim->selectedText() == dim->text();
        QLineEdit* lim = Edit(d, "eLim");
        lim->clear();
        QTest::keyClicks(lim, "1.5a");
        limit = lim->text();
        QLineEdit* cal = Edit(d, "eCal");
        cal->clear();
        // The point is dropped in this whole-number row, leaving 35000. Applying the field holds
        // it to 30000, and the Down key takes one step to 29990.
        QTest::keyClicks(cal, "35.000");
        d.ApplyConditionField("eCal", false, 0);
        QTest::keyClick(cal, Qt::Key_Down);
        count = cal->text();
        // Left empty and not applied by the script. DotSpacing is still 1 after OK, so OK itself
        // has to put the rows through their rules.
        Edit(d, "eDot")->clear();
        Edit(d, "eWidth")->setText(QStringLiteral("2000"));
        d.ApplyConditionField("sWidth", true, -1);
        width = Edit(d, "eWidth")->text();
      },
      "OKBtn"));
  EXPECT_EQ(shownDim, QStringLiteral("6"));
  EXPECT_TRUE(selected);
  EXPECT_EQ(limit, QStringLiteral("1.5"));
  EXPECT_EQ(count, QStringLiteral("29990"));
  // Stepped first, then held: 2000 - 10 is still above the screen.
  EXPECT_EQ(width, QStringLiteral("1280"));
  EXPECT_EQ(F().Degree, 6);
  EXPECT_EQ(F().EscapeLimit, 1.5);
  EXPECT_EQ(F().IterationCount, 29990);
  EXPECT_EQ(F().DotSpacing, 1);
  EXPECT_EQ(F().PictureWidth, 1280);

  // Cancel leaves the record, and the next showing starts from it again.
  const cplane::ComplexFields before = F();
  QString again;
  EXPECT_FALSE(Run(
      [&](cplane::ComplexConditionDialog& d) {
        again = Edit(d, "eDim")->text();
        Edit(d, "eDim")->setText(QStringLiteral("3"));
        d.ApplyConditionField("sDim", true, 0);
      },
      "CancelBtn"));
  EXPECT_EQ(again, QStringLiteral("6"));
  EXPECT_EQ(F(), before);
}

TEST_F(ConditionDialogTest, TheRealFieldsOpenWithOneDecimal) {
  Begin(Program::Sorrelgate);
  // The decimal belongs to the display: 99.26 opens as 99.3 and 2.34 as 2.3. The under row opens
  // as 5.5 although its rule turns typed text into whole numbers.
  F().UnderThreshold = 5.5;
  F().OverThreshold = 99.26;
  F().EscapeLimit = 2.34;
  F().IterationCount = 120;
  std::map<std::string, QString> shown;
  EXPECT_FALSE(Run(
      [&](cplane::ComplexConditionDialog& d) {
        for (const char* name : {"eUnder", "eOver", "eLim", "eCal"})
          shown[name] = Edit(d, name)->text();
      },
      "CancelBtn"));
  EXPECT_EQ(shown["eUnder"], QStringLiteral("5.5"));
  EXPECT_EQ(shown["eOver"], QStringLiteral("99.3"));
  EXPECT_EQ(shown["eLim"], QStringLiteral("2.3"));
  EXPECT_EQ(shown["eCal"], QStringLiteral("120"));
  EXPECT_EQ(F().UnderThreshold, 5.5);
}

TEST_F(ConditionDialogTest, ColoursAndSchemeReachTheWindowOnlyWithOk) {
  Begin(Program::Sorrelgate);
  const cplane::ComplexFields before = F();
  // Answers are used up in order, one for each colour button, so each run of pick below needs two.
  colors_->Answer(platform::Rgb(10, 20, 30));
  colors_->Answer(platform::Rgb(40, 50, 60));
  QRgb swatch = 0;
  // Run twice, once ended with Cancel and once with OK, so that only the closing button decides
  // what reaches the record.
  auto pick = [&](cplane::ComplexConditionDialog& d) {
    Click(d, "bColor");
    swatch = d.findChild<QLabel*>("cImage")->pixmap().toImage().pixel(5, 5);
    // The script for the nested scheme dialog has to be queued before SelColor is clicked, because
    // that click runs the dialog. Index 2 counts from zero and is the value later found in
    // ColourScheme.
    Click(d, "ColorOver");
    // The scheme dialog: 色３ and its OK.
    modal_->Then([](QDialog& s) {
      dynamic_cast<cplane::SchemeDialog&>(s).SetItemIndex(2);
      for (QPushButton* b : s.findChildren<QPushButton*>())
        if (b->isDefault()) b->click();
    });
    Click(d, "SelColor");
  };
  EXPECT_FALSE(Run(pick, "CancelBtn"));
  EXPECT_EQ(swatch, qRgb(10, 20, 30));
  EXPECT_EQ(F(), before);
  EXPECT_EQ(colors_->Initials(),
            (std::vector<platform::ColorRef>{before.UnderColour, before.OverColour}));
  colors_->Answer(platform::Rgb(10, 20, 30));
  // No value stands for a cancelled colour dialog: the over colour stays as it was although the
  // condition dialog ends with OK.
  colors_->Answer(std::nullopt);
  EXPECT_TRUE(Run(pick, "OKBtn"));
  EXPECT_EQ(F().UnderColour, platform::Rgb(10, 20, 30));
  EXPECT_EQ(F().OverColour, before.OverColour);
  EXPECT_EQ(F().ColourScheme, 2);
}

TEST_F(ConditionDialogTest, DunmerrowsModelChangesOnlyTheModel) {
  Begin(Program::Dunmerrow);
  EXPECT_EQ(F().IterationCount, 100);
  bool noDegree = false;
  EXPECT_TRUE(Run(
      [&](cplane::ComplexConditionDialog& d) {
        noDegree = !Edit(d, "eDim") && !Edit(d, "eLim");
        EXPECT_TRUE(d.findChild<QRadioButton*>("Model0")->isChecked());
        d.findChild<QRadioButton*>("Model3")->click();
      },
      "OKBtn"));
  EXPECT_TRUE(noDegree);
  EXPECT_EQ(F().ModelIndex, 3);
  EXPECT_EQ(F().IterationCount, 100);
  EXPECT_EQ(F().HalfWidth, 10);
}

}  // namespace
}  // namespace complextest
