// The main window's commands act wherever the caret is: a value typed into
// a field of a tool window (or the zoom field), then the command keys, each
// of which runs its command and leaves the field and the record as typed.
#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <functional>
#include <sstream>
#include <string>

#include "programs/Complex/ComplexRecord.h"
#include "programs/Dunmerrow/Dunmerrow.h"
#include "programs/Fringes/Fringes.h"
#include "programs/Gasket/Figure.h"
#include "programs/Gasket/Gasket.h"
#include "programs/Haverick/Haverick.h"
#include "programs/Haverine/Haverine.h"
#include "programs/Lowmarsh/Figure.h"
#include "programs/Lowmarsh/Lowmarsh.h"
#include "programs/Marrowby/Marrowby.h"
#include "programs/Nettlebrin/Figure.h"
#include "programs/Nettlebrin/Nettlebrin.h"
#include "programs/Pellaston/Pellaston.h"
#include "programs/Quillfen/PlaneToolWindow.h"
#include "programs/Quillfen/Quillfen.h"
#include "programs/Quillfen/Record3D.h"
#include "programs/Quillfen/ToolWindow.h"
#include "programs/Sorrelgate/Sorrelgate.h"
#include "programs/Tree/Figure.h"
#include "programs/Tree/Tree.h"
#include "programs/Triangles/Figure.h"
#include "programs/dragon/Dragon.h"
#include "programs/dragon/Figure.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/SpinEdit.h"
#include "tests/input/UserInput.h"
#include "tests/support/ProgramWindowFixture.h"

