#pragma once

#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace platform {

// What an open or save dialog starts with.
struct FileDialogRequest {
  std::string Title;
  // Added to a typed name that has no extension (without the dot: "qvx").
  std::string DefaultExtension;
  // Pairs of description and patterns, each part after a '|':
  // "Quorrelin形式 (*.qvx)|*.qvx" or "文書|*.a;*.b|すべて|*.*".
  std::string Filter;
  std::string InitialFolder;
  // The name in the name field, or a pattern ("*.qvx") that the field
  // shows until the user types a name over it.
  std::string FileName;
  // The open dialog takes only a file that exists; false hands back any name
  // typed, for callers that tell the user about a missing file themselves.
  bool MustExist = true;
};

// The system's open and save dialogs: the chosen path, or nothing when the
// user cancelled.
class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  virtual std::optional<std::string> Open(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> Save(const FileDialogRequest& request) = 0;
};

std::unique_ptr<FileDialogService> MakeQtFileDialogs();

// The filter as the dialog's list of name filters ("description (patterns)"),
// one a line; exposed for its tests.
std::string NameFiltersOf(const std::string& filter);

}  // namespace platform
