// The function option, face option and drawing-condition dialogs, driven
// headless on a working copy's records.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "programs/Quillfen/ColorGrid.h"
#include "programs/Quillfen/DrawingConditionDialog.h"
#include "programs/Quillfen/FaceOptionDialog.h"
#include "programs/Quillfen/FunctionOptionDialog.h"
#include "programs/Quillfen/RadioGroup.h"
#include "shared/shell/SpinButton.h"
#include "tests/Quillfen/DialogFixture.h"

namespace {

using namespace quillfen;

// Each test binds a dialog to a function or window record, runs it with a script that plays the
// user, and then compares the record with what should have been stored. The script has to be
// queued before the dialog is shown, and so do the answers for the colour chooser. The tests
// separate edits kept only by OK from a colour choice, which reaches the record even when the
// dialog is cancelled. A record numbered 0 stands for the window page, where nothing may change.
class OptionDialogs : public testsupport::QuillfenDialogFixture {
 protected:
  // Shows a dialog through the modal runner with a script; its result.
  int Run(QDialog& dialog, shell::ScriptedModal::Script script) {
    // Queued first, because Run returns only after the dialog has finished.
    modal_->Then(std::move(script));
    return shell::Modal().Run(dialog);
  }
  // The click is delivered synchronously, so its effects can be checked on the next line.
  static void Press(QDialog& d, const char* name) { Child<QPushButton>(d, name)->click(); }

