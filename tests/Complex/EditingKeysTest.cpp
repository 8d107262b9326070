// The editing keys in the number fields of the complex-plane programs, as a
// user presses them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "programs/Complex/Figure.h"
#include "programs/Complex/ToolWindow.h"
#include "programs/Sorrelgate/Sorrelgate.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/MainWindow.h"
#include "tests/support/EditingKeys.h"
#include "tests/support/ProgramWindowFixture.h"

namespace complextest {
namespace {

using cplane::ToolRow;

class ComplexEditingKeys : public testsupport::ProgramWindowFixture<> {
 protected:
  void SetUp() override {
    // ASSERT failures leave only the function they occur in, so without this wrapper a failed
    // Start would let SetUp run on against a program that is not there.
    ASSERT_NO_FATAL_FAILURE(Start(sorrelgate::Descriptor()));
    cplane::Hooks.EscapePressed = [] { return false; };
    auto modal = std::make_unique<shell::ScriptedModal>(false);
    // The raw pointer is taken before the move, since afterwards modal is empty. SetModal gets the
    // ownership, and modal_ only serves to script the dialog.
    modal_ = modal.get();
    shell::SetModal(std::move(modal));
  }
  void TearDown() override {
    ProgramWindowFixture::TearDown();
    cplane::Hooks = cplane::GraphHooks{};
  }
  QLineEdit* Row(ToolRow r) {
    return dynamic_cast<cplane::ComplexToolWindow&>(*Main().CurrentToolWindow()).Edit(r);
  }
  void ExpectErased(QLineEdit* field, const char* start, std::vector<std::string> expected) {
    ASSERT_NE(field, nullptr);
    // The first key press takes the character in front, the second the one at the end: "300"
    // becomes "00" and then "0".
    EXPECT_EQ(testsupport::ClickAndErase(field, QString::fromLatin1(start)), expected)
        << field->objectName().toStdString();
  }

  shell::ScriptedModal* modal_ = nullptr;
};

TEST_F(ComplexEditingKeys, WorkInTheToolWindowAndTheConditionDialog) {
  ExpectErased(Row(ToolRow::CentreX), "-1.5", {"1.5", "1."});
  ExpectErased(Row(ToolRow::Magnification), "0.25", {".25", ".2"});
  bool ran = false;
  // This only queues the script, which runs when the command below opens the dialog. If no dialog
  // came up, the checks inside would silently be skipped, which is why ran is tested.
  modal_->Then([&](QDialog& d) {
    ran = true;
    ExpectErased(d.findChild<QLineEdit*>(QStringLiteral("eCal")), "300", {"00", "0"});
  });
  Main().Command("EDIT_INPUT")->trigger();
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace complextest
