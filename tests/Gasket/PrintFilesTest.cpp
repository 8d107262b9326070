// What printing leaves in the user's home on a machine without a printer:
// the program runs in a process of its own whose home is an empty folder,
// chooses the PDF file in the printer set-up's real file dialog and prints
// twice; afterwards the folder holds the two prints and nothing else.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <set>
#include <string>

#include "platform/Printer.h"
#include "platform/Services.h"
#include "programs/Gasket/Gasket.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/Dialogs.h"
#include "shared/shell/MainWindow.h"
#include "tests/support/ProgramWindowFixture.h"

namespace gaskettest {
namespace {

constexpr char ChildMark[] = "ORV_PRINT_FILES_CHILD";

class PrintFiles : public testsupport::ProgramWindowFixture<> {
 protected:
  // The set-up's dialogs as a user answers them: the PDF file in the list
  // of printers (on a machine that has some), the proposed name confirmed.
  void AnswerSetUp() {
    auto* answer = new QTimer(qApp);
    answer->setInterval(10);
    QObject::connect(answer, &QTimer::timeout, answer, [this, answer] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* list = qobject_cast<QInputDialog*>(modal)) {
        list->setTextValue(QStringLiteral("PDF ファイル..."));
        list->accept();
      } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        proposed_ = files->selectedFiles().value(0).toStdString();
        auto* buttons = files->findChild<QDialogButtonBox*>();
        for (QAbstractButton* b : buttons->buttons())
          if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) b->click();
        answer->deleteLater();
      }
    });
    answer->start();
  }

  // Runs this test again in a child process with the given home.
  static void RunInChild(const QString& home) {
    const testing::TestInfo* me = testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                            "XDG_CONFIG_DIRS"})
      env.remove(QString::fromLatin1(xdg));
    env.insert(QString::fromLatin1(ChildMark), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=%1.%2")
             .arg(QString::fromLatin1(me->test_suite_name()), QString::fromLatin1(me->name()))});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString out = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
  }

  std::string proposed_;
};

TEST_F(PrintFiles, ASetUpAndTwoPrintsLeaveTheTwoPdfsAndNothingElse) {
  const QString program = QCoreApplication::applicationName();
  if (!qEnvironmentVariableIsSet(ChildMark)) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    RunInChild(home.path());
    std::set<std::string> left;
    QDirIterator all(home.path(),
                     QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    while (all.hasNext()) left.insert(QDir(home.path()).relativeFilePath(all.next()).toStdString());
    const std::set<std::string> expected = {(program + ".pdf").toStdString(),
                                            (program + "-2.pdf").toStdString()};
    EXPECT_EQ(left, expected);
    return;
  }

  ASSERT_NO_FATAL_FAILURE(Start(gasket::Descriptor()));
  // The machine's own printer and dialogs, as the program has them.
  platform::SetPrinter(nullptr);
  platform::SetFileDialogs(nullptr);
  shell::SetPrinterSetup(nullptr);
  const QString home = QDir::homePath();
  const std::string first = QDir(home).filePath(program + ".pdf").toStdString();
  const std::string second = QDir(home).filePath(program + "-2.pdf").toStdString();

  AnswerSetUp();
  Main().Command("FILE_PrinterSet")->trigger();
  EXPECT_EQ(proposed_, first);
  EXPECT_EQ(platform::Printer().PdfFileName(), first);
  for (const std::string& file : {first, second}) {
    Main().Command("FILE_PRINT")->trigger();  // the print dialog confirmed as it opens
    EXPECT_EQ(platform::Printer().WrittenFile(), file);
    EXPECT_EQ(Main().StatusBar()->text().toStdString(), shell::PrintedFileText(file));
  }
  EXPECT_TRUE(boxes_->Boxes().empty());
}

}  // namespace
}  // namespace gaskettest
