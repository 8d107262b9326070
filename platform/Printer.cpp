/*
 * Prints documents to a PDF file, to an installed printer or into a log for tests, all behind one
 * interface. A job encloses documents and a document encloses pages; drawing goes to a canvas that
 * is bound to a painter while a document is open. The PDF printer keeps one painter and one file
 * open across the documents of a job and commits the file when the job ends, whereas the native
 * printer starts and ends its painter for each document. Failures while a PDF job runs are
 * remembered, and the whole job is then discarded.
 */
#include "platform/Printer.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include "platform/Fonts.h"
#include "platform/QtCanvas.h"
#include "platform/RecordingCanvas.h"

namespace platform {
namespace {

// The fake printer's page: a recording canvas whose texts are as high as
// the printer says, whatever the font.
class FakePageCanvas : public RecordingCanvas {
 public:
  FakePageCanvas(int width, int height, int textHeight)
      : RecordingCanvas(width, height), textHeight_(textHeight) {}
  int TextHeight(std::string_view) override { return textHeight_; }

 private:
  int textHeight_;
};

QString ToQString(const std::string& s) { return QString::fromStdString(s); }

int CellHeightOf(const FontSpec& font) { return QFontMetrics(QtFontOf(font)).height(); }

// What the painter printers share: one page canvas for the printer's whole
// life, bound to the painter of each open document, so that pen, brush and
// font pass from one document to the next.
class PainterPrinter : public PrinterService {
 public:
  int TextHeight(const FontSpec& font, std::string_view) const override {
    return CellHeightOf(font);
  }
  Canvas& DocCanvas() override { return *canvas_; }
  bool DocOpen() const override { return docOpen_; }

 protected:
  // Each derived constructor must create the canvas, as DocCanvas dereferences it unchecked, with
  // or without an open document.
  std::unique_ptr<QtCanvas> canvas_;
  QPainter painter_;
  bool docOpen_ = false;
};

class PdfPrinter final : public PainterPrinter {
 public:
  PdfPrinter(std::string fileName, int dotsPerInch)
      : fileName_(std::move(fileName)),
        dpi_(dotsPerInch > 0 ? dotsPerInch : 300),
        page_(Layout().paintRectPixels(dpi_)) {
    canvas_ = QtCanvas::Unbound(page_.width(), page_.height());
    canvas_->SetMergeShortLines(true);
  }
  // The painter belongs to the base class and would outlive the writer it paints on, so it has to
  // be ended here, before the members go. A job still running leaves no file.
  ~PdfPrinter() override { Discard(); }

  std::string PrinterName() const override { return fileName_; }
  std::string PdfFileName() const override { return fileName_; }
  std::string WrittenFile() const override { return written_; }
  int PageWidth() const override { return page_.width(); }
  int PageHeight() const override { return page_.height(); }

  void BeginJob() override {
    // A job left open is finished first, which can throw; the new job has then not begun.
    if (inJob_) EndJob();
    inJob_ = true;
    failed_ = false;
    written_.clear();
  }

  // The first document of a job opens the file, and each later one starts on a new page of it. The
  // PDF therefore carries the title of the first document.
  void BeginDoc(const std::string& title) override {
    if (docOpen_) throw PrinterError("印刷中の文書がまだ閉じられていません。");
    if (!inJob_) {
      BeginJob();
      implicitJob_ = true;
    }
    if (!writer_) {
      Open(title);
    } else if (!writer_->newPage()) {
      failed_ = true;
      throw PrinterError("PDF ファイル " + Target() + " に新しいページを作れません。");
    }
    canvas_->Rebind(painter_, page_.width(), page_.height());
    docOpen_ = true;
  }

  void NewPage() override {
    if (!docOpen_) return;
    // Whatever the canvas still holds back must be drawn before the page changes, or it would land
    // on the next page.
    canvas_->Flush();
    // Nothing is thrown here; EndJob reports the lost page.
    if (!writer_->newPage()) failed_ = true;
  }

  void EndDoc() override {
    if (!docOpen_) return;
    canvas_->Unbind();
    // Cleared before EndJob, which calls EndDoc again and must find nothing open.
    docOpen_ = false;
    if (implicitJob_) EndJob();
  }

  void AbortDoc() override {
    if (!docOpen_) return;
    canvas_->Unbind();
    docOpen_ = false;
    // In an explicit job the file stays open and further documents may follow, but EndJob will
    // throw and write nothing.
    failed_ = true;
    if (implicitJob_) {
      // No one is left to hear of it: the document was the whole job.
      inJob_ = implicitJob_ = false;
      Discard();
    }
  }

