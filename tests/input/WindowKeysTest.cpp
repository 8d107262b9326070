// Accelerators, the tab order and Escape, from the keyboard as a user gives
// them: the keys go to the widget that has the focus after a click.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <string>

#include "programs/Haverick/Haverick.h"
#include "programs/Lowmarsh/Figure.h"
#include "programs/Lowmarsh/Lowmarsh.h"
#include "programs/Nettlebrin/Nettlebrin.h"
#include "programs/Quillfen/PlaneToolWindow.h"
#include "programs/Quillfen/Quillfen.h"
#include "programs/Quillfen/Record3D.h"
#include "programs/Quillfen/ToolWindow.h"
#include "programs/Tree/Tree.h"
#include "programs/Triangles/Figure.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/Help.h"
#include "tests/input/UserInput.h"
#include "tests/support/ProgramWindowFixture.h"

namespace inputtest {
namespace {

class WindowKeysTest : public testsupport::ProgramWindowFixture<> {
 protected:
  template <class T = QWidget>
  T* ToolChild(const char* name) {
    T* w = Main().CurrentToolWindow()->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static QWidget* Focus() { return QApplication::focusWidget(); }
};

// An accelerator of the tool window that the main menu also has (表示(&V),
// ｳｨﾝﾄﾞｳ(&W)) acts in the tool window at the first press, and no menu opens.
TEST_F(WindowKeysTest, TheToolWindowsOwnAcceleratorsActAtTheFirstPress) {
  struct Case {
    const char* program;
    shell::ProgramDescriptor (*descriptor)();
    const char* from;  // the field with the caret
    Qt::Key key;
    const char* target;  // the control that acts
    bool toggles;        // a check box: toggled at once
  };
  const Case cases[] = {
      {"Haverick", haverick::Descriptor, "SpinW", Qt::Key_V, "CheckBox1", true},
      {"Lowmarsh", lowmarsh::Descriptor, "SpinN", Qt::Key_V, "CheckBox5", true},
      {"Lowmarsh", lowmarsh::Descriptor, "SpinN", Qt::Key_W, "SpinW", false},
      {"Tree", tree::Descriptor, "SpinN", Qt::Key_W, "SpinW", false},
      {"Nettlebrin", nettlebrin::Descriptor, "SpinA", Qt::Key_W, "SpinW", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " Alt+" + QKeySequence(c.key).toString().toStdString());
    Start(c.descriptor());
    QWidget* from = ToolChild(c.from);
    QWidget* target = ToolChild(c.target);
    ClickInto(from);
    ASSERT_EQ(Focus(), from);
    const QString text = static_cast<QLineEdit*>(from)->text();
    auto* box = qobject_cast<QCheckBox*>(target);
    const bool checked = box && box->isChecked();
    Key(c.key, Qt::AltModifier);
    EXPECT_EQ(Focus(), target);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    if (c.toggles) {
      EXPECT_NE(box->isChecked(), checked);
    }
    EXPECT_EQ(static_cast<QLineEdit*>(from)->text(), text);  // Alt typed nothing
    TearDown();
  }
}

TEST_F(WindowKeysTest, CheckBoxAcceleratorStoresAtOnceAndALetterOfTheMenuOpensIt) {
  Start(haverick::Descriptor());
  ClickInto(ToolChild("SpinW"));
  const std::uint8_t shown = triangles::Fields(0).ShowNumbers;
  Key(Qt::Key_V, Qt::AltModifier);
  EXPECT_NE(triangles::Fields(0).ShowNumbers, shown);
  Key(Qt::Key_V, Qt::AltModifier);
  EXPECT_EQ(triangles::Fields(0).ShowNumbers, shown);
  // A letter that no control of the tool window has is the main menu's.
  Key(Qt::Key_F, Qt::AltModifier);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), QStringLiteral("mFILE"));
  menu->close();
}

// ｾｯﾄ and ｸﾘｱ come after 割る数 in the tab order; ｸﾘｱ(&C) shares its letter
// with 計算する回数(&C), and the second press reaches it.
TEST_F(WindowKeysTest, TheTriangleButtonsAreInTheTabOrderAndClearCanBeReached) {
  Start(haverick::Descriptor());
  triangles::Fields(0).RemainderFlags[1] = 1;  // ｸﾘｱ is enabled
  Main().RefreshToolWindow();
  ClickInto(ToolChild("SpinN"));
  const char* order[] = {"SpeedButton2", "SpeedButton1", "CheckList"};
  for (const char* next : order) {
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), ToolChild(next)) << next;
  }
  ClickInto(ToolChild("SpinN"));
  Key(Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(Focus(), ToolChild("SpinW"));
  Key(Qt::Key_C, Qt::AltModifier);
  ASSERT_EQ(Focus(), ToolChild("SpeedButton1"));
  EXPECT_EQ(ToolChild<QLineEdit>("SpinW")->text(), QStringLiteral("10"));  // nothing typed
  Key(Qt::Key_Space);  // presses it; the box answers yes
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].Text, "すべてのチェックをクリアしますか？");
  EXPECT_EQ(triangles::Fields(0).RemainderFlags[1], 0);
  EXPECT_FALSE(ToolChild("SpeedButton1")->isEnabled());
}

