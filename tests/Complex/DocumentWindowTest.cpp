// Documents and bitmap files through the programs' commands: the save and
// open dialogs scripted, the files real (in a temporary folder).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest/QTest>

#include "platform/InputGate.h"
#include "programs/Complex/ComplexDocument.h"
#include "programs/Complex/DocumentCommands.h"
#include "programs/Complex/Figure.h"
#include "programs/Complex/FigureWindow.h"
#include "programs/Dunmerrow/Dunmerrow.h"
#include "programs/Sorrelgate/Sorrelgate.h"
#include "shared/plot/NumberText.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/Shell.h"
#include "shared/shell/ToolWindow.h"
#include "tests/support/PlatformFakes.h"

namespace complextest {
namespace {

using cplane::Program;

// Drives the document and bitmap commands of both programs through a real main window, with
// scripted message boxes and file dialogs but real files in a temporary folder. A test calls
// Start, queues answers on files_ and boxes_, and triggers a command by name with Run. It then
// checks the requests the dialogs received, the bytes on disk, the captions and the window table.
// Answers must be queued before the command that uses them. Tests that need a second program run
// call TearDown themselves before starting again.
class DocumentWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // The fakes are installed before the Application is made, so that it finds no real dialogs.
  // Waiting for the window to be exposed matters because documents from the command line open only
  // after that. The Escape hook answers false, so figures are computed to their end.
  void Start(shell::ProgramDescriptor d, std::vector<std::string> arguments = {}) {
    testsupport::PlatformFakes fakes;
    fakes.Install();
    boxes_ = fakes.boxes;
    files_ = fakes.files;
    shell::SetModal(std::make_unique<shell::ScriptedModal>(true));
    app_ = std::make_unique<shell::Application>(std::move(d), std::move(arguments));
    Main().show();
    QApplication::setActiveWindow(&Main());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
    cplane::Hooks.EscapePressed = [] { return false; };
  }
  // The application goes first, while the hooks and the modal service are still there. Some tests
  // call this between two runs and the framework calls it again at the end, so every step must
  // bear being repeated.
  void TearDown() override {
    app_.reset();
    cplane::Hooks = cplane::GraphHooks{};
    shell::SetModal(nullptr);
  }

