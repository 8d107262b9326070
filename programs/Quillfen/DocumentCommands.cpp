/*
 * Runs the open and save commands on the window table and one document file. FILE_OPENClick
 * settles a pending change through AskSaveChanges before LoadDocument replaces the table's
 * contents, while both save commands write through SaveDocument, whose target is the table's
 * current file name. DocumentModified, DocumentFileName and the global CurrentWindow are the
 * shared state, so the order in which they change matters. A choice dialog whose hook is unset
 * counts as cancelled.
 */
#include "programs/Quillfen/DocumentCommands.h"

#include <QFileInfo>
#include <QString>

#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "programs/Quillfen/QvxDocument.h"

namespace quillfen {

namespace {

using platform::BoxButtons;
using platform::BoxIcon;
using platform::BoxResult;

inline constexpr const char* SaveQuestion = "現在の内容を保存しますか？";
inline constexpr const char* OverwriteQuestion = "同名のファイルがあります．上書きしますか？";
inline constexpr const char* FileNotFound = "指定されたファイルが見つかりません．";
inline constexpr const char* QuestionCaption = "確認";
inline constexpr const char* ErrorCaption = "エラー";

bool FileExists(const std::string& path) {
  const QFileInfo info(QString::fromStdString(path));
  return info.exists() && info.isFile();
}

std::string FileNameOf(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

}  // namespace

bool DocumentCommands::AnyWindowOpen() const { return shell::FirstOpenWindow(table_) >= 0; }

void DocumentCommands::ShowDocumentCaption() {
  if (!hooks_.SetMainCaption) return;
  hooks_.SetMainCaption(table_.DocumentFileName.empty()
                            ? std::string(MainTitle)
                            : DocumentCaption(MainTitle, table_.DocumentFileName));
}

bool DocumentCommands::SaveDocument() {
  // The plain title stands while the file is written; the name comes back only after success.
  if (hooks_.SetMainCaption) hooks_.SetMainCaption(MainTitle);
  const FileResult r =
      SaveDocumentFile(table_.DocumentFileName, WriteDocument(table_, shell::CurrentWindow));
  if (!r) {
    platform::MessageBoxes().Show(r.Message, ErrorCaption, BoxIcon::Error, BoxButtons::Ok);
    return false;
  }
  ShowDocumentCaption();
  return true;
}

bool DocumentCommands::FILE_SAVEASClick() {
  const std::string preset =
      table_.DocumentFileName.empty() ? DocumentFilePreset : FileNameOf(table_.DocumentFileName);
  const std::optional<std::string> chosen =
      hooks_.ChooseSaveFile ? hooks_.ChooseSaveFile(preset) : std::nullopt;
  if (!chosen || chosen->empty()) return false;
  // Set before the write, as SaveDocument takes its target from the table.
  table_.DocumentFileName = *chosen;
  return SaveDocument();
}

bool DocumentCommands::FILE_SAVEClick() {
  if (table_.DocumentFileName.empty()) return FILE_SAVEASClick();
  // Any answer but Yes leads to Save As, so declining the overwrite still offers another name.
  if (FileExists(table_.DocumentFileName) &&
      platform::MessageBoxes().Show(OverwriteQuestion, QuestionCaption, BoxIcon::Information,
                                    BoxButtons::YesNo) != BoxResult::Yes) {
    return FILE_SAVEASClick();
  }
  return SaveDocument();
}

bool DocumentCommands::AskSaveChanges(bool withCancel) {
  // With no window open there is nothing to save, so a pending change is dropped without a
  // question.
  if (!table_.DocumentModified || !AnyWindowOpen()) {
    table_.DocumentModified = false;
    return true;
  }
  const BoxResult answer =
      platform::MessageBoxes().Show(SaveQuestion, QuestionCaption, BoxIcon::Information,
                                    withCancel ? BoxButtons::YesNoCancel : BoxButtons::YesNo);
  if (answer == BoxResult::Cancel) return false;
  // A save that did not happen keeps the change pending, so that it is not
  // lost without a word.
  if (answer == BoxResult::Yes && !FILE_SAVEClick()) return false;
  // Reached after a successful save and after No, which discards the change.
  table_.DocumentModified = false;
  return true;
}

bool DocumentCommands::FILE_OPENClick() {
  const std::optional<std::string> chosen =
      hooks_.ChooseOpenFile ? hooks_.ChooseOpenFile(DocumentFilePreset) : std::nullopt;
  if (!chosen || chosen->empty()) return false;
  // Checked before the save question, so that a missing file does not make the user decide about
  // the open document.
  if (!FileExists(*chosen)) {
    platform::MessageBoxes().Show(FileNotFound, ErrorCaption, BoxIcon::Error, BoxButtons::Ok);
    return false;
  }
  // Asked while the open document still has its name, so that Yes saves it
  // there and never into the file being opened.
  if (!AskSaveChanges(true)) return false;
  return LoadDocument(*chosen);
}

bool DocumentCommands::LoadDocument(const std::string& name) {
  if (hooks_.SetMainCaption) hooks_.SetMainCaption(MainTitle);
  // Read into a separate image, so that a failed read returns with the table and the windows
  // untouched.
  DocumentImage image;
  if (const FileResult r = ReadDocumentFile(name, image); !r) {
    platform::MessageBoxes().Show(r.Message, r.Caption, BoxIcon::Exclamation, BoxButtons::Ok);
    ShowDocumentCaption();
    return false;
  }
  table_.DocumentModified = false;
  if (hooks_.CloseAllWindows) hooks_.CloseAllWindows();
  int first = -1;
  const auto open = [this](int slot) {
    shell::CurrentWindow = slot;  // the new window draws as the current one
    return !hooks_.OpenWindow || hooks_.OpenWindow(slot);
  };
  if (!InstallDocument(image, table_, open, first)) {
    // The former windows are already closed here, so a failure also closes those opened so far
    // instead of leaving part of a document.
    if (hooks_.CloseAllWindows) hooks_.CloseAllWindows();
    return false;
  }
  // Opening made each slot current in turn; the first one takes over before Loaded runs.
  shell::CurrentWindow = first;
  table_.DocumentFileName = name;
  // Cleared again, so that nothing the windows did while opening counts as a change.
  table_.DocumentModified = false;
  if (hooks_.Loaded) hooks_.Loaded(first);
  ShowDocumentCaption();
  return true;
}

}  // namespace quillfen
