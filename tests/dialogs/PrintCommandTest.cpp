// The print command of the shell's dialogs test program: dialog, progress, job.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "shared/plot/Mapping.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/About.h"
#include "shared/shell/PrintDialog.h"
#include "shared/shell/PrintProgress.h"
#include "tests/dialogs/DialogsFixture.h"

namespace {

using testsupport::Child;

// Fixture for the print command. FILE_PRINTClick runs the dialog and the whole job before it
// returns, so the answers and progress hooks have to be set up before the call, and the results
// can be checked right after it.
class PrintCommand : public testsupport::DialogsTestProgram {
 protected:
  // Answers the print dialog with these values and OK.
  void Answer(int from, int to, int copies, int size = 100) {
    // Captured by value, because the script runs later, when the command opens the dialog and
    // Answer has long returned.
    modal_->Then([=](QDialog& d) {
      Child<QLineEdit>(d, "SpinFrom")->setText(QString::number(from));
      Child<QLineEdit>(d, "SpinTo")->setText(QString::number(to));
      Child<QLineEdit>(d, "SpinCopies")->setText(QString::number(copies));
      Child<QLineEdit>(d, "Spinzoom")->setText(QString::number(size));
      QTest::mouseClick(Child<QPushButton>(d, "OKBtn"), Qt::LeftButton);
    });
  }
  // Runs f at every progress text, after the progress dialog has shown it.
  void DuringJob(std::function<void(const std::string&)> f) {
    // The present hook is copied first and called from the new one. Reading
    // plot::Config.ShowPrintProgress inside the lambda instead would find the lambda itself and
    // recurse without end.
    auto show = plot::Config.ShowPrintProgress;
    plot::Config.ShowPrintProgress = [show, f](const std::string& text) {
      show(text);
      f(text);
    };
  }
  shell::PrintProgressDialog& Progress() { return Dialogs().ProgressDialog(); }
};

TEST_F(PrintCommand, DialogOpensWithTheActiveWindowsNumber) {
  // The program starts with window 1, so two more make window 3 the active one, and both ends of
  // the range start at its number.
  OpenWindow();
  OpenWindow();
  std::string from, to;
  // The script reads the fields and presses nothing; a dialog still open when its script ends
  // counts as rejected.
  modal_->Then([&](QDialog& d) {
    from = Child<QLineEdit>(d, "SpinFrom")->text().toStdString();
    to = Child<QLineEdit>(d, "SpinTo")->text().toStdString();
  });
  Main().FILE_PRINTClick();
  EXPECT_EQ(from, "3");
  EXPECT_EQ(to, "3");
  EXPECT_TRUE(printer_->Documents().empty());  // cancelled: nothing printed
}

TEST_F(PrintCommand, JobShowsProgressWithTheMainWindowDisabled) {
  OpenWindow();
  // Windows 1 to 2 with two copies each: 2 x 2 = 4 texts and 4 documents, with the copies of one
  // window printed together before the next window begins.
  Answer(1, 2, 2);
  std::vector<std::string> texts;
  DuringJob([&](const std::string& text) {
    texts.push_back(Progress().lblInfo()->text().toStdString());
    EXPECT_EQ(text, texts.back());
    EXPECT_TRUE(Progress().isVisible());
    // Checked inside the hook, since the main window is enabled again by the time FILE_PRINTClick
    // returns.
    EXPECT_FALSE(Main().isEnabled());
  });
  Main().FILE_PRINTClick();
  const std::vector<std::string> expected = {
      "画面1の1枚目を印刷中です.", "画面1の2枚目を印刷中です.", "画面2の1枚目を印刷中です.",
      "画面2の2枚目を印刷中です."};
  EXPECT_EQ(texts, expected);
  ASSERT_EQ(printer_->Documents().size(), 4u);
  // Each copy is a document of its own, and all carry the same title, without a window or copy
  // number.
  for (const auto& doc : printer_->Documents()) EXPECT_EQ(doc.Title, "Orvantis");
  EXPECT_FALSE(Progress().isVisible());
  EXPECT_TRUE(Main().isEnabled());
}

TEST_F(PrintCommand, CancelClickedDuringTheJobStopsAfterTheCurrentCopy) {
  // Five copies leave four that the cancel can still prevent.
  Answer(1, 1, 5);
  DuringJob([&](const std::string&) {
    // A click waiting in the queue, taken by the job's pump after the copy.
    QPushButton* cancel = Child<QPushButton>(Progress(), "CancelBtn");
    const QPointF at = QRectF(cancel->rect()).center();
    // postEvent takes ownership of the event, so it has to come from new. Posting also delays the
    // click: QTest::mouseClick would deliver it at once, inside the hook. A click needs both press
    // and release within the button, hence its centre.
    QCoreApplication::postEvent(
        cancel, new QMouseEvent(QEvent::MouseButtonPress, at, cancel->mapToGlobal(at),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    // At the release the left button is what changed, but it is no longer held, so the held
    // buttons are given as NoButton.
    QCoreApplication::postEvent(
        cancel, new QMouseEvent(QEvent::MouseButtonRelease, at, cancel->mapToGlobal(at),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  });
  Main().FILE_PRINTClick();
  // The first text comes before the first copy and the click is taken after it, so 1 of the 5
  // documents exists.
  EXPECT_EQ(printer_->Documents().size(), 1u);
  EXPECT_EQ(shell::PrintAborted, 1);
  EXPECT_FALSE(Progress().isVisible());
  EXPECT_TRUE(Main().isEnabled());
}

TEST_F(PrintCommand, PrinterErrorIsReportedAndTheWindowsComeBack) {
  Answer(1, 1, 1);
  // Fails a single begin; the second command at the end of the test gets through with the same
  // printer.
  printer_->FailNextBegin();
  Main().FILE_PRINTClick();
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  // rfind with position 0 tests for a prefix, which leaves the rest of the message open.
  EXPECT_EQ(boxes_->Boxes()[0].Text.rfind("印刷できませんでした.", 0), 0u);
  EXPECT_EQ(boxes_->Boxes()[0].Icon, platform::BoxIcon::Error);
  EXPECT_FALSE(Progress().isVisible());
  EXPECT_TRUE(Main().isEnabled());
  // The running marks have to be cleared on the error path as well as at a normal end.
  EXPECT_FALSE(plot::PrintJobRunning());
  EXPECT_EQ(shell::WindowTable.IsPrinting, 0);
  // The next command prints as usual.
  Answer(1, 1, 1);
  Main().FILE_PRINTClick();
  EXPECT_EQ(printer_->Documents().size(), 1u);
}

TEST_F(PrintCommand, SecondPrintCannotStartWhileOneRuns) {
  Answer(1, 1, 2);
  // The inner command is tried at both progress texts. It must return without opening a dialog, so
  // one dialog run and the two copies of the outer job are all that remain.
  DuringJob([&](const std::string&) { Main().FILE_PRINTClick(); });
  Main().FILE_PRINTClick();
  EXPECT_EQ(modal_->Runs(), 1);
  EXPECT_EQ(printer_->Documents().size(), 2u);
}

TEST_F(PrintCommand, EnterInAFreshProgramPrintsWindowOneOnce) {
  modal_->Then([](QDialog& d) {
    QWidget* focused = QApplication::focusWidget();
    // A failed ASSERT leaves just this lambda. The dialog then closes unanswered, and the document
    // count below fails too.
    ASSERT_EQ(focused, Child<QLineEdit>(d, "SpinFrom"));
    QTest::keyClick(focused, Qt::Key_Return);
  });
  // With nothing typed, the starting values are taken as they are: window 1 to 1, one copy.
  Main().FILE_PRINTClick();
  ASSERT_EQ(printer_->Documents().size(), 1u);
  EXPECT_EQ(printer_->Documents()[0].Title, "Orvantis");
}

TEST_F(PrintCommand, PdfHoldsEveryDocumentOfTheCommand) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string file = QDir(dir.path()).filePath(QStringLiteral("Testprog.pdf")).toStdString();
  // Replaces the fake printer, so this test reads its result from the file and not from printer_.
  platform::SetPrinter(platform::MakePdfPrinter(file, 100));
  OpenWindow();
  Answer(1, 2, 2);
  Main().FILE_PRINTClick();
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(file)});
  // False also when pdfinfo could not be started at all.
  ASSERT_TRUE(info.waitForFinished()) << "pdfinfo (poppler-utils) is needed";
  const QString out = QString::fromUtf8(info.readAllStandardOutput());
  // Two windows with two copies make 4 pages in one file, so a later document must be added to the
  // earlier ones and not replace them. The line end in the pattern keeps 40 from passing as 4.
  EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))))
      << out.toStdString();
  EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Title:\\s+Orvantis\\n"))))
      << out.toStdString();
  EXPECT_TRUE(boxes_->Boxes().empty());
}