  shell::MainWindow& Main() { return app_->Main(); }
  shell::FigureWindow* Screen0() { return cplane::WindowOf(0); }
  std::string Path(const QString& name) { return dir_.filePath(name).toStdString(); }
  // A file that cannot be opened gives the same empty array as an empty file, so compare with
  // known contents to prove that a file exists.
  static QByteArray Bytes(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A failed ASSERT here leaves only this helper, not the test that called it. The file is closed,
  // and its bytes written out, when f goes out of scope.
  static void Write(const std::string& path, const QByteArray& bytes) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  void Run(const char* command) { Main().Command(command)->trigger(); }
  int OpenWindows() {
    int open = 0;
    // Each comparison adds 0 or 1, so this counts the slots in use wherever they lie in the table.
    for (int n = 0; n < shell::SlotCount(); ++n) open += shell::Record(n).InUse != 0;
    return open;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> t;
    // Oldest first, so back() is the message shown last.
    for (const auto& b : boxes_->Boxes()) t.push_back(b.Text);
    return t;
  }

  QTemporaryDir dir_;
  std::unique_ptr<shell::Application> app_;
  platform::ScriptedMessageBoxes* boxes_ = nullptr;
  testsupport::ScriptedFileDialogs* files_ = nullptr;
};

TEST_F(DocumentWindowTest, TheFileMenuAndToolBarBeginWithTheDocumentCommands) {
  Start(sorrelgate::Descriptor());
  QStringList names;
  auto* file = Main().findChild<QMenu*>(QStringLiteral("mFILE"));
  ASSERT_NE(file, nullptr);
  // Actions without an object name, such as plain separators, are left out, so the positions below
  // count named entries only.
  for (QAction* a : file->actions())
    if (!a->objectName().isEmpty()) names << a->objectName();
  EXPECT_EQ(names.mid(0, 8), (QStringList{"File_POpen", "Save1", "SaveAs1", "N5", "File_Save",
                                          "File_SaveAs", "N6", "FILE_PRINT"}));
  EXPECT_EQ(Main().Command("File_POpen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_EQ(Main().Command("Save1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  // The open commands follow the free slots, the save commands the windows.
  Screen0()->close();
  // Lets the events left over from the close run before the state of the commands is read.
  QApplication::processEvents();
  for (const char* name : {"File_POpen", "POpen", "WINDOW_NEW", "ToolWindowNew"})
    EXPECT_TRUE(Main().Command(name)->isEnabled()) << name;
  for (const char* name : {"Save1", "SaveAs1", "File_Save", "File_SaveAs", "PSave", "GSave"})
    EXPECT_FALSE(Main().Command(name)->isEnabled()) << name;
}

TEST_F(DocumentWindowTest, SaveAsWritesTheDocumentAndOpeningGivesANewWindow) {
  Start(sorrelgate::Descriptor());
  // Both values are exact in binary and short in decimal, so they come back from the document
  // unchanged and can be compared with == below.
  cplane::Fields(0).CentreX = -0.75L;
  cplane::Fields(0).HalfWidth = 0.125L;
  const std::string a = Path("a.srl");
  files_->Answer(a);
  // The window has no document name yet, so Save1 asks for one just as a first Save As would. The
  // caption then takes the file's name without folder and extension.
  Run("Save1");
  ASSERT_EQ(files_->Requests().size(), 1u);
  const platform::FileDialogRequest& r = files_->Requests()[0].Request;
  EXPECT_TRUE(files_->Requests()[0].Save);
  EXPECT_EQ(r.Title, "[画面1]に名前を付けて保存");
  EXPECT_EQ(r.FileName, "*.srl");
  EXPECT_EQ(r.Filter, "ﾏﾝﾃﾞﾙﾌﾞﾛ形式|*.srl");
  EXPECT_EQ(r.DefaultExtension, "srl");
  EXPECT_EQ(r.InitialFolder, shell::ProgramFolder);
  EXPECT_EQ(Bytes(a).toStdString(),
            cplane::WriteDocument(Program::Sorrelgate, cplane::Fields(0)).value());
  EXPECT_EQ(Screen0()->windowTitle(), QStringLiteral("a"));

  // Saved before: the question; No opens the dialog with the name.
  boxes_->Answer(platform::BoxResult::No);
  Run("Save1");
  EXPECT_EQ(Texts().back(), "同名のファイルがあります．上書きしますか？");
  ASSERT_EQ(files_->Requests().size(), 2u);
  EXPECT_EQ(files_->Requests()[1].Request.FileName, "a.srl");
  EXPECT_EQ(files_->Requests()[1].Request.Title, "[a]に名前を付けて保存");

  // Opening the file that window 0 already shows does not reuse that window: the document goes to
  // slot 1, which becomes the current window, and slot 0 stays open.
  files_->Answer(a);
  Run("File_POpen");
  ASSERT_EQ(files_->Requests().size(), 3u);
  const platform::FileDialogRequest& o = files_->Requests()[2].Request;
  EXPECT_FALSE(files_->Requests()[2].Save);
  EXPECT_EQ(o.Title, "");  // the platform's own
  EXPECT_EQ(o.FileName, "*.srl");
  EXPECT_EQ(o.Filter, "ﾏﾝﾃﾞﾙﾌﾞﾛ形式|*.srl");
  EXPECT_EQ(o.DefaultExtension, "srl");
  EXPECT_EQ(o.InitialFolder, shell::ProgramFolder);
  EXPECT_FALSE(o.MustExist);  // a missing name is ours to report
  ASSERT_NE(cplane::WindowOf(1), nullptr);
  EXPECT_EQ(shell::CurrentWindow, 1);
  EXPECT_EQ(cplane::WindowOf(1)->windowTitle(), QStringLiteral("a"));
  EXPECT_EQ(cplane::Fields(1).CentreX, -0.75L);
  EXPECT_EQ(cplane::Fields(1).HalfWidth, 0.125L);
  EXPECT_EQ(cplane::Fields(1).DocumentFileName, a);
  EXPECT_NE(cplane::WindowOf(0), nullptr);
  EXPECT_NE(Main().CurrentToolWindow(), nullptr);
}

TEST_F(DocumentWindowTest, DunmerrowCaptionsNameTheDocumentAndTheModel) {
  Start(dunmerrow::Descriptor());
  // The name has two points on purpose. The caption keeps what stands before the first one and
  // adds the extension again, so my.pic.dnw is shown as my.dnw, followed by the model's name; the
  // record keeps the full path.
  const std::string a = Path("my.pic.dnw");
  files_->Answer(a);
  Run("SaveAs1");
  EXPECT_EQ(Bytes(a).left(10), QByteArray("Drumlace\r\n"));
  EXPECT_EQ(Screen0()->windowTitle(), QStringLiteral("my.dnw(ミルナー)"));
  EXPECT_EQ(Main().CurrentToolWindow()->windowTitle(), QStringLiteral("my.dnw(ミルナー)"));
  files_->Answer(a);
  Run("File_POpen");
  ASSERT_EQ(files_->Requests().size(), 2u);
  for (const auto& asked : files_->Requests()) {
    EXPECT_EQ(asked.Request.Filter, "Drumlace|*.dnw");
    EXPECT_EQ(asked.Request.DefaultExtension, "dnw");
  }
  EXPECT_EQ(files_->Requests()[1].Request.FileName, "*.dnw");
  EXPECT_EQ(cplane::Fields(1).DocumentFileName, a);
}

TEST_F(DocumentWindowTest, ABadDocumentChangesNothing) {
  Start(sorrelgate::Descriptor());
  // The cases are cut from a good document by position: the title fills the first 8 characters,
  // and the title, its line end and the one-digit degree the first 11.
  std::string good = cplane::WriteDocument(Program::Sorrelgate, cplane::Fields(0)).value();
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"title by one character", QByteArray::fromStdString("Sanvettb" + good.substr(8))},
      {"empty", QByteArray()},
      {"degree 7", QByteArray::fromStdString("Sanvetta\r\n7" + good.substr(11))},
      {"no line ends", QByteArray(10 << 20, 'x')},
  };
  for (const Case& c : cases) {
    const std::string path = Path("bad.srl");
    Write(path, c.bytes);
    const std::size_t before = boxes_->Boxes().size();
    const int current = shell::CurrentWindow;
    // Slot 1 is where a successful load would go, as window 0 is open. The copy shows whether a
    // refused document left anything behind in it.
    const cplane::ComplexFields fields = cplane::Fields(1);
    EXPECT_FALSE(cplane::LoadDocument(Main(), Program::Sorrelgate, path)) << c.what;
    ASSERT_EQ(boxes_->Boxes().size(), before + 1) << c.what;
    EXPECT_EQ(boxes_->Boxes().back().Text, "ファイルが読めません．");
    EXPECT_EQ(boxes_->Boxes().back().Caption, "読み込みエラー");
    EXPECT_EQ(OpenWindows(), 1) << c.what;
    EXPECT_EQ(shell::CurrentWindow, current) << c.what;
    EXPECT_EQ(cplane::Fields(1), fields) << c.what;
  }
  // A file that cannot be opened, and one the open dialog names that does
  // not exist.
  EXPECT_FALSE(cplane::LoadDocument(Main(), Program::Sorrelgate, Path("none.srl")));
  EXPECT_EQ(Texts().back(), "ファイルが読めません．");
  files_->Answer(Path("none.srl"));
  Run("File_POpen");
  EXPECT_EQ(Texts().back(), "指定されたファイルが見つかりません．");
  EXPECT_EQ(OpenWindows(), 1);
}

TEST_F(DocumentWindowTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
  Start(sorrelgate::Descriptor());
  const std::string a = Path("a.srl");
  Write(a, "old");
  // A value no document can hold.
  cplane::Fields(0).CentreX = std::numeric_limits<cplane::Real>::infinity();
  files_->Answer(a);
  Run("SaveAs1");
  EXPECT_EQ(Texts().back(), "ファイルが保存できません．");
  EXPECT_EQ(Bytes(a), QByteArray("old"));
  EXPECT_EQ(Screen0()->windowTitle(), QStringLiteral("画面1"));
  // A folder that does not exist.
  cplane::Fields(0).CentreX = 0;
  // Each failed save shows exactly one message: the document here makes it before + 1, the bitmap
  // below before + 2.
  const std::size_t before = boxes_->Boxes().size();
  files_->Answer(Path("no/such/b.srl"));
  Run("SaveAs1");
  ASSERT_EQ(boxes_->Boxes().size(), before + 1);
  EXPECT_EQ(Texts().back(), "ファイルが保存できません．");
  files_->Answer(Path("no/such/b.bmp"));
  Run("File_SaveAs");
  ASSERT_EQ(boxes_->Boxes().size(), before + 2);
}

TEST_F(DocumentWindowTest, ThePictureIsSavedAsABitmapUnderTheNameTyped) {
  Start(sorrelgate::Descriptor());
  // The name has no extension and the request gives no default one, so the bitmap must land under
  // pic itself and not pic.bmp.
  const std::string pic = Path("pic");
  files_->Answer(pic);
  Run("File_Save");
  ASSERT_EQ(files_->Requests().size(), 1u);
  EXPECT_EQ(files_->Requests()[0].Request.FileName, "*.bmp");
  EXPECT_EQ(files_->Requests()[0].Request.DefaultExtension, "");
  EXPECT_EQ(files_->Requests()[0].Request.Filter, "ﾋﾞｯﾄﾏｯﾌﾟ|*.bmp");
  EXPECT_EQ(files_->Requests()[0].Request.InitialFolder, shell::ProgramFolder);
  const cplane::ComplexFields& f = cplane::Fields(0);
  // The file must equal what BitmapFile makes of the window's picture at the record's size. The
  // caption is unchanged, because a bitmap is not the window's document.
  EXPECT_EQ(Bytes(pic), cplane::BitmapFile(*Screen0()->Picture(), f.PictureWidth, f.PictureHeight));
  EXPECT_EQ(Screen0()->windowTitle(), QStringLiteral("画面1"));
  // Yes writes to the known name without a dialog, so the number of requests stays at 1.
  boxes_->Answer(platform::BoxResult::Yes);
  Run("GSave");
  EXPECT_EQ(Texts().back(), "同名のファイルがあります．上書きしますか？");
  EXPECT_EQ(files_->Requests().size(), 1u);
}

TEST(DocumentNames, ArgumentsSplitAtBlanksAreJoinedAgain) {
  // NextDocumentName adds arguments, joined by a blank, until exists accepts the name, and moves i
  // past those it used. Here C:\\My alone fails, the first two together succeed and leave i at 2,
  // and b.srl then takes it to 3.
  const std::vector<std::string> args{"C:\\My", "Documents\\a.srl", "b.srl"};
  auto exists = [](const std::string& n) { return n == "C:\\My Documents\\a.srl" || n == "b.srl"; };
  std::size_t i = 0;
  EXPECT_EQ(cplane::NextDocumentName(args, i, exists), "C:\\My Documents\\a.srl");
  EXPECT_EQ(cplane::NextDocumentName(args, i, exists), "b.srl");
  EXPECT_EQ(i, args.size());
  // A name that never exists takes the rest.
  i = 0;
  EXPECT_EQ(cplane::NextDocumentName(args, i, [](const std::string&) { return false; }),
            "C:\\My Documents\\a.srl b.srl");
}

TEST_F(DocumentWindowTest, TheCommandLineOpensItsDocumentsInPlaceOfWindowOne) {
  QDir(dir_.path()).mkdir(QStringLiteral("My Documents"));
  {
    // Documents written by a first run.
    Start(sorrelgate::Descriptor());
    // The degrees 3 and 4 mark the two documents, so the second run can tell which one went to
    // which slot.
    cplane::Fields(0).Degree = 3;
    files_->Answer(Path("My Documents/a.srl"));
    Run("SaveAs1");
    cplane::Fields(0).Degree = 4;
    files_->Answer(Path("b.srl"));
    Run("SaveAs1");
    // Ends the first program, since Start below makes a new Application and the old one has to be
    // gone by then.
    TearDown();
  }
  // The path with a blank arrives as two arguments, as a shell without quotes would pass it. The
  // program has to join them and still find b.srl as a separate document.
  Start(sorrelgate::Descriptor(), {Path("My"), "Documents/a.srl", Path("b.srl")});
  // Window 1 gave way: its slot holds the first document (opened once the
  // main window is on the screen).
  QTRY_COMPARE(OpenWindows(), 2);
  ASSERT_NE(cplane::WindowOf(0), nullptr);
  EXPECT_EQ(cplane::Fields(0).DocumentFileName, Path("My Documents/a.srl"));
  EXPECT_EQ(cplane::Fields(0).Degree, 3);
  EXPECT_EQ(cplane::WindowOf(0)->windowTitle(), QStringLiteral("a"));
  EXPECT_EQ(cplane::Fields(1).Degree, 4);
  EXPECT_EQ(cplane::WindowOf(1)->windowTitle(), QStringLiteral("b"));
  TearDown();
  // The first refused, the second is not tried.
  Write(Path("bad.srl"), "Sanvett\r\n");
  Start(sorrelgate::Descriptor(), {Path("bad.srl"), Path("b.srl")});
  QTRY_COMPARE(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(OpenWindows(), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"ファイルが読めません．"});
}

TEST_F(DocumentWindowTest, APipeOrAFolderIsUnreadableAndTheProgramGoesOn) {
  const std::string pipe = Path("pipe.srl");
  // Opening a pipe that nobody writes to would normally block the reader. The program has to
  // refuse it without waiting, or this test would hang.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // From the command line: refused once the main window is up.
  Start(sorrelgate::Descriptor(), {pipe});
  QTRY_COMPARE(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(Texts(), std::vector<std::string>{"ファイルが読めません．"});
  EXPECT_EQ(OpenWindows(), 0);
  // A new window can still be opened after the refusal, so the program is running normally. It
  // also makes the count of 1 that the loop below expects to stay the same.
  Run("WINDOW_NEW");
  EXPECT_EQ(OpenWindows(), 1);
  // From the open dialog: a pipe or a folder is no missing file, and
  // cannot be read.
  for (const std::string& name : {pipe, dir_.path().toStdString()}) {
    files_->Answer(name);
    Run("File_POpen");
    EXPECT_EQ(Texts().back(), "ファイルが読めません．") << name;
    EXPECT_EQ(OpenWindows(), 1) << name;
  }
  // One message came from the command line and one from each of the two names tried in the dialog.
  EXPECT_EQ(boxes_->Boxes().size(), 3u);
}

TEST_F(DocumentWindowTest, TheCommandLineIsOpenedOnceTheMainWindowIsPainted) {
  {
    Start(sorrelgate::Descriptor());
    // Records a small picture with a spacing of 1, so the second run has well over five rows to
    // compute.
    cplane::Fields(0).DotSpacing = 1;
    cplane::Fields(0).PictureWidth = 200;
    cplane::Fields(0).PictureHeight = 200;
    files_->Answer(Path("deep.srl"));
    Run("SaveAs1");
    TearDown();
  }
  // Start is not used for the second run because it shows the window at once. The paint spy and
  // the Escape hook have to be in place between making the Application and showing it.
  testsupport::PlatformFakes fakes;
  fakes.Install();
  boxes_ = fakes.boxes;
  shell::SetModal(std::make_unique<shell::ScriptedModal>(true));
  app_ = std::make_unique<shell::Application>(sorrelgate::Descriptor(),
                                              std::vector<std::string>{Path("deep.srl")});
  // What the screen holds when the first row of the document is done.
  struct Seen {
    bool exposed = false, painted = false;
    QString status;
  } seen;
  bool painted = false;
  // Only notes that a paint event came by. Returning false passes each event on, so the viewport
  // still paints as usual.
  struct PaintSpy : QObject {
    bool& painted;
    explicit PaintSpy(bool& p) : painted(p) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) painted = true;
      return false;
    }
  } spy(painted);
  // The filter sits on the viewport, because a scroll area such as the MDI area receives its paint
  // events there.
  Main().MdiArea()->viewport()->installEventFilter(&spy);
  int rows = 0;
  // The figure polls this once a row, so rows counts computed rows and the first call is the
  // earliest moment at which the screen can be inspected during the computation.
  cplane::Hooks.EscapePressed = [&] {
    if (++rows == 1) {
      seen.exposed = Main().windowHandle() && Main().windowHandle()->isExposed();
      seen.painted = painted;
      seen.status = Main().StatusBar()->text();
    }
    // The user holds Escape while the fifth row is computed.
    if (rows == 5) {
      // Sent directly, so the main window has handled the key before the poll below asks for it.
      // That same fifth poll then reports Escape.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&Main(), &press);
    }
    return plot::EscapePressed();
  };
  Main().show();
  // The show itself computes nothing.
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(OpenWindows(), 0);
  QTRY_COMPARE(OpenWindows(), 1);
  EXPECT_TRUE(seen.exposed);
  EXPECT_TRUE(seen.painted);
  EXPECT_EQ(seen.status, QStringLiteral("[ESC]中断  計算中!(0%)"));
  // No sixth poll came, so the computation stopped at the row where Escape was pressed. The status
  // text is cleared and the document keeps its window and its name although the picture is
  // unfinished.
  EXPECT_EQ(rows, 5);
  EXPECT_EQ(Main().StatusBar()->text(), QString());
  EXPECT_EQ(cplane::Fields(0).DocumentFileName, Path("deep.srl"));
  Main().MdiArea()->viewport()->removeEventFilter(&spy);
  // The gate is one instance for the whole process, so it is reset here to keep the Escape sent
  // above from reaching later tests.
  platform::InputGate::Instance().Reset();
}

}  // namespace
}  // namespace complextest