  // Shared by the dialogs and cases within one test; GoogleTest builds a new fixture for the next
  // test.
  FunctionRecord function_;
};

// Covers both ways a width is corrected: unwanted characters are dropped as they are typed, and a
// value out of range is raised when the field is left.
TEST_F(OptionDialogs, TheWidthFieldTakesOneDigitAndIsHeldToOneToNine) {
  struct Case {
    const char* keys;
    int stored;
  };
  // Empty and 0 both end as 1. In a5 and " 4" the first character is refused and the digit taken;
  // in 37 the field is full after the 3.
  for (const Case& c :
       {Case{"", 1}, Case{"0", 1}, Case{"9", 9}, Case{"a5", 5}, Case{"37", 3}, Case{" 4", 4}}) {
    FunctionOptionDialog dialog;
    // None of the cases expects 6, so a width that was never stored cannot pass.
    function_.LineWidth = 6;
    dialog.Bind(&function_, 2);
    EXPECT_EQ(Run(dialog,
                  [&](QDialog& d) {
                    QLineEdit* edit = Child<QLineEdit>(d, "Edit7");
                    EXPECT_EQ(edit->text(), "6");
                    Retype(edit, QString::fromLatin1(c.keys));
                    // The correction happens on leaving the field, so the text is checked here
                    // before OK is pressed.
                    Leave(edit);
                    EXPECT_EQ(edit->text(), QString::number(c.stored)) << c.keys;
                    Press(d, "OKBtn");
                  }),
              QDialog::Accepted);
    EXPECT_EQ(function_.LineWidth, c.stored) << c.keys;
  }
}

TEST_F(OptionDialogs, TheSpinStepsWithinOneToNine) {
  struct Case {
    const char* text;
    int delta;
    const char* shown;
  };
  FunctionOptionDialog dialog;
  dialog.Bind(&function_, 1);
  Run(dialog, [&](QDialog&) {
    // The ends hold: 1 does not step down, nor 9 up. An empty field counts as 1, so one step up
    // shows 2.
    for (const Case& c : {Case{"1", -1, "1"}, Case{"9", 1, "9"}, Case{"", 1, "2"},
                          Case{"4", -1, "3"}, Case{"4", 1, "5"}}) {
      dialog.Edit7()->setText(QString::fromLatin1(c.text));
      QToolButton* arrow =
          c.delta > 0 ? dialog.SpinButton1()->UpButton() : dialog.SpinButton1()->DownButton();
      arrow->click();
      EXPECT_EQ(dialog.Edit7()->text(), QString::fromLatin1(c.shown)) << c.text << c.delta;
      // The whole text is selected after a step, even one that changed nothing, so a digit typed
      // next replaces it.
      EXPECT_EQ(dialog.Edit7()->selectedText(), dialog.Edit7()->text());
    }
  });
  // The last step showed 5, so a width stored along the way would differ from 1.
  EXPECT_EQ(function_.LineWidth, 1) << "nothing is stored without OK";
}

TEST_F(OptionDialogs, TheFunctionOptionsShowAndStoreKindColourAndCaption) {
  // The number in a radio button's name is the kind it stands for, so 1 has to show as sType_1.
  function_.DrawKind = 1;
  FunctionOptionDialog dialog;
  dialog.Bind(&function_, 7);
  colors_->Answer(platform::Rgb(10, 20, 30));
  EXPECT_EQ(Run(dialog,
                [&](QDialog& d) {
                  EXPECT_EQ(d.windowTitle(), "関数<7>のオプション");
                  EXPECT_TRUE(Child<QRadioButton>(d, "sType_1")->isChecked());
                  Child<QRadioButton>(d, "sType_0")->click();
                  Press(d, "Button1");
                  // Enter in the field neither stores nor closes.
                  QTest::keyClick(dialog.Edit7(), Qt::Key_Return);
                  EXPECT_TRUE(d.isVisible());
                  Press(d, "CancelBtn");
                }),
            QDialog::Rejected);
  // The colour is stored as soon as it is chosen; the kind only by OK.
  EXPECT_EQ(colors_->Initials(), (std::vector<platform::ColorRef>{platform::Rgb(0, 128, 0)}));
  // The run ended with Cancel, yet the chosen colour is in the record.
  EXPECT_EQ(function_.LineColor, platform::Rgb(10, 20, 30));
  EXPECT_EQ(function_.DrawKind, 1);

  // The cancelled run left the kind at 1, so OK has a real change to store here.
  Run(dialog, [&](QDialog& d) {
    Child<QRadioButton>(d, "sType_0")->click();
    Press(d, "OKBtn");
  });
  EXPECT_EQ(function_.DrawKind, 0);
}

TEST_F(OptionDialogs, OnTheWindowPageNothingIsEdited) {
  const FunctionRecord before = function_;
  FunctionOptionDialog lines;
  lines.Bind(&function_, 0);
  // An answer is ready in case the chooser opens; the empty list of initial colours at the end
  // shows that neither dialog opened it.
  colors_->Answer(platform::Rgb(1, 1, 1));
  Run(lines, [&](QDialog& d) {
    Press(d, "Button1");
    Retype(lines.Edit7(), "4");
    Child<QRadioButton>(d, "sType_0")->click();
    // Even OK must leave the record alone, after the colour button, the width and the kind have
    // all been tried.
    Press(d, "OKBtn");
  });
  FaceOptionDialog faces;
  faces.Bind(&function_, 0);
  Run(faces, [&](QDialog& d) {
    Press(d, "ButtonWaku");
    faces.CheckWaku()->click();
    Press(d, "OKBtn");
  });
  EXPECT_EQ(function_, before);
  EXPECT_TRUE(colors_->Initials().empty());
}

TEST_F(OptionDialogs, TheFaceGridChoosesFrontWithTheLeftAndBackWithTheRightButton) {
  function_.FaceColorIndex = 3;
  function_.BackFaceColorIndex = 12;
  function_.EdgeFaces = 1;
  function_.LineWidth = 2;
  FaceOptionDialog dialog;
  dialog.Bind(&function_, 4);
  colors_->Answer(platform::Rgb(0, 0, 99));
  EXPECT_EQ(Run(dialog,
                [&](QDialog& d) {
                  EXPECT_EQ(d.windowTitle(), "関数<4>のオプション");
                  ColorGrid* grid = Child<ColorGrid>(d, "ColorGrid1");
                  EXPECT_EQ(grid->ForegroundIndex(), 3);
                  EXPECT_EQ(grid->BackgroundIndex(), 12);
                  EXPECT_TRUE(dialog.CheckWaku()->isChecked());
                  EXPECT_FALSE(dialog.CheckDisp()->isVisible());
                  // The cell number is the colour index stored. Aiming at the centre of CellRect
                  // keeps the click independent of the grid's size.
                  QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(0).center());
                  QTest::mouseClick(grid, Qt::RightButton, {}, grid->CellRect(15).center());
                  dialog.CheckWaku()->click();
                  // The field is not left before OK, so OK itself has to take up the typed width.
                  Retype(dialog.Edit7(), "8");
                  Press(d, "ButtonWaku");
                  Press(d, "OKBtn");
                }),
            QDialog::Accepted);
  EXPECT_EQ(function_.FaceColorIndex, 0);
  EXPECT_EQ(function_.BackFaceColorIndex, 15);
  EXPECT_EQ(function_.EdgeFaces, 0);
  EXPECT_EQ(function_.LineWidth, 8);
  EXPECT_EQ(function_.EdgeColor, platform::Rgb(0, 0, 99));

