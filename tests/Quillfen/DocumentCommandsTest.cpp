// The file commands and the save question over real files in a temporary
// folder, with the dialogs, windows and caption scripted.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <deque>

#include "programs/Quillfen/DocumentCommands.h"
#include "programs/Quillfen/QvxDocument.h"
#include "tests/Quillfen/QuillfenFixture.h"
#include "tests/support/PlatformFakes.h"

namespace {

using namespace quillfen;
using platform::BoxResult;

// Runs the file commands against real files while hooks stand in for the file choosers, the
// caption and the windows. Each hook records its call in a member and takes its reply from
// choices_ or failingSlot_, so a test first queues answers and choices, then calls a command, and
// finally compares the window table, the files and the records. Slot 0 is in use at the start,
// which gives every test one open window unless it frees the slot.
class DocumentCommandsTest : public testsupport::QuillfenFixture {
 protected:
  void SetUp() override {
    QuillfenFixture::SetUp();
    testsupport::PlatformFakes fakes;
    fakes.Install();
    boxes_ = fakes.boxes;
    shell::Record(0).InUse = 1;
    DocumentHooks hooks;
    hooks.ChooseOpenFile = [this](const std::string& preset) { return Choose(preset); };
    hooks.ChooseSaveFile = [this](const std::string& preset) { return Choose(preset); };
    hooks.SetMainCaption = [this](const std::string& c) { caption_ = c; };
    hooks.CloseAllWindows = [this] {
      // Counts the calls and really frees the slots, so that after a load the table holds only
      // what the document brought.
      ++closes_;
      for (int i = 0; i < SlotCount; ++i) FreeWindowSlot(shell::WindowTable, i);
      shell::CurrentWindow = -1;
    };
    hooks.OpenWindow = [this](int slot) {
      opened_.push_back(slot);
      // Slots count from 0, so with failingSlot_ at -1 every window opens.
      return slot != failingSlot_;
    };
    hooks.Loaded = [this](int first) { loaded_.push_back(first); };
    commands_ = std::make_unique<DocumentCommands>(shell::WindowTable, std::move(hooks));
  }

  // Serves both the open and the save chooser from one queue. An empty queue acts like a cancelled
  // chooser, the same as a queued nullopt.
  std::optional<std::string> Choose(const std::string& preset) {
    presets_.push_back(preset);
    if (choices_.empty()) return std::nullopt;
    std::optional<std::string> c = choices_.front();
    choices_.pop_front();
    return c;
  }
  std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }
  // A file that cannot be opened reads as empty, so a size check also fails when the file is
  // missing.
  QByteArray Contents(const std::string& path) const {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void WriteFile(const std::string& path, const QByteArray& bytes) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& b : boxes_->Boxes()) texts.push_back(b.Text);
    return texts;
  }
  // A document of windows in slots 1 and 4 written by the writer.
  std::string SavedDocument() {
    // Works on a copy of the table, so writing the document does not disturb the windows of the
    // running test.
    shell::MDIrec other = shell::WindowTable;
    for (auto& r : other.Records) r.InUse = 0;
    other.Records[1].InUse = 1;
    other.Records[4].InUse = 1;
    Fields(other.Records[4]).Function(2).ExpressionX = "X-Y";
    const std::string path = Path("other.qvx");
    EXPECT_TRUE(SaveDocumentFile(path, WriteDocument(other, 1)).Ok);
    return path;
  }

  QTemporaryDir dir_;
  platform::ScriptedMessageBoxes* boxes_ = nullptr;
  std::unique_ptr<DocumentCommands> commands_;
  std::deque<std::optional<std::string>> choices_;
  std::vector<std::string> presets_;
  std::string caption_;
  int closes_ = 0;
  std::vector<int> opened_;
  std::vector<int> loaded_;
  int failingSlot_ = -1;
};

TEST_F(DocumentCommandsTest, SaveWithoutANameAsksForOneAndKeepsThePendingChange) {
  shell::WindowTable.DocumentModified = true;
  choices_.push_back(Path("first.qvx"));
  EXPECT_TRUE(commands_->FILE_SAVEClick());
  EXPECT_EQ(presets_, std::vector<std::string>{"*.qvx"});
  // A document without windows takes 41 bytes, as a later test shows, so the one open window
  // accounts for the other 8857.
  EXPECT_EQ(Contents(Path("first.qvx")).size(), 8898);
  EXPECT_EQ(shell::WindowTable.DocumentFileName, Path("first.qvx"));
  // The caption shows the name without folder and extension.
  EXPECT_EQ(caption_, "Quorrelin｢first｣");
  EXPECT_TRUE(shell::WindowTable.DocumentModified);
  EXPECT_TRUE(boxes_->Boxes().empty());
}

