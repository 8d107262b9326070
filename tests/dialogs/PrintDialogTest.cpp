// The print dialog on its own, driven through its widgets.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "shared/shell/PrintDialog.h"
#include "shared/shell/SpinButton.h"
#include "tests/dialogs/DialogsFixture.h"

namespace {

using testsupport::Child;

// A fake printer with a chosen name, for checking what the dialog makes of that name in its label.
class NamedPrinter : public platform::FakePrinter {
 public:
  explicit NamedPrinter(std::string name) : name_(std::move(name)) {}
  std::string PrinterName() const override { return name_; }

 private:
  std::string name_;
};

// Fixture around one dialog that lives for the whole test and may be run several times. Field
// values carry over from run to run, so each case has to set the fields it depends on.
class PrintDialog : public testsupport::ScriptedServices {
 protected:
  void SetUp() override {
    ScriptedServices::SetUp();
    // Made after the scripted services are in place and destroyed before they go, in the reverse
    // order.
    dlg_ = std::make_unique<shell::PrintDialog>();
  }
  void TearDown() override {
    dlg_.reset();
    ScriptedServices::TearDown();
  }
  QLineEdit* Edit(const char* name) { return Child<QLineEdit>(*dlg_, name); }
  std::string Text(const char* name) { return Edit(name)->text().toStdString(); }
  // Sends real key events, so the key filter applies, which setText passes by. Selecting all first
  // makes the typed text replace the old one.
  void Type(const char* name, const char* text) {
    QLineEdit* e = Edit(name);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QString::fromUtf8(text));
  }
  void Spin(const char* name, bool up) {
    auto* spin = Child<shell::SpinButton>(*dlg_, name);
    QTest::mouseClick(up ? spin->UpButton() : spin->DownButton(), Qt::LeftButton);
  }
  // Shows the dialog, runs the script and says how it ended.
  int Run(const std::function<void()>& script) {
    // Capturing by reference holds here, because the modal run ends before Run returns. A script
    // that leaves the dialog open yields QDialog::Rejected.
    modal_->Then([&](QDialog&) { script(); });
    return shell::Modal().Run(*dlg_);
  }
  std::unique_ptr<shell::PrintDialog> dlg_;
};

TEST_F(PrintDialog, SpinButtonsKeepTheRangeOrdered) {
  struct Case {
    const char* from;
    const char* to;
    const char* spin;
    bool up;
    const char* fromAfter;
    const char* toAfter;
  };
  // SpinF moves From between 1 and To, SpinT moves To between From and 10. At 3 to 3, From can
  // therefore go down to 2 but not up, and To up to 4 but not down.
  const Case cases[] = {
      {"3", "3", "SpinF", true, "3", "3"},  // From may not pass To
      {"3", "3", "SpinT", true, "3", "4"},
      {"3", "3", "SpinT", false, "3", "3"},  // nor To pass From
      {"3", "3", "SpinF", false, "2", "3"},
      {"1", "10", "SpinF", false, "1", "10"},  // the limits
      {"1", "10", "SpinT", true, "1", "10"},
  };
  for (const Case& c : cases) {
    Run([&] {
      Edit("SpinFrom")->setText(c.from);
      Edit("SpinTo")->setText(c.to);
      Spin(c.spin, c.up);
      EXPECT_EQ(Text("SpinFrom"), c.fromAfter) << c.spin << c.up;
      EXPECT_EQ(Text("SpinTo"), c.toAfter) << c.spin << c.up;
      // The clicked button's edit has the focus, its text selected.
      QLineEdit* edit = Edit(c.spin == std::string("SpinF") ? "SpinFrom" : "SpinTo");
      EXPECT_TRUE(edit->hasFocus());
      EXPECT_EQ(edit->selectedText(), edit->text());
    });
  }
}

TEST_F(PrintDialog, CopiesAndSizeStepWithinTheirLimits) {
  struct Case {
    const char* edit;
    const char* start;
    const char* spin;
    bool up;
    const char* after;
  };
  // Copies step by 1 within 1 to 10, the size by 5 within 10 to 100: 100 goes down to 95, while 12
  // - 5 = 7 is raised to 10.
  const Case cases[] = {
      {"SpinCopies", "1", "SpinC", false, "1"},  {"SpinCopies", "9", "SpinC", true, "10"},
      {"SpinCopies", "10", "SpinC", true, "10"}, {"Spinzoom", "100", "SpinZ", true, "100"},
      {"Spinzoom", "100", "SpinZ", false, "95"}, {"Spinzoom", "12", "SpinZ", false, "10"},
      {"Spinzoom", "", "SpinZ", true, ""}};  // no number: unchanged
  for (const Case& c : cases) {
    Run([&] {
      Edit(c.edit)->setText(c.start);
      Spin(c.spin, c.up);
      EXPECT_EQ(Text(c.edit), c.after) << c.edit << " " << c.start;
    });
  }
}

