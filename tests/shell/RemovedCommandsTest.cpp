/*
 * Checks that commands a program lists in RemovedCommands disappear, first in the table that
 * ProgramCommands builds and then in a running shell. The first test needs no window, since it
 * compares plain tables; the second starts a shell whose descriptor removes one item and tries its
 * key.
 */
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <algorithm>

#include "ShellFixture.h"

namespace shelltest {
namespace {

bool HasRow(const std::vector<shell::CommandSpec>& table, const std::string& name) {
  return std::any_of(table.begin(), table.end(),
                     [&](const shell::CommandSpec& c) { return c.Name == name; });
}

// Naming a menu removes its title row and the rows inside it, while naming a single command
// removes just that row.
TEST(RemovedCommands, LeaveTheirRowsAndTheRowsOfARemovedMenuOutOfTheTable) {
  shell::ProgramDescriptor d;
  d.RemovedCommands = {"mProbrem", "mVIEW", "ToolUp"};
  const auto table = shell::ProgramCommands(d);
  for (const char* gone : {"mProbrem", "mVIEW", "VIEW_UP", "VIEW_STATUS", "N2", "ToolUp"})
    EXPECT_FALSE(HasRow(table, gone)) << gone;
  for (const char* kept : {"HELP_INDEX", "ToolDown", "FILE_PRINT", "mWINDOW"})
    EXPECT_TRUE(HasRow(table, kept)) << kept;
  const auto shellRows = shell::ShellCommands();
  const auto inView = std::count_if(shellRows.begin(), shellRows.end(), [](const auto& c) {
    return c.Menu == "mVIEW" || c.Name == "mVIEW";
  });
  // inView counts the rows of mVIEW with its title; the 2 stands for mProbrem and ToolUp, one row
  // each.
  EXPECT_EQ(table.size(), shellRows.size() - static_cast<std::size_t>(inView) - 2);
}

// A program without the hidden explanation item: its key is gone with it,
// while F1 still opens the page.
class RemovedHiddenItem : public ShellTest {
 protected:
  shell::ProgramDescriptor Program() override {
    shell::ProgramDescriptor d = TestProgram();
    d.RemovedCommands = {"mProbrem"};
    return d;
  }
};

TEST_F(RemovedHiddenItem, HasNeitherTheItemNorItsKey) {
  EXPECT_EQ(Main().Command("mProbrem"), nullptr);
  EXPECT_EQ(Main().findChild<QShortcut*>(QStringLiteral("mProbremKey")), nullptr);
  for (QAction* a : Main().menuBar()->actions()) EXPECT_NE(a->objectName(), "mProbrem");
  QTest::keyClick(&Main(), Qt::Key_K, Qt::ControlModifier);
  // Checked before F1 is pressed, so the one page counted below can only come from F1.
  EXPECT_TRUE(browser_->opened.empty());
  QTest::keyClick(&Main(), Qt::Key_F1);
  EXPECT_EQ(browser_->opened.size(), 1u);
}

}  // namespace
}  // namespace shelltest
