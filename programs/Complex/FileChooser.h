#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace cplane {

// What a file dialog is asked: its title (empty: the platform's), one
// filter entry "shown type|pattern", the extension added to a name typed
// without one (empty: none), the name filled in and the folder it starts in.
struct FileRequest {
  QString Title;
  QString Filter;
  QString DefaultSuffix;
  QString FileName;
  QString Folder;
};

// The open and save dialogs for documents and pictures. Kept to what these
// programs ask of them, so that tests can script the answers; the chosen
// name, or nothing when the user cancelled. Neither dialog asks before a
// file is overwritten, and the open dialog hands back a name that does not
// exist (the caller reports it).
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  virtual std::optional<std::string> Open(const FileRequest& request) = 0;
  virtual std::optional<std::string> Save(const FileRequest& request) = 0;
};

// The chooser in use: the real dialogs unless one was set.
FileChooser& Files();
// Puts a chooser in place (null: the real dialogs again).
void SetFileChooser(std::unique_ptr<FileChooser> chooser);

// The real dialogs over a parent window.
std::unique_ptr<FileChooser> MakeDialogFileChooser(QWidget* parent);

}  // namespace cplane