TEST_F(PrintCommand, ZeroTypedIntoFromPrintsFromWindowOne) {
  OpenWindow();  // window 2 is active
  modal_->Then([](QDialog& d) {
    QLineEdit* from = Child<QLineEdit>(d, "SpinFrom");
    from->selectAll();
    // Typed as keys, so that the 0 goes the way of real input.
    QTest::keyClicks(from, QStringLiteral("0"));
    QTest::keyClick(from, Qt::Key_Return);
  });
  std::vector<std::string> texts;
  DuringJob([&](const std::string& text) { texts.push_back(text); });
  Main().FILE_PRINTClick();
  // The 0 is raised to 1 while To keeps the active window's 2, which gives the range 1 to 2.
  const std::vector<std::string> expected = {"画面1の1枚目を印刷中です.",
                                             "画面2の1枚目を印刷中です."};
  EXPECT_EQ(texts, expected);
}

TEST_F(PrintCommand, WithoutAPrinterTheJobGoesIntoThePdfInTheHomeFolder) {
  // With a printer installed the job would go there and not into the PDF.
  if (!QPrinterInfo::availablePrinterNames().isEmpty())
    GTEST_SKIP() << "this machine has a printer";
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // HOME is changed before the printer is dropped, so the one made at first use finds the
  // temporary folder. The variable belongs to the whole process and is put back after the job.
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", home.path().toLocal8Bit());
  platform::SetPrinter(nullptr);  // the machine's own printer is made at first use
  modal_->Then([](QDialog& d) {
    EXPECT_TRUE(Child<QLabel>(d, "NowPrinter")->text().contains(QStringLiteral(".pdf")));
    QTest::keyClick(Child<QLineEdit>(d, "SpinFrom"), Qt::Key_Return);
  });
  Main().FILE_PRINTClick();
  qputenv("HOME", oldHome);
  const QString file =
      QDir(home.path()).filePath(QCoreApplication::applicationName() + QStringLiteral(".pdf"));
  EXPECT_TRUE(QFileInfo(file).size() > 0) << file.toStdString();
  EXPECT_TRUE(boxes_->Boxes().empty());
  // Puts a fake in again, so that the machine's own printer does not stay installed after the
  // test.
  platform::SetPrinter(std::make_unique<platform::FakePrinter>());
}

TEST_F(PrintCommand, PrinterSetUpAndAboutBox) {
  Main().FILE_PrinterSetClick();
  EXPECT_EQ(setup_->runs, 1);

  std::vector<std::string> labels;
  modal_->Then([&](QDialog& d) {
    labels.push_back(d.windowTitle().toStdString());
    EXPECT_FALSE(Child<QLabel>(d, "ProgramIcon")->pixmap().isNull());
    for (const char* name : {"ProductName", "Version", "Copyright", "Comments"})
      labels.push_back(Child<QLabel>(d, name)->text().toStdString());
    QTest::mouseClick(Child<QPushButton>(d, "OKButton"), Qt::LeftButton);
  });
  Main().HELP_VERSIONClick();
  // The window title comes first, then the four labels in the order of the loop above.
  const std::vector<std::string> expected = {"バージョン情報", "Testprog", "Version 9.99",
                                             shell::AboutBox::MakerLine1,
                                             shell::AboutBox::MakerLine2};
  EXPECT_EQ(labels, expected);
  // The spaces go between the letters, with none after the last.
  EXPECT_EQ(shell::SpacedTitle("Tolvane"), "T o l v a n e");
}

}  // namespace