  void EndJob() override {
    EndDocBeforeJob();
    inJob_ = implicitJob_ = false;
    if (!writer_) return;  // no document, no file
    if (failed_) {
      // A job with a lost document is not written at all, and says so: a
      // file that silently lacks pages would pass for a finished print.
      const std::string target = Target();
      Discard();
      throw PrinterError("PDF ファイル " + target +
                         " は書き込まれませんでした: 印刷の途中で文書が失われました。");
    }
    // The order matters: ending the painter completes the PDF data, the writer then lets go of the
    // file, and the commit moves the temporary file to its final name. If the painter fails, the
    // commit is skipped and destroying the file object drops the temporary file.
    const bool ended = painter_.end();
    writer_.reset();
    const std::string target = Target();
    if (!ended || !file_->commit()) {
      const std::string why = file_->errorString().toStdString();
      file_.reset();
      throw PrinterError("PDF ファイル " + target + " を書き込めません: " + why);
    }
    file_.reset();
    written_ = target;
  }

 private:
  // A4 less 5 mm on each side leaves 200 by 287 mm, about 2362 by 3390 dots at 300 dots per inch.
  static QPageLayout Layout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                       QPageLayout::Millimeter);
  }

  // The file the running job writes into.
  std::string Target() const { return file_ ? file_->fileName().toStdString() : fileName_; }

  void EndDocBeforeJob() {
    // Cleared first, so that EndDoc does not call back into EndJob, which is already running.
    implicitJob_ = false;
    EndDoc();
  }

  // The file of the job: a temporary file beside the target until the job
  // ends, so that a failure leaves no half-written file.
  void Open(const std::string& title) {
    // The free name is chosen when the first document opens, not when the job begins. File and
    // writer stay local until everything has succeeded, so after a failure the next document of
    // the job tries again from the start.
    const std::string target = FreeFileName(fileName_);
    auto file = std::make_unique<QSaveFile>(ToQString(target));
    if (!file->open(QIODevice::WriteOnly)) {
      const std::string why = file->errorString().toStdString();
      EndFailedOpen();
      throw PrinterError("PDF ファイル " + target + " を開けません: " + why);
    }
    auto writer = std::make_unique<QPdfWriter>(file.get());
    writer->setResolution(dpi_);
    writer->setPageLayout(Layout());
    writer->setTitle(ToQString(title));
    writer->setCreator(QStringLiteral("Orvantis"));
    if (!painter_.begin(writer.get())) {
      file->cancelWriting();
      EndFailedOpen();
      throw PrinterError("PDF ファイル " + target + " に書き込めません。");
    }
    file_ = std::move(file);
    writer_ = std::move(writer);
  }

  // A document that failed to open never reaches EndDoc, so a job made just for it must be closed
  // here. An explicit job stays open for its caller to end.
  void EndFailedOpen() {
    if (implicitJob_) inJob_ = implicitJob_ = false;
  }

  // Works from the user to the used: canvas, painter, writer, file. Each step copes with nothing
  // being open, so this may be called in any state.
  void Discard() {
    canvas_->Unbind();
    docOpen_ = false;
    if (painter_.isActive()) painter_.end();
    writer_.reset();
    if (file_) file_->cancelWriting();
    file_.reset();
  }

  std::string fileName_;
  // Must stay declared before page_, whose initialiser reads it.
  int dpi_;
  QRect page_;
  bool inJob_ = false;
  bool implicitJob_ = false;  // a document begun outside a job is a job of its own
  bool failed_ = false;
  std::string written_;  // the file of the last finished job
  std::unique_ptr<QSaveFile> file_;
  std::unique_ptr<QPdfWriter> writer_;
};

// The machine's printer: each document is a print run of its own.
class NativePrinter final : public PainterPrinter {
 public:
  explicit NativePrinter(const QPrinterInfo& info)
      : name_(info.printerName().toStdString()), printer_(info, QPrinter::HighResolution) {
    canvas_ = QtCanvas::Unbound(printer_.width(), printer_.height());
    canvas_->SetMergeShortLines(true);
  }
  // Ends the painter while the printer it paints on still exists; an unfinished document is
  // aborted, not printed.
  ~NativePrinter() override { AbortDoc(); }

  std::string PrinterName() const override { return name_; }
  int PageWidth() const override { return printer_.width(); }
  int PageHeight() const override { return printer_.height(); }

  void BeginJob() override {}

  void BeginDoc(const std::string& title) override {
    if (docOpen_) throw PrinterError("印刷中の文書がまだ閉じられていません。");
    printer_.setDocName(ToQString(title));
    if (!painter_.begin(&printer_))
      throw PrinterError("プリンタ " + name_ + " で印刷を始められません。");
    canvas_->Rebind(painter_, printer_.width(), printer_.height());
    docOpen_ = true;
  }

