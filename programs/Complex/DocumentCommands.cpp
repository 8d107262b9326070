/*
 * Opens and saves the documents and pictures of the complex-plane programs, from the menu, the
 * tool buttons and the command line. The commands check for a window or a free slot, ask for a
 * name where one is needed, and leave the work to LoadDocument, SaveDocument and SaveScreenBitmap,
 * which report a refused file or a failed write. Save targets live in the window's record, so a
 * dialog stores the chosen name there before the write reads it. The functions share
 * shell::CurrentWindow: loading creates a window and then takes its number from there, and the
 * save commands act on it.
 */
#include "programs/Complex/DocumentCommands.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWindow>

#include "platform/AtomicFile.h"
#include "platform/FileDialogs.h"
#include "platform/Files.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "programs/Complex/ComplexDocument.h"
#include "programs/Complex/ComplexProgram.h"
#include "programs/Complex/FigureWindow.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/ToolWindow.h"

namespace cplane {

namespace {

void CannotRead() {
  platform::MessageBoxes().Show("ファイルが読めません．", "読み込みエラー",
                                platform::BoxIcon::Exclamation, platform::BoxButtons::Ok);
}

void CannotSave() {
  platform::MessageBoxes().Show("ファイルが保存できません．", "エラー", platform::BoxIcon::Error,
                                platform::BoxButtons::Ok);
}

// A name of anything at all: a pipe or a folder named is no missing file,
// and is refused as unreadable when opened.
bool Exists(const std::string& name) { return QFileInfo::exists(QString::fromStdString(name)); }

// The view borrows the array's memory. A temporary array may be passed, as SaveScreenBitmap does,
// only where the view is used up within the same full expression.
std::string_view BytesOf(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Without the dot: callers add "*." to it for a pattern, and the file dialog takes it as it
// stands.
std::string Extension(Program program) { return program == Program::Dunmerrow ? "dnw" : "srl"; }

std::string DocumentFilter(Program program) {
  return program == Program::Dunmerrow ? "Drumlace|*.dnw" : "ﾏﾝﾃﾞﾙﾌﾞﾛ形式|*.srl";
}

// Either kind of slash ends the folder part, so "C:\a/b.dnw" gives "b.dnw". A path that ends in a
// slash gives an empty name.
std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string SaveTitle(Program program) {
  return "[" + CaptionOf(program, shell::CurrentWindow) + "]に名前を付けて保存";
}

// The range is tested first, so WindowOf is asked only about a slot number that exists.
bool HasWindow(int n) { return n >= 0 && n < shell::SlotCount() && WindowOf(n) != nullptr; }

void ShowCaptions(shell::MainWindow& main, Program program) {
  const int n = shell::CurrentWindow;
  if (shell::FigureWindow* w = WindowOf(n))
    w->setWindowTitle(QString::fromStdString(CaptionOf(program, n)));
  if (shell::ToolWindow* tool = main.CurrentToolWindow()) {
    tool->setWindowTitle(shell::ToolWindowCaption(main.Program(), n));
    main.RefreshToolWindow();
  }
}

// The overwrite question; true for Yes.
bool MayOverwrite() {
  return platform::MessageBoxes().Show("同名のファイルがあります．上書きしますか？", "情報",
                                       platform::BoxIcon::Information,
                                       platform::BoxButtons::YesNo) == platform::BoxResult::Yes;
}

// The save dialog for the name field of CurrentWindow; true when a name was
// chosen (and stored).
bool ChooseName(Program program, std::string ComplexFields::*field, const std::string& filter,
                const std::string& extension, const std::string& pattern) {
  // The member pointer lets one dialog serve both names of the record, the document's and the
  // bitmap's.
  ComplexFields& f = Fields(shell::CurrentWindow);
  platform::FileDialogRequest r;
  r.Title = SaveTitle(program);
  r.Filter = filter;
  r.DefaultExtension = extension;
  const std::string& now = f.*field;
  r.FileName = now.empty() ? pattern : BaseName(now);
  r.InitialFolder = shell::ProgramFolder;
  const auto chosen = platform::FileDialogs().Save(r);
  // Cancel leaves the stored name untouched, and the caller then writes nothing.
  if (!chosen) return false;
  f.*field = *chosen;
  return true;
}

// Kind 0 is the open button, 1 the document's save button and 2 the picture's, which adds the red
// patch to the disk.
QIcon Glyph(int kind) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::black);
  if (kind == 0) {  // a folder
    p.setBrush(QColor(255, 255, 128));
    p.drawRect(1, 4, 13, 9);
    p.drawRect(1, 2, 5, 2);
  } else {  // a disk, with a picture on it for the bitmap
    p.setBrush(QColor(0, 0, 128));
    p.drawRect(1, 1, 13, 13);
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);
    if (kind == 2) p.fillRect(4, 9, 7, 4, QColor(255, 0, 0));
  }
  return QIcon(pm);
}

}  // namespace