TEST_F(PrintDialog, LeavingAFieldBringsItIntoRange) {
  struct Case {
    const char* edit;
    const char* typed;
    const char* after;
  };
  // Leaving a field fills an empty From with 1 but keeps an empty copies field empty; pressing OK
  // has to deal with that one.
  const Case cases[] = {{"SpinTo", "15", "10"},    {"SpinFrom", "0", "1"}, {"SpinFrom", "", "1"},
                        {"SpinCopies", "0", "1"},  {"SpinCopies", "", ""}, {"Spinzoom", "5", "10"},
                        {"Spinzoom", "999", "100"}};
  for (const Case& c : cases) {
    Run([&] {
      Type(c.edit, c.typed);
      // Typing an empty string sends no keys, so the selected old text would stay; the field has
      // to be emptied directly.
      if (std::string(c.typed).empty()) Edit(c.edit)->clear();
      // Tab leaves the field.
      QTest::keyClick(Edit(c.edit), Qt::Key_Tab);
      EXPECT_EQ(Text(c.edit), c.after) << c.edit << " " << c.typed;
    });
  }
}

TEST_F(PrintDialog, EnterOnOkClampsAllFourFields) {
  struct Case {
    const char* from;
    const char* to;
    const char* copies;
    const char* size;
    int result;
    int f, t, c, s;
  };
  // In the second row To falls from 15 to 10, copies rise from 0 to 1 and the size from 5 to 10.
  // In the third, copies fall from 99 to 10 and the size from 999 to 100.
  const Case cases[] = {
      {"0", "2", "3", "50", QDialog::Accepted, 1, 2, 3, 50},
      {"1", "15", "0", "5", QDialog::Accepted, 1, 10, 1, 10},
      {"2", "2", "99", "999", QDialog::Accepted, 2, 2, 10, 100},
  };
  for (const Case& c : cases) {
    const int result = Run([&] {
      // setText moves no focus, so To and copies get no leave event that would correct them; their
      // clamping has to come from accepting the dialog.
      Edit("SpinFrom")->setText(c.from);
      Edit("SpinTo")->setText(c.to);
      Edit("SpinCopies")->setText(c.copies);
      Edit("Spinzoom")->setText(c.size);
      // Enter while a field still has the focus.
      Edit("Spinzoom")->setFocus();
      QTest::keyClick(Edit("Spinzoom"), Qt::Key_Return);
    });
    EXPECT_EQ(result, c.result);
    // Read after the dialog has closed, so the accepted values must outlast the run.
    EXPECT_EQ(dlg_->From(), c.f);
    EXPECT_EQ(dlg_->To(), c.t);
    EXPECT_EQ(dlg_->Copies(), c.c);
    EXPECT_EQ(dlg_->PrintSize(), c.s);
    // The clamped number is also written back into the field, not just returned by the getter.
    EXPECT_EQ(Text("Spinzoom"), std::to_string(c.s));
  }
  // Values out of range are corrected silently, without a message box.
  EXPECT_TRUE(boxes_->Boxes().empty());
}

TEST_F(PrintDialog, AFieldWithoutANumberKeepsTheDialogOpen) {
  // Enter while the emptied field has the focus: no exit event fills it.
  for (const char* name : {"SpinFrom", "SpinTo", "SpinCopies", "Spinzoom"}) {
    const int result = Run([&] {
      Edit(name)->setFocus();
      Edit(name)->clear();
      QTest::keyClick(Edit(name), Qt::Key_Return);
      // Enter must not accept the dialog; the focus stays on the field that lacks its number.
      EXPECT_TRUE(dlg_->isVisible()) << name;
      EXPECT_TRUE(Edit(name)->hasFocus()) << name;
      // The next round uses the same dialog. A field left empty here would be a second one without
      // a number and could draw the focus away from the field under test.
      Edit(name)->setText(QStringLiteral("1"));
    });
    EXPECT_EQ(result, QDialog::Rejected) << name;
  }
  // An empty copies field and a click on OK: leaving it keeps it empty.
  for (const char* text : {"", "x"}) {  // "x": pasted past the key filter
    const int result = Run([&] {
      Edit("SpinCopies")->setText(QString::fromLatin1(text));
      // Moves the focus away first, so that OK has to bring it back to the copies field.
      Edit("SpinFrom")->setFocus();
      QTest::mouseClick(Child<QPushButton>(*dlg_, "OKBtn"), Qt::LeftButton);
      EXPECT_TRUE(dlg_->isVisible());
      EXPECT_TRUE(Edit("SpinCopies")->hasFocus());
      Edit("SpinCopies")->setText(QStringLiteral("1"));
    });
    EXPECT_EQ(result, QDialog::Rejected);
  }
  EXPECT_TRUE(boxes_->Boxes().empty());
}