  // Cell 9 differs from the stored 0, so a choice that survived Cancel would show.
  Run(dialog, [&](QDialog& d) {
    ColorGrid* grid = Child<ColorGrid>(d, "ColorGrid1");
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(9).center());
    Press(d, "CancelBtn");
  });
  EXPECT_EQ(function_.FaceColorIndex, 0);
}

TEST_F(OptionDialogs, TheDrawingConditionsEditTheWindowOnlyByOK) {
  // A reference to the live window record, which the dialog edits; the copy taken below preserves
  // the state for the Cancel check.
  QuillfenFields& w = Window(0);
  w.PaintFaces = 0;
  w.CutByPlane = 1;
  w.LinkPlane = 0;
  w.ShowOppositeSide = 1;
  const QuillfenFields before = w;
  DrawingConditionDialog dialog;
  dialog.Bind(&w);
  // Checks the boxes before clicking them. On the second run this also proves that the dialog
  // reloads the record, since the cancelled run left all four boxes flipped and Bind is not called
  // again.
  auto toggleAll = [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "描画条件");
    EXPECT_FALSE(dialog.CheckPaint()->isChecked());
    EXPECT_TRUE(dialog.CheckCut()->isChecked());
    EXPECT_FALSE(dialog.CheckLink()->isChecked());
    EXPECT_TRUE(dialog.CheckReve()->isChecked());
    for (QCheckBox* c :
         {dialog.CheckReve(), dialog.CheckCut(), dialog.CheckLink(), dialog.CheckPaint()}) {
      c->click();
    }
  };
  EXPECT_EQ(Run(dialog,
                [&](QDialog& d) {
                  toggleAll(d);
                  Press(d, "CancelBtn");
                }),
            QDialog::Rejected);
  EXPECT_TRUE(w == before);
  Run(dialog, [&](QDialog& d) {
    toggleAll(d);
    Press(d, "OKBtn");
  });
  // Each setting is the opposite of its starting value. The starting values alternate, so two
  // neighbouring boxes wired to each other's fields would be noticed when the boxes are first
  // checked.
  EXPECT_EQ(w.PaintFaces, 1);
  EXPECT_EQ(w.CutByPlane, 0);
  EXPECT_EQ(w.LinkPlane, 1);
  EXPECT_EQ(w.ShowOppositeSide, 0);

  // The tab order runs as the boxes are listed.
  EXPECT_EQ(dialog.CheckReve()->nextInFocusChain(), dialog.CheckCut());
  EXPECT_EQ(dialog.CheckCut()->nextInFocusChain(), dialog.CheckLink());
  EXPECT_EQ(dialog.CheckLink()->nextInFocusChain(), dialog.CheckPaint());
}

}  // namespace
