/*
 * Tests a fake printer that logs what is drawn and a PDF printer that writes real files. Both
 * follow the same order: a job holds documents, a document holds pages, and drawing goes through
 * the canvas of the printer. The fake is checked by its recorded documents and their log lines,
 * the PDF printer by the bytes and names of the files that appear in a temporary folder when a job
 * ends.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/Printer.h"
#include "tests/support/PdfPages.h"

using namespace platform;

namespace {

// A file that cannot be opened gives an empty array, so a missing file and an empty one look the
// same to the caller.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using testsupport::PdfPages;

// A failed ASSERT leaves only this helper, and the calling test goes on. The file is closed when f
// goes out of scope, so the bytes are on disk by the time the caller looks.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

TEST(FakePrinter, RecordsDocumentsAndKeepsItsCanvasState) {
  FakePrinter p(4800, 6600, 100);
  FontSpec big;
  big.Height = 500;
  // The fake does not measure the font: a height of 500 still gives 100.
  EXPECT_EQ(p.TextHeight(big, "確認"), 100);
  EXPECT_EQ(p.DocCanvas().TextHeight("確認"), 100);  // also before any document
  EXPECT_EQ(p.PageWidth(), 4800);
  EXPECT_EQ(p.PageHeight(), 6600);

  p.BeginJob();
  p.BeginDoc("Orvantis");
  EXPECT_TRUE(p.DocOpen());
  p.DocCanvas().SetPen({Rgb(255, 0, 0), 3, PenStyle::Solid, PenMode::Copy});
  p.DocCanvas().Rectangle(0, 0, 10, 10);
  p.NewPage();
  p.DocCanvas().TextOut(1, 2, "条件");
  p.EndDoc();

  p.BeginDoc("Orvantis");
  // The pen set in the first document is still there in the second. It is not logged again, which
  // is why the second log holds nothing but its line.
  EXPECT_EQ(p.DocCanvas().Pen().Width, 3);
  p.DocCanvas().MoveTo(0, 0);
  p.DocCanvas().LineTo(5, 5);
  p.AbortDoc();

  // The failure hits one BeginDoc only and leaves no record, so four calls to BeginDoc end in
  // three documents.
  p.FailNextBegin();
  EXPECT_THROW(p.BeginDoc("Orvantis"), PrinterError);
  EXPECT_FALSE(p.DocOpen());
  p.BeginDoc("second try");
  p.EndJob();  // ends the open document
  EXPECT_FALSE(p.DocOpen());

  ASSERT_EQ(p.Documents().size(), 3u);
  const auto& first = p.Documents()[0];
  EXPECT_EQ(first.Title, "Orvantis");
  EXPECT_EQ(first.Pages, 2);
  EXPECT_FALSE(first.Aborted);
  // Colours are logged as blue, green, red in hex, so Rgb(255, 0, 0) reads 0000ff.
  EXPECT_EQ(first.Log, (std::vector<std::string>{"pen 0000ff 3 solid copy", "rect 0 0 10 10",
                                                 "text 1 2 条件"}));
  EXPECT_EQ(first.PageStarts, (std::vector<std::size_t>{2}));
  EXPECT_TRUE(p.Documents()[1].Aborted);
  EXPECT_EQ(p.Documents()[1].Log, (std::vector<std::string>{"line 0 0 5 5"}));
  EXPECT_EQ(p.Documents()[2].Title, "second try");
  EXPECT_FALSE(p.Documents()[2].Aborted);
  EXPECT_EQ(p.Jobs(), 1);
}

TEST(PdfPrinter, WritesOneFilePerJobWithThePagesOfItsDocuments) {
  QTemporaryDir dir;
  const QString path = dir.filePath("印刷.pdf");
  auto p = MakePdfPrinter(path.toStdString(), 100);
  EXPECT_EQ(p->PdfFileName(), path.toStdString());
  EXPECT_EQ(p->PrinterName(), path.toStdString());
  // In numbers: (210 - 10) / 25.4 * 100 is about 787 and (297 - 10) / 25.4 * 100 about 1130.
  EXPECT_NEAR(p->PageWidth(), 787, 1);  // A4 less 5 mm margins at 100 dpi
  EXPECT_NEAR(p->PageHeight(), 1130, 1);
  FontSpec font;
  font.Height = 80;
  EXPECT_NEAR(p->TextHeight(font, "確認"), 80, 1);

  p->BeginJob();
  // The documents have one, two and one pages, which gives the four pages counted below. Only the
  // last one touches the pixel layer, so the file must hold exactly one image.
  for (int doc = 0; doc < 3; ++doc) {
    p->BeginDoc("Orvantis");
    Canvas& c = p->DocCanvas();
    EXPECT_EQ(c.Width(), p->PageWidth());
    c.Rectangle(10, 10, 200, 100);
    c.TextOut(20, 20, "確認");
    if (doc == 1) p->NewPage();
    if (doc == 2) {
      QImage* layer = c.PixelImage();
      ASSERT_NE(layer, nullptr);
      for (int x = 0; x < 100; ++x) layer->setPixel(x, 300, qRgb(255, 0, 0));
    }
    p->EndDoc();
  }
  EXPECT_FALSE(QFile::exists(path));  // written when the job ends
  EXPECT_EQ(p->WrittenFile(), "");
  p->EndJob();
  EXPECT_EQ(p->WrittenFile(), path.toStdString());
  const QByteArray pdf = ReadAll(path);
  EXPECT_EQ(PdfPages(pdf), 4);
  EXPECT_EQ(pdf.count("/Subtype /Image"), 1);  // the pixels placed in one piece
  // The title is stored as UTF-16 with the high byte first, eight letters in 16 bytes. The length
  // is passed because the literal would otherwise end at its first zero byte.
  EXPECT_TRUE(pdf.contains(QByteArray("\0O\0r\0v\0a\0n\0t\0i\0s", 16)));  // the title

  // The next jobs go into files of their own, the first stays as it was.
  for (const char* next : {"印刷-2.pdf", "印刷-3.pdf"}) {
    p->BeginJob();
    p->BeginDoc("Orvantis");
    p->EndDoc();
    EXPECT_EQ(p->WrittenFile(), "");
    p->EndJob();
    EXPECT_EQ(p->WrittenFile(), dir.filePath(QString::fromUtf8(next)).toStdString());
    EXPECT_EQ(PdfPages(ReadAll(dir.filePath(QString::fromUtf8(next)))), 1) << next;
  }
  // The bytes are compared with those read after the first job, so a later job that wrote to the
  // same name would show here.
  EXPECT_EQ(ReadAll(path), pdf);
  EXPECT_EQ(p->PdfFileName(), path.toStdString());
}

TEST(PdfPrinter, TheFirstFreeNameIsTaken) {
  QTemporaryDir dir;
  const auto name = [&](const char* file) { return dir.filePath(file).toStdString(); };
  EXPECT_EQ(FreeFileName(name("a.pdf")), name("a.pdf"));
  WriteFile(dir.filePath("a.pdf"), "1");
  EXPECT_EQ(FreeFileName(name("a.pdf")), name("a-2.pdf"));
  WriteFile(dir.filePath("a-2.pdf"), "2");
  // QFile::exists follows links and returns false for a dangling one, so that test alone would
  // hand out a-3.pdf. The name has to count as taken.
  ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("a-3.pdf")));  // dangling
  EXPECT_EQ(FreeFileName(name("a.pdf")), name("a-4.pdf"));
  // A gap is filled; only the last extension is kept apart.
  ASSERT_TRUE(QFile::remove(dir.filePath("a-2.pdf")));
  EXPECT_EQ(FreeFileName(name("a.pdf")), name("a-2.pdf"));
  WriteFile(dir.filePath("x.tar.pdf"), "");
  EXPECT_EQ(FreeFileName(name("x.tar.pdf")), name("x.tar-2.pdf"));
  WriteFile(dir.filePath("noext"), "");
  EXPECT_EQ(FreeFileName(name("noext")), name("noext-2"));
}

TEST(PdfPrinter, LeavesTheOldFileWithoutACompleteJob) {
  // Two jobs that yield nothing: one without a document, whose end is silent, and one whose only
  // document was aborted, whose end throws. Neither may touch the old file or create the next free
  // name.
  for (bool withAbortedDocument : {false, true}) {
    SCOPED_TRACE(withAbortedDocument);
    QTemporaryDir dir;
    const QString path = dir.filePath("out.pdf");
    WriteFile(path, "old");
    auto p = MakePdfPrinter(path.toStdString(), 72);
    p->BeginJob();
    if (withAbortedDocument) {
      p->BeginDoc("Orvantis");
      p->DocCanvas().Rectangle(0, 0, 10, 10);
      p->AbortDoc();
      EXPECT_FALSE(p->DocOpen());
      // The job cannot be finished and says why.
      EXPECT_THROW(p->EndJob(), PrinterError);
    } else {
      p->EndJob();
    }
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_FALSE(QFile::exists(dir.filePath("out-2.pdf")));
    EXPECT_EQ(p->WrittenFile(), "");
  }
}

TEST(PdfPrinter, AFileThatCannotBeWrittenThrowsWithItsName) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("no such folder/out.pdf").toStdString();
  auto p = MakePdfPrinter(path);
  // The missing folder is not noticed here but in BeginDoc, which must leave no document open.
  // EndJob then stays quiet, unlike after an aborted document.
  p->BeginJob();
  try {
    p->BeginDoc("Orvantis");
    ADD_FAILURE() << "no error";
  } catch (const PrinterError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  EXPECT_FALSE(p->DocOpen());
  EXPECT_NO_THROW(p->EndJob());
}