TEST_F(PrintDialog, RangeBackwardsIsReported) {
  const int result = Run([&] {
    // Both numbers lie within 1 to 10, so clamping changes neither, and their order alone is
    // wrong. Unlike a missing number, this brings up a message box.
    Edit("SpinFrom")->setText(QStringLiteral("5"));
    Edit("SpinTo")->setText(QStringLiteral("4"));
    QTest::keyClick(Edit("SpinTo"), Qt::Key_Return);
    EXPECT_TRUE(dlg_->isVisible());
    EXPECT_TRUE(Edit("SpinFrom")->hasFocus());
  });
  EXPECT_EQ(result, QDialog::Rejected);
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].Text, "印刷するページの範囲を正しく入力して下さい.");
  EXPECT_EQ(boxes_->Boxes()[0].Icon, platform::BoxIcon::Error);
  EXPECT_EQ(boxes_->Boxes()[0].Buttons, platform::BoxButtons::Ok);
}

TEST_F(PrintDialog, ArrowKeysRingThroughTheFieldsAndOnlyDigitsAreTyped) {
  Run([&] {
    EXPECT_TRUE(Edit("SpinFrom")->hasFocus());  // shown with From focused
    // From is listed again at the end, so that ring[i + 1] also covers the step from the last
    // field back to the first.
    const char* ring[] = {"SpinFrom", "SpinTo", "SpinCopies", "Spinzoom", "SpinFrom"};
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(Edit(ring[i]), Qt::Key_Down);
      EXPECT_TRUE(Edit(ring[i + 1])->hasFocus()) << ring[i + 1];
    }
    // Up from the first field wraps to the last one and selects its text.
    QTest::keyClick(Edit("SpinFrom"), Qt::Key_Up);
    EXPECT_TRUE(Edit("Spinzoom")->hasFocus());
    EXPECT_EQ(Edit("Spinzoom")->selectedText(), Edit("Spinzoom")->text());
    // The letters, the minus and the point are dropped one by one, and 3 and 7 remain.
    Type("SpinCopies", "a-3.x7");
    EXPECT_EQ(Text("SpinCopies"), "37");
  });
}

TEST_F(PrintDialog, PrinterNameWithoutItsPortAndSetUp) {
  // The label shows what stands before " on "; a name without it, such as the path below, is shown
  // whole.
  platform::SetPrinter(std::make_unique<NamedPrinter>("Office Laser on LPT1: on host"));
  // The printer changes while the dialog is open, so the label has to be refreshed once the set-up
  // returns.
  setup_->action = [] { platform::SetPrinter(std::make_unique<NamedPrinter>("/tmp/x.pdf")); };
  Run([&] {
    EXPECT_EQ(Child<QLabel>(*dlg_, "NowPrinter")->text().toStdString(), "ﾌﾟﾘﾝﾀ：Office Laser");
    QTest::mouseClick(Child<QPushButton>(*dlg_, "btnPrinterSet"), Qt::LeftButton);
    EXPECT_EQ(Child<QLabel>(*dlg_, "NowPrinter")->text().toStdString(), "ﾌﾟﾘﾝﾀ：/tmp/x.pdf");
  });
  EXPECT_EQ(setup_->runs, 1);
  // The name is cut at the given ". " too, which comes before " on " here: the result is "A" and
  // not "A. B".
  EXPECT_EQ(shell::ShownPrinterName("A. B on C", ". "), "A");
}

TEST(PrintDialogHelpers, StepNumberTextAndFilter) {
  struct Case {
    std::string text;
    int delta;
    std::string after;
  };
  // A delta of 0 just brings the number into 1 to 10. Text that is no number stays as it is, and
  // so does 99999999999, which is too large for a 32-bit int.
  const Case cases[] = {{"5", 1, "6"}, {"10", 1, "10"}, {"0", 0, "1"},
                        {"", 1, ""},   {"x", -1, "x"},  {"99999999999", 0, "99999999999"}};
  for (const Case& c : cases) {
    // StepNumberText changes its argument in place, so each case works on a copy.
    std::string t = c.text;
    // The result is true even where the text was left unchanged, so it does not tell whether a
    // step was made.
    EXPECT_TRUE(shell::StepNumberText(t, 1, 10, c.delta));
    EXPECT_EQ(t, c.after) << c.text;
  }
  EXPECT_TRUE(shell::FilterDigitKey(QLatin1Char('7')));
  EXPECT_TRUE(shell::FilterDigitKey(QChar(8)));  // backspace passes
  EXPECT_FALSE(shell::FilterDigitKey(QLatin1Char('a')));
  EXPECT_FALSE(shell::FilterDigitKey(QLatin1Char(' ')));
}

}  // namespace
