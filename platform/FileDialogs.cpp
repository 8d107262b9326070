#include "platform/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

#include "platform/InputGate.h"

namespace platform {
namespace {

QStringList NameFilterList(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    QString patterns = parts[i + 1].trimmed();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // A description that names its patterns already is shown as it is.
    filters << (description.endsWith(QLatin1Char(')'))
                    ? description
                    : description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return filters;
}

bool IsPattern(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

class QtFileDialogs : public FileDialogService {
 public:
  std::optional<std::string> Open(const FileDialogRequest& request) override {
    return Run(request, QFileDialog::AcceptOpen);
  }
  std::optional<std::string> Save(const FileDialogRequest& request) override {
    return Run(request, QFileDialog::AcceptSave);
  }

 private:
  static std::optional<std::string> Run(const FileDialogRequest& r, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(r.Title),
                       QString::fromStdString(r.InitialFolder));
    dialog.setObjectName(mode == QFileDialog::AcceptOpen ? QStringLiteral("OpenDialog")
                                                         : QStringLiteral("SaveDialog"));
    // The same dialog on every desktop, and one that tests can drive.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen && r.MustExist ? QFileDialog::ExistingFile
                                                                      : QFileDialog::AnyFile);
    // The programs ask their own overwrite question.
    if (mode == QFileDialog::AcceptSave) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = NameFilterList(r.Filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QString::fromStdString(r.DefaultExtension));
    if (!r.FileName.empty() && !IsPattern(r.FileName))
      dialog.selectFile(QString::fromStdString(r.FileName));
    InputGate::Instance().Allow(&dialog);
    const int result = dialog.exec();
    InputGate::Instance().Disallow(&dialog);
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
  }
};

}  // namespace

std::string NameFiltersOf(const std::string& filter) {
  return NameFilterList(filter).join(QLatin1Char('\n')).toStdString();
}

std::unique_ptr<FileDialogService> MakeQtFileDialogs() { return std::make_unique<QtFileDialogs>(); }

}  // namespace platform
