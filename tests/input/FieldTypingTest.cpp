// What goes into a field from the keyboard and the clipboard: Alt types
// nothing, a paste keeps the field's maximum length, and a value the program
// puts into a field is shown whole and applied again unchanged.
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "programs/Fringes/Fringes.h"
#include "programs/Haverick/Haverick.h"
#include "programs/Pellaston/Pellaston.h"
#include "programs/Quillfen/FormulaCode.h"
#include "programs/Quillfen/PlaneToolWindow.h"
#include "programs/Quillfen/Quillfen.h"
#include "programs/Quillfen/Record3D.h"
#include "programs/Quillfen/ToolWindow.h"
#include "programs/Sorrelgate/Sorrelgate.h"
#include "programs/Tree/Figure.h"
#include "programs/Tree/Tree.h"
#include "programs/Triangles/Figure.h"
#include "shared/shell/SpinEdit.h"
#include "tests/input/UserInput.h"
#include "tests/support/ProgramWindowFixture.h"

namespace inputtest {
namespace {

struct FieldOf {
  const char* Program;
  shell::ProgramDescriptor (*Descriptor)();
  const char* Field;  // of the tool window, or the main window's ToolZoom
};

class FieldTypingTest : public testsupport::ProgramWindowFixture<> {
 protected:
  QLineEdit* Field(const char* name) {
    if (std::string(name) == "ToolZoom") return Main().ToolZoom();
    auto* e = Main().CurrentToolWindow()->findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_NE(e, nullptr) << name;
    return e;
  }
};

TEST_F(FieldTypingTest, PastingKeepsTheFieldsMaximumLength) {
  struct Case {
    FieldOf field;
    int limit;
  };
  const Case cases[] = {
      {{"Haverick", haverick::Descriptor, "SpinW"}, 3},
      {{"Tree", tree::Descriptor, "SpinN"}, 2},
      {{"Tree", tree::Descriptor, "ToolZoom"}, 3},
      {{"Pellaston", pellaston::Descriptor, "SpinW"}, 6},
      {{"Quillfen", quillfen::Descriptor, "EditEx"}, 5},
      {{"Sorrelgate", sorrelgate::Descriptor, "Edit1"}, 11},
  };
  const QString digits = QStringLiteral("1234567890123456789");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field.Program) + "." + c.field.Field);
    Start(c.field.Descriptor());
    QLineEdit* field = Field(c.field.Field);
    ClickInto(field);
    ASSERT_EQ(QApplication::focusWidget(), field);
    QGuiApplication::clipboard()->setText(digits);
    for (const auto& paste : {QKeyCombination(Qt::ControlModifier, Qt::Key_V),
                              QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert)}) {
      Key(Qt::Key_A, Qt::ControlModifier);
      Key(paste.key(), paste.keyboardModifiers());
      EXPECT_EQ(field->text(), digits.left(c.limit));
    }
    // Pasted into the middle, only what is left of the limit goes in.
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Home);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), digits.left(2) + digits.left(c.limit - 2));
    TearDown();
  }
}

// Alt with a letter is no typing key: the letter goes nowhere, however often
// it is pressed (Alt+C is also the accelerator of 計算する回数(&C) itself and
// of ｸﾘｱ(&C)).
TEST_F(FieldTypingTest, AltWithALetterTypesNothing) {
  struct Case {
    FieldOf field;
    Qt::Key letter;
  };
  const Case cases[] = {
      {{"Haverick", haverick::Descriptor, "SpinW"}, Qt::Key_C},
      {{"Haverick", haverick::Descriptor, "SpinW"}, Qt::Key_Q},
      {{"Tree", tree::Descriptor, "SpinL"}, Qt::Key_Q},
      {{"Tree", tree::Descriptor, "ToolZoom"}, Qt::Key_Q},
      {{"Quillfen", quillfen::Descriptor, "EditEx"}, Qt::Key_Q},
      {{"Sorrelgate", sorrelgate::Descriptor, "EditA"}, Qt::Key_Q},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field.Program) + "." + c.field.Field + " Alt+" +
                 QKeySequence(c.letter).toString().toStdString());
    Start(c.field.Descriptor());
    QLineEdit* field = Field(c.field.Field);
    const QString text = field->text();
    const shell::MDIrec1 record = shell::Record(0);
    for (int press = 0; press < 3; ++press) {
      ClickInto(field);
      Key(Qt::Key_End);
      Key(c.letter, Qt::AltModifier);
      EXPECT_EQ(field->text(), text);
    }
    EXPECT_EQ(shell::Record(0).ZoomPercent, record.ZoomPercent);
    if (std::string(c.field.Program) == "Haverick") {
      EXPECT_EQ(triangles::Fields(0).RowCount, 10);
    }
    TearDown();
  }
}

TEST_F(FieldTypingTest, AValueLongerThanTheFieldIsShownWholeAndAppliedUnchanged) {
  Start(quillfen::Descriptor());
  quillfen::QuillfenFields& w = quillfen::Fields(shell::Record(0));
  w.UsedLetters[0] = 1;  // the functions use A
  w.SelectedVariable = 0;
  double& a = w.VariableValues[static_cast<std::size_t>(quillfen::RowOfLetter('A'))];
  a = -10.0009;
  w.CutByPlane = 1;
  w.PlaneA = 1.2345;
  shell::WindowTable.DocumentModified = false;
  Main().RefreshToolWindow();
  QLineEdit* value = Field("EditSx");
  EXPECT_EQ(value->text(), QStringLiteral("-10.0009"));  // 8 characters in a field of 7
  ClickInto(value);
  Key(Qt::Key_Return);
  EXPECT_EQ(value->text(), QStringLiteral("-10.0009"));
  EXPECT_EQ(a, -10.0009);
  EXPECT_FALSE(shell::WindowTable.DocumentModified);
  // The plane window's fields of four characters the same.
  auto& tool = dynamic_cast<quillfen::QuillfenToolWindow&>(*Main().CurrentToolWindow());
  ClickInto(tool.PlaneButton(), QPoint(5, 5));
  EXPECT_EQ(tool.PlaneWindow().findChild<QLineEdit*>(QStringLiteral("EditA"))->text(),
            QStringLiteral("1.2345"));
  TearDown();

  // A spin edit of six characters shows a radius of more, and keeps it.
  Start(pellaston::Descriptor());
  fringes::Fields(0).Radius1 = 12.3456789;
  Main().RefreshToolWindow();
  QLineEdit* radius = Field("SpinW");
  EXPECT_EQ(radius->text(), QStringLiteral("12.3456789"));
  ClickInto(radius);
  Key(Qt::Key_Tab);
  EXPECT_EQ(radius->text(), QStringLiteral("12.3456789"));
  EXPECT_EQ(fringes::Fields(0).Radius1, 12.3456789);
}

}  // namespace
}  // namespace inputtest
