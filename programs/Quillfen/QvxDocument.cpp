/*
 * Converts between the window table and the bytes of a document file. Saving goes from
 * WriteDocument to SaveDocumentFile; loading goes from ReadDocumentFile through ReadDocument into
 * a DocumentImage, which InstallDocument then copies into the table slot by slot. Writer and
 * Reader offer the same method names, so WindowBlock and FunctionBlock state the field order once
 * for both directions. The format has no tags or offsets: a field is known only by its position,
 * so any change to a width or to the order makes existing files unreadable. Values are held to
 * their ranges while staging, before the table sees them.
 */
#include "programs/Quillfen/QvxDocument.h"

#include <QByteArray>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "shared/plot/NumberText.h"

namespace quillfen {

namespace {

inline constexpr double VariableLimit = 100.0;
inline constexpr double MinVariableStep = 0.001;
inline constexpr double MaxVariableStep = 10.0;
inline constexpr int MaxPenWidth = 9;
inline constexpr int MaxViewAngle = 360;
// Colour indices therefore run from 0 to 15.
inline constexpr int ColorGridSize = 16;
// The highest FunctionFilter accepted, and also the value that replaces one out of range.
inline constexpr int AllFunctions = 10;
inline constexpr int LettersAToR = 18;

// Appends fields to a byte image, little-endian.
class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

  void Byte(const std::uint8_t& v) { out_.push_back(v); }
  // Keeps the low 16 bits of whatever integer type the record uses, so a 32-bit line width takes
  // two bytes in the file. A -1 is written as FF FF, which the reader's sign extension turns back
  // into -1.
  template <class T>
  void Word(const T& v) {
    Little(static_cast<std::uint16_t>(v), 2);
  }
  void Long(const std::uint32_t& v) { Little(v, 4); }
  void Real(const double& v) { Little(std::bit_cast<std::uint64_t>(v), 8); }
  template <std::size_t N>
  void Bytes(const std::array<std::uint8_t, N>& a) {
    out_.insert(out_.end(), a.begin(), a.end());
  }
  template <class T, std::size_t N>
  void Words(const std::array<T, N>& a) {
    for (const T& v : a) Word(v);
  }
  template <std::size_t N>
  void Longs(const std::array<std::uint32_t, N>& a) {
    for (const std::uint32_t& v : a) Long(v);
  }
  template <std::size_t N>
  void Reals(const std::array<double, N>& a) {
    for (const double& v : a) Real(v);
  }
  // Always writes N + 1 bytes, whatever the text's length, because records have a fixed size; the
  // bytes behind the text's end are written as they stand.
  template <std::size_t N>
  void Text(const ShortString<N>& s) {
    out_.push_back(static_cast<std::uint8_t>(s.Size()));
    const auto* p = reinterpret_cast<const std::uint8_t*>(s.Bytes().data());
    out_.insert(out_.end(), p, p + N);
  }
  void Filler(std::size_t n) { out_.insert(out_.end(), n, 0); }

 private:
  void Little(std::uint64_t v, int bytes) {
    // Lowest byte first, by shifting, so the result does not depend on the machine's byte order:
    // 0x1234 becomes 34 12.
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t>& out_;
};

// Takes fields from a byte image, little-endian; once the image runs out
// every later read leaves its field alone and Ok() stays false.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Ok() const { return ok_; }
  void Byte(std::uint8_t& v) {
    if (const std::uint8_t* p = Take(1)) v = *p;
  }
  template <class T>
  void Word(T& v) {
    const std::uint8_t* p = Take(2);
    if (!p) return;
    const auto raw = static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    // The record's field may be wider than the two bytes in the file. A signed type has to be
    // extended from 16 bits, or a stored -1 would arrive as 65535.
    if constexpr (std::is_signed_v<T>) {
      v = static_cast<T>(static_cast<std::int16_t>(raw));
    } else {
      v = static_cast<T>(raw);
    }
  }
  void Long(std::uint32_t& v) {
    if (const std::uint8_t* p = Take(4)) v = static_cast<std::uint32_t>(Little(p, 4));
  }
  void Real(double& v) {
    if (const std::uint8_t* p = Take(8)) v = std::bit_cast<double>(Little(p, 8));
  }
  template <std::size_t N>
  void Bytes(std::array<std::uint8_t, N>& a) {
    if (const std::uint8_t* p = Take(N)) std::copy(p, p + N, a.begin());
  }
  template <class T, std::size_t N>
  void Words(std::array<T, N>& a) {
    for (T& v : a) Word(v);
  }
  template <std::size_t N>
  void Longs(std::array<std::uint32_t, N>& a) {
    for (std::uint32_t& v : a) Long(v);
  }
  template <std::size_t N>
  void Reals(std::array<double, N>& a) {
    for (double& v : a) Real(v);
  }
  // A length byte beyond the field is held to the field's width, so that no
  // later step reads past it.
  template <std::size_t N>
  void Text(ShortString<N>& s) {
    // The length byte and the whole field are taken together, so a cut-off text changes neither.
    const std::uint8_t* p = Take(N + 1);
    if (!p) return;
    s.LengthByte() = static_cast<std::uint8_t>(std::min<std::size_t>(p[0], N));
    std::copy(p + 1, p + 1 + N, s.Bytes().begin());
  }
  void Filler(std::size_t n) { Take(n); }

