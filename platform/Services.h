#pragma once

#include <memory>

#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Printer.h"
#include "platform/SystemMetrics.h"

namespace platform {

// The services that talk to the outside, set once at start-up; tests put
// fakes in their place. A service that was never set is created on first
// use with its real implementation.
PrinterService& Printer();
void SetPrinter(std::unique_ptr<PrinterService> printer);

const SystemMetrics& Metrics();
void SetMetrics(std::unique_ptr<SystemMetrics> metrics);

MessageBoxService& MessageBoxes();
void SetMessageBoxes(std::unique_ptr<MessageBoxService> boxes);

FileDialogService& FileDialogs();
void SetFileDialogs(std::unique_ptr<FileDialogService> dialogs);

}  // namespace platform