TEST_F(DocumentCommandsTest, AnExistingFileIsOverwrittenOnlyAfterTheQuestion) {
  const std::string path = Path("doc.qvx");
  WriteFile(path, "old");
  shell::WindowTable.DocumentFileName = path;
  boxes_->Answer(BoxResult::No);
  // A No to overwriting leads on to Save As, which offers the bare file name. Cancelling there
  // makes the whole command fail and the old bytes stay.
  choices_.push_back(std::nullopt);  // Save As cancelled
  EXPECT_FALSE(commands_->FILE_SAVEClick());
  EXPECT_EQ(Messages(), std::vector<std::string>{"同名のファイルがあります．上書きしますか？"});
  EXPECT_EQ(presets_, std::vector<std::string>{"doc.qvx"});
  EXPECT_EQ(Contents(path), "old");

  boxes_->Answer(BoxResult::Yes);
  EXPECT_TRUE(commands_->FILE_SAVEClick());
  EXPECT_EQ(Contents(path).size(), 8898);
}

TEST_F(DocumentCommandsTest, AFailedSaveIsReportedAndLeavesTheCaptionPlain) {
  // The folder does not exist, so the write must fail. One message reports it, and the caption
  // does not name the document although DocumentFileName is set.
  shell::WindowTable.DocumentFileName = Path("no/folder/doc.qvx");
  EXPECT_FALSE(commands_->SaveDocument());
  EXPECT_EQ(Messages(), std::vector<std::string>{"ファイルが保存できません．"});
  EXPECT_EQ(caption_, "Quorrelin");
}

TEST_F(DocumentCommandsTest, TheSaveQuestionStopsTheCallerWhenNothingWasSaved) {
  struct Case {
    const char* name;
    bool modified;
    std::vector<BoxResult> answers;
    std::optional<std::string> saveAs;
    bool proceed;
    bool stillModified;
    int questions;
  };
  // The column proceed is what AskSaveChanges returns: true lets the caller replace the windows.
  // Both No and a finished save clear the pending change; a cancel or a failed save keeps it and
  // stops the caller. The last row counts two boxes, the question and the error message.
  const std::vector<Case> cases = {
      {"no change pending", false, {}, std::nullopt, true, false, 0},
      {"No", true, {BoxResult::No}, std::nullopt, true, false, 1},
      {"Cancel", true, {BoxResult::Cancel}, std::nullopt, false, true, 1},
      {"Yes, saved", true, {BoxResult::Yes}, Path("yes.qvx"), true, false, 1},
      {"Yes, Save As cancelled", true, {BoxResult::Yes}, std::nullopt, false, true, 1},
      {"Yes, save failed", true, {BoxResult::Yes}, Path("no/folder/x.qvx"), false, true, 2},
  };
  for (const Case& c : cases) {
    boxes_->Clear();
    choices_.clear();
    // Without a name a Yes has to go through Save As, which is how the queued choice comes into
    // play. Rows that never ask leave their choice behind, so the queue is emptied for each case.
    shell::WindowTable.DocumentFileName.clear();
    shell::WindowTable.DocumentModified = c.modified;
    for (const BoxResult a : c.answers) boxes_->Answer(a);
    choices_.push_back(c.saveAs);
    EXPECT_EQ(commands_->AskSaveChanges(true), c.proceed) << c.name;
    EXPECT_EQ(shell::WindowTable.DocumentModified, c.stillModified) << c.name;
    EXPECT_EQ(boxes_->Boxes().size(), static_cast<std::size_t>(c.questions)) << c.name;
  }
  // Without an open window nothing is asked.
  shell::Record(0).InUse = 0;
  // The change is pending again, so only the lack of an open window can explain that no question
  // appears.
  shell::WindowTable.DocumentModified = true;
  boxes_->Clear();
  EXPECT_TRUE(commands_->AskSaveChanges());
  EXPECT_TRUE(boxes_->Boxes().empty());
}

TEST_F(DocumentCommandsTest, OpeningReplacesTheWindowsByTheDocumentsInTheirSlots) {
  const std::string other = SavedDocument();
  choices_.push_back(other);
  EXPECT_TRUE(commands_->FILE_OPENClick());
  EXPECT_EQ(closes_, 1);
  EXPECT_EQ(opened_, (std::vector<int>{1, 4}));
  // Loaded runs once for the whole document and gets its first window, not once for each window.
  EXPECT_EQ(loaded_, std::vector<int>{1});
  EXPECT_EQ(shell::CurrentWindow, 1);
  EXPECT_EQ(shell::Record(0).InUse, 0);
  EXPECT_EQ(shell::Record(4).InUse, 1);
  EXPECT_EQ(Function(2, 4).ExpressionX.View(), "X-Y");
  EXPECT_EQ(shell::WindowTable.DocumentFileName, other);
  EXPECT_FALSE(shell::WindowTable.DocumentModified);
  EXPECT_EQ(caption_, "Quorrelin｢other｣");
}

