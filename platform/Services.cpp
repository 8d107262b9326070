/*
 * Holds one instance of each outside service for the whole process. A getter fills its slot with
 * the default on first use and returns a reference; a setter replaces what the slot owns.
 * Replacing destroys the old service, so references taken earlier must not be used afterwards.
 */
#include "platform/Services.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {
namespace {

// Each service type instantiates its own function, and with it its own static pointer, which
// starts null.
template <class Service>
std::unique_ptr<Service>& Slot() {
  static std::unique_ptr<Service> service;
  return service;
}

// Runs when Printer() first creates the default, so an application name set later does not change
// the path.
std::string DefaultPdfFile() {
  QString program = QCoreApplication::applicationName();
  if (program.isEmpty()) program = QStringLiteral("Orvantis");
  return QDir(QDir::homePath()).filePath(program + QStringLiteral(".pdf")).toStdString();
}

}  // namespace

PrinterService& Printer() {
  auto& s = Slot<PrinterService>();
  if (!s) s = MakeDefaultPrinter(DefaultPdfFile());
  return *s;
}

void SetPrinter(std::unique_ptr<PrinterService> printer) {
  Slot<PrinterService>() = std::move(printer);
}

const SystemMetrics& Metrics() {
  auto& s = Slot<SystemMetrics>();
  if (!s) s = MakeQtSystemMetrics();
  return *s;
}

void SetMetrics(std::unique_ptr<SystemMetrics> metrics) {
  Slot<SystemMetrics>() = std::move(metrics);
}

MessageBoxService& MessageBoxes() {
  auto& s = Slot<MessageBoxService>();
  if (!s) s = MakeQtMessageBoxes();
  return *s;
}

void SetMessageBoxes(std::unique_ptr<MessageBoxService> boxes) {
  Slot<MessageBoxService>() = std::move(boxes);
}

FileDialogService& FileDialogs() {
  auto& s = Slot<FileDialogService>();
  if (!s) s = MakeQtFileDialogs();
  return *s;
}

void SetFileDialogs(std::unique_ptr<FileDialogService> dialogs) {
  Slot<FileDialogService>() = std::move(dialogs);
}

}  // namespace platform
