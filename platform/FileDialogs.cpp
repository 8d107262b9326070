#include "platform/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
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

bool IsPattern(const QString& name) {
  return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// The name field may hold a pattern ("*.srl"), as it starts with one:
// confirming a pattern shows the files it matches instead of choosing a
// file of that name, and the dialog stays open for a name.
class PatternFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = edit ? edit->text().trimmed() : QString();
    if (!IsPattern(typed)) {
      QFileDialog::accept();
      return;
    }
    ShowMatching(typed);
  }

 private:
  void ShowMatching(const QString& pattern) {
    const QStringList patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& filter : nameFilters()) {
      if (filter.contains(QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'))) {
        selectNameFilter(filter);
        return;
      }
    }
    QStringList filters = nameFilters();
    const QString own = patterns.join(QLatin1Char(' '));
    filters.removeAll(own);
    filters << own;
    setNameFilters(filters);
    selectNameFilter(own);
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->setText(pattern);
  }
};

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
    PatternFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(r.Title),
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
    // A pattern stands in the name field as it is: the user sees which
    // files the dialog lists and types a name over it.
    if (!r.FileName.empty()) dialog.selectFile(QString::fromStdString(r.FileName));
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