TEST_F(DocumentCommandsTest, YesSavesTheOpenDocumentUnderItsOwnNameBeforeOpening) {
  const std::string other = SavedDocument();
  // Kept to prove that the save went to the open document's own name and not to the file just
  // chosen for opening.
  const QByteArray otherBytes = Contents(other);
  const std::string mine = Path("mine.qvx");
  shell::WindowTable.DocumentFileName = mine;
  shell::WindowTable.DocumentModified = true;
  Function(1).ExpressionX = "X*X";
  choices_.push_back(other);
  boxes_->Answer(BoxResult::Yes);
  EXPECT_TRUE(commands_->FILE_OPENClick());
  EXPECT_EQ(Messages(), std::vector<std::string>{"現在の内容を保存しますか？"});
  EXPECT_EQ(boxes_->Boxes()[0].Buttons, platform::BoxButtons::YesNoCancel);
  EXPECT_EQ(Contents(other), otherBytes);
  DocumentImage saved;
  ASSERT_TRUE(ReadDocumentFile(mine, saved).Ok);
  EXPECT_EQ(Fields(*saved.Windows[0]).Function(1).ExpressionX.View(), "X*X");
  EXPECT_EQ(shell::WindowTable.DocumentFileName, other);
}

TEST_F(DocumentCommandsTest, CancelOrAFileThatIsNoDocumentLeavesTheWindowsAsTheyWere) {
  const std::string other = SavedDocument();
  const std::string bad = Path("bad.qvx");
  // 5000 bytes are less than a document with a single window needs, so reading breaks off in the
  // middle.
  WriteFile(bad, QByteArray(Contents(other).left(5000)));
  shell::WindowTable.DocumentFileName = Path("mine.qvx");
  shell::WindowTable.DocumentModified = true;
  Function(1).ExpressionX = "X";
  const QuillfenFields before = Window(0);

  // The chooser comes before the save question: the first call uses up other although it is then
  // cancelled, so the second call gets bad. Its No clears the pending change, which is why the
  // third and fourth calls ask nothing.
  choices_ = {other, bad, Path("missing.qvx"), std::nullopt};
  boxes_->Answer(BoxResult::Cancel);
  EXPECT_FALSE(commands_->FILE_OPENClick());
  boxes_->Answer(BoxResult::No);
  EXPECT_FALSE(commands_->FILE_OPENClick());
  EXPECT_FALSE(commands_->FILE_OPENClick());
  EXPECT_FALSE(commands_->FILE_OPENClick());
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "現在の内容を保存しますか？", "現在の内容を保存しますか？",
                            "ファイルが読めません．", "指定されたファイルが見つかりません．"}));
  EXPECT_EQ(boxes_->Boxes()[2].Caption, "読み込みエラー");
  EXPECT_EQ(boxes_->Boxes()[2].Icon, platform::BoxIcon::Exclamation);
  // The file is read completely before any window is closed, so a file that cannot be read costs
  // the user nothing.
  EXPECT_EQ(closes_, 0);
  EXPECT_EQ(shell::Record(0).InUse, 1);
  EXPECT_TRUE(Window(0) == before);
  EXPECT_EQ(shell::WindowTable.DocumentFileName, Path("mine.qvx"));
  EXPECT_EQ(caption_, "Quorrelin｢mine｣");
}

TEST_F(DocumentCommandsTest, AWindowThatCannotBeMadeClosesEveryWindow) {
  const std::string other = SavedDocument();
  failingSlot_ = 4;
  EXPECT_FALSE(commands_->LoadDocument(other));
  EXPECT_EQ(opened_, (std::vector<int>{1, 4}));
  // The first close makes room for the document; the second takes back slot 1, which had already
  // opened when slot 4 failed.
  EXPECT_EQ(closes_, 2);
  EXPECT_EQ(shell::FirstOpenWindow(shell::WindowTable), -1);
  // Loaded is not called for a load that failed.
  EXPECT_TRUE(loaded_.empty());
}

TEST_F(DocumentCommandsTest, AnEmptyDocumentLoadsAsNoWindowButNamesTheDocument) {
  shell::Record(0).InUse = 0;
  const std::string empty = Path("empty.qvx");
  ASSERT_TRUE(commands_->FILE_SAVEASClick() == false);  // nothing chosen
  choices_.push_back(empty);
  ASSERT_TRUE(commands_->FILE_SAVEASClick());
  EXPECT_EQ(Contents(empty).size(), 41);
  // An open window that the empty document must remove; without it the checks below would pass
  // even if loading did nothing.
  shell::Record(2).InUse = 1;
  EXPECT_TRUE(commands_->LoadDocument(empty));
  EXPECT_EQ(shell::FirstOpenWindow(shell::WindowTable), -1);
  EXPECT_EQ(shell::CurrentWindow, -1);
  // Loaded still runs for a document without windows, and -1 tells it that there is no first one.
  EXPECT_EQ(loaded_, std::vector<int>{-1});
  EXPECT_EQ(shell::WindowTable.DocumentFileName, empty);
  EXPECT_EQ(caption_, "Quorrelin｢empty｣");
}

}  // namespace
