#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/table/WindowTable.h"

namespace shell {

class MainWindow;
class ToolWindow;
class FigureWindow;
class FigureMouse;

// A command of the main window: a menu item, a tool button or a key, with
// what it runs. The shell's commands and a program's own are rows of one
// table that the menu and tool-bar builder, the enabling rule of the window
// commands and the tests all read.
struct CommandSpec {
  enum class Kind { Menu, Item, Separator, ToolButton, ToolSeparator };
  Kind What = Kind::Item;
  // The object name (the menu's for Kind::Menu).
  std::string Name;
  // The object name of the menu the row goes into ("mFILE", ...); an item
  // without a menu sits on the menu bar itself (hidden items with a key).
  std::string Menu;
  QString Caption;
  QKeySequence Shortcut;
  // The status-bar text; for a tool button "tip|status-bar text".
  QString Hint;
  // A tool button's picture.
  std::function<QIcon()> Icon;
  bool NeedsWindow = false;
  // Enabled while a window slot is free (the new-window commands).
  bool NeedsFreeSlot = false;
  bool Visible = true;
  bool Checkable = false;
  // The handler by name (the shell's or one the program names in its
  // descriptor); empty: the row's own name.
  std::string Runs;
  // A program's row goes before this row of its menu or tool bar; empty:
  // at the end.
  std::string Before;
};

using CommandHandler = std::function<void(MainWindow&)>;

// The shell's command table in its order.
const std::vector<CommandSpec>& ShellCommands();

// The values a print dialog hands to the print job.
struct PrintRequest {
  int First = 1, Last = 1, Copies = 1, ZoomPercent = 100;
};

// A program's condition dialog: edits the record of a slot, true when the
// user confirmed.
class ConditionForm {
 public:
  virtual ~ConditionForm() = default;
  virtual bool Run(int slot) = 0;
};

// A program's print dialog: asks for the range, copies and size, starting
// at the active window's number; nothing when cancelled.
class PrintForm {
 public:
  virtual ~PrintForm() = default;
  virtual std::optional<PrintRequest> Ask(int activeWindowNumber) = 0;
};

// Makes the mouse object of a figure window.
using MouseFactory = std::function<std::unique_ptr<FigureMouse>(FigureWindow&)>;

// Which window becomes current, and active, when the condition dialog of a
// new window is cancelled and the new window closes again.
enum class WindowAfterCancel {
  // The window that was active before the new one opened (when it is gone,
  // the one the workspace activates in its place).
  ActiveWindow,
  // The open window of the lowest slot.
  FirstOpenWindow,
};

// Everything by which one program differs from another, handed to the shell
// at start-up.
struct ProgramDescriptor {
  // The application's title; also the main window's caption unless
  // MainCaption is set.
  std::string Title;
  std::string MainCaption;
  // Device pixels of one world unit at 100 %.
  int UnitPixels = 35;
  // The explanation page's file name below the site's "math/" folder, and
  // the version line of the about box.
  std::string WebPage;
  std::string Version;
  // Slot count, colours, help file name and the program's own record fields.
  RecordDefaults Defaults;

  // The program's figure routine, run inside the shared draw entry frame
  // (view parameters copied, input held back, hourglass shown).
  std::function<void()> FigureRoutine;
  // A program with a draw entry of its own sets this instead.
  std::function<void(int n)> DrawEntry;

  // Makes the program's parameter tool window.
  std::function<std::unique_ptr<ToolWindow>(MainWindow&)> CreateToolWindow;
  WindowAfterCancel AfterNewWindowCancel = WindowAfterCancel::ActiveWindow;

  // The program's icon (windows and the about box); made once the
  // application exists. Without one the shell draws the title's initial.
  std::function<QIcon()> Icon;

  // The few places where the engine differs between programs.
  bool CircleBoxFromRoundedRadius = false;
  plot::PixelTextMode PixelText = plot::PixelTextMode::Picture;
  bool IgnoreShow3D = false;
  bool CopyAfterDrawing = true;

  // Creates the shell's dialogs (conditions, printing, about, help) and binds
  // them to the main window's hooks; runs after the parameter tool window is
  // made, in the order of the start-up forms.
  std::function<void(MainWindow&)> InstallDialogs;

