#pragma once

#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"

class QDialog;

namespace shell {

// How the shell's forms are shown modally. Tests put a runner in its place
// that shows the dialog without a nested event loop and drives it.
class ModalRunner {
 public:
  virtual ~ModalRunner() = default;
  // Shows the dialog modally and returns its result (QDialog::Accepted or
  // QDialog::Rejected).
  virtual int Run(QDialog& dialog) = 0;
};
ModalRunner& Modal();
void SetModal(std::unique_ptr<ModalRunner> runner);

// For tests: the dialog is shown, the script acts on it (clicks, keys), and
// the dialog's result is returned; a dialog the script leaves open is
// rejected, as closing it would do. A dialog without a script of its own is
// rejected, or confirmed with its default button when pressDefault is set.
class ScriptedModal : public ModalRunner {
 public:
  using Script = std::function<void(QDialog&)>;
  explicit ScriptedModal(bool pressDefault = false) : pressDefault_(pressDefault) {}
  int Run(QDialog& dialog) override;
  void Then(Script s) { scripts_.push_back(std::move(s)); }
  int Runs() const { return runs_; }
  // The dialogs shown so far, by object name.
  const std::vector<std::string>& Shown() const { return shown_; }

 private:
  // A script may queue the scripts of the dialogs it opens: a deque keeps
  // the running one in place while others are added.
  std::deque<Script> scripts_;
  std::vector<std::string> shown_;
  int runs_ = 0;
  bool pressDefault_;
};

// The colour dialog: the chosen colour, or nothing when it was cancelled.
class ColorPicker {
 public:
  virtual ~ColorPicker() = default;
  virtual std::optional<platform::ColorRef> Pick(platform::ColorRef initial, QWidget* parent) = 0;
};
ColorPicker& Colors();
void SetColors(std::unique_ptr<ColorPicker> picker);
// The colour dialog started at field's colour; a confirmed choice goes into
// field. True when it did.
bool PickColorInto(platform::ColorRef& field, QWidget* parent);

// For tests: answers in order (nothing = cancelled), each start colour logged.
class ScriptedColorPicker : public ColorPicker {
 public:
  std::optional<platform::ColorRef> Pick(platform::ColorRef initial, QWidget* parent) override;
  void Answer(std::optional<platform::ColorRef> c) { answers_.push_back(c); }
  const std::vector<platform::ColorRef>& Initials() const { return initials_; }

 private:
  std::vector<std::optional<platform::ColorRef>> answers_;
  std::vector<platform::ColorRef> initials_;
  std::size_t next_ = 0;
};

// The printer set-up: lets the user choose the printer (or, on a machine
// without one, the PDF file) and puts the choice into platform::Printer().
class PrinterSetup {
 public:
  virtual ~PrinterSetup() = default;
  // False when the user cancelled; the printer then stays as it was.
  virtual bool Execute(QWidget* parent) = 0;
};
PrinterSetup& PrinterSetupDialog();
void SetPrinterSetup(std::unique_ptr<PrinterSetup> setup);

// The file a machine without a printer prints into: <home>/<program>.pdf.
std::string DefaultPdfFileName(const std::string& programName);

// For tests: runs the given action (which may replace the printer) and
// answers as told.
class ScriptedPrinterSetup : public PrinterSetup {
 public:
  bool Execute(QWidget* parent) override {
    ++runs;
    if (action) action();
    return answer;
  }
  std::function<void()> action;
  bool answer = true;
  int runs = 0;
};

}  // namespace shell
