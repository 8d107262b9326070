// The Window menu's list of the open windows, chosen by its numbers.
#include <QMenu>

#include "ShellFixture.h"
#include "shared/shell/Commands.h"

namespace shelltest {
namespace {

TEST(WindowMenuEntries, OnlyTheFirstNineAreNumberedMnemonics) {
  EXPECT_EQ(shell::WindowMenuEntry(1, QStringLiteral("画面1")), QStringLiteral("&1 画面1"));
  EXPECT_EQ(shell::WindowMenuEntry(9, QStringLiteral("画面9")), QStringLiteral("&9 画面9"));
  EXPECT_EQ(shell::WindowMenuEntry(10, QStringLiteral("画面10")), QStringLiteral("10 画面10"));
  EXPECT_EQ(shell::WindowMenuEntry(50, QStringLiteral("画面50")), QStringLiteral("50 画面50"));
  // A document's name is shown as it is, not read as a mnemonic.
  EXPECT_EQ(shell::WindowMenuEntry(2, QStringLiteral("a&b.srl")), QStringLiteral("&2 a&&b.srl"));
}

class WindowMenu : public ShellTest {
 protected:
  // Opens the Window menu with its key and presses a key in it, as a user
  // does; false when no menu opened.
  bool ChooseWithKeys(Qt::Key key) {
    QApplication::setActiveWindow(&Main());
    QTest::keyClick(&Main(), Qt::Key_W, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || menu->objectName() != QStringLiteral("mWINDOW")) return false;
    QTest::keyClick(menu, key);
    if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    return true;
  }
  // The captions of the window entries, in order.
  std::vector<std::string> Entries() {
    std::vector<std::string> out;
    for (QAction* a : Main().findChild<QMenu*>(QStringLiteral("mWINDOW"))->actions())
      if (a->property("windowEntry").toBool() && !a->isSeparator())
        out.push_back(a->text().toStdString());
    return out;
  }
};

TEST_F(WindowMenu, EachOfTenWindowsHasAnEntryOfItsOwn) {
  for (int i = 1; i < 10; ++i) Run("WINDOW_NEW");
  ASSERT_EQ(Main().ActiveSlot(), 9);
  ASSERT_TRUE(ChooseWithKeys(Qt::Key_1));
  EXPECT_EQ(Main().ActiveSlot(), 0);  // 画面1, not a stop between 画面1 and 画面10
  const std::vector<std::string> expected = {"&1 画面1", "&2 画面2", "&3 画面3", "&4 画面4",
                                             "&5 画面5", "&6 画面6", "&7 画面7", "&8 画面8",
                                             "&9 画面9", "10 画面10"};
  EXPECT_EQ(Entries(), expected);
  ASSERT_TRUE(ChooseWithKeys(Qt::Key_9));
  EXPECT_EQ(Main().ActiveSlot(), 8);
}

}  // namespace
}  // namespace shelltest