bool LoadDocument(shell::MainWindow& main, Program program, const std::string& fileName) {
  // The reader looks no further than the limit: a document whose values are
  // not all within it is refused. Only a regular file is read at all.
  const QByteArray bytes =
      platform::ReadRegularFile(fileName, DocumentReadLimit).value_or(QByteArray());
  // The values are read into a record of their own, starting from the defaults. An unreadable file
  // arrives here as empty bytes, so both kinds of failure meet in the one test below.
  const auto staged =
      ReadDocument(program, std::string_view(bytes.constData(), bytes.size()), ComplexFields{},
                   {shell::FullScreenWidth, shell::FullScreenHeight});
  if (!staged) {
    CannotRead();
    return false;
  }
  // The window is created only once the document has passed, so a refused file has changed
  // nothing. CurrentWindow is read after this call because the record to fill is the new window's.
  if (!shell::CreateScreenWindow()) return false;
  const int n = shell::CurrentWindow;
  // The new record holds the defaults, as the staged one besides its values.
  ComplexFields& f = Fields(n);
  // This replaces the whole record, the names included, so the file name must be set after it.
  f = *staged;
  f.DocumentFileName = fileName;
  ScrollToOrigin(n);
  if (main.EnsureToolWindow()) main.RunShellCommand("VIEW_INPUT");
  ShowCaptions(main, program);
  plot::DrawWindow(n);
  main.SetZoomField(shell::Record(n).ZoomPercent);
  return true;
}

bool SaveDocument(shell::MainWindow& main, Program program) {
  const int n = shell::CurrentWindow;
  if (n < 0 || n >= shell::SlotCount()) return false;
  const ComplexFields& f = Fields(n);
  const auto text = WriteDocument(program, f);
  // The order matters: text is tested before it is dereferenced, and an empty name is refused
  // before anything is written.
  if (!text || f.DocumentFileName.empty() ||
      !platform::WriteFileAtomically(f.DocumentFileName, *text)) {
    CannotSave();
    return false;
  }
  ShowCaptions(main, program);
  return true;
}

// The caller must pass a slot that exists, since the record is fetched before any test; the
// picture commands check HasWindow first. A missing window, surface or image ends in the same
// message as a failed write.
bool SaveScreenBitmap(int n) {
  shell::FigureWindow* w = WindowOf(n);
  platform::Canvas* c = w ? w->Surface() : nullptr;
  const QImage* picture = c ? c->PixelImage() : nullptr;
  const ComplexFields& f = Fields(n);
  if (!picture || f.BitmapFileName.empty() ||
      !platform::WriteFileAtomically(
          f.BitmapFileName, BytesOf(BitmapFile(*picture, f.PictureWidth, f.PictureHeight)))) {
    CannotSave();
    return false;
  }
  return true;
}

void OpenDocumentCommand(shell::MainWindow& main, Program program) {
  // Tested before the dialog, so that nobody chooses a file for which there is no window slot.
  if (shell::FindFreeWindowSlot() < 0) return;
  platform::FileDialogRequest r;
  r.Filter = DocumentFilter(program);
  r.DefaultExtension = Extension(program);
  r.FileName = "*." + Extension(program);
  r.InitialFolder = shell::ProgramFolder;
  // A typed name that does not exist is reported below, as a missing file.
  r.MustExist = false;
  const auto chosen = platform::FileDialogs().Open(r);
  if (!chosen) return;
  if (!Exists(*chosen)) {
    platform::MessageBoxes().Show("指定されたファイルが見つかりません．", "エラー",
                                  platform::BoxIcon::Error, platform::BoxButtons::Ok);
    return;
  }
  LoadDocument(main, program, *chosen);
}

