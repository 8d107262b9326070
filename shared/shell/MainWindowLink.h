#pragma once

#include <QString>

class QWidget;

namespace shell {

struct ProgramDescriptor;

// What the figure windows, the tool windows and the dialogs ask of the main
// window. They hold this narrow view of it rather than the form itself, so
// that the main window's unit can include theirs and never the other way
// round.
class MainWindowLink {
 public:
  virtual const ProgramDescriptor& Program() const = 0;
  // The main window as the parent of the program's own windows.
  virtual QWidget* Window() = 0;
  // The tool bar's zoom field.
  virtual void SetZoomField(int percent) = 0;
  virtual bool ToolBarShowing() const = 0;
  virtual void RefreshToolWindow() = 0;
  virtual void DestroyToolWindow() = 0;
  // The condition dialog for a window slot; true when confirmed.
  virtual bool RunConditionDialog(int slot) = 0;
  virtual void ShowHintInStatusBar(const QString& hint) = 0;
  // The status bar's height; 0 when there is none.
  virtual int StatusBarHeight() const = 0;
  // The slot of the active figure window; -1 when none is open.
  virtual int ActiveSlot() const = 0;
  // The print job with the main and the tool window disabled.
  virtual void RunPrintJob(int first, int last, int copies, int zoomPercent) = 0;

 protected:
  ~MainWindowLink() = default;
};

}  // namespace shell
