#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"

namespace platform {

// Raised by a printer service that cannot start or finish a document (no
// such printer, a PDF file that cannot be written, ...).
class PrinterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The printer as the print job sees it. One print command is one job; each
// drawing opened while printing is one document. A PDF target puts all
// documents of a job into its one file, in order.
class PrinterService {
 public:
  virtual ~PrinterService() = default;

  // What the print dialog shows as the printer's name.
  virtual std::string PrinterName() const = 0;
  // The file a PDF printer writes into, or the first of its names when that
  // file exists already; empty for other printers. Set-up chooses another
  // file by putting a new PDF printer in place.
  virtual std::string PdfFileName() const { return {}; }
  // The file that the last finished job went into; empty while a job runs,
  // after a job that wrote none, and for printers that write no files.
  virtual std::string WrittenFile() const { return {}; }
  // Page size in device pixels of the documents to come.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  // Height of a text in a font on this printer, in device pixels; works
  // with or without an open document.
  virtual int TextHeight(const FontSpec& font, std::string_view text) const = 0;

  virtual void BeginJob() = 0;
  virtual void BeginDoc(const std::string& title) = 0;  // throws PrinterError
  // The page canvas of the open document; it keeps its pen, brush and font
  // from one document to the next, as a printer's canvas does, and merges
  // line pieces shorter than a dot (Canvas::SetMergeShortLines).
  virtual Canvas& DocCanvas() = 0;
  virtual void NewPage() = 0;
  virtual void EndDoc() = 0;    // throws PrinterError
  virtual void AbortDoc() = 0;  // never throws
  virtual void EndJob() = 0;    // throws PrinterError
  virtual bool DocOpen() const = 0;
};

// A printer that writes every job into a PDF file of its own (the printer
// of a machine without one, and of the tests that check real pages): A4
// portrait with margins of 5 mm. A job never overwrites a file: it takes
// the first free name of FreeFileName (fileName). The file is written when
// the job ends; a job without documents, or with an aborted one, writes
// none.
std::unique_ptr<PrinterService> MakePdfPrinter(std::string fileName, int dotsPerInch = 300);
// The name itself when no file of that name exists, else the first free one
// of <folder>/<name>-2.<extension>, <name>-3.<extension>, ...
std::string FreeFileName(const std::string& fileName);
// The machine's printer of that name (its default printer when the name is
// empty); null when there is no such printer.
std::unique_ptr<PrinterService> MakeNativePrinter(const std::string& name = {});
// The native printer when there is one, else a PDF file.
std::unique_ptr<PrinterService> MakeDefaultPrinter(const std::string& pdfFileName);

// A printer for tests: documents recorded on recording canvases.
class FakePrinter : public PrinterService {
 public:
  struct Document {
    std::string Title;
    int Pages = 1;
    bool Aborted = false;
    std::vector<std::string> Log;  // the recording canvas's log of this document
    // Where in Log each page after the first begins.
    std::vector<std::size_t> PageStarts;
  };

  FakePrinter(int pageWidth = 4800, int pageHeight = 6600, int textHeight = 100);
  ~FakePrinter() override;

  std::string PrinterName() const override { return "Fake Printer"; }
  int PageWidth() const override { return pageWidth_; }
  int PageHeight() const override { return pageHeight_; }
  int TextHeight(const FontSpec& font, std::string_view text) const override;
  void BeginJob() override;
  void BeginDoc(const std::string& title) override;
  Canvas& DocCanvas() override;
  void NewPage() override;
  void EndDoc() override;
  void AbortDoc() override;
  void EndJob() override;
  bool DocOpen() const override { return docOpen_; }

  const std::vector<Document>& Documents() const { return documents_; }
  int Jobs() const { return jobs_; }
  // The next BeginDoc throws PrinterError when set (once).
  void FailNextBegin() { failNextBegin_ = true; }

 private:
  int pageWidth_, pageHeight_, textHeight_;
  std::unique_ptr<Canvas> canvas_;
  std::vector<Document> documents_;
  bool docOpen_ = false;
  bool failNextBegin_ = false;
  int jobs_ = 0;
};

}  // namespace platform
