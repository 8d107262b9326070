#include "shared/plot/WindowDrawing.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/InputGate.h"
#include "platform/Services.h"
#include "shared/plot/Background.h"
#include "shared/plot/Mapping.h"
#include "shared/table/WindowTable.h"

namespace plot {

using detail::DropPixelTarget;
using detail::IsPrinting;
using shell::Record;

std::string PrintProgressText(int windowNumber, int copy) {
  return "画面" + std::to_string(windowNumber) + "の" + std::to_string(copy) + "枚目を印刷中です.";
}

namespace {

bool printJobRunning = false;
std::vector<int> pendingRedraws;

// Closes the drawing context on every exit path; a document left open by
// an error is abandoned rather than sent.
class DrawingScope {
 public:
  explicit DrawingScope(int n) { BeginDrawing(n); }
  ~DrawingScope() {
    if (!detail::DrawingOpen()) return;
    if (IsPrinting() && std::uncaught_exceptions() > exceptions_) {
      detail::AbandonDrawing();
      return;
    }
    EndDrawing();
  }
  DrawingScope(const DrawingScope&) = delete;
  DrawingScope& operator=(const DrawingScope&) = delete;

 private:
  int exceptions_ = std::uncaught_exceptions();
};

void DrawBackgroundAndFigure(int n) {
  if (Record(n).Show3D && !Config.IgnoreShow3D) {
    ClearBackground();
  } else {
    DrawGrid(true);
    DrawAxes();
  }
  if (Config.DrawWindowGraph) Config.DrawWindowGraph(n);
}

bool WindowDrawable(int n) {
  if (n < 0 || n >= shell::SlotCount()) return false;
  shell::ScreenWindow* w = Record(n).ScreenForm;
  if (w == nullptr || w->Surface() == nullptr) return false;
  return w->IsShowing();
}

void DrawPendingRedraws() {
  std::vector<int> pending;
  pending.swap(pendingRedraws);
  for (int n : pending) DrawWindow(n);
}

}  // namespace

bool PrintJobRunning() { return printJobRunning; }

void DrawWindow(int n) {
  if (printJobRunning) {
    // A redraw asked for while the job prints would go to the printer as a
    // stray document and clear the cancel flag; it waits for the job's end.
    if (n >= 0 &&
        std::find(pendingRedraws.begin(), pendingRedraws.end(), n) == pendingRedraws.end())
      pendingRedraws.push_back(n);
    return;
  }
  // A box that a drawing shows (a warning, a question) runs a message loop,
  // and a redraw asked for from there would draw over the open drawing's
  // context; it is turned away, and the drawing that waits for the box goes
  // on as it was.
  if (detail::DrawingOpen()) return;
  if (!WindowDrawable(n)) return;
  shell::CurrentWindow = n;
  shell::PrintAborted = 0;
  platform::InputGate::BusyScope busy;
  bool completed = false;
  try {
    DrawingScope scope(n);
    DrawBackgroundAndFigure(n);
    completed = true;
  } catch (const IntegerDivideByZero&) {
    // The drawing ends where it was; the window shows that at its next paint.
  }
  if (completed && Config.CopyAfterDrawing) Record(n).ScreenForm->CopySurfaceToWindow();
}

void PrintWindows(int first, int last, int copies, int zoomPercent, bool frame, bool blank) {
  shell::WindowTable.IsPrinting = 1;
  shell::PrintAborted = 0;
  PrintZoom = zoomPercent / 100.0;
  shell::WindowTable.PrintZoom = PrintZoom;
  printJobRunning = true;
  platform::PrinterService& printer = platform::Printer();
  struct JobEnd {
    platform::PrinterService& printer;
    bool ok = false;
    ~JobEnd() {
      shell::WindowTable.IsPrinting = 0;
      printJobRunning = false;
      if (!ok) {
        try {
          printer.EndJob();
        } catch (...) {
          // The first error is the one reported.
        }
      }
      try {
        DrawPendingRedraws();
      } catch (...) {
        // A failing redraw must not hide the job's own outcome.
      }
    }
  } jobEnd{printer};
  printer.BeginJob();
  {
    platform::InputGate::BusyScope busy;
    // Window numbers outside the table do not exist and are skipped.
    const int from = std::max(first - 1, 0);
    const int to = std::min(last - 1, shell::SlotCount() - 1);
    for (int i = from; i <= to; ++i) {
      shell::CurrentWindow = i;
      if (Record(i).InUse == 0 || Record(i).ScreenForm == nullptr || copies < 1) continue;
      bool aborted = false;
      for (int j = 1; j <= copies; ++j) {
        if (Config.ShowPrintProgress) Config.ShowPrintProgress(PrintProgressText(i + 1, j));
        {
          DrawingScope scope(i);
          try {
            DrawBackgroundAndFigure(i);
          } catch (const IntegerDivideByZero&) {
            // As on the screen: the figure ends where it was, and the copy
            // is finished and sent (inside the scope, so it is not dropped).
          }
          DrawPrintFrame(frame, blank);
          if (Config.PrintConditionsPage) {
            DropPixelTarget();
            printer.NewPage();
            try {
              Config.PrintConditionsPage(i);
            } catch (const IntegerDivideByZero&) {
            }
          }
        }
        PumpOneMessage();
        if (shell::PrintAborted) {
          aborted = true;
          break;
        }
      }
      if (aborted) break;
    }
  }
  jobEnd.ok = true;
  printer.EndJob();
}

void PumpOneMessage() { platform::InputGate::Instance().PumpOneMessage(); }

}  // namespace plot
