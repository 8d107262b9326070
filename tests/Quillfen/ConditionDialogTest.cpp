// The condition dialog of the 3D graph program driven headless: its pages,
// the checks of OK in their order with their messages, the zoom field, the
// reset questions and the option dialogs it opens.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "platform/RecordingCanvas.h"
#include "programs/Quillfen/ConditionCheck.h"
#include "programs/Quillfen/ConditionDialog.h"
#include "programs/Quillfen/DrawingConditionDialog.h"
#include "programs/Quillfen/Preview3D.h"
#include "programs/Quillfen/RadioGroup.h"
#include "shared/shell/SpinEdit.h"
#include "tests/Quillfen/DialogFixture.h"

namespace {

using namespace quillfen;
using platform::BoxResult;

// Runs the condition dialog through a scripted modal runner. A test sets up window 0 through
// Window() and Function(), gives Session a script that works the named controls while the dialog
// is showing, and then compares the record and the recorded message boxes. Answers for boxes and
// colours are queued before the showing that asks for them. One dialog object serves the showings
// of a test, so its page and its memory of the first OK carry over from one Session to the next.
// The last two tests use no dialog and call the letter check and the preview painter directly.
class ConditionDialog : public testsupport::QuillfenDialogFixture {
 protected:
  // The dialog is made last, when the base has installed the scripted boxes, modal runner and
  // colour picker and slot 0 counts as an open window.
  void SetUp() override {
    QuillfenDialogFixture::SetUp();
    shell::Record(0).InUse = 1;
    dialog_ = std::make_unique<QuillfenConditionDialog>();
  }
  // Undoes SetUp in reverse: the dialog goes while the modal runner and the colour picker are
  // still installed, since the base then removes both.
  void TearDown() override {
    dialog_.reset();
    QuillfenDialogFixture::TearDown();
  }

  // One showing of the dialog with a script; its result.
  int Session(shell::ScriptedModal::Script script) {
    // Then only queues the script and Run takes the next one from the queue, so one script per
    // showing keeps the two in step.
    modal_->Then(std::move(script));
    return shell::Modal().Run(*dialog_);
  }
  QLineEdit* Field(const char* name) { return Child<QLineEdit>(*dialog_, name); }
  QComboBox* Combo(const char* name) { return Child<QComboBox>(*dialog_, name); }
  void Press(const char* name) { Child<QPushButton>(*dialog_, name)->click(); }
  // Page 0 holds what concerns the whole window and page n function n, so a function's number is
  // also its tab index. A failed ASSERT leaves this helper only; the calling script goes on.
  void ClickTab(int page) {
    QTabBar* note = Child<QTabBar>(*dialog_, "Note");
    QTest::mouseClick(note, Qt::LeftButton, {}, note->tabRect(page).center());
    ASSERT_EQ(dialog_->Page(), page);
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& b : boxes_->Boxes()) texts.push_back(b.Text);
    return texts;
  }
  // The first OK of a dialog asks no reset question; spend it.
  void SpendFirstOK() {
    Session([&](QDialog&) { Press("OKBtn"); });
    boxes_->Clear();
  }

  std::unique_ptr<QuillfenConditionDialog> dialog_;
};

