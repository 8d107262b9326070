/*
 * Fills the program descriptor with menu items, tool buttons, handlers and window callbacks, and
 * ties them to the shared window table. One Session for each main window holds the document
 * commands and the condition dialog, so a handler needs only the main window to reach both. The
 * document commands work on the interface through the hooks built here. The current window index,
 * the slot records and the document's name and modified flag are shared state, so the current
 * window is set before a figure window is created or the condition dialog runs.
 */
#include "programs/Quillfen/MainWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <memory>

#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "programs/Quillfen/ConditionDialog.h"
#include "programs/Quillfen/DocumentCommands.h"
#include "programs/Quillfen/FormulaCells.h"
#include "programs/Quillfen/Record3D.h"
#include "programs/Quillfen/ToolWindow.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/Dialogs.h"
#include "shared/shell/FigureMouse.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/Help.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/SpinEdit.h"
#include "shared/shell/ToolWindow.h"

namespace quillfen {

namespace {

inline constexpr const char* FileNotFoundText = "指定されたファイルが見つかりません．";
inline constexpr const char* ResetQuestion = "現在の画面を初期値に戻してよいですか？";
inline constexpr int MinZoom = 10, MaxZoom = 500;

// The program's state beside one main window: its document commands and
// its condition dialog, both living as long as the window.
class Session : public QObject {
 public:
  explicit Session(shell::MainWindow& main)
      : QObject(&main), commands(shell::WindowTable, HooksFor(main)) {
    // SessionOf searches for this name. If the two differed, each lookup would make another
    // session with its own document commands and a null dialog.
    setObjectName(QStringLiteral("QuillfenSession"));
  }

  DocumentCommands commands;
  QuillfenConditionDialog* dialog = nullptr;  // a child of the main window

 private:
  static DocumentHooks HooksFor(shell::MainWindow& main);
};

// Creates the session on first use, so it does not matter whether a handler or MakeConditionDialog
// asks first. The dialog pointer stays null until MakeConditionDialog has run.
Session& SessionOf(shell::MainWindow& main) {
  if (auto* s =
          main.findChild<Session*>(QStringLiteral("QuillfenSession"), Qt::FindDirectChildrenOnly))
    return *s;
  return *new Session(main);  // owned by the main window
}

platform::FileDialogRequest DocumentRequest(const char* title, const std::string& preset) {
  return {title, "qvx", DocumentFilter, shell::ProgramFolder, preset};
}

// Gathers the windows into a list of their own, so that a caller can close them without walking
// the slot table while WindowClosed frees slots in it. A slot with no screen, or with another kind
// of form, fails the cast and is left out.
std::vector<shell::FigureWindow*> OpenScreens() {
  std::vector<shell::FigureWindow*> screens;
  for (int i = 0; i < shell::SlotCount(); ++i)
    if (auto* w = dynamic_cast<shell::FigureWindow*>(shell::Record(i).ScreenForm))
      screens.push_back(w);
  return screens;
}

DocumentHooks Session::HooksFor(shell::MainWindow& main) {
  DocumentHooks h;
  h.ChooseOpenFile = [](const std::string& preset) {
    // A typed name that names no file is reported by the open command.
    platform::FileDialogRequest request = DocumentRequest("開く", preset);
    request.MustExist = false;
    return platform::FileDialogs().Open(request);
  };
  h.ChooseSaveFile = [](const std::string& preset) {
    return platform::FileDialogs().Save(DocumentRequest("名前を付けて保存", preset));
  };
  h.SetMainCaption = [&main](const std::string& caption) {
    main.setWindowTitle(QString::fromStdString(caption));
  };
  h.CloseAllWindows = [] {
    for (shell::FigureWindow* w : OpenScreens()) w->close();
  };
  // Returns false when the shell makes no window. Otherwise the caption counts from 1, so slot 0
  // is titled 画面1, and the drawing comes last, after the scroll bars are centred.
  h.OpenWindow = [&main](int slot) {
    // The record is the document's; the window takes the slot as it is.
    shell::CurrentWindow = slot;
    shell::FigureWindow* w = main.CreateFigureWindow();
    if (!w) {
      if (shell::Hooks.CannotCreateWindow) shell::Hooks.CannotCreateWindow();
      return false;
    }
    w->setWindowTitle(QStringLiteral("画面%1").arg(slot + 1));
    shell::EnableWindowCommands(true);
    w->CenterScrollBars();
    plot::DrawWindow(slot);
    return true;
  };
  // Here first is the slot to make current, or negative for none, in which case the tool window
  // stays destroyed. Otherwise the tool window is created anew only after the current window has
  // changed.
  h.Loaded = [&main](int first) {
    main.RunCommand("CenterAllScrollBars");
    main.DestroyToolWindow();
    if (first < 0) return;
    shell::CurrentWindow = first;
    if (auto* w = dynamic_cast<shell::FigureWindow*>(shell::Record(first).ScreenForm))
      main.MdiArea()->setActiveSubWindow(w);
    main.CreateToolWindow();
    main.RunCommand("VIEW_INPUT");
    main.SetZoomField(shell::Record(first).ZoomPercent);
  };
  return h;
}

// The program's condition dialog; a confirmed dialog rescans the variables
// that the window's formulas use.
class ConditionRunner : public shell::ConditionForm {
 public:
  explicit ConditionRunner(QuillfenConditionDialog& dialog) : dialog_(dialog) {}
  // The scan comes before the return, so a caller that redraws on true finds the used variables up
  // to date.
  bool Run(int slot) override {
    shell::CurrentWindow = slot;
    const bool ok = shell::Modal().Run(dialog_) == QDialog::Accepted;
    if (ok) ScanUsedVariables(slot);
    return ok;
  }

