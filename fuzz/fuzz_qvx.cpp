// Arbitrary bytes through the document reader: a file it accepts holds only
// values in their ranges, and writing what it read and reading that again
// gives the same bytes. Whole documents are longer than the fuzzer's inputs,
// so an input whose first byte is odd describes one instead: a valid
// document with windows in the slots of a mask, byte edits at offsets, and
// maybe a cut.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "programs/Quillfen/QvxDocument.h"
#include "programs/Quillfen/Record3D.h"

namespace {

using namespace quillfen;

void Require(bool ok) {
  if (!ok) std::abort();
}

void CheckRanges(const shell::MDIrec1& r) {
  const QuillfenFields& w = Fields(r);
  Require(w.HasBlock());
  for (const auto width : r.LineWidths) Require(width >= 1 && width <= 9);
  for (const auto angle : w.ViewAngles) Require(angle >= 0 && angle <= 360);
  for (const double v : w.VariableValues) Require(std::isfinite(v) && std::fabs(v) <= 100.0);
  Require(w.VariableStep >= 0.001 && w.VariableStep <= 10.0);
  Require(
      std::isfinite(w.PlaneA + w.PlaneB + w.PlaneC + w.PlaneD + w.ScreenScale + w.ReservedDouble));
  Require(w.FunctionFilter >= 1 && w.FunctionFilter <= 10);
  Require(w.SelectedVariable >= -1 && w.SelectedVariable < 18);
  for (const FunctionRecord& f : w.FunctionRecords) {
    Require(f.DivisionsS >= 1 && f.DivisionsS <= MaxDivisions);
    Require(f.DivisionsT >= 1 && f.DivisionsT <= MaxDivisions);
    Require(f.LineWidth >= 1 && f.LineWidth <= 9 && f.DrawKind >= 0 && f.DrawKind <= 1);
    Require(f.FunctionType >= GraphXY && f.FunctionType <= RotationY);
    Require(f.FaceColorIndex >= 0 && f.FaceColorIndex <= 15);
    Require(f.BackFaceColorIndex >= 0 && f.BackFaceColorIndex <= 15);
    for (const auto* text : {&f.ExpressionX, &f.ExpressionY, &f.ExpressionZ}) {
      Require(text->Size() <= ExpressionCapacity);
    }
    for (const auto* text : {&f.DomainMinS, &f.DomainMaxS, &f.DomainMinT, &f.DomainMaxT}) {
      Require(text->Size() <= DomainCapacity);
    }
  }
}

std::vector<std::uint8_t> Rewrite(const DocumentImage& image) {
  shell::MDIrec table;
  table.Spare = image.Spare;
  table.PrintZoom = image.PrintZoom;
  table.Records.resize(SlotCount);
  for (std::size_t i = 0; i < SlotCount; ++i) {
    if (image.Windows[i]) table.Records[i] = *image.Windows[i];
  }
  return WriteDocument(table, image.FirstSlot());
}

// Input: flags, two bytes of slot mask, [three bytes of length when cut],
// then edits of three offset bytes and a value.
std::vector<std::uint8_t> Describe(std::span<const std::uint8_t> in) {
  if (in.size() < 3) return {};
  const bool cut = (in[0] & 2) != 0;
  const unsigned mask = in[1] | (in[2] << 8);
  shell::MDIrec table;
  table.Records.resize(SlotCount);
  for (std::size_t i = 0; i < SlotCount; ++i) {
    if ((mask & (1u << i)) == 0) continue;
    QuillfenFields own;
    own.FunctionRecords.assign(FunctionCount, FunctionRecord{});
    table.Records[i].Own.Set(std::move(own));
    table.Records[i].InUse = 1;
  }
  std::vector<std::uint8_t> doc = WriteDocument(table, 0);
  std::size_t at = 3;
  std::size_t length = doc.size();
  if (cut && in.size() >= 6) {
    length = (in[3] | (in[4] << 8) | (static_cast<std::size_t>(in[5]) << 16)) % (doc.size() + 1);
    at = 6;
  }
  for (; at + 4 <= in.size(); at += 4) {
    const std::size_t offset =
        in[at] | (in[at + 1] << 8) | (static_cast<std::size_t>(in[at + 2]) << 16);
    doc[offset % doc.size()] = in[at + 3];
  }
  doc.resize(length);
  return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  std::vector<std::uint8_t> described;
  if (size > 0 && (data[0] & 1) != 0) described = Describe(input);
  const std::optional<DocumentImage> image =
      ReadDocument(described.empty() ? input : std::span<const std::uint8_t>(described));
  if (!image) return 0;
  for (const auto& w : image->Windows) {
    if (w) CheckRanges(*w);
  }
  const std::vector<std::uint8_t> first = Rewrite(*image);
  Require(first.size() ==
          DocumentHeaderSize + WindowPartSize * static_cast<std::size_t>(image->WindowCount()));
  const std::optional<DocumentImage> again = ReadDocument(first);
  Require(again.has_value());
  Require(Rewrite(*again) == first);
  return 0;
}
