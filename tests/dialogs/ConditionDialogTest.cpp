// The condition dialog inside the shell's dialogs test program.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "shared/shell/SpinEdit.h"
#include "tests/dialogs/DialogsFixture.h"

namespace {

using shell::Record;
using testsupport::Child;

// Drives the standard condition dialog without a user. A test queues a script on modal_, which
// must be done before the run, and the script is then handed the dialog to click in. Confirmed
// values are read back from Record(n), with n counted from 0. A script that presses no button
// makes the run return false.
class ConditionDialog : public testsupport::DialogsTestProgram {
 protected:
  shell::ConditionDialog& Dlg() { return Dialogs().StandardConditionDialog(); }
  void Click(QDialog& d, const char* name) {
    QTest::mouseClick(Child<QPushButton>(d, name), Qt::LeftButton);
  }
};

// Slot 0 is open from the start, so two more windows make slot 2 valid; the caption counts from 1,
// hence 3.
TEST_F(ConditionDialog, CaptionNamesTheEditedWindow) {
  OpenWindow();
  OpenWindow();
  std::string caption;
  modal_->Then([&](QDialog& d) { caption = d.windowTitle().toStdString(); });
  EXPECT_FALSE(Main().RunConditionDialog(2));
  EXPECT_EQ(caption, "画面<3>の条件の入力");
  EXPECT_EQ(modal_->Shown(), std::vector<std::string>{"DlgInfo"});
}

TEST_F(ConditionDialog, CancelLeavesTheTableAndOkCommitsEverything) {
  OpenWindow();
  const shell::MDIrec1 before = Record(1);
  // Cancel goes first: it must leave the record as it was, so that the OK pass starts from the
  // same values.
  for (bool confirm : {false, true}) {
    // The answers are used up in the order of the clicks below, four in each pass, so none is left
    // over for the next one.
    colors_->Answer(platform::Rgb(10, 20, 30));  // background
    colors_->Answer(platform::Rgb(40, 50, 60));  // grid
    colors_->Answer(platform::Rgb(70, 80, 90));  // figure
    colors_->Answer(std::nullopt);               // points: cancelled
    modal_->Then([&](QDialog& d) {
      Click(d, "bBack1");
      Click(d, "bGlid1");
      Click(d, "bFig1");
      Click(d, "Button1");
      // One click has to turn the grid on. A tick left over from the cancelled pass would be
      // clicked off here, so the dialog must load the record afresh at each run.
      QTest::mouseClick(Child<QCheckBox>(d, "caGlid"), Qt::LeftButton);
      Click(d, confirm ? "OKBtn" : "CancelBtn");
    });
    EXPECT_EQ(Main().RunConditionDialog(1), confirm);
    const shell::MDIrec1& r = Record(1);
    if (!confirm) {
      EXPECT_EQ(r.BackColor, before.BackColor);
      EXPECT_EQ(r.GridColor, before.GridColor);
      EXPECT_EQ(r.Colors, before.Colors);
      EXPECT_EQ(r.ShowGrid, before.ShowGrid);
    } else {
      EXPECT_EQ(r.BackColor, platform::Rgb(10, 20, 30));
      EXPECT_EQ(r.GridColor, platform::Rgb(40, 50, 60));
      EXPECT_EQ(r.Colors[0], platform::Rgb(70, 80, 90));
      // The cancelled colour dialog keeps the old point colour although the condition dialog
      // itself is confirmed.
      EXPECT_EQ(r.Colors[1], before.Colors[1]);
      EXPECT_EQ(r.ShowGrid, 1);
      // The program's own fields and the window's slot come through whole.
      EXPECT_EQ(testsupport::DialogsFieldsOf(r), testsupport::DialogsFieldsOf(before));
      EXPECT_EQ(r.ScreenForm, before.ScreenForm);
      EXPECT_EQ(r.InUse, 1);
    }
  }
  // Every colour dialog started from the field's colour at the time.
  const std::vector<platform::ColorRef> starts = {before.BackColor, before.GridColor,
                                                  before.Colors[0], before.Colors[1]};
  // The four starting colours twice over: the second background dialog opens at before.BackColor
  // again, not at the Rgb(10, 20, 30) discarded with the first pass.
  std::vector<platform::ColorRef> expected = starts;
  expected.insert(expected.end(), starts.begin(), starts.end());
  EXPECT_EQ(colors_->Initials(), expected);
}

TEST_F(ConditionDialog, EditsSurviveLeavingAndReturningToTheDialog) {
  colors_->Answer(platform::Rgb(1, 2, 3));
  modal_->Then([&](QDialog& d) {
    Click(d, "bBack1");
    // The user switches to another program and back.
    QEvent out(QEvent::WindowDeactivate), in(QEvent::WindowActivate);
    // Sent straight to the dialog, so its handlers have run before the next line. Reloading the
    // record on activation would lose the colour picked above.
    QApplication::sendEvent(&d, &out);
    QApplication::sendEvent(&d, &in);
    d.activateWindow();
    QApplication::processEvents();
    Click(d, "OKBtn");
  });
  EXPECT_TRUE(Main().RunConditionDialog(0));
  EXPECT_EQ(Record(0).BackColor, platform::Rgb(1, 2, 3));
}

TEST_F(ConditionDialog, ZoomTypedIntoTheFieldIsClampedOnEnter) {
  // The smallest variant hides the zoom field; a program that shows it.
  shell::ConditionDialog dlg(shell::ConditionVariant::Curves);
  struct Case {
    const char* typed;
    int zoom;
  };
  const Case cases[] = {{"999", 500}, {"5", 10}, {"120", 120}};
  for (const Case& c : cases) {
    modal_->Then([&](QDialog& d) {
      shell::IntSpinEdit* zoom = Child<shell::IntSpinEdit>(d, "eZoom");
      zoom->setFocus();
      // Without the selection the typed digits would join the text already in the field instead of
      // replacing it.
      zoom->selectAll();
      QTest::keyClicks(zoom, QString::fromLatin1(c.typed));
      QTest::keyClick(zoom, Qt::Key_Return);  // the default button
    });
    ASSERT_EQ(shell::Modal().Run(dlg), QDialog::Accepted) << c.typed;
    EXPECT_EQ(Record(0).ZoomPercent, c.zoom) << c.typed;
    EXPECT_EQ(dlg.eZoom()->text().toStdString(), std::to_string(c.zoom));
  }
}

// One step up adds 10 to the number in the text and keeps the result in range: +50 gives 60, while
// -50 gives -40 and so 10. Text that is no number ends at 10, as a start from 0 would.
TEST_F(ConditionDialog, ZoomStepsReadASignedValue) {
  shell::ConditionDialog dlg(shell::ConditionVariant::Curves);
  struct Case {
    const char* text;
    int zoom;
  };
  const Case cases[] = {{"+50", 60}, {"-50", 10}, {"50", 60}, {"x", 10}};
  for (const Case& c : cases) {
    modal_->Then([&](QDialog& d) {
      auto& info = static_cast<shell::ConditionDialog&>(d);
      info.eZoom()->setText(QString::fromLatin1(c.text));
      info.sZoomUpClick();
      // Read from the dialog's edited copy while it is open, since nothing here confirms it into
      // the record.
      EXPECT_EQ(info.Edited().ZoomPercent, c.zoom) << c.text;
    });
    shell::Modal().Run(dlg);
  }
}

TEST_F(ConditionDialog, ZoomStepsStopAtTheLimits) {
  shell::ConditionDialog dlg(shell::ConditionVariant::Curves);
  struct Case {
    int start;
    int delta;
    int zoom;
  };
  const Case cases[] = {{500, 10, 500}, {10, -10, 10}, {490, 10, 500}, {100, -10, 90}};
  for (const Case& c : cases) {
    // Set before the run, because the dialog, built once for all the cases, takes its starting
    // zoom from the record at each run.
    Record(0).ZoomPercent = c.start;
    modal_->Then([&](QDialog& d) {
      auto& info = static_cast<shell::ConditionDialog&>(d);
      const QString title = d.windowTitle();
      // The empty title serves as a marker: a step that changes the zoom brings the caption back,
      // one stopped at a limit does not. From 490 up to 500 it returns; from 500 up it stays
      // empty.
      d.setWindowTitle(QString());  // a repaint would set it again
      c.delta > 0 ? info.sZoomUpClick() : info.sZoomDownClick();
      EXPECT_EQ(d.windowTitle().isEmpty(), c.zoom == c.start) << c.start;
      EXPECT_EQ(info.Edited().ZoomPercent, c.zoom);
      EXPECT_EQ(info.eZoom()->text().toStdString(), std::to_string(c.zoom));
    });
    shell::Modal().Run(dlg);
  }
}

TEST_F(ConditionDialog, HelpButtonOpensTheConditionsPage) {
  modal_->Then([&](QDialog& d) { Click(d, "InpHelp"); });
  Main().RunConditionDialog(0);
  ASSERT_EQ(help_->shown.size(), 1u);
  EXPECT_EQ(help_->shown[0].File, shell::ProgramFolder + "Test.HLP");
  EXPECT_EQ(help_->shown[0].TopicKind, shell::HelpTopic::Kind::Context);
  EXPECT_EQ(help_->shown[0].Context, 0x18000u);
}

// The new window takes slot 1, as slot 0 is open already. Cancelling must free that slot and make
// window 0 current again, so that the confirmed window gets slot 1 once more.
TEST_F(ConditionDialog, NewWindowWhoseDialogIsCancelledClosesAgain) {
  modal_->Then([](QDialog& d) { d.reject(); });
  Main().WINDOW_NEWClick();
  QApplication::processEvents();
  EXPECT_EQ(Record(1).InUse, 0);
  EXPECT_EQ(shell::CurrentWindow, 0);
  modal_->Then([&](QDialog& d) { Click(d, "OKBtn"); });
  Main().WINDOW_NEWClick();
  QApplication::processEvents();
  EXPECT_EQ(Record(1).InUse, 1);
}

TEST(ConditionDialogLayout, ControlsShownByProgram) {
  using V = shell::ConditionVariant;
  struct Case {
    V variant;
    bool zoom, axis, grid, axisColour, gridColour;
    const char* figure;  // nullptr: absent
    bool point;
    const char* gridCaption;
  };
  const Case cases[] = {
      {V::Gasket, false, false, true, false, true, "図(&F)", true, "格　子"},
      {V::Fringes, false, true, true, false, true, "円(&F)", true, "格　子"},
      {V::Curves, true, true, true, true, true, "図(&F)", false, "格　　子"},
      {V::Dragon, true, true, true, true, true, nullptr, false, "格　　子"},
      {V::Triangles, true, false, false, false, false, "基本色(&F)", false, "格　　子"},
  };
  for (const Case& c : cases) {
    shell::ConditionDialog dlg(c.variant);
    auto shown = [&](const char* name) {
      // A control that was never created counts as not shown. isHidden is asked rather than
      // isVisible, because the children of a dialog not yet shown are all invisible.
      QWidget* w = dlg.findChild<QWidget*>(QString::fromLatin1(name));
      return w && !w->isHidden();
    };
    EXPECT_EQ(shown("eZoom"), c.zoom);
    EXPECT_EQ(shown("Label1"), c.zoom);
    EXPECT_EQ(shown("caAxis"), c.axis);
    EXPECT_EQ(shown("caGlid"), c.grid);
    EXPECT_EQ(shown("bAxis1"), c.axisColour);
    EXPECT_EQ(shown("bGlid1"), c.gridColour);
    EXPECT_TRUE(shown("bBack1"));
    auto* figure = dlg.findChild<QPushButton*>(QStringLiteral("bFig1"));
    // Existence is compared, not visibility: with a null caption, as for Dragon, the button must
    // not be created at all.
    EXPECT_EQ(figure != nullptr, c.figure != nullptr);
    if (figure && c.figure) {
      EXPECT_EQ(figure->text().toStdString(), c.figure);
    }
    EXPECT_EQ(dlg.findChild<QPushButton*>(QStringLiteral("Button1")) != nullptr, c.point);
    // Read for Triangles as well, where the check box is hidden but must exist. The captions
    // differ only in having one or two wide spaces.
    EXPECT_EQ(dlg.findChild<QCheckBox*>(QStringLiteral("caGlid"))->text().toStdString(),
              c.gridCaption);
  }
}

}  // namespace