// Each case changes function n's fields on its page and presses OK.
TEST_F(ConditionDialog, OKChecksTheFunctionsInOrderAndNamesTheFirstFault) {
  struct Case {
    const char* name;
    int function;
    int type;
    std::vector<std::pair<const char*, const char*>> fields;  // field, typed text
    const char* message;                                      // nullptr: accepted
    bool erasedMaxT = false;  // the record comes with an empty upper T bound
  };
  // The rows separate three faults of a bound: empty, a forbidden variable, and bad syntax. "X"
  // alone is a forbidden variable, "XA" is a different word and so falls to the syntax message,
  // and "2*A" passes because A does not vary over the surface. The expressions show that the type
  // decides which letters are allowed: X*Y fails under type 1 and passes under type 0.
  const std::vector<Case> cases = {
      {"an erased bound", 3, 0, {{"Edit2", ""}}, "「関数3」の定義域が空白です."},
      {"an erased T bound of a rotation", 6, 2, {}, "「関数6」の定義域が空白です.", true},
      {"a bound in A", 2, 0, {{"Edit1", "2*A"}}, nullptr},
      {"a bound in X",
       4,
       0,
       {{"Edit4", "X"}},
       "「関数4」の定義域に使用できない変数が含まれています."},
      {"a bound in lower-case t",
       4,
       1,
       {{"Edit2", "1+t"}},
       "「関数4」の定義域に使用できない変数が含まれています."},
      {"a word that only begins with X",
       4,
       0,
       {{"Edit2", "XA"}},
       "「関数4」の定義域の式に誤りがあります."},
      {"a bound cut short", 5, 0, {{"Edit1", "2*"}}, "「関数5」の定義域の式に誤りがあります."},
      {"X and Y under the parametric type",
       7,
       1,
       {{"Memo1", "X*Y"}},
       "「関数7」の関数の式に誤りがあります."},
      {"X and Y under f(x,y)", 7, 0, {{"Memo1", "X*Y"}}, nullptr},
      {"S and T under the parametric type", 7, 1, {{"Memo2", "S*T"}, {"Memo3", "SIN(S)"}}, nullptr},
  };
  for (const Case& c : cases) {
    // The framework has already run SetUp once and runs TearDown again after the loop, so both
    // must bear being called twice in a row. In return each case gets a fresh record and a fresh
    // dialog.
    SetUp();
    Function(c.function).FunctionType = static_cast<std::int16_t>(c.type);
    if (c.erasedMaxT) Function(c.function).DomainMaxT = "";
    // The field expected to be at fault is the first one typed into. The rotation case types
    // nothing, and its empty bound belongs to Edit5, a field the rotation hides, so the dialog has
    // to show it again.
    const char* fault = c.erasedMaxT ? "Edit5" : c.fields.empty() ? "Memo1" : c.fields[0].first;
    // Copied after the type and the erased bound are set, so that the comparison below sees only
    // what the dialog changed.
    const shell::MDIrec1 before = shell::Record(0);
    // A mark in the window's letter table. The check of the expressions may alter the table, and
    // after a refusal the mark must be there again.
    Window().UsedLetters[20] = 1;
    // After a refusal the script ends with the dialog still open, and the runner then returns
    // Rejected; Accepted comes only from an OK that passed.
    const int result = Session([&](QDialog&) {
      ClickTab(c.function);
      // The pages share one set of fields, so the tab has to be chosen before the typing or the
      // text would go to another function.
      for (const auto& [name, keys] : c.fields) Retype(Field(name), QString::fromUtf8(keys));
      Press("OKBtn");
      if (c.message) {
        EXPECT_TRUE(dialog_->isVisible()) << c.name;
        EXPECT_EQ(dialog_->Page(), c.function) << c.name;
        // The text at fault can be seen and mended, whatever the type hides.
        EXPECT_TRUE(Field(fault)->isVisible()) << c.name;
      }
    });
    if (c.message) {
      EXPECT_EQ(result, QDialog::Rejected) << c.name;
      EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.name;
      EXPECT_EQ(boxes_->Boxes().at(0).Icon, platform::BoxIcon::Error);
      EXPECT_EQ(Window().UsedLetters[20], 1) << "the letters are put back: " << c.name;
      EXPECT_EQ(Function(c.function), Fields(before).Function(c.function)) << c.name;
      EXPECT_FALSE(shell::WindowTable.DocumentModified);
    } else {
      EXPECT_EQ(result, QDialog::Accepted) << c.name;
      EXPECT_TRUE(Messages().empty()) << c.name;
      EXPECT_TRUE(shell::WindowTable.DocumentModified);
    }
    TearDown();
  }
}

