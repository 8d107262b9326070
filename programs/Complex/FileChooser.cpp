/*
 * Gets file names from the user through one replaceable chooser. Files() makes the dialog version
 * on first use, SetFileChooser swaps in another, and both dialog kinds run through the same Run
 * with a different accept mode.
 */
#include "programs/Complex/FileChooser.h"

#include <QApplication>
#include <QFileDialog>

namespace cplane {

namespace {

class DialogFileChooser : public FileChooser {
 public:
  explicit DialogFileChooser(QWidget* parent) : parent_(parent) {}

  std::optional<std::string> Open(const FileRequest& r) override {
    return Run(r, QFileDialog::AcceptOpen);
  }
  std::optional<std::string> Save(const FileRequest& r) override {
    return Run(r, QFileDialog::AcceptSave);
  }

 private:
  std::optional<std::string> Run(const FileRequest& r, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent_ ? parent_ : QApplication::activeWindow());
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!r.Title.isEmpty()) dialog.setWindowTitle(r.Title);
    // Turns "Text|*.txt" into the form Qt expects, "Text (*.txt)". A filter without a bar is not
    // applied.
    const qsizetype bar = r.Filter.indexOf('|');
    if (bar >= 0) dialog.setNameFilter(r.Filter.left(bar) + " (" + r.Filter.mid(bar + 1) + ")");
    dialog.setDefaultSuffix(r.DefaultSuffix);
    if (!r.Folder.isEmpty()) dialog.setDirectory(r.Folder);
    // A name that starts with a star is a pattern, not a file, so it is not filled in.
    if (!r.FileName.isEmpty() && !r.FileName.startsWith('*')) dialog.selectFile(r.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
  }

  QWidget* parent_;
};

// A static inside a function is built on first use, so it does not depend on the order in which
// globals are set up.
std::unique_ptr<FileChooser>& Chosen() {
  static std::unique_ptr<FileChooser> chooser;
  return chooser;
}

}  // namespace

// The reference holds only until SetFileChooser replaces the chooser.
FileChooser& Files() {
  if (!Chosen()) Chosen() = MakeDialogFileChooser(nullptr);
  return *Chosen();
}

void SetFileChooser(std::unique_ptr<FileChooser> chooser) { Chosen() = std::move(chooser); }

std::unique_ptr<FileChooser> MakeDialogFileChooser(QWidget* parent) {
  return std::make_unique<DialogFileChooser>(parent);
}

}  // namespace cplane
