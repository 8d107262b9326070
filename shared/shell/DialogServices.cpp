#include "shared/shell/DialogServices.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QPrinterInfo>
#include <QPushButton>

#include "platform/Activation.h"
#include "platform/FileDialogs.h"
#include "platform/Printer.h"
#include "platform/Services.h"

namespace shell {

namespace {

class ExecModal : public ModalRunner {
 public:
  int Run(QDialog& dialog) override {
    // Made before the dialog opens and destroyed after exec has returned, so it spans the whole
    // modal loop.
    const platform::ReturnActivation back;
    return dialog.exec();
  }
};

class QtColorPicker : public ColorPicker {
 public:
  std::optional<platform::ColorRef> Pick(platform::ColorRef initial, QWidget* parent) override {
    const QColor start(platform::RedOf(initial), platform::GreenOf(initial),
                       platform::BlueOf(initial));
    const QColor c = QColorDialog::getColor(start, parent);
    // QColorDialog reports a cancel as an invalid colour, which must not be turned into a
    // ColorRef.
    if (!c.isValid()) return std::nullopt;
    return platform::Rgb(c.red(), c.green(), c.blue());
  }
};

class QtPrinterSetup : public PrinterSetup {
 public:
  bool Execute(QWidget* parent) override {
    const QString pdfChoice = QStringLiteral("PDF ファイル...");
    QStringList printers = QPrinterInfo::availablePrinterNames();
    if (!printers.isEmpty()) {
      // One of the machine's printers, the default first, or a PDF file.
      const QString native = QPrinterInfo::defaultPrinterName();
      // A default that is missing from the list is not added, so no printer is offered that the
      // machine didn't report. With printers A and B and default B, the choices become B, A, PDF,
      // and B is preselected as entry 0.
      if (printers.removeAll(native) > 0) printers.prepend(native);
      printers.append(pdfChoice);
      bool ok = false;
      const QString item =
          QInputDialog::getItem(parent, QStringLiteral("プリンタの設定"),
                                QStringLiteral("プリンタ(&N):"), printers, 0, false, &ok);
      if (!ok) return false;
      if (item != pdfChoice) {
        auto printer = platform::MakeNativePrinter(item.toStdString());
        // The new printer is checked before it is installed, so a failure keeps the current one
        // and reads as a cancel to the caller.
        if (!printer) return false;
        platform::SetPrinter(std::move(printer));
        return true;
      }
    }
    // Reached when the PDF entry was chosen, or directly, without the printer question, when the
    // machine reports no printers.
    return ChoosePdfFile(parent);
  }

 private:
  // The dialog asks no overwrite question: a print never overwrites a file
  // but goes into the next free name.
  static bool ChoosePdfFile(QWidget*) {
    // The file dialog starts at the current printer's PDF name; when that is empty, at the default
    // name in the home folder. The path is split because the request takes folder and file name
    // separately.
    std::string current = platform::Printer().PdfFileName();
    if (current.empty())
      current = DefaultPdfFileName(QCoreApplication::applicationName().toStdString());
    const QFileInfo start(QString::fromStdString(current));
    platform::FileDialogRequest request;
    request.Title = "印刷先のファイル";
    request.DefaultExtension = "pdf";
    request.Filter = "PDF (*.pdf)|*.pdf";
    request.InitialFolder = start.absolutePath().toStdString();
    request.FileName = start.fileName().toStdString();
    const std::optional<std::string> file = platform::FileDialogs().Save(request);
    if (!file) return false;
    platform::SetPrinter(platform::MakePdfPrinter(*file));
    return true;
  }
};

// A function-local static is built on first call, so the slot is usable even from another file's
// static initialisation.
std::unique_ptr<ModalRunner>& ModalSlot() {
  static std::unique_ptr<ModalRunner> runner;
  return runner;
}
std::unique_ptr<ColorPicker>& ColorSlot() {
  static std::unique_ptr<ColorPicker> picker;
  return picker;
}
std::unique_ptr<PrinterSetup>& SetupSlot() {
  static std::unique_ptr<PrinterSetup> setup;
  return setup;
}

}  // namespace

ModalRunner& Modal() {
  if (!ModalSlot()) ModalSlot() = std::make_unique<ExecModal>();
  return *ModalSlot();
}
// Destroys the previous runner, so a reference obtained from Modal earlier must not be used
// afterwards. Passing null brings the standard runner back at the next Modal call.
void SetModal(std::unique_ptr<ModalRunner> runner) { ModalSlot() = std::move(runner); }

int ScriptedModal::Run(QDialog& dialog) {
  const platform::ReturnActivation back;
  shown_.push_back(dialog.objectName().toStdString());
  // The run number is taken before the script starts, so a dialog opened from inside script 0 uses
  // script 1.
  const std::size_t index = static_cast<std::size_t>(runs_++);
  // Clears the result of an earlier run, since a dialog object may be shown more than once and
  // show, unlike exec, does not reset it.
  dialog.setResult(QDialog::Rejected);
  dialog.show();
  dialog.activateWindow();
  // Lets the show and activation events arrive before the script acts; the second call below
  // handles what the script queued before visibility is tested.
  QCoreApplication::processEvents();
  if (index < scripts_.size() && scripts_[index]) {
    scripts_[index](dialog);
  } else if (pressDefault_) {
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
      if (b->isDefault()) b->click();
  }
  QCoreApplication::processEvents();
  if (dialog.isVisible()) dialog.reject();
  return dialog.result();
}

ColorPicker& Colors() {
  if (!ColorSlot()) ColorSlot() = std::make_unique<QtColorPicker>();
  return *ColorSlot();
}
void SetColors(std::unique_ptr<ColorPicker> picker) { ColorSlot() = std::move(picker); }

bool PickColorInto(platform::ColorRef& field, QWidget* parent) {
  const std::optional<platform::ColorRef> chosen = Colors().Pick(field, parent);
  if (chosen) field = *chosen;
  return chosen.has_value();
}

std::optional<platform::ColorRef> ScriptedColorPicker::Pick(platform::ColorRef initial,
                                                            QWidget* parent) {
  // Logged before the answers are checked, so a request beyond the last answer, which counts as
  // cancelled, still appears in the log.
  initials_.push_back(initial);
  if (next_ >= answers_.size()) return std::nullopt;
  return answers_[next_++];
}

PrinterSetup& PrinterSetupDialog() {
  if (!SetupSlot()) SetupSlot() = std::make_unique<QtPrinterSetup>();
  return *SetupSlot();
}
void SetPrinterSetup(std::unique_ptr<PrinterSetup> setup) { SetupSlot() = std::move(setup); }

std::string DefaultPdfFileName(const std::string& programName) {
  return QDir(QDir::homePath())
      .filePath(QString::fromStdString(programName + ".pdf"))
      .toStdString();
}

}  // namespace shell