TEST_F(ConditionDialog, BoundsOfEveryFunctionComeBeforeAnyExpression) {
  // Function 1 has a broken expression and function 8 an empty bound. If each function were
  // checked completely in turn, function 1 would be reported; naming 8 proves that the bounds of
  // all functions are checked first.
  Function(1).ExpressionX = "(";
  Function(8).DomainMinS = "";
  const FunctionRecord f9 = Function(9);
  Session([&](QDialog&) { Press("OKBtn"); });
  EXPECT_EQ(Messages(), std::vector<std::string>{"「関数8」の定義域が空白です."});
  // The script never clicked a tab, so it was the failed check that turned the page to function 8.
  EXPECT_EQ(dialog_->Page(), 8);
  EXPECT_EQ(Function(9), f9);
}

TEST_F(ConditionDialog, TheZoomFieldIsHeldToTenToFiveHundred) {
  struct Case {
    const char* text;
    int zoom;
  };
  // The order of the cases matters, as each showing starts from the zoom the last one stored.
  // "abc" comes while the record holds 500, so the 10 it gives shows that unreadable text becomes
  // the lower limit and does not leave the old value.
  for (const Case& c :
       {Case{"5", 10}, Case{"600", 500}, Case{"abc", 10}, Case{"", 10}, Case{"250", 250}}) {
    Session([&](QDialog&) {
      ClickTab(0);
      // The text is set in one go and not typed key by key, so letters get into the number field
      // and OK has to deal with them.
      Child<shell::IntSpinEdit>(*dialog_, "eZoom")->setText(QString::fromLatin1(c.text));
      Press("OKBtn");
    });
    EXPECT_EQ(shell::Record(0).ZoomPercent, c.zoom) << c.text;
  }
}

TEST_F(ConditionDialog, TypingAsksTheResetQuestionExceptAtTheFirstOK) {
  // A value other than zero, so that a reset to 0.0 can be told from no reset.
  Window().VariableValues[17] = 3.0;
  // The first OK after the dialog was made asks nothing.
  Session([&](QDialog&) {
    Retype(Field("Memo1"), "A*X");
    Press("OKBtn");
  });
  EXPECT_TRUE(boxes_->Boxes().empty());
  EXPECT_EQ(Window().VariableValues[17], 3.0);

  // Queued before the showing because the question comes up inside the script, during the click on
  // OK.
  boxes_->Answer(BoxResult::Yes);
  Session([&](QDialog&) {
    // The keys join the end of the stored text, so "A*X" becomes "A*X+1". This is the second OK of
    // the same dialog object, and now the edit leads to the question.
    QTest::keyClicks(Field("Memo1"), "+1");
    Press("OKBtn");
  });
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"関数・定義域が変更されました．変数の値を初期化しますか．"});
  EXPECT_EQ(Window().VariableValues[17], 0.0);
  EXPECT_EQ(Function(1).ExpressionX.View(), "A*X+1");

  // Backspace alone is no edit; a new window's dialog asks nothing either.
  boxes_->Clear();
  Window().VariableValues[17] = 4.0;
  Function(1).ExpressionX = "X+12";
  Session([&](QDialog&) {
    QTest::keyClick(Field("Memo1"), Qt::Key_End);
    QTest::keyClick(Field("Memo1"), Qt::Key_Backspace);
    Press("OKBtn");
  });
  // From here the next OK counts as a first one again and asks nothing, although a key was typed.
  // The typing itself is still stored: the bound "5" becomes "50".
  dialog_->SetNoQuestion();
  Session([&](QDialog&) {
    QTest::keyClicks(Field("Edit2"), "0");
    Press("OKBtn");
  });
  EXPECT_TRUE(boxes_->Boxes().empty());
  EXPECT_EQ(Window().VariableValues[17], 4.0);
  EXPECT_EQ(Function(1).DomainMaxS.View(), "50");
}