void SaveDocumentAsCommand(shell::MainWindow& main, Program program) {
  if (!HasWindow(shell::CurrentWindow)) return;
  // The chosen name goes into the record first, because SaveDocument takes its target from there.
  if (ChooseName(program, &ComplexFields::DocumentFileName, DocumentFilter(program),
                 Extension(program), "*." + Extension(program)))
    SaveDocument(main, program);
}

void SaveDocumentCommand(shell::MainWindow& main, Program program) {
  if (!HasWindow(shell::CurrentWindow)) return;
  const std::string& name = Fields(shell::CurrentWindow).DocumentFileName;
  // A name whose file does not exist is written without a question. Answering No to the overwrite
  // question leads to the save dialog, where another name can be chosen or the save cancelled.
  if (name.empty() || (Exists(name) && !MayOverwrite()))
    SaveDocumentAsCommand(main, program);
  else
    SaveDocument(main, program);
}

void SavePictureAsCommand(shell::MainWindow&, Program program) {
  if (!HasWindow(shell::CurrentWindow)) return;
  if (ChooseName(program, &ComplexFields::BitmapFileName, "ﾋﾞｯﾄﾏｯﾌﾟ|*.bmp", "", "*.bmp"))
    SaveScreenBitmap(shell::CurrentWindow);
}

void SavePictureCommand(shell::MainWindow& main, Program program) {
  if (!HasWindow(shell::CurrentWindow)) return;
  const std::string& name = Fields(shell::CurrentWindow).BitmapFileName;
  if (name.empty() || (Exists(name) && !MayOverwrite()))
    SavePictureAsCommand(main, program);
  else
    SaveScreenBitmap(shell::CurrentWindow);
}

// With "my", "file.dnw", "b.dnw" and an existing "my file.dnw", the first call joins two arguments
// and leaves i at 2, and the next starts at "b.dnw". If no joined name exists, the rest of the
// line is used up and returned as one name. The caller must keep i below the size, as at() throws
// otherwise.
std::string NextDocumentName(const std::vector<std::string>& arguments, std::size_t& i,
                             const std::function<bool(const std::string&)>& exists) {
  std::string name = arguments.at(i++);
  while (!exists(name) && i < arguments.size()) name += " " + arguments[i++];
  return name;
}

bool NamesDocuments(const std::vector<std::string>& arguments) {
  return !arguments.empty() && !arguments.front().empty();
}

void OpenArguments(shell::MainWindow& main, Program program,
                   const std::vector<std::string>& arguments) {
  if (!NamesDocuments(arguments)) return;
  std::size_t i = 0;
  // Each pass takes at least one argument, so the loop ends.
  while (i < arguments.size()) {
    const std::string name = NextDocumentName(arguments, i, Exists);
    if (shell::FindFreeWindowSlot() < 0) return;
    if (!LoadDocument(main, program, name)) return;
  }
}

namespace {

// The main window has a few seconds to come on the screen; the documents
// are opened then all the same.
constexpr int ShowTries = 100;
// 100 tries at 20 ms each wait about two seconds.
constexpr int ShowTryMilliseconds = 20;

// Each try arms a one-shot timer with one try fewer, and at zero the documents are opened anyway.
// The arguments are captured by value because the caller's vector may be gone when the timer
// fires. With main as context object, Qt drops the call if the window is destroyed first.
void OpenOnceShown(shell::MainWindow& main, Program program,
                   const std::vector<std::string>& arguments, int tries) {
  const QWindow* handle = main.windowHandle();
  if ((!handle || !handle->isExposed()) && tries > 0) {
    QTimer::singleShot(ShowTryMilliseconds, &main, [&main, program, arguments, tries] {
      OpenOnceShown(main, program, arguments, tries - 1);
    });
    return;
  }
  // The window with its status bar is on the screen before the first
  // picture is computed, which shows its progress there and stops at Escape.
  main.repaint();
  OpenArguments(main, program, arguments);
}

}  // namespace

