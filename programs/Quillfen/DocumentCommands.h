#pragma once

// The three file commands of the 3D graph program and the save question
// that guards a pending change, over the document file and the window
// table. The windows, dialogs and caption are reached through hooks, so that
// the main window binds them and tests script them.
#include <functional>
#include <optional>
#include <string>

#include "shared/table/WindowTable.h"

namespace quillfen {

struct DocumentHooks {
  // The open and save dialogs (default extension qvx, filter of the
  // format), preset with a file name; the chosen path, or nothing.
  std::function<std::optional<std::string>(const std::string& preset)> ChooseOpenFile;
  std::function<std::optional<std::string>(const std::string& preset)> ChooseSaveFile;
  std::function<void(const std::string& caption)> SetMainCaption;
  // Closes every figure window; the save question has been dealt with.
  std::function<void()> CloseAllWindows;
  // Creates and draws the figure window of a loaded slot; false when it
  // cannot be made (the maker reports that itself).
  std::function<bool(int slot)> OpenWindow;
  // After a load: the scroll bars centred, the tool window made anew for
  // the current window and the first window brought to the front (-1: the
  // document held no window).
  std::function<void(int firstSlot)> Loaded;
};

inline constexpr const char* MainTitle = "Quorrelin";
inline constexpr const char* DocumentFilePreset = "*.qvx";
inline constexpr const char* DocumentFilter = "Quorrelin形式 (*.qvx)|*.qvx";

class DocumentCommands {
 public:
  DocumentCommands(shell::MDIrec& table, DocumentHooks hooks)
      : table_(table), hooks_(std::move(hooks)) {}

  // "上書き保存(&S)": Save As without a name; the overwrite question when
  // the file exists. True when the document was written.
  bool FILE_SAVEClick();
  // "名前を付けて保存(&A)...": true when the document was written.
  bool FILE_SAVEASClick();
  // "開く(&O)...": true when a document was loaded.
  bool FILE_OPENClick();

  // Writes the document to DocumentFileName; the caption follows the file.
  // A failure is reported and leaves the file as it was.
  bool SaveDocument();
  // Reads and checks the whole file first: a file that is no document
  // changes nothing (the open windows stay). Otherwise every window is
  // closed and the document's windows are opened in their slots.
  bool LoadDocument(const std::string& name);
  // "現在の内容を保存しますか？" while a change is pending and a window is
  // open. False when the caller must stop (Cancel, or Yes with a save that
  // was cancelled or failed, which keeps the change pending).
  bool AskSaveChanges(bool withCancel = false);

 private:
  bool AnyWindowOpen() const;
  void ShowDocumentCaption();

  shell::MDIrec& table_;
  DocumentHooks hooks_;
};

}  // namespace quillfen