TEST_F(ConditionDialog, ResettingTheVariablesTakesEffectOnlyByOK) {
  Window().VariableValues[20] = 2.5;
  boxes_->Answer(BoxResult::Yes);
  // BitBtn1 asks its question at once, but a Yes is only noted. Cancel drops the note and the
  // variable keeps 2.5.
  Session([&](QDialog&) {
    Press("BitBtn1");
    Press("CancelBtn");
  });
  EXPECT_EQ(Messages(), std::vector<std::string>{"変数の値を初期化しますか．"});
  EXPECT_EQ(Window().VariableValues[20], 2.5);

  // This showing ends with OK after a No. It also proves that the Yes of the cancelled showing is
  // forgotten, for otherwise this OK would clear the variable.
  boxes_->Answer(BoxResult::No);
  Session([&](QDialog&) {
    Press("BitBtn1");
    Press("OKBtn");
  });
  EXPECT_EQ(Window().VariableValues[20], 2.5);

  boxes_->Answer(BoxResult::Yes);
  Session([&](QDialog&) {
    Press("BitBtn1");
    Press("OKBtn");
  });
  EXPECT_EQ(Window().VariableValues[20], 0.0);
}

TEST_F(ConditionDialog, TheTypeChoosesTheFieldsAndLabelsButKeepsTheTexts) {
  Function(2).FunctionType = Parametric;
  Function(2).ExpressionY = "S";
  Function(2).ExpressionZ = "T";
  // Visibility is checked inside the script because a child widget of a hidden dialog never counts
  // as visible.
  Session([&](QDialog&) {
    ClickTab(2);
    EXPECT_TRUE(Field("Memo2")->isVisible());
    EXPECT_EQ(Child<QLabel>(*dialog_, "Label2")->text(), "&X=");
    EXPECT_EQ(Child<QLabel>(*dialog_, "Label47")->text(), "≦&T≦");
    // Choosing a rotation leaves one expression and one range: the other memo fields and the
    // second pair of bounds disappear, while the division field Edit6 stays.
    Child<RadioGroup>(*dialog_, "rType")->Item(2)->click();
    EXPECT_FALSE(Field("Memo2")->isVisible());
    EXPECT_FALSE(Field("Memo3")->isVisible());
    EXPECT_FALSE(Field("Edit4")->isVisible());
    EXPECT_FALSE(Field("Edit5")->isVisible());
    EXPECT_TRUE(Combo("Edit6")->isVisible());
    EXPECT_EQ(Child<QLabel>(*dialog_, "Label2")->text(), "&Y=");
    EXPECT_EQ(Child<QLabel>(*dialog_, "Label8")->text(), "≦&X≦");
    Child<RadioGroup>(*dialog_, "rType")->Item(0)->click();
    EXPECT_EQ(Child<QLabel>(*dialog_, "Label2")->text(), "&Z=");
    EXPECT_EQ(Child<QLabel>(*dialog_, "Label47")->text(), "≦&Y≦");
    EXPECT_TRUE(Field("Edit4")->isVisible());
    Child<RadioGroup>(*dialog_, "rType")->Item(3)->click();
    Press("OKBtn");
  });
  EXPECT_EQ(Function(2).FunctionType, RotationY);
  // Memo2 and Memo3 were hidden when OK was pressed, yet their texts are written back, so a user
  // can change the type and return without losing them.
  EXPECT_EQ(Function(2).ExpressionY.View(), "S");
  EXPECT_EQ(Function(2).ExpressionZ.View(), "T");
}

