#pragma once

// The platform's outside services replaced by their scripted fakes: a fixed
// 1024 x 738 picture, message boxes and file dialogs that answer from a
// script, a printer that records its documents.
#include <memory>

#include "platform/MessageBoxes.h"
#include "platform/Printer.h"
#include "platform/Services.h"
#include "platform/SystemMetrics.h"
#include "tests/support/ScriptedFileDialogs.h"

namespace testsupport {

struct PlatformFakes {
  platform::FakePrinter* printer = nullptr;
  platform::ScriptedMessageBoxes* boxes = nullptr;
  ScriptedFileDialogs* files = nullptr;

  void Install() {
    platform::SetMetrics(std::make_unique<platform::FixedSystemMetrics>());
    auto p = std::make_unique<platform::FakePrinter>();
    printer = p.get();
    platform::SetPrinter(std::move(p));
    auto b = std::make_unique<platform::ScriptedMessageBoxes>();
    boxes = b.get();
    platform::SetMessageBoxes(std::move(b));
    auto f = std::make_unique<ScriptedFileDialogs>();
    files = f.get();
    platform::SetFileDialogs(std::move(f));
  }
};

}  // namespace testsupport
