// The Qt open and save dialogs driven headless: what they start with and
// what they hand back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/FileDialogs.h"

using namespace platform;

// The input alternates label and pattern, parted by "|"; the result has one Qt name filter a line.
// A pattern is appended in brackets unless the label already names it, ";" becomes a space, and a
// label without a pattern yields nothing.
TEST(FileDialogs, FiltersGetTheirPatternsNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {"Quorrelin形式 (*.qvx)|*.qvx", "Quorrelin形式 (*.qvx)"},
      {"文書|*.srl", "文書 (*.srl)"},
      {"文書|*.a;*.b|すべて|*.*", "文書 (*.a *.b)\nすべて (*.*)"},
      {"", ""},
      {"片方だけ", ""},
  };
  for (const auto& [filter, shown] : cases) EXPECT_EQ(NameFiltersOf(filter), shown) << filter;
}

namespace {

// What the dialog showed before it was answered. It is filled from a timer while Open() or Save()
// is still running and read after that call returns.
struct Seen {
  QString title, folder, name, suffix, object;
  QStringList filters;
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
};

// Reads the dialog once it is up, then types the name (or cancels).
void AnswerWhenShown(Seen& seen, const QString& typed) {
  // Must be called before Open() or Save(): those return only once the dialog is closed, and the
  // timer fires in the event loop that runs meanwhile. seen is held by reference and has to
  // outlive the dialog; typed is copied.
  QTimer::singleShot(0, [&seen, typed] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    seen.title = d->windowTitle();
    seen.folder = d->directory().absolutePath();
    seen.filters = d->nameFilters();
    seen.suffix = d->defaultSuffix();
    seen.mode = d->acceptMode();
    seen.fileMode = d->fileMode();
    seen.object = d->objectName();
    // The object name Qt gives the name field in its own, non-native dialog.
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (edit) seen.name = edit->text();
    if (typed.isEmpty()) {
      d->reject();
      return;
    }
    if (edit) edit->setText(typed);
    // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the file
    // dialog's version still runs.
    static_cast<QDialog*>(d)->accept();  // as the dialog's own button does
  });
}

}  // namespace

TEST(FileDialogs, OpenAndSaveStartAsAskedAndHandBackThePath) {
  QTemporaryDir dir;
  const QString folder = QDir(dir.path()).absolutePath();
  {
    // The file has to be there, since the open dialog takes existing files only.
    QFile f(QDir(folder).filePath("two.qvx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  auto dialogs = MakeQtFileDialogs();
  FileDialogRequest r{"開く", "qvx", "Quorrelin形式 (*.qvx)|*.qvx", folder.toStdString(), "*.qvx"};

  Seen open;
  AnswerWhenShown(open, QStringLiteral("two.qvx"));
  EXPECT_EQ(dialogs->Open(r), QDir(folder).filePath("two.qvx").toStdString());
  EXPECT_EQ(open.title, QStringLiteral("開く"));
  EXPECT_EQ(open.folder, folder);
  EXPECT_EQ(open.filters, QStringList{QStringLiteral("Quorrelin形式 (*.qvx)")});
  EXPECT_EQ(open.name, QStringLiteral("*.qvx"));  // the pattern, as the caller gave it
  EXPECT_EQ(open.mode, QFileDialog::AcceptOpen);
  EXPECT_EQ(open.object, QStringLiteral("OpenDialog"));
  EXPECT_EQ(open.fileMode, QFileDialog::ExistingFile);

  r.Title = "名前を付けて保存";
  r.FileName = "old.qvx";
  Seen save;
  // "new" has no extension; the default suffix "qvx" makes it "new.qvx".
  AnswerWhenShown(save, QStringLiteral("new"));
  EXPECT_EQ(dialogs->Save(r), QDir(folder).filePath("new.qvx").toStdString());
  EXPECT_EQ(save.title, QStringLiteral("名前を付けて保存"));
  EXPECT_EQ(save.name, QStringLiteral("old.qvx"));
  EXPECT_EQ(save.suffix, QStringLiteral("qvx"));
  EXPECT_EQ(save.mode, QFileDialog::AcceptSave);

  Seen cancelled;
  // An empty name makes the helper reject the dialog, which has to come back as no value, not as
  // an empty path.
  AnswerWhenShown(cancelled, QString());
  EXPECT_EQ(dialogs->Save(r), std::nullopt);
}

TEST(FileDialogs, AnOpenDialogMayHandBackANameThatDoesNotExist) {
  QTemporaryDir dir;
  const QString folder = QDir(dir.path()).absolutePath();
  auto dialogs = MakeQtFileDialogs();
  FileDialogRequest r{"", "srl", "文書|*.srl", folder.toStdString(), "*.srl"};
  // Turns the file mode from ExistingFile to AnyFile while the dialog stays an open dialog, so a
  // path with nothing on disk is handed back.
  r.MustExist = false;
  Seen open;
  AnswerWhenShown(open, QStringLiteral("missing.srl"));
  EXPECT_EQ(dialogs->Open(r), QDir(folder).filePath("missing.srl").toStdString());
  EXPECT_EQ(open.fileMode, QFileDialog::AnyFile);
  EXPECT_EQ(open.mode, QFileDialog::AcceptOpen);
  EXPECT_EQ(open.filters, QStringList{QStringLiteral("文書 (*.srl)")});
}

TEST(FileDialogs, TheSaveDialogShowsThePatternAndAConfirmedPatternChoosesNoFile) {
  QTemporaryDir dir;
  const QString folder = QDir(dir.path()).absolutePath();
  auto dialogs = MakeQtFileDialogs();
  const FileDialogRequest r{"名前を付けて保存", "srl", "Sanvetta形式|*.srl", folder.toStdString(),
                            "*.srl"};
  QString shown;
  bool stayedOpen = false;
  // This dialog is confirmed twice, which AnswerWhenShown() cannot do. The locals captured by
  // reference stay valid because Save() does not return before the dialog closes.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    shown = edit->text();
    // Enter on the pattern as it stands: the list shows those files, the
    // dialog waits for a name.
    static_cast<QDialog*>(d)->accept();
    // Read between the two confirmations: the dialog must still be visible and must not have been
    // accepted by the first.
    stayedOpen = d->isVisible() && d->result() != QDialog::Accepted;
    // A real name ends the dialog; the suffix "srl" is added to it.
    edit->setText(QStringLiteral("spiral"));
    static_cast<QDialog*>(d)->accept();
  });
  EXPECT_EQ(dialogs->Save(r), QDir(folder).filePath("spiral.srl").toStdString());
  EXPECT_EQ(shown, QStringLiteral("*.srl"));
  EXPECT_TRUE(stayedOpen);
}
