// The editing keys in every number field of a program, as a user presses
// them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "programs/Tree/ToolWindow.h"
#include "programs/Tree/Tree.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/SpinEdit.h"
#include "tests/support/EditingKeys.h"
#include "tests/support/ProgramWindowFixture.h"

namespace treetest {
namespace {

class EditingKeys : public testsupport::ProgramWindowFixture<tree::TreeToolWindow> {
 protected:
  void SetUp() override {
    Start(tree::Descriptor());
    auto modal = std::make_unique<shell::ScriptedModal>(false);
    // Read before the move, because SetModal receives the unique_ptr; modal_ stays as the plain
    // pointer through which the tests queue their scripts.
    modal_ = modal.get();
    shell::SetModal(std::move(modal));
  }

  // The two expected texts are the field after each erasing step: first the leading character
  // goes, then the last of what is left, so "150" gives "50" and then "5".
  void ExpectEdited(QLineEdit* field, const char* start, std::vector<std::string> expected) {
    // Compared as a difference, because one test edits several fields and an earlier beep must not
    // count against a later one.
    const std::size_t beeps = boxes_->Beeps().size();
    EXPECT_EQ(testsupport::ClickAndErase(field, QString::fromLatin1(start)), expected)
        << field->objectName().toStdString();
    EXPECT_EQ(boxes_->Beeps().size(), beeps) << field->objectName().toStdString();
  }

  static QLineEdit* Field(QDialog& d, const char* name) {
    auto* field = d.findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_NE(field, nullptr) << name;
    return field;
  }

  shell::ScriptedModal* modal_ = nullptr;
};

TEST_F(EditingKeys, WorkInTheToolWindowAndTheZoomField) {
  ExpectEdited(Tool().SpinN(), "12", {"2", ""});
  ExpectEdited(Tool().SpinL(), "0.7", {".7", "."});
  // With one character the first step already empties the field; the second finds nothing to erase
  // and must still cause no beep.
  ExpectEdited(Tool().SpinW(), "5", {"", ""});
  ExpectEdited(Main().ToolZoom(), "150", {"50", "5"});
  EXPECT_EQ(shell::Record(0).ZoomPercent, 50);  // 5 is still being typed
}

TEST_F(EditingKeys, WorkInTheConditionDialogsZoom) {
  // The expectations sit inside the script, so without this flag the test would pass even if the
  // command opened no dialog.
  bool ran = false;
  modal_->Then([&](QDialog& d) {
    ran = true;
    ExpectEdited(Field(d, "eZoom"), "150", {"50", "5"});
  });
  Main().Command("EDIT_INPUT")->trigger();
  EXPECT_TRUE(ran);
}

TEST_F(EditingKeys, WorkInThePrintDialogsFourFields) {
  bool ran = false;
  modal_->Then([&](QDialog& d) {
    ran = true;
    ExpectEdited(Field(d, "SpinFrom"), "10", {"0", ""});
    ExpectEdited(Field(d, "SpinTo"), "10", {"0", ""});
    ExpectEdited(Field(d, "SpinCopies"), "10", {"0", ""});
    ExpectEdited(Field(d, "Spinzoom"), "100", {"00", "0"});
  });
  Main().Command("FILE_PRINT")->trigger();
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace treetest