TEST_F(ConditionDialog, FieldsFilterTypingAndEnterDoesNothing) {
  struct Case {
    const char* field;
    const char* keys;
    const char* shown;
  };
  Session([&](QDialog&) {
    // The first two rows lose characters: the blank and é from "x y+é1", and the signs = and ; and
    // the wide character from "a=b;2全". The third row passes whole, which fixes the operators the
    // filter has to let through.
    for (const Case& c : {Case{"Memo1", "x y+é1", "xy+1"}, Case{"Edit1", "a=b;2全", "ab2"},
                          Case{"Memo3", "%()*+,-./\\^", "%()*+,-./\\^"}}) {
      Retype(Field(c.field), "");
      for (const QChar ch : QString::fromUtf8(c.keys)) {
        // The event carries the character as text with key code 0, so the filter has only the text
        // to judge by. This also works for characters that no plain key stands for.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(Field(c.field), &press);
      }
      EXPECT_EQ(Field(c.field)->text(), QString::fromUtf8(c.shown)) << c.field;
    }
    for (const char* name : {"Memo1", "Edit2", "Edit5"}) {
      QTest::keyClick(Field(name), Qt::Key_Return);
      EXPECT_TRUE(dialog_->isVisible()) << name;
    }
    // A division field gets its keys through its combo box, which has the
    // focus.
    QTest::mouseClick(Combo("Edit3")->lineEdit(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), Combo("Edit3"));
    QTest::keyClick(Combo("Edit3"), Qt::Key_Enter);
    EXPECT_TRUE(dialog_->isVisible());
    // The result is still the one a dialog starts with; an OK that went through would have made it
    // Accepted.
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    // OK was not tried either: it would have reported the bound typed above.
    EXPECT_TRUE(boxes_->Boxes().empty());
  });
}

TEST_F(ConditionDialog, DivisionFieldsAreHeldToOneToEightyWhenLeft) {
  struct Case {
    const char* keys;
    int stored;
  };
  // "0" and "" are raised to 1 and "99" is lowered to 80. "4x5" loses its letter and gives 45.
  // "123" gives 12 and not 80, because the third digit is refused while typing, before the limit
  // is applied.
  for (const Case& c :
       {Case{"0", 1}, Case{"99", 80}, Case{"", 1}, Case{"4x5", 45}, Case{"123", 12}}) {
    Session([&](QDialog&) {
      ClickTab(4);
      // Typed as the user does: the combo box has the focus and hands the
      // keys to its edit; Tab leaves it.
      QComboBox* combo = Combo("Edit6");
      QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
      ASSERT_EQ(QApplication::focusWidget(), combo);
      QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(combo, Qt::Key_Backspace);
      QTest::keyClicks(combo, QString::fromLatin1(c.keys));
      QTest::keyClick(combo, Qt::Key_Tab);
      EXPECT_NE(QApplication::focusWidget(), combo);
      // Checked before OK is pressed: leaving the field corrects the number, not the closing of
      // the dialog.
      EXPECT_EQ(combo->currentText(), QString::number(c.stored)) << c.keys;
      Press("OKBtn");
    });
    EXPECT_EQ(Function(4).DivisionsT, c.stored) << c.keys;
    // The other division count keeps its 10, so Edit6 writes only to its own field of the record.
    EXPECT_EQ(Function(4).DivisionsS, 10) << c.keys;
  }
}

TEST_F(ConditionDialog, ALongerTextFromADocumentIsShownAndKeptWhole) {
  // 160 characters are more than typing allows, but a document may bring them. The limit must hold
  // back new keys without cutting the text already there.
  const std::string expression(160, '1');
  const std::string bound(103, '2');
  Function(5).ExpressionX.Assign(expression);
  Function(5).DomainMaxS.Assign(bound);
  Session([&](QDialog&) {
    ClickTab(5);
    EXPECT_EQ(Field("Memo1")->text().size(), 160);
    QTest::keyClick(Field("Memo1"), Qt::Key_End);
    QTest::keyClicks(Field("Memo1"), "9");
    EXPECT_EQ(Field("Memo1")->text().size(), 160) << "typing stays within 150";
    // Going to another page and back stores the fields and fills them again, two more places where
    // a long text could be cut.
    ClickTab(6);
    ClickTab(5);
    Press("OKBtn");
  });
  EXPECT_EQ(Function(5).ExpressionX.View(), expression);
  EXPECT_EQ(Function(5).DomainMaxS.View(), bound);
}