void OpenArgumentsOnceShown(shell::MainWindow& main, Program program,
                            const std::vector<std::string>& arguments) {
  if (!NamesDocuments(arguments)) return;
  // Called from the first show, before the window is painted: the opening
  // waits for the event loop, and the loop for the window.
  QTimer::singleShot(0, &main, [&main, program, arguments] {
    OpenOnceShown(main, program, arguments, ShowTries);
  });
}

void AddDocumentCommands(shell::ProgramDescriptor& d, Program program) {
  using Kind = shell::CommandSpec::Kind;
  // The returned pointer leads into d.Commands, so it must be used before the next command is
  // added, which may move the elements.
  auto item = [&d](const char* name, const char* caption, const char* hint, bool needsWindow) {
    shell::CommandSpec c;
    c.Menu = "mFILE";
    c.Name = name;
    c.Caption = QString::fromUtf8(caption);
    c.Hint = QString::fromUtf8(hint);
    c.NeedsWindow = needsWindow;
    c.Before = "FILE_PRINT";
    d.Commands.push_back(c);
    return &d.Commands.back();
  };
  shell::CommandSpec* open = item("File_POpen", "開く(&O)", "開く", false);
  open->Shortcut = QKeySequence(Qt::CTRL | Qt::Key_O);
  open->NeedsFreeSlot = true;
  item("Save1", "上書き保存(&S)", "上書き保存", true)->Shortcut =
      QKeySequence(Qt::CTRL | Qt::Key_S);
  item("SaveAs1", "名前を付けて保存(&A)...", "", true);
  item("N5", "", "", false)->What = Kind::Separator;
  item("File_Save", "画面の上書き保存(&U)", "現在の画面を同じファイル名で保存", true);
  item("File_SaveAs", "画面に名前を付けて保存(&N)...", "現在の画面を別の名前で保存", true);
  item("N6", "", "", false)->What = Kind::Separator;

  auto tool = [&d](const char* name, const char* hint, const char* runs, int glyph) {
    shell::CommandSpec c;
    c.What = Kind::ToolButton;
    c.Name = name;
    c.Hint = QString::fromUtf8(hint);
    c.Runs = runs;
    // The picture is drawn when the function is called, not while the table is filled, because a
    // QPixmap needs the running GUI application.
    c.Icon = [glyph] { return Glyph(glyph); };
    // Opening needs a free slot and no window, while both save buttons need a window.
    c.NeedsWindow = glyph != 0;
    c.NeedsFreeSlot = glyph == 0;
    c.Before = "ToolPrint";
    d.Commands.push_back(c);
  };
  // The third argument must be the name of a menu command: the buttons have no handlers of their
  // own below.
  tool("POpen", "開く", "File_POpen", 0);
  tool("PSave", "上書き保存", "Save1", 1);
  tool("GSave", "画面の上書き保存", "File_Save", 2);
  shell::CommandSpec gap;
  gap.What = Kind::ToolSeparator;
  gap.Before = "ToolPrint";
  d.Commands.push_back(gap);

  // The keys must match the item names given above. Program is captured by value, since the
  // handlers run after this function has returned.
  d.Handlers["File_POpen"] = [program](shell::MainWindow& m) { OpenDocumentCommand(m, program); };
  d.Handlers["Save1"] = [program](shell::MainWindow& m) { SaveDocumentCommand(m, program); };
  d.Handlers["SaveAs1"] = [program](shell::MainWindow& m) { SaveDocumentAsCommand(m, program); };
  d.Handlers["File_Save"] = [program](shell::MainWindow& m) { SavePictureCommand(m, program); };
  d.Handlers["File_SaveAs"] = [program](shell::MainWindow& m) { SavePictureAsCommand(m, program); };
  d.OpenArguments = [program](shell::MainWindow& m, const std::vector<std::string>& arguments) {
    OpenArgumentsOnceShown(m, program, arguments);
  };
}

}  // namespace cplane