  void NewPage() override {
    if (!docOpen_) return;
    canvas_->Flush();
    printer_.newPage();
  }

  void EndDoc() override {
    if (!docOpen_) return;
    canvas_->Unbind();
    // Cleared before the possible throw, so that a failed document does not block the next one.
    docOpen_ = false;
    if (!painter_.end()) throw PrinterError("プリンタ " + name_ + " へ送れませんでした。");
  }

  void AbortDoc() override {
    if (!docOpen_) return;
    canvas_->Unbind();
    docOpen_ = false;
    // The abort comes before the painter ends, because ending it normally would send the document
    // off.
    printer_.abort();
    painter_.end();
  }

  void EndJob() override { EndDoc(); }

 private:
  std::string name_;
  QPrinter printer_;
};

}  // namespace

// Numbers go before the last extension: if a.b.pdf is taken, a.b-2.pdf is tried, then a.b-3.pdf. A
// name without an extension simply gets the number at its end. The name is not reserved, just
// found free at this moment.
std::string FreeFileName(const std::string& fileName) {
  const QFileInfo wanted(ToQString(fileName));
  // A dangling link is a name taken too: writing would replace the link.
  auto taken = [](const QFileInfo& f) { return f.exists() || f.isSymLink(); };
  if (!taken(wanted)) return fileName;
  const QString suffix = wanted.suffix().isEmpty() ? QString() : QLatin1Char('.') + wanted.suffix();
  const QDir folder = wanted.dir();
  for (int n = 2;; ++n) {
    const QFileInfo next(folder.filePath(wanted.completeBaseName() + QLatin1Char('-') +
                                         QString::number(n) + suffix));
    if (!taken(next)) return next.filePath().toStdString();
  }
}

std::unique_ptr<PrinterService> MakePdfPrinter(std::string fileName, int dotsPerInch) {
  return std::make_unique<PdfPrinter>(std::move(fileName), dotsPerInch);
}

std::unique_ptr<PrinterService> MakeNativePrinter(const std::string& name) {
  const QPrinterInfo info = name.empty() ? QPrinterInfo::defaultPrinter()
                                         : QPrinterInfo::printerInfo(QString::fromStdString(name));
  if (info.isNull()) return nullptr;
  return std::make_unique<NativePrinter>(info);
}

std::unique_ptr<PrinterService> MakeDefaultPrinter(const std::string& pdfFileName) {
  if (auto native = MakeNativePrinter()) return native;
  return MakePdfPrinter(pdfFileName);
}

FakePrinter::FakePrinter(int pageWidth, int pageHeight, int textHeight)
    : pageWidth_(pageWidth),
      pageHeight_(pageHeight),
      textHeight_(textHeight),
      canvas_(std::make_unique<FakePageCanvas>(pageWidth, pageHeight, textHeight)) {
  canvas_->SetMergeShortLines(true);  // as on a real printer's page
}

FakePrinter::~FakePrinter() = default;

int FakePrinter::TextHeight(const FontSpec&, std::string_view) const { return textHeight_; }

void FakePrinter::BeginJob() { ++jobs_; }

void FakePrinter::BeginDoc(const std::string& title) {
  if (failNextBegin_) {
    failNextBegin_ = false;
    throw PrinterError("Fake Printer: the document cannot be started");
  }
  if (docOpen_) throw PrinterError("Fake Printer: a document is already open");
  // The log starts afresh with each document, so the page starts count from the document's own
  // first entry. The cast holds because the constructor always creates a recording canvas.
  static_cast<RecordingCanvas&>(*canvas_).ClearLog();
  Document doc;
  doc.Title = title;
  documents_.push_back(std::move(doc));
  docOpen_ = true;
}

Canvas& FakePrinter::DocCanvas() { return *canvas_; }

void FakePrinter::NewPage() {
  if (!docOpen_) return;
  // A line still being merged belongs to the old page, so it is logged before the page start is
  // taken. If the log then has 5 entries, the new page starts at index 5.
  canvas_->DrawPendingLine();
  Document& doc = documents_.back();
  ++doc.Pages;
  doc.PageStarts.push_back(static_cast<RecordingCanvas&>(*canvas_).Log().size());
}

void FakePrinter::EndDoc() {
  if (!docOpen_) return;
  canvas_->DrawPendingLine();
  documents_.back().Log = static_cast<RecordingCanvas&>(*canvas_).Log();
  docOpen_ = false;
}

void FakePrinter::AbortDoc() {
  if (!docOpen_) return;
  // The partial log is kept, and the document is marked afterwards; it is still the last in the
  // list.
  EndDoc();
  documents_.back().Aborted = true;
}

void FakePrinter::EndJob() { EndDoc(); }

}  // namespace platform