TEST_F(ConditionDialog, PagesKeepWhatWasTypedUntilOKOrCancel) {
  Session([&](QDialog&) {
    ClickTab(2);
    Retype(Field("Memo1"), "X+Y");
    ClickTab(3);
    // The same Memo1 now shows function 3, whose expression is empty; the text typed for function
    // 2 waits in the working copy.
    EXPECT_TRUE(Field("Memo1")->text().isEmpty());
    Retype(Field("Edit4"), "-1");
    ClickTab(2);
    EXPECT_EQ(Field("Memo1")->text(), "X+Y");
    Press("CancelBtn");
  });
  EXPECT_TRUE(Function(2).ExpressionX.Empty());
  EXPECT_EQ(dialog_->Page(), 2) << "the page stays as it was left";
  Session([&](QDialog&) {
    EXPECT_TRUE(Field("Memo1")->text().isEmpty()) << "a new showing starts from the window";
    // No tab is clicked first: this relies on the dialog having kept page 2 from the showing
    // before.
    Retype(Field("Memo1"), "X+Y");
    ClickTab(3);
    Retype(Field("Edit4"), "-1");
    Press("OKBtn");
  });
  EXPECT_EQ(Function(2).ExpressionX.View(), "X+Y");
  EXPECT_EQ(Function(3).DomainMinT.View(), "-1");
}