 private:
  QuillfenConditionDialog& dialog_;
};

// The conditions of window n: a confirmed dialog redraws it, a cancelled
// one only repaints; the zoom field follows the window either way.
void EditConditions(shell::MainWindowLink& main, QWidget& repainted, int n) {
  shell::CurrentWindow = n;
  const bool ok = main.RunConditionDialog(n);
  repainted.update();
  // CurrentWindow is read again instead of n, so the drawing and the zoom field follow whichever
  // window is current once the dialog has ended.
  if (ok) plot::DrawWindow(shell::CurrentWindow);
  main.SetZoomField(shell::Record(shell::CurrentWindow).ZoomPercent);
}

// Only the right button alone opens the conditions; the left button and
// any modifier do nothing of the program's own.
class RightButtonMouse : public shell::FigureMouse {
 public:
  void Down(shell::FigureWindow& w, Qt::MouseButton button, shell::ShiftState shift, int,
            int) override {
    if (button != Qt::RightButton) return;
    if (shift.Shift || shift.Alt || shift.Ctrl || shift.Left || shift.Middle) return;
    // Tag is the window's slot index, the same number that finds its record in the table.
    EditConditions(w.Main(), w, w.Tag());
  }
  void Move(shell::FigureWindow&, shell::ShiftState, int, int) override {}
  void Up(shell::FigureWindow&, Qt::MouseButton, shell::ShiftState, int, int) override {}
};

QIcon FileGlyph(bool save) {
  QPixmap pm(16, 16);
  // A new QPixmap has undefined contents, so it is cleared before the shape is painted.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::black);
  if (save) {
    p.setBrush(QColor(0, 0, 128));
    p.drawRect(1, 1, 13, 13);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);
    p.fillRect(4, 9, 7, 5, QColor(192, 192, 192));
  } else {
    p.setBrush(QColor(255, 255, 128));
    p.drawPolygon(QPolygon{{1, 4}, {6, 4}, {7, 6}, {14, 6}, {14, 14}, {1, 14}});
  }
  return QIcon(pm);
}

// The anchor is the same for each item and says nothing of their order among themselves; that
// rests on the order in which AddFileCommands pushes them.
shell::CommandSpec FileItem(const char* name, const char* caption, QKeySequence key = {}) {
  shell::CommandSpec c;
  c.Menu = "mFILE";
  c.Name = name;
  c.Caption = QString::fromUtf8(caption);
  c.Shortcut = key;
  c.Before = "FILE_PRINT";
  return c;
}

shell::CommandSpec FileButton(const char* name, const char* hint, const char* runs, bool save) {
  shell::CommandSpec c;
  c.What = shell::CommandSpec::Kind::ToolButton;
  c.Name = name;
  c.Hint = QString::fromUtf8(hint) + QLatin1Char('|') + QString::fromUtf8(hint);
  // The button names a menu command instead of having a handler of its own, so both run the same
  // code.
  c.Runs = runs;
  c.Before = "ToolPrint";
  c.NeedsWindow = save;
  c.Icon = [save] { return FileGlyph(save); };
  return c;
}

void AddFileCommands(shell::ProgramDescriptor& d) {
  d.Commands.push_back(FileItem("FILE_OPEN", "開く(&O)...", QKeySequence(Qt::CTRL | Qt::Key_O)));
  d.Commands.push_back(FileItem("FILE_SAVE", "上書き保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S)));
  d.Commands.push_back(FileItem("FILE_SAVEAS", "名前を付けて保存(&A)..."));
  d.Commands.push_back(FileItem("N5", ""));
  // Changes the item just pushed into a separator, so nothing may be pushed between these two
  // lines.
  d.Commands.back().What = shell::CommandSpec::Kind::Separator;
  d.Commands.push_back(FileButton("sfileOpen", "ファイルを開く", "FILE_OPEN", false));
  d.Commands.push_back(FileButton("sFileSave", "ファイルの上書き保存", "FILE_SAVE", true));
  shell::CommandSpec gap;
  gap.What = shell::CommandSpec::Kind::ToolSeparator;
  gap.Before = "ToolPrint";
  d.Commands.push_back(gap);

  // The handlers look up the documents when they run and capture nothing, so the descriptor can be
  // filled before a main window exists.
  d.Handlers["FILE_OPEN"] = [](shell::MainWindow& m) { DocumentsOf(m).FILE_OPENClick(); };
  d.Handlers["FILE_SAVE"] = [](shell::MainWindow& m) { DocumentsOf(m).FILE_SAVEClick(); };
  d.Handlers["FILE_SAVEAS"] = [](shell::MainWindow& m) { DocumentsOf(m).FILE_SAVEASClick(); };
  // Ending the program is closing its main window: the save question comes
  // either way.
  d.Handlers["FILE_EXIT"] = [](shell::MainWindow& m) { m.close(); };
}

// Stores the held zoom in the active window's record before redrawing. The field is rewritten only
// where its text differs from the result: 700 is stored as 500 and the field corrected, while 100
// is left as typed.
void ApplyZoomValue(shell::MainWindow& m) {
  shell::FigureWindow* active = m.ActiveScreen();
  if (!active) return;
  const int z = HeldZoom(m.ToolZoom()->text().toStdString());
  shell::Record(active->Tag()).ZoomPercent = z;
  if (m.ToolZoom()->text() != QString::number(z)) m.SetZoomField(z);
  plot::DrawWindow(active->Tag());
}

void ResetActiveWindow(shell::MainWindow& m) {
  shell::FigureWindow* active = m.ActiveScreen();
  if (!active) return;
  if (platform::MessageBoxes().Show(ResetQuestion, "確認", platform::BoxIcon::Question,
                                    platform::BoxButtons::YesNo) != platform::BoxResult::Yes)
    return;
  const int n = active->Tag();
  quillfen::InitWindowRecord(shell::WindowTable, n, false);
  shell::WindowTable.DocumentFileName.clear();
  // The window's functions and settings are gone from what a save would write.
  shell::WindowTable.DocumentModified = true;
  if (QuillfenConditionDialog* dialog = ConditionDialogOf(m)) dialog->SetPage(1);
  // The field must take the reset zoom before ApplyZoomField runs, because ApplyZoomValue reads
  // the field's text and writes it to the record. With the old text still there, the old zoom
  // would come back. That command also does the redraw.
  m.SetZoomField(shell::Record(n).ZoomPercent);
  m.RunCommand("ApplyZoomField");
  m.RefreshToolWindow();
}

void NewWindow(shell::MainWindow& m) {
  QuillfenConditionDialog* dialog = ConditionDialogOf(m);
  if (dialog) dialog->SetNoQuestion();
  // This function is itself the handler registered as WINDOW_NEW, so it calls the shell's own
  // command to do the work. The no-question setting lasts just for that call.
  m.RunShellCommand("WINDOW_NEW");
  if (dialog) dialog->ClearNoQuestion();
}

void WindowClosed(shell::FigureWindow& w) {
  // The slot is freed first, so that the closing window no longer counts as open below. If windows
  // 0 and 2 were open and the current window 2 closes, 0 becomes current; after the last one the
  // index is -1 and the document has neither name nor changes.
  FreeWindowSlot(shell::WindowTable, w.Tag());
  if (shell::AnyWindowOpen()) {
    if (shell::CurrentWindow == w.Tag())
      shell::CurrentWindow = shell::FirstOpenWindow(shell::WindowTable);
    return;
  }
  shell::CurrentWindow = -1;
  shell::WindowTable.DocumentModified = false;
  shell::WindowTable.DocumentFileName.clear();
  w.Main().Window()->setWindowTitle(QString::fromUtf8(MainTitle));
}

}  // namespace

// Reads the leading digits and holds the result to 10..500. "12a" gives 12, while an empty text or
// "-50" gives 0 and so becomes 10.
int HeldZoom(std::string_view text) {
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // Capping at every digit keeps v * 10 far from overflow however long the text is; the cap lies
    // well above MaxZoom, so it never alters the result.
    v = std::min<long long>(v * 10 + (c - '0'), 1000000);
  }
  return static_cast<int>(std::clamp<long long>(v, MinZoom, MaxZoom));
}

DocumentCommands& DocumentsOf(shell::MainWindow& main) { return SessionOf(main).commands; }

QuillfenConditionDialog* ConditionDialogOf(shell::MainWindow& main) {
  return SessionOf(main).dialog;
}

void OpenCommandLine(shell::MainWindow& main, const std::vector<std::string>& arguments) {
  // Anything but exactly one non-empty argument is ignored without a message.
  if (arguments.size() != 1 || arguments.front().empty()) return;
  const QFileInfo file(QString::fromStdString(arguments.front()));
  // A directory exists but is not a file, so it gets the same message as a missing path.
  if (!file.exists() || !file.isFile()) {
    platform::MessageBoxes().Show(FileNotFoundText, "エラー", platform::BoxIcon::Error,
                                  platform::BoxButtons::Ok);
    return;
  }
  DocumentsOf(main).LoadDocument(arguments.front());
}

void AddWindowHandlers(shell::ProgramDescriptor& d) {
  AddFileCommands(d);
  d.RemovedCommands = {"mProbrem"};
  d.CommandCaptions = {{"HELP_INDEX", QStringLiteral("目次(&C)")}};

  d.InstallDialogs = [](shell::MainWindow& main) {
    shell::WindowTable.DocumentModified = false;
    shell::WindowTable.DocumentFileName.clear();
    shell::InstallStandardDialogs(main);
    // The limits are the constants HeldZoom uses, so the spin buttons and typed text agree, and
    // three characters are enough for 500. The field may be absent, hence the test.
    if (shell::IntSpinEdit* zoom = main.ToolZoom()) {
      zoom->SetMinValue(MinZoom);
      zoom->SetMaxValue(MaxZoom);
      zoom->SetIncrement(10);
      zoom->SetMaxLength(3);
    }
  };
  d.MakeConditionDialog = [](shell::MainWindow& main) -> std::unique_ptr<shell::ConditionForm> {
    Session& s = SessionOf(main);
    s.dialog = new QuillfenConditionDialog(&main);  // the main window owns it
    // The caller owns just the runner, which refers to the dialog. The session keeps the dialog
    // pointer too, so that NewWindow and ResetActiveWindow can reach it.
    return std::make_unique<ConditionRunner>(*s.dialog);
  };
  d.MakeMouse = [](shell::FigureWindow&) { return std::make_unique<RightButtonMouse>(); };
  d.CreateToolWindow = shell::ToolWindowFactory<QuillfenToolWindow>();

  d.Handlers["ToolInfo"] = [](shell::MainWindow& m) {
    // The main window is passed twice, as the link and as the widget to repaint; a right click
    // repaints the figure window instead.
    if (shell::FigureWindow* active = m.ActiveScreen()) EditConditions(m, m, active->Tag());
  };
  d.Handlers["ApplyZoomField"] = ApplyZoomValue;
  d.Handlers["EDIT_RESET"] = ResetActiveWindow;
  d.Handlers["WINDOW_NEW"] = NewWindow;
  // A cancelled new window leaves the first open window current, whichever
  // was active before.
  d.AfterNewWindowCancel = shell::WindowAfterCancel::FirstOpenWindow;
  d.Handlers["HELP_INDEX"] = [](shell::MainWindow&) {
    shell::AppHelp.HelpFile = shell::HelpFilePath;
    shell::HelpCommand(shell::HELP_INDEX, 0);
  };

  d.OpenArguments = OpenCommandLine;
  // A change that the user wants saved and that was not saved keeps the
  // window open.
  d.CanClose = [](shell::MainWindow& m) { return DocumentsOf(m).AskSaveChanges(); };
  // This goes through AskSaveChanges for whichever figure window closes, not just the last. If the
  // link's window is not a shell::MainWindow there are no documents to ask about, and the close
  // goes ahead.
  d.CanCloseWindow = [](shell::FigureWindow& w) {
    auto* main = dynamic_cast<shell::MainWindow*>(w.Main().Window());
    return !main || DocumentsOf(*main).AskSaveChanges();
  };
  d.WindowClosed = WindowClosed;
}

}  // namespace quillfen
