// Arbitrary bytes through the complex-plane document reader of both
// programs. A document it accepts keeps the dialog's ranges, is written
// again and reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "programs/Complex/ComplexDocument.h"

namespace {

using namespace cplane;

void Check(bool ok) {
  if (!ok) std::abort();
}

void Read(Program program, std::string_view bytes) {
  const ComplexFields base{};
  const DocumentScreen screen{1920, 1080};
  const auto f = ReadDocument(program, bytes, base, screen);
  if (!f) return;
  Check(f->IterationCount >= 10 && f->IterationCount <= 30000);
  Check(f->DotSpacing >= 1 && f->DotSpacing <= 10);
  Check(f->PictureWidth >= 10 && f->PictureWidth <= screen.Width);
  Check(f->PictureHeight >= 10 && f->PictureHeight <= screen.Height);
  Check(f->ColourScheme >= 0 && f->ColourScheme <= 7);
  Check(f->HalfWidth > 0);
  if (program == Program::Dunmerrow)
    Check(f->ModelIndex >= 0 && f->ModelIndex <= 3);
  else
    Check(f->Degree >= 2 && f->Degree <= 6);
  const auto written = WriteDocument(program, *f);
  Check(written.has_value());
  // Rounded to fifteen digits once, the values stay as written; a value
  // rounded down to zero or beyond a field's range can fail again only by
  // that rounding (half width), which the second read then refuses.
  const auto again = ReadDocument(program, *written, base, screen);
  if (!again) return;
  Check(WriteDocument(program, *again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Read(Program::Sorrelgate, bytes);
  Read(Program::Dunmerrow, bytes);
  // The same bytes after each program's title, so that the values are reached.
  for (const Program program : {Program::Sorrelgate, Program::Dunmerrow}) {
    std::string doc = DocumentTitle(program) + "\r\n";
    doc.append(bytes);
    Read(program, doc);
  }
  return 0;
}