  // ---- The seam: what a program adds to or replaces in the shell ----------

  // Commands the program adds to the shell's table (each before its
  // Before row), and shell commands it hides (rows stay, invisible).
  std::vector<CommandSpec> Commands;
  std::vector<std::string> HiddenCommands;
  // Shell rows that the program shows under captions of its own, by name.
  std::map<std::string, QString, std::less<>> CommandCaptions;
  // Shell rows the program does not have at all: no item, button or key
  // (a hidden row keeps its key). A menu's name leaves out its rows too.
  std::vector<std::string> RemovedCommands;
  // Handlers that replace the shell's or serve the program's commands, by
  // name: a command's name (WINDOW_NEW, EDIT_RESET, VIEW_UP, WINDOW_ARRANGE,
  // ...) or one of "ApplyZoomField" (the zoom field), "CenterAllScrollBars"
  // (after tiling), "FormShow" (the first show), "NewWindowScrollBars" (the
  // scroll bars of a new window, the active one, before its condition
  // dialog; the shell centres them).
  std::map<std::string, CommandHandler, std::less<>> Handlers;

  // The dialogs; without a factory the shell's own are made.
  std::function<std::unique_ptr<ConditionForm>(MainWindow&)> MakeConditionDialog;
  std::function<std::unique_ptr<PrintForm>(MainWindow&)> MakePrintDialog;
  // The print job's second page of every copy (complex-plane programs),
  // made once the dialogs exist (it may read the program's print dialog).
  std::function<std::function<void(int n)>(MainWindow&)> MakeConditionsPage;

  // The mouse object of each figure window (ControlPointMouse() for the
  // control-point drag); without one a click only makes the window current
  // or opens its conditions.
  MouseFactory MakeMouse;

  // The command line after the program's name, given once the main window
  // has shown (documents named on it).
  std::function<void(MainWindow&, const std::vector<std::string>& arguments)> OpenArguments;
  // Asked before the main window closes; false keeps it open.
  std::function<bool(MainWindow&)> CanClose;
  // Asked before a figure window closes; false keeps it open.
  std::function<bool(FigureWindow&)> CanCloseWindow;
  // Told once a figure window has closed: its slot is free and the window
  // commands follow the windows left (the window object still exists).
  std::function<void(FigureWindow&)> WindowClosed;

  // The captions of figure window `slot` (when it is made) and of the tool
  // window of that slot; without them "画面<slot + 1>" and
  // "画面<slot + 1>の入力".
  std::function<QString(int slot)> WindowCaption;
  std::function<QString(int slot)> ToolWindowCaption;
};

// The tool-window factory most programs hand to CreateToolWindow: makes a T
// from the main window and the given values (copied into the factory).
template <class T, class... Args>
std::function<std::unique_ptr<ToolWindow>(MainWindow&)> ToolWindowFactory(Args... args) {
  return [=](MainWindow& main) -> std::unique_ptr<ToolWindow> {
    return std::make_unique<T>(main, args...);
  };
}

// The engine's configuration for a program.
plot::EngineConfig EngineConfigOf(const ProgramDescriptor& program);

// Sets the engine and the window table up for a program (engine
// configuration, record defaults) and, when it ends, puts them back as they
// were before any program: the application, the test fixtures and the
// benchmarks all start a program's engine this way.
class ProgramSetup {
 public:
  explicit ProgramSetup(const ProgramDescriptor& program);
  ~ProgramSetup();
  ProgramSetup(const ProgramSetup&) = delete;
  ProgramSetup& operator=(const ProgramSetup&) = delete;
};

// The draw entry frame shared by the figure programs: the view parameters of
// window n are copied, input is held back and the hourglass shown while the
// figure routine runs.
void DrawWindowGraphFrame(int n, const std::function<void()>& figure);

// The application object's property that holds the running program's title.
inline constexpr char ProgramTitleProperty[] = "ProgramTitle";

// The caption of the tool window of window slot n: "画面<n + 1>の入力".
QString InputWindowCaption(int slot);

// The captions a program gives its figure and tool windows (its own, else
// the shell's).
QString FigureWindowCaption(const ProgramDescriptor& program, int slot);
QString ToolWindowCaption(const ProgramDescriptor& program, int slot);

}  // namespace shell