TEST_F(WindowKeysTest, EscapeClosesThePlaneWindow) {
  Start(quillfen::Descriptor());
  quillfen::Fields(shell::Record(0)).CutByPlane = 1;
  Main().RefreshToolWindow();
  auto& tool = dynamic_cast<quillfen::QuillfenToolWindow&>(*Main().CurrentToolWindow());
  ClickInto(tool.PlaneButton(), QPoint(5, 5));
  quillfen::PlaneToolWindow& plane = tool.PlaneWindow();
  ASSERT_TRUE(plane.isVisible());
  ClickInto(plane.findChild<QLineEdit*>(QStringLiteral("EditA")));
  Key(Qt::Key_Escape);
  EXPECT_FALSE(plane.isVisible());
}

// The help window that the condition dialog's help button opens is modal
// above the dialog; without a window manager's close button, Escape closes
// it, and the dialog takes the keys again.
TEST_F(WindowKeysTest, EscapeClosesTheHelpWindowOpenedFromTheConditionDialog) {
  QTemporaryDir pages;
  ASSERT_TRUE(QDir(pages.path()).mkpath(QStringLiteral("help/Tree")));
  QFile page(pages.path() + QStringLiteral("/help/Tree/conditions.html"));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("<html><head><title>conditions</title></head><body>p</body></html>");
  page.close();
  Start(tree::Descriptor());
  shell::HelpFilePath = (pages.path() + QStringLiteral("/Tree.HLP")).toStdString();
  shell::SetModal(nullptr);  // the dialogs run modally for real
  bool helpShown = false, helpClosed = false, dialogKeys = false;
  QTimer::singleShot(50, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    ClickInto(dialog->findChild<QPushButton*>(QStringLiteral("InpHelp")), QPoint(5, 5));
    QWidget* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("HelpWindow") && w->isVisible()) help = w;
    helpShown = help != nullptr;
    if (!help) {
      dialog->close();
      return;
    }
    Activate(help);
    help->findChild<QTextBrowser*>()->setFocus();
    Key(Qt::Key_Escape);
    helpClosed = !help->isVisible();
    // The dialog takes input again: Escape there cancels it.
    Activate(dialog);
    dialogKeys = QApplication::activeModalWidget() == dialog;
    Key(Qt::Key_Escape);
  });
  QTimer::singleShot(3000, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();  // no hang on failure
  });
  ClickInto(Main().CurrentToolWindow()->findChild<QLineEdit*>(QStringLiteral("SpinN")));
  Key(Qt::Key_I, Qt::ControlModifier);
  EXPECT_TRUE(boxes_->Boxes().empty());  // the page was found
  EXPECT_TRUE(helpShown);
  EXPECT_TRUE(helpClosed);
  EXPECT_TRUE(dialogKeys);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  shell::Help().Close();
}

}  // namespace
}  // namespace inputtest