namespace inputtest {
namespace {

// Streams with the default precision of six significant digits, which is enough for the table:
// 0.75 gives "0.75" and 300 gives "300". A one-byte integer type would come out as a character, so
// a row reading such a field has to cast it first.
template <class T>
std::string Text(T v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

struct FieldRow {
  // Used only in failure output and in the test's name; the program that runs is chosen by
  // Descriptor.
  const char* Program;
  shell::ProgramDescriptor (*Descriptor)();
  // A field of the tool window, the main window's ToolZoom, or EditA of
  // Quillfen's plane window.
  const char* Field;
  // Compared with the field's text again after each command, so it has to be written just as the
  // field shows it once confirmed.
  const char* Typed;
  // A callable, because the table is built before any program has started; each call reads the
  // record as it is at that moment.
  std::function<std::string()> Stored;  // the record's value of the field
  const char* Expected;                 // the value as typed
  // The field stores when it is confirmed with Enter (or left), not as it
  // is typed.
  bool Confirmed = false;
};

// GoogleTest prints a failing parameter through this operator; without it the output would be the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const FieldRow& r) {
  return os << r.Program << "." << r.Field;
}

// Some programs keep their values in a shared record type: Pellaston and Marrowby are read through
// fringes, Haverick and Haverine through triangles, Sorrelgate and Dunmerrow through cplane.
const FieldRow Rows[] = {
    {"Gasket", gasket::Descriptor, "SpinN", "300",
     [] { return Text(gasket::Fields(0).IterationCount); }, "300"},
    {"Gasket", gasket::Descriptor, "SpinR", "0.75",
     [] { return Text(gasket::Fields(0).DivisionRatio); }, "0.75"},
    {"Pellaston", pellaston::Descriptor, "SpinW", "2.5",
     [] { return Text(fringes::Fields(0).Radius1); }, "2.5"},
    {"Pellaston", pellaston::Descriptor, "SpinTR", "20",
     [] { return Text(fringes::Fields(0).CircleCount); }, "20"},
    {"Marrowby", marrowby::Descriptor, "SpinNo", "3",
     [] { return Text(fringes::Fields(0).FigureNumber); }, "3"},
    {"Tree", tree::Descriptor, "SpinN", "5", [] { return Text(tree::Fields(0).Depth); }, "5"},
    {"Tree", tree::Descriptor, "SpinL", "0.8", [] { return Text(tree::Fields(0).LengthRatio); },
     "0.8"},
    {"Tree", tree::Descriptor, "ToolZoom", "120", [] { return Text(shell::Record(0).ZoomPercent); },
     "120"},
    {"Haverick", haverick::Descriptor, "SpinW", "40",
     [] { return Text(triangles::Fields(0).RowCount); }, "40"},
    {"Haverine", haverine::Descriptor, "SpinN", "3",
     [] { return Text(triangles::Fields(0).Divisor); }, "3"},
    {"Lowmarsh", lowmarsh::Descriptor, "SpinN", "4", [] { return Text(lowmarsh::Fields(0).Depth); },
     "4"},
    {"dragon", dragon::Descriptor, "SpinW", "2", [] { return Text(dragon::Fields(0).PenWidth); },
     "2"},
    {"Nettlebrin", nettlebrin::Descriptor, "SpinD", "4",
     [] { return Text(nettlebrin::Fields(0).StepCount); }, "4"},
    {"Nettlebrin", nettlebrin::Descriptor, "SpinEdit2", "2",
     [] { return Text(nettlebrin::Fields(0).StepTurns[2]); }, "2"},
    {"Sorrelgate", sorrelgate::Descriptor, "EditA", "0.5",
     [] { return Text(static_cast<double>(cplane::Fields(0).CentreX)); }, "0.5", true},
    {"Dunmerrow", dunmerrow::Descriptor, "Edit1", "0.25",
     [] { return Text(cplane::Fields(0).ToolStep); }, "0.25", true},
    {"Quillfen", quillfen::Descriptor, "EditEx", "0.5",
     [] { return Text(quillfen::Fields(shell::Record(0)).VariableStep); }, "0.5", true},
    {"Quillfen", quillfen::Descriptor, "EditA", "0.5",
     [] { return Text(quillfen::Fields(shell::Record(0)).PlaneA); }, "0.5", true},
};

class FieldCommandsTest : public testsupport::ProgramWindowFixture<>,
                          public ::testing::WithParamInterface<FieldRow> {
 protected:
  // Needs a started program. The result is null when the window has no line edit of that name,
  // which the test asserts against.
  QLineEdit* FieldOf(const FieldRow& row) {
    const std::string name = row.Field;
    if (name == "ToolZoom") return Main().ToolZoom();
    // The name alone does not decide, since Sorrelgate's tool window has an EditA too.
    if (row.Descriptor == quillfen::Descriptor && name == "EditA") {
      // The plane window, as its button on the tool window opens it.
      quillfen::Fields(shell::Record(0)).CutByPlane = 1;
      // CutByPlane was written straight into the record, so the tool window has to take it up
      // before its button is clicked.
      Main().RefreshToolWindow();
      auto& tool = dynamic_cast<quillfen::QuillfenToolWindow&>(*Main().CurrentToolWindow());
      ClickInto(tool.PlaneButton(), QPoint(5, 5));
      return tool.PlaneWindow().findChild<QLineEdit*>(QStringLiteral("EditA"));
    }
    return Main().CurrentToolWindow()->findChild<QLineEdit*>(QString::fromLatin1(row.Field));
  }
  // The cast is to a reference, so it throws if another modal service is installed, rather than
  // letting the count of runs go wrong unnoticed.
  shell::ScriptedModal& Dialogs() { return dynamic_cast<shell::ScriptedModal&>(shell::Modal()); }
};

TEST_P(FieldCommandsTest, CommandKeysRunTheCommandAndLeaveTheFieldAsTyped) {
  const FieldRow& row = GetParam();
  Start(row.Descriptor());
  QLineEdit* field = FieldOf(row);
  ASSERT_NE(field, nullptr);
  ClickInto(field);
  ASSERT_EQ(QApplication::focusWidget(), field);
  // Selects the old text so that the typed value replaces it instead of being inserted into it.
  Key(Qt::Key_A, Qt::ControlModifier);
  inputtest::Type(row.Typed);
  if (row.Confirmed) Key(Qt::Key_Return);
  EXPECT_EQ(field->text().toStdString(), row.Typed);
  // Checked before any command runs, so that a later mismatch can be put down to the command named
  // in the trace.
  EXPECT_EQ(row.Stored(), row.Expected);

  // What each command shows beyond running: the shell's scrolling moves the
  // picture by 25 pixels a step, copy fills the clipboard, print and the
  // conditions show their dialogs.
  enum class Shows { Scroll, Clipboard, Dialog };
  // dx and dy are the expected changes of ScrollX and ScrollY; they stay 0 and unread for commands
  // that don't scroll.
  struct Command {
    Qt::Key key;
    const char* action;
    Shows shows;
    int dx = 0, dy = 0;
  };
  // All run in the same window, one after another. Where the shell scrolls, each pair cancels out:
  // from 0, ScrollY goes to -25 and back to 0, then ScrollX does the same.
  const Command commands[] = {{Qt::Key_U, "VIEW_UP", Shows::Scroll, 0, -25},
                              {Qt::Key_D, "VIEW_DOWN", Shows::Scroll, 0, 25},
                              {Qt::Key_L, "VIEW_LEFT", Shows::Scroll, -25, 0},
                              {Qt::Key_R, "VIEW_RIGHT", Shows::Scroll, 25, 0},
                              {Qt::Key_C, "EDIT_COPY", Shows::Clipboard},
                              {Qt::Key_P, "FILE_PRINT", Shows::Dialog},
                              {Qt::Key_I, "EDIT_INPUT", Shows::Dialog}};
  // For the other programs a scroll command is checked only for having run once and for leaving
  // field and record alone.
  const bool shellScrolling =
      row.Descriptor == tree::Descriptor || row.Descriptor == gasket::Descriptor;
  for (const Command& c : commands) {
    SCOPED_TRACE(c.action);
    QAction* action = Main().Command(c.action);
    ASSERT_NE(action, nullptr);
    // Made anew for each command, before the key, so the count starts at 0: a key swallowed by the
    // field leaves 0, a command run twice gives 2.
    QSignalSpy ran(action, &QAction::triggered);
    // A copy, taken per command because earlier scrolling has already moved the picture.
    const shell::MDIrec1 before = shell::Record(0);
    const int dialogs = Dialogs().Runs();
    // Text replaces whatever picture the clipboard held, so an image found after Ctrl+C must come
    // from this command. Had the line edit handled the key as its own copy, there would be no
    // image.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // The caret is still in the field, in its window, as a dialog leaves it.
    QCoreApplication::processEvents();
    // Key sends to whichever widget has the focus; if a dialog had left it elsewhere, the
    // remaining commands would no longer be tested from the field.
    ASSERT_EQ(QApplication::focusWidget(), field);
    Key(c.key, Qt::ControlModifier);
    EXPECT_EQ(ran.count(), 1);
    EXPECT_EQ(field->text().toStdString(), row.Typed);
    EXPECT_EQ(row.Stored(), row.Expected);
    switch (c.shows) {
      case Shows::Clipboard:
        EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
        break;
      case Shows::Dialog:
        EXPECT_EQ(Dialogs().Runs(), dialogs + 1);
        break;
      case Shows::Scroll:
        if (shellScrolling) {
          // Both axes are compared, so VIEW_UP must lower ScrollY by 25 and leave ScrollX as it
          // was.
          EXPECT_EQ(shell::Record(0).ScrollX, before.ScrollX + c.dx);
          EXPECT_EQ(shell::Record(0).ScrollY, before.ScrollY + c.dy);
        }
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryToolWindow, FieldCommandsTest, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<FieldRow>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, hence "Gasket_SpinN" with no dot. A second row for the same
                           // program and field would clash.
                           return std::string(info.param.Program) + "_" + info.param.Field;
                         });

}  // namespace
}  // namespace inputtest