TEST_F(ConditionDialog, OKWritesTheWorkingCopyBackAndForgetsShownEmptyFunctions) {
  // All nine functions are marked as shown but only function 1 gets an expression, so OK must
  // clear the other eight marks.
  Window().FunctionShown = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  Function(1).ExpressionX = "X";
  colors_->Answer(platform::Rgb(1, 2, 3));
  EXPECT_EQ(Session([&](QDialog&) {
              ClickTab(0);
              // A click flips a check box. The grid therefore goes from off to on and the axes
              // from on to off, which tests both directions.
              Child<QCheckBox>(*dialog_, "caGlid")->click();
              Child<QCheckBox>(*dialog_, "caAxis")->click();
              Press("bBack1");
              Press("OKBtn");
            }),
            QDialog::Accepted);
  EXPECT_EQ(Window().FunctionShown, (std::array<std::uint8_t, 9>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Window().Show3DGrid, 1);
  EXPECT_EQ(Window().Show3DAxes, 0);
  EXPECT_EQ(shell::Record(0).BackColor, platform::Rgb(1, 2, 3));
  // OK writes the record back from a copy, and the slot must still count as an open window
  // afterwards.
  EXPECT_EQ(shell::Record(0).InUse, 1);
  // The title counts windows from 1, so slot 0 appears as <1>.
  EXPECT_EQ(dialog_->windowTitle(), "画面<1>の条件の入力");
}

TEST_F(ConditionDialog, TheOptionButtonOpensTheDialogOfTheDrawingMode) {
  // The scripts of the dialogs in the order they are shown (the runner's
  // list must not grow while a script runs).
  modal_->Then([&](QDialog&) {
    ClickTab(1);
    Press("Button1");
    Press("BitBtn2");
    // Already before OK, the option button follows the new mode.
    Press("Button1");
    ClickTab(0);
    // On page 0 the button opens nothing: the list of shown dialogs below has no fifth name.
    Press("Button1");
    Press("OKBtn");
  });
  // An empty script: the option dialog is shown and nothing in it is pressed.
  modal_->Then(nullptr);
  modal_->Then([](QDialog& d) {
    Child<QCheckBox>(d, "CheckPaint")->click();
    Child<QPushButton>(d, "OKBtn")->click();
  });
  modal_->Then([](QDialog& d) {
    Child<QCheckBox>(d, "CheckWaku")->click();
    Child<QPushButton>(d, "OKBtn")->click();
  });
  EXPECT_EQ(shell::Modal().Run(*dialog_), QDialog::Accepted);
  EXPECT_EQ(modal_->Shown(),
            (std::vector<std::string>{"DlgInfo", "FuncOption", "Cond3D", "Option3D"}));
  // Both inner dialogs work on the condition dialog's copy, and its OK carries their changes into
  // the window.
  EXPECT_EQ(Window().PaintFaces, 1);
  EXPECT_EQ(Function(1).EdgeFaces, 0);
}

TEST_F(ConditionDialog, ClearingTheRecordTurnsTheNotebookToTheFirstFunction) {
  dialog_->SetPage(7);
  // The call gets the table and a slot but no dialog, so the page can only turn if clearing a
  // record reaches the dialog by itself.
  quillfen::InitWindowRecord(shell::WindowTable, 3, true);
  EXPECT_EQ(dialog_->Page(), 1);
}

TEST(ConditionCheck, OneLetterWordsThatVaryPerFunction) {
  struct Case {
    const char* text;
    bool uses;
  };
  // Only X, Y, S and T count, in either case, and only as a whole word. The S in "SIN(A)" and the
  // X in "XY" or "X1" are parts of longer words, and R in "2*R" is not one of the four.
  for (const Case& c : {Case{"X", true}, Case{"2*s", true}, Case{"T+1", true}, Case{" y ", true},
                        Case{"SIN(A)", false}, Case{"XY", false}, Case{"X1", false},
                        Case{"A", false}, Case{"2*R", false}, Case{"1+X", true}}) {
    EXPECT_EQ(UsesParameterLetter(c.text), c.uses) << c.text;
  }
}

TEST(Preview3D, ThePreviewFollowsTheZoomAndThe3DSwitches) {
  shell::MDIrec1 r;
  QuillfenFields own;
  own.Show3DAxes = 1;
  own.Show3DGrid = 0;
  r.Own.Set(own);
  r.ZoomPercent = 30;  // a unit of 8 pixels
  r.Colors[0] = platform::Rgb(255, 0, 0);
  r.LineStyles[0] = 2;
  r.BackColor = platform::White;
  r.AxisColor = platform::Black;
  r.AxisWidth = 3;
  platform::RecordingCanvas c(186, 186);
  platform::FontSpec font;
  PaintPreview3D(c, r, font);
  const std::vector<std::string> lines = c.Lines("line");
  // The axes and their arrowheads come first and take six lines, so the parabola starts at index
  // 6. The ASSERT guards the indexing below.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "line 0 113 186 113");
  EXPECT_EQ(lines[1], "line 183 113 178 110");
  EXPECT_EQ(lines[4], "line 93 2 96 8");
  // The parabola: 101 segments on each side in slot 0's colour and style.
  EXPECT_EQ(lines.size(), 6u + 202u);
  EXPECT_EQ(lines[6], "line 93 113 94 113");
  const std::vector<std::string> texts = c.Lines("text");
  // With 8 pixels to a unit, 3 units are 24 pixels from the origin at (93, 113), that is x = 117
  // and y = 89. The two numerals stand close to these points.
  EXPECT_EQ(texts, (std::vector<std::string>{"text 161 93 ｘ", "text 73 5 ｙ", "text 81 118 O",
                                             "text 113 118 3", "text 98 81 3"}));
  // The log writes colours as blue, green, red, so the red of slot 0 reads 0000ff; line style 2
  // appears as dot.
  EXPECT_NE(std::find(c.Log().begin(), c.Log().end(), "pen 0000ff 1 dot copy"), c.Log().end());

  c.ClearLog();
  // One above the highest zoom the dialog accepts: the painter must then draw nothing at all.
  r.ZoomPercent = 501;
  PaintPreview3D(c, r, font);
  EXPECT_TRUE(c.Primitives().empty());
}

}  // namespace