 private:
  const std::uint8_t* Take(std::size_t n) {
    // pos_ never passes the end, so the subtraction cannot wrap. The failure is remembered: a
    // smaller read that would still fit is refused too, since its position would no longer match
    // the field.
    if (!ok_ || bytes_.size() - pos_ < n) {
      ok_ = false;
      return nullptr;
    }
    const std::uint8_t* p = bytes_.data() + pos_;
    pos_ += n;
    return p;
  }
  static std::uint64_t Little(const std::uint8_t* p, int bytes) {
    std::uint64_t v = 0;
    // Starts at the highest byte, which comes last in the file: 34 12 gives 0x12, then 0x1234.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// The window block in file order; one list for the writer and the reader.
// Show3DAxes comes before SnapToGrid here, the reverse of the record.
template <class Io, class Record, class Own>
void WindowBlock(Io& io, Record& r, Own& o) {
  // Record and Own are const when writing and changeable when reading, so each line must compile
  // for both. Add, remove or move a field here only together with WindowBlockSize.
  io.Bytes(o.ViewFlags);
  io.Bytes(r.LineStyles);
  io.Words(r.LineWidths);
  io.Longs(r.Colors);
  io.Word(r.AxisStyle);
  io.Word(r.AxisPattern);
  io.Word(r.AxisWidth);
  io.Long(r.AxisColor);
  io.Byte(r.ShowAxes);
  io.Byte(o.Show3DAxes);
  io.Byte(r.SnapToGrid);
  io.Word(r.GridPattern);
  io.Word(r.GridWidth);
  io.Long(r.GridColor);
  io.Byte(r.ShowGrid);
  io.Byte(o.Show3DGrid);
  io.Long(r.BackColor);
  io.Word(r.ZoomPercent);
  io.Word(r.OriginX);
  io.Word(r.OriginY);
  io.Word(r.ScrollX);
  io.Word(r.ScrollY);
  io.Word(o.ReservedWord);
  io.Real(o.ScreenScale);
  io.Byte(o.PaintFaces);
  io.Byte(o.CutByPlane);
  io.Real(o.ReservedDouble);
  io.Byte(o.LinkPlane);
  io.Byte(o.ShowOppositeSide);
  io.Real(o.PlaneA);
  io.Real(o.PlaneB);
  io.Real(o.PlaneC);
  io.Real(o.PlaneD);
  io.Words(o.ViewAngles);
  io.Reals(o.VariableValues);
  io.Real(o.VariableStep);
  io.Byte(o.ReservedByte);
  io.Word(o.FunctionFilter);
  io.Word(o.SelectedVariable);
  io.Bytes(o.UsedLetters);
}

// One function record: seven texts of fixed width, then the numbers. It runs once per function
// after the window block, and its total must stay FunctionRecordSize.
template <class Io, class Function>
void FunctionBlock(Io& io, Function& f) {
  io.Text(f.ExpressionX);
  io.Text(f.ExpressionY);
  io.Text(f.ExpressionZ);
  io.Text(f.DomainMinS);
  io.Text(f.DomainMaxS);
  io.Text(f.DomainMinT);
  io.Text(f.DomainMaxT);
  io.Long(f.LineColor);
  io.Word(f.LineWidth);
  io.Word(f.DrawKind);
  io.Word(f.DivisionsS);
  io.Word(f.DivisionsT);
  io.Word(f.FunctionType);
  io.Byte(f.HiddenInPaint);
  io.Byte(f.EdgeFaces);
  io.Long(f.EdgeColor);
  io.Word(f.FaceColorIndex);
  io.Word(f.BackFaceColorIndex);
}

// A NaN fails both comparisons and would pass through unchanged, so reals go through HoldFinite
// first.
template <class T, class U>
void Hold(T& v, U lo, U hi) {
  if (v < static_cast<T>(lo)) v = static_cast<T>(lo);
  if (v > static_cast<T>(hi)) v = static_cast<T>(hi);
}

// Infinities count as not finite as well: an infinite variable value becomes its fallback 0, not
// the limit 100.
void HoldFinite(double& v, double fallback) {
  if (!std::isfinite(v)) v = fallback;
}

// The numbers only: the reader has already held each text's length byte to
// its field.
void HoldToRange(FunctionRecord& f) {
  Hold(f.LineWidth, 1, MaxPenWidth);
  Hold(f.DrawKind, 0, 1);
  Hold(f.DivisionsS, 1, MaxDivisions);
  Hold(f.DivisionsT, 1, MaxDivisions);
  Hold(f.FunctionType, GraphXY, RotationY);
  Hold(f.FaceColorIndex, 0, ColorGridSize - 1);
  Hold(f.BackFaceColorIndex, 0, ColorGridSize - 1);
}

// The tool window's variable list holds the marked letters A to R; the
// selection is an index into it or -1.
void HoldSelectedVariable(QuillfenFields& own) {
  // With three marked letters the valid selections are -1, 0, 1 and 2; a stored 5 becomes 0. With
  // no letter marked, everything except -1 becomes -1.
  const auto marked =
      static_cast<int>(std::count_if(own.UsedLetters.begin(), own.UsedLetters.begin() + LettersAToR,
                                     [](auto b) { return b != 0; }));
  if (own.SelectedVariable == -1 || (own.SelectedVariable >= 0 && own.SelectedVariable < marked)) {
    return;
  }
  own.SelectedVariable = static_cast<std::int16_t>(marked > 0 ? 0 : -1);
}

// Brings the values of a staged window into the ranges the program works
// with (divisions, widths, kinds, colour indices, angles, the selected
// variable, finite reals); the reader applies it to every window it stages.
void HoldToRange(shell::MDIrec1& record) {
  for (std::int32_t& width : record.LineWidths) Hold(width, 1, MaxPenWidth);
  Hold(record.AxisWidth, 1, MaxPenWidth);
  Hold(record.GridWidth, 1, MaxPenWidth);
  QuillfenFields* own = FindFields(record);
  // The record's own widths are held even when it has no program fields; everything below needs
  // them.
  if (!own) return;
  const QuillfenFields defaults;
  for (std::int16_t& angle : own->ViewAngles) Hold(angle, 0, MaxViewAngle);
  HoldFinite(own->ScreenScale, defaults.ScreenScale);
  HoldFinite(own->ReservedDouble, defaults.ReservedDouble);
  HoldFinite(own->PlaneA, defaults.PlaneA);
  HoldFinite(own->PlaneB, defaults.PlaneB);
  HoldFinite(own->PlaneC, defaults.PlaneC);
  HoldFinite(own->PlaneD, defaults.PlaneD);
  for (double& v : own->VariableValues) {
    HoldFinite(v, 0.0);
    Hold(v, -VariableLimit, VariableLimit);
  }
  HoldFinite(own->VariableStep, defaults.VariableStep);
  Hold(own->VariableStep, MinVariableStep, MaxVariableStep);
  // Not clamped to the nearest end: a stored 0 selects all functions (10) rather than function 1.
  if (own->FunctionFilter < 1 || own->FunctionFilter > AllFunctions) {
    own->FunctionFilter = AllFunctions;
  }
  HoldSelectedVariable(*own);
  for (FunctionRecord& f : own->FunctionRecords) HoldToRange(f);
}

}  // namespace

int DocumentImage::FirstSlot() const {
  for (int i = 0; i < SlotCount; ++i) {
    if (Windows[static_cast<std::size_t>(i)]) return i;
  }
  return -1;
}

int DocumentImage::WindowCount() const {
  return static_cast<int>(
      std::count_if(Windows.begin(), Windows.end(), [](const auto& w) { return w.has_value(); }));
}

namespace {

void WriteWindowPart(Writer& w, const shell::MDIrec1& record) {
  // Stands in for missing program fields, so the part has its full length and the parts behind it
  // stay at the right place.
  QuillfenFields fallback;
  const QuillfenFields* found = record.Own.HasValue() ? &Fields(record) : nullptr;
  const QuillfenFields& own = found ? *found : fallback;
  WindowBlock(w, record, own);
  // A slot in use always holds its block; a record without one writes the
  // defaults rather than a short part.
  const std::vector<FunctionRecord> defaults(FunctionCount);
  const std::vector<FunctionRecord>& functions = own.HasBlock() ? own.FunctionRecords : defaults;
  for (const FunctionRecord& f : functions) FunctionBlock(w, f);
}

}  // namespace

std::vector<std::uint8_t> WriteWindowPart(const shell::MDIrec1& record) {
  std::vector<std::uint8_t> out;
  out.reserve(WindowPartSize);
  Writer w(out);
  WriteWindowPart(w, record);
  return out;
}

std::vector<std::uint8_t> WriteDocument(const shell::MDIrec& table, int currentWindow) {
  std::vector<std::uint8_t> out;
  // With ten slots and nine functions the most is 41 + 10 * (550 + 9 * 923) = 88611 bytes.
  out.reserve(MaxDocumentSize);
  Writer w(out);
  w.Byte(static_cast<std::uint8_t>(DocumentSignature.size()));
  for (const char c : DocumentSignature) w.Byte(static_cast<std::uint8_t>(c));
  w.Filler(2);
  w.Word(SlotCount);
  w.Word(currentWindow);
  // The print job is never running while a document is saved.
  w.Byte(0);
  w.Byte(table.Spare);
  w.Real(table.PrintZoom);
  // A table with fewer records than SlotCount still gets a flag for every slot, 0 for those it
  // lacks, which keeps the header at 41 bytes.
  const auto slotCount = std::min<std::size_t>(table.Records.size(), SlotCount);
  for (std::size_t i = 0; i < SlotCount; ++i) {
    w.Byte(i < slotCount && table.Records[i].InUse != 0 ? 1 : 0);
  }
  for (std::size_t i = 0; i < slotCount; ++i) {
    // Must be the same test as for the flags above: a part carries no slot number, and the reader
    // assigns the parts to the flagged slots in order.
    if (table.Records[i].InUse == 0) continue;
    WriteWindowPart(w, table.Records[i]);
  }
  return out;
}

std::optional<DocumentImage> ReadDocument(std::span<const std::uint8_t> bytes) {
  Reader in(bytes);
  std::uint8_t length = 0;
  std::array<std::uint8_t, DocumentSignature.size()> signature{};
  in.Byte(length);
  in.Bytes(signature);
  in.Filler(2);
  // Checked before any window is staged, so a foreign or very short file is turned away at once.
  if (!in.Ok() || length != DocumentSignature.size() ||
      !std::equal(signature.begin(), signature.end(), DocumentSignature.begin(),
                  [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); })) {
    return std::nullopt;
  }
  DocumentImage image;
  std::int16_t slotCount = 0, current = 0;
  std::uint8_t printing = 0;
  std::array<std::uint8_t, SlotCount> inUse{};
  // The slot count, current window and print flag are read to keep the position right and do not
  // reach the image.
  in.Word(slotCount);
  in.Word(current);
  in.Byte(printing);
  in.Byte(image.Spare);
  in.Real(image.PrintZoom);
  in.Bytes(inUse);
  for (std::size_t i = 0; i < SlotCount && in.Ok(); ++i) {
    if (inUse[i] == 0) continue;
    shell::MDIrec1 record;
    QuillfenFields own;
    // The loop below fills the records that exist, so they have to be created first, as many as
    // the file holds for each window.
    own.FunctionRecords.assign(FunctionCount, FunctionRecord{});
    WindowBlock(in, record, own);
    for (FunctionRecord& f : own.FunctionRecords) FunctionBlock(in, f);
    // The fields must be attached before HoldToRange, which finds them through the record and
    // would otherwise hold only the line, axis and grid widths.
    record.Own.Set(std::move(own));
    HoldToRange(record);
    record.InUse = 1;
    image.Windows[i] = std::move(record);
  }
  // The image may hold a half-read window at this point; one missing byte rejects the whole
  // document.
  if (!in.Ok()) return std::nullopt;
  // The print zoom is kept as read, whatever it holds: nothing reads it, and
  // the next save writes it back unchanged.
  return image;
}

void TakeOverWindow(const shell::MDIrec1& staged, shell::MDIrec1& record) {
  // Starts from the staged copy and puts back what the record keeps. A new field that the file
  // stores is thus taken over by itself, while a new run-time field has to be added to the list
  // below. The record changes only in the last line, after all its kept values have been read.
  shell::MDIrec1 result = staged;
  result.InUse = record.InUse;
  result.ScreenForm = record.ScreenForm;
  result.ZoomPercent = record.ZoomPercent;
  result.OriginX = record.OriginX;
  result.OriginY = record.OriginY;
  result.ScrollX = record.ScrollX;
  result.ScrollY = record.ScrollY;
  result.Show3D = record.Show3D;
  result.PointCount = record.PointCount;
  result.ControlPoints = record.ControlPoints;
  QuillfenFields& own = Fields(result);
  const QuillfenFields fresh;
  const QuillfenFields* kept = FindFields(record);
  own.FunctionSampled = kept ? kept->FunctionSampled : fresh.FunctionSampled;
  own.FunctionShown = kept ? kept->FunctionShown : fresh.FunctionShown;
  own.AllFunctionsShown = kept ? kept->AllFunctionsShown : fresh.AllFunctionsShown;
  record = std::move(result);
}

bool InstallDocument(const DocumentImage& image, shell::MDIrec& table,
                     const std::function<bool(int slot)>& openWindow, int& firstSlot) {
  firstSlot = -1;
  table.IsPrinting = 0;
  table.Spare = image.Spare;
  table.PrintZoom = image.PrintZoom;
  const int slotCount = std::min(static_cast<int>(table.Records.size()), SlotCount);
  for (int i = 0; i < slotCount; ++i) {
    const auto& staged = image.Windows[static_cast<std::size_t>(i)];
    // A slot the image does not hold is left as it is, not cleared.
    if (!staged) continue;
    if (firstSlot < 0) firstSlot = i;
    // Must come before TakeOverWindow, which keeps the record's zoom, origin, scroll and shown
    // functions; without it those of the slot's previous window would live on.
    quillfen::InitWindowRecord(table, i, true);
    shell::MDIrec1& record = table.Records[static_cast<std::size_t>(i)];
    TakeOverWindow(*staged, record);
    // TakeOverWindow kept the cleared record's flag, so the slot is marked here, before openWindow
    // runs for it.
    record.InUse = 1;
    // An empty function counts as success. After a failure this slot and the ones before it stay
    // marked in use, and firstSlot is already set.
    if (openWindow && !openWindow(i)) return false;
  }
  return true;
}

FileResult SaveDocumentFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  const FileResult failed{false, CannotSaveMessage, {}};
  // A view with an explicit length, so zero bytes in the document do not end it early.
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!platform::WriteFileAtomically(path, content)) return failed;
  return {};
}

FileResult ReadDocumentFile(const std::string& path, DocumentImage& image) {
  const FileResult failed{false, CannotReadMessage, ReadErrorCaption};
  // No document is longer than ten window parts; the rest is never read.
  // Only a regular file is read at all: a pipe would wait for its writer.
  const std::optional<QByteArray> bytes = platform::ReadRegularFile(path, MaxDocumentSize);
  if (!bytes) return failed;
  const QByteArray& data = *bytes;
  std::optional<DocumentImage> read =
      ReadDocument({reinterpret_cast<const std::uint8_t*>(data.constData()),
                    static_cast<std::size_t>(data.size())});
  if (!read) return failed;
  // Assigned only after the whole file has passed, so on failure the caller's image keeps its
  // content.
  image = std::move(*read);
  return {};
}

std::string DocumentCaption(std::string_view title, std::string_view path) {
  return std::string(title) + "｢" + plot::CaptionFileName(path) + "｣";
}

}  // namespace quillfen
