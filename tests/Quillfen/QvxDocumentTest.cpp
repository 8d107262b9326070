// The document file of the 3D graph program: its bytes, the checked reader,
// the take-over into the window table, atomic saving and the caption.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "programs/Quillfen/FormulaCode.h"
#include "programs/Quillfen/QvxDocument.h"
#include "programs/Quillfen/Record3D.h"
#include "tests/Quillfen/QuillfenFixture.h"

namespace {

using namespace quillfen;
using Bytes = std::vector<std::uint8_t>;

// Puts little-endian values at the offsets of the file format, written out
// here by hand so that the writer is checked against the format, not
// against itself.
struct Image {
  // The raw bytes stay open to the tests, which build an Image of size 0 and then assign a
  // finished document or window part to patch.
  Bytes b;
  explicit Image(std::size_t n) : b(n, 0) {}
  // Each of the writers below ends up here, and at() throws for an offset past the end, so a
  // mistyped offset fails the test instead of writing beyond the buffer.
  void U8(std::size_t at, std::uint8_t v) { b.at(at) = v; }
  // The low byte goes first: 369 is 0x0171 and is stored as 71 01. Negative values are passed as
  // their 16-bit pattern, so -1 is given as 0xFFFF.
  void U16(std::size_t at, std::uint16_t v) {
    U8(at, static_cast<std::uint8_t>(v));
    U8(at + 1, static_cast<std::uint8_t>(v >> 8));
  }
  // Shifts the value down by eight bits per byte, so 0xFF0000 is stored as 00 00 FF 00 whatever
  // the byte order of the machine running the test.
  void U32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(at + i, static_cast<std::uint8_t>(v >> (8 * i)));
  }
  // Copies the bit pattern rather than converting the number, so NaN and the infinities can be
  // placed in a file too; 1.0 becomes six zero bytes followed by F0 3F.
  void F64(std::size_t at, double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) U8(at + i, static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  // A text is a length byte followed by its characters, so "X*Y" becomes 03 58 2A 59. The rest of
  // the field is left as it was, which means a shorter text written over a longer one would leave
  // the old tail behind it.
  void Text(std::size_t at, std::string_view s) {
    U8(at, static_cast<std::uint8_t>(s.size()));
    for (std::size_t i = 0; i < s.size(); ++i) U8(at + 1 + i, static_cast<std::uint8_t>(s[i]));
  }
};

// Builds the 41 bytes that precede the window parts. The last ten of them, from offset 31, are one
// mark per slot, and a part follows for each marked slot.
Bytes ExpectedHeader(int current, const std::vector<int>& used) {
  // The buffer starts as zeros, so bytes not written below, such as the filler after the title and
  // the printing flag at 21, are expected to be zero.
  Image h(DocumentHeaderSize);
  h.Text(0, "F-KELN Ver 0.3");
  h.U16(17, 10);
  // With no window open, current is -1 and the cast stores FF FF.
  h.U16(19, static_cast<std::uint16_t>(current));
  h.F64(23, 0.0);  // the print zoom: no print job has run
  for (const int slot : used) h.U8(31 + slot, 1);
  return h.b;
}

// The window part of a record with the program's defaults, for a
// 1024 x 738 picture (zoom 160).
Bytes ExpectedDefaultPart() {
  // Only defaults other than zero are listed below. The comparison covers the whole part, so each
  // byte not named here is checked to be zero.
  Image w(WindowPartSize);
  // Eleven one-byte entries at 11 to 21 are followed directly by eleven two-byte widths at 22 to
  // 43. Only the first width is 2.
  for (int i = 0; i < 11; ++i) {
    w.U8(11 + i, i % 2 == 0 ? 0 : 2);
    w.U16(22 + 2 * i, i == 0 ? 2 : 1);
  }
  // Four-byte entries start at 44, so these are entries 1 to 3; entry 0 stays zero.
  w.U32(44 + 4, 0x0000FF);
  w.U32(44 + 8, 0xFF0000);
  w.U32(44 + 12, 0x00FF00);
  w.U16(90, 0xFFFF);
  w.U16(92, 3);
  w.U8(99, 1);
  w.U8(100, 1);
  w.U16(101, 0x3333);
  w.U16(103, 1);
  w.U32(105, 0xFF0000);
  w.U32(111, 0xFFFFFF);
  w.U16(115, 160);
  // The origin is the middle of the picture: 1024 / 2 = 512 and 738 / 2 = 369.
  w.U16(117, 512);
  w.U16(119, 369);
  w.U16(125, 100);
  // The screen scale is 1.6, which matches the zoom of 160 percent above.
  w.F64(127, 1024 / 640.0);
  w.F64(137, 2.0);
  w.U8(146, 1);
  w.F64(147, 1.0);
  w.U16(179, 160);
  w.U16(181, 160);
  w.F64(511, 0.1);
  w.U16(520, 10);
  // No variable is selected: -1 as a 16-bit word.
  w.U16(522, 0xFFFF);
  // The function records follow the 550-byte window block without gaps, 923 bytes each. The index
  // here starts at 0 while Function() counts from 1, so function n begins at WindowBlockSize + (n
  // - 1) * FunctionRecordSize.
  for (std::size_t f = 0; f < FunctionCount; ++f) {
    const std::size_t at = WindowBlockSize + f * FunctionRecordSize;
    // The domain texts are 104 bytes apart, a length byte and room for 103 characters. The three
    // expressions before them stay empty because their length bytes are zero.
    w.Text(at + 483, "0");
    w.Text(at + 587, "5");
    w.Text(at + 691, "0");
    w.Text(at + 795, "5");
    w.U32(at + 899, 0x008000);
    w.U16(at + 903, 1);
    w.U16(at + 905, 1);
    w.U16(at + 907, 10);
    w.U16(at + 909, 10);
    w.U8(at + 914, 1);
    w.U16(at + 919, 10);
    w.U16(at + 921, 1);
  }
  return w.b;
}

// The file has no separators or padding between header and parts, so plain joining gives the
// expected document.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The tests work on the one shared window table: they mark slots as used, change their records,
// write the table to bytes and install those bytes back into the same table. A test that needs the
// state from before a load has to copy it first.
class QvxDocument : public testsupport::QuillfenFixture {
 protected:
  // Marking the slot is enough for the writer, which goes by the record and needs no real window.
  // The record keeps the defaults the fixture gave it.
  void Open(int slot) { shell::Record(slot).InUse = 1; }

  // Changes every kind of field of window n to a value in its range.
  void Disturb(int n) {
    shell::MDIrec1& r = shell::Record(n);
    QuillfenFields& w = Window(n);
    r.LineStyles[3] = 4;
    r.LineWidths[2] = 5;
    r.Colors[7] = platform::Rgb(1, 2, 3);
    // A negative style has to come back as it was stored; unlike the pen widths, it is not
    // expected to be held to a range from 1.
    r.AxisStyle = -3;
    r.AxisPattern = 0x1111;
    r.GridColor = platform::Rgb(9, 8, 7);
    r.ShowAxes = 1;
    r.SnapToGrid = 0;
    // Zoom, origin and scroll are moved off their defaults so that the round trip can show they
    // are not taken over on loading.
    r.ZoomPercent = 300;
    r.OriginX = 100;
    r.ScrollY = -75;
    w.ViewFlags[4] = 7;
    w.Show3DAxes = 0;
    w.Show3DGrid = 1;
    w.ReservedWord = -2;
    w.PaintFaces = 1;
    w.CutByPlane = 1;
    w.ReservedDouble = -0.5;
    w.PlaneC = 2.25;
    w.PlaneD = -1e-3;
    // Both ends of the range the reader accepts; 400 would come back as 360 and -5 as 0.
    w.ViewAngles = {0, 360};
    w.VariableValues[17] = -99.5;
    w.VariableValues[40] = 1.0 / 3.0;
    w.VariableStep = 0.005;
    w.ReservedByte = 9;
    w.FunctionFilter = 4;
    // SelectedVariable counts among the letters in use, not through the alphabet. With letters 0
    // and 2 used, 1 is the highest valid selection, and the reader would bring a 2 back to 0.
    w.UsedLetters[0] = 1;
    w.UsedLetters[2] = 1;
    w.SelectedVariable = 1;
    // The last record of the window, so a wrong record size or count shows up here first.
    FunctionRecord& f = w.Function(9);
    f.ExpressionX = "S*COS(T)";
    f.ExpressionY = "S*SIN(T)";
    // Exactly fills the field, as the 103 characters of DomainMaxS do below. One character more
    // would not fit beside the length byte.
    f.ExpressionZ.Assign(std::string(160, 'A'));
    f.DomainMinT = "-2*A";
    f.DomainMaxS.Assign(std::string(103, '9'));
    f.LineColor = platform::Rgb(200, 100, 50);
    f.LineWidth = 9;
    f.DrawKind = 0;
    // 80 and 1 are the largest and smallest division counts the reader leaves alone.
    f.DivisionsS = 80;
    f.DivisionsT = 1;
    f.FunctionType = RotationY;
    f.HiddenInPaint = 1;
    f.EdgeFaces = 0;
    f.EdgeColor = platform::Rgb(0, 0, 1);
    f.FaceColorIndex = 0;
    f.BackFaceColorIndex = 15;
  }

  // A refused document is recorded as a failure and an empty image is returned, so the calling
  // test runs on without dereferencing an empty optional.
  static DocumentImage Read(const Bytes& bytes) {
    std::optional<DocumentImage> image = ReadDocument(bytes);
    EXPECT_TRUE(image.has_value());
    return image ? *image : DocumentImage{};
  }

  // Installs a document into the shared table as the loader does, each
  // window "created" by marking it.
  void Install(const DocumentImage& image) {
    // Every slot is freed first, so a window found in the table afterwards can only have come from
    // the image.
    for (int i = 0; i < SlotCount; ++i) FreeWindowSlot(shell::WindowTable, i);
    int first = -1;
    // No creation callback is passed, so nothing can veto a slot. ASSERT_TRUE leaves only this
    // helper when it fails: the calling test goes on, with CurrentWindow unchanged.
    ASSERT_TRUE(InstallDocument(image, shell::WindowTable, nullptr, first));
    // The lowest loaded slot becomes current, not the one named in the header; for an empty
    // document this is -1.
    shell::CurrentWindow = first;
  }
};

TEST_F(QvxDocument, AnEmptyDocumentIsItsHeader) {
  shell::CurrentWindow = -1;
  EXPECT_EQ(WriteDocument(shell::WindowTable, -1), ExpectedHeader(-1, {}));
}

TEST_F(QvxDocument, ADefaultWindowIsWrittenByteForByte) {
  Open(0);
  const Bytes bytes = WriteDocument(shell::WindowTable, 0);
  // 41 header bytes and one part of 550 + 9 * 923 = 8857 bytes.
  ASSERT_EQ(bytes.size(), 8898u);
  EXPECT_EQ(bytes, Concat({ExpectedHeader(0, {0}), ExpectedDefaultPart()}));
}

// Fields whose neighbours have the same default, set one at a time.
TEST_F(QvxDocument, EachFieldSitsAtItsOffset) {
  Open(0);
  // Function 2 lies one record past the window block, because function 1 comes directly after the
  // block.
  constexpr std::size_t f2 = WindowBlockSize + FunctionRecordSize;
  // Each case makes the same change twice: set changes the live record through its fields, and
  // expect patches the hand-written bytes. The two agree only if the field sits at the stated
  // offset and has the stated width.
  struct Case {
    const char* name;
    std::function<void(shell::MDIrec1&, QuillfenFields&)> set;
    std::function<void(Image&)> expect;
  };
  const std::vector<Case> cases = {
      {"Show3DAxes before SnapToGrid", [](auto&, auto& w) { w.Show3DAxes = 0; },
       [](Image& i) { i.U8(99, 0); }},
      {"SnapToGrid", [](auto& r, auto&) { r.SnapToGrid = 0; }, [](Image& i) { i.U8(100, 0); }},
      {"ShowGrid, Show3DGrid", [](auto& r, auto& w) { r.ShowGrid = 2, w.Show3DGrid = 3; },
       [](Image& i) { i.U8(109, 2), i.U8(110, 3); }},
      {"view angles",
       [](auto&, auto& w) {
         w.ViewAngles = {10, 20};
       },
       [](Image& i) { i.U16(179, 10), i.U16(181, 20); }},
      {"plane", [](auto&, auto& w) { w.PlaneB = 2, w.PlaneC = 3, w.PlaneD = 4; },
       [](Image& i) { i.F64(155, 2), i.F64(163, 3), i.F64(171, 4); }},
      {"first and last variable",
       [](auto&, auto& w) { w.VariableValues[0] = 1.5, w.VariableValues[40] = -2; },
       [](Image& i) { i.F64(183, 1.5), i.F64(503, -2); }},
      {"reserved byte, filter, selection, last letter",
       [](auto&, auto& w) {
         w.ReservedByte = 4, w.FunctionFilter = 3, w.SelectedVariable = 0, w.UsedLetters[25] = 1;
       },
       [](Image& i) { i.U8(519, 4), i.U16(520, 3), i.U16(522, 0), i.U8(549, 1); }},
      {"LinkPlane, ShowOppositeSide",
       [](auto&, auto& w) { w.LinkPlane = 1, w.ShowOppositeSide = 0; },
       [](Image& i) { i.U8(145, 1), i.U8(146, 0); }},
      {"function 2's texts",
       [](auto&, auto& w) { w.Function(2).ExpressionY = "T", w.Function(2).DomainMaxT = "7"; },
       [](Image& i) { i.Text(f2 + 161, "T"), i.Text(f2 + 795, "7"); }},
      {"function 2's look",
       [](auto&, auto& w) {
         FunctionRecord& f = w.Function(2);
         f.DivisionsS = 20, f.DivisionsT = 30, f.FunctionType = 2, f.HiddenInPaint = 1,
         f.EdgeFaces = 0;
         f.EdgeColor = 0x010203, f.FaceColorIndex = 4, f.BackFaceColorIndex = 5;
       },
       [](Image& i) {
         i.U16(f2 + 907, 20), i.U16(f2 + 909, 30), i.U16(f2 + 911, 2), i.U8(f2 + 913, 1);
         i.U8(f2 + 914, 0), i.U32(f2 + 915, 0x010203), i.U16(f2 + 919, 4), i.U16(f2 + 921, 5);
       }},
  };
  for (const Case& c : cases) {
    // Run by hand to bring the defaults back for each case. Otherwise the change made by the case
    // before would still be in the record and the comparison with the default part would fail.
    SetUp();
    Open(0);
    c.set(shell::Record(0), Window(0));
    // An image of size 0 accepts no writes, so the bytes must be assigned before expect runs.
    Image part(0);
    part.b = ExpectedDefaultPart();
    c.expect(part);
    // Comparing the whole part, rather than the patched bytes alone, also catches a field that
    // spills into its neighbour.
    EXPECT_EQ(WriteWindowPart(shell::Record(0)), part.b) << c.name;
  }
}

TEST_F(QvxDocument, WindowsFollowInSlotOrder) {
  Open(0);
  Open(3);
  // Function 1 of the window in slot 3.
  Function(1, 3).ExpressionX = "X*Y";
  const Bytes bytes = WriteDocument(shell::WindowTable, 3);
  // 41 + 2 * 8857. The free slots 1 and 2 take up no room; only the marks in the header tell which
  // slot a part belongs to.
  ASSERT_EQ(bytes.size(), 17755u);
  Bytes third = ExpectedDefaultPart();
  Image patch(0);
  patch.b = third;
  patch.Text(WindowBlockSize, "X*Y");
  EXPECT_EQ(bytes, Concat({ExpectedHeader(3, {0, 3}), ExpectedDefaultPart(), patch.b}));
}

TEST_F(QvxDocument, SaveOpenSaveKeepsEveryStoredField) {
  Open(2);
  Open(5);
  Disturb(5);
  // These two flags are not part of the file. They are set away from their defaults here, and the
  // checks below expect the defaults after loading while the written bytes still match.
  Window(5).FunctionShown[3] = 1;
  Window(5).AllFunctionsShown = 0;
  shell::WindowTable.Spare = 6;
  shell::WindowTable.PrintZoom = 0.75;
  const Bytes first = WriteDocument(shell::WindowTable, 5);

  Install(Read(first));
  EXPECT_EQ(shell::CurrentWindow, 2);
  EXPECT_EQ(shell::WindowTable.PrintZoom, 0.75);
  // 5 is passed again because the current window is written into the header. After loading,
  // CurrentWindow is 2, and using it would make the headers differ.
  const Bytes second = WriteDocument(shell::WindowTable, 5);
  ASSERT_EQ(second.size(), first.size());

  // Only the zoom, origin and scroll of each window are not taken over:
  // the loaded window starts with the defaults of these.
  Bytes expected = first;
  const Bytes defaults = ExpectedDefaultPart();
  // The two parts begin at 41 and at 41 + 8857 = 8898, for slots 2 and 5.
  for (const std::size_t part : {DocumentHeaderSize, DocumentHeaderSize + WindowPartSize}) {
    // Bytes 115 to 124 are five two-byte words: the zoom, two for the origin and two for the
    // scroll.
    for (std::size_t i = 115; i < 125; ++i) expected[part + i] = defaults[i];
  }
  EXPECT_EQ(second, expected);

  const shell::MDIrec1& loaded = shell::Record(5);
  EXPECT_EQ(loaded.ZoomPercent, 160);
  EXPECT_EQ(loaded.ScrollY, 0);
  EXPECT_EQ(Window(5).FunctionShown, (std::array<std::uint8_t, FunctionCount>{}));
  EXPECT_EQ(Window(5).AllFunctionsShown, 1);
  EXPECT_EQ(Function(9, 5).ExpressionZ.View(), std::string(160, 'A'));
  EXPECT_EQ(Function(9, 5).DomainMinT.View(), "-2*A");
  // Slots without a mark in the header must stay free after the load.
  for (const int free : {0, 1, 3, 4, 6, 7, 8, 9}) EXPECT_EQ(shell::Record(free).InUse, 0) << free;
}

TEST_F(QvxDocument, SaveOpenSaveIsByteEqualWhateverThePrintZoom) {
  EXPECT_EQ(shell::WindowTable.PrintZoom, 0.0);  // a table that never printed
  Open(0);
  Open(3);
  // A window as the user leaves it (the zoom, origin and scroll, which come
  // back as the defaults, untouched).
  Window(3).ViewAngles = {30, 200};
  // Variable values are indexed by row, so the letter is converted first.
  Window(3).VariableValues[RowOfLetter('B')] = 2.5;
  Window(3).Function(2).FunctionType = RotationX;
  Window(3).Function(2).ExpressionX = "1+X^2/4";
  for (const double zoom : {0.0, 2.5}) {
    shell::WindowTable.PrintZoom = zoom;
    const Bytes first = WriteDocument(shell::WindowTable, 3);
    shell::WindowTable.PrintZoom = 7.0;  // whatever the table held before
    Install(Read(first));
    EXPECT_EQ(shell::WindowTable.PrintZoom, zoom);
    // Here the bytes must match without any patching, because zoom, origin and scroll were left at
    // the defaults that loading gives them.
    EXPECT_EQ(WriteDocument(shell::WindowTable, 3), first) << zoom;
  }
}

TEST_F(QvxDocument, AnEmptyDocumentLoadsAsNoWindow) {
  const DocumentImage image = Read(ExpectedHeader(-1, {}));
  EXPECT_EQ(image.WindowCount(), 0);
  EXPECT_EQ(image.FirstSlot(), -1);
  Install(image);
  EXPECT_EQ(shell::FirstOpenWindow(shell::WindowTable), -1);
  EXPECT_EQ(shell::CurrentWindow, -1);
}

TEST_F(QvxDocument, AWindowThatCannotBeCreatedStopsTheInstall) {
  Open(0);
  Open(4);
  Open(7);
  const DocumentImage image = Read(WriteDocument(shell::WindowTable, 0));
  std::vector<int> opened;
  int first = -1;
  // The callback stands in for creating a window and refuses slot 4. The install must then return
  // false at once.
  EXPECT_FALSE(InstallDocument(
      image, shell::WindowTable,
      [&](int slot) {
        opened.push_back(slot);
        return slot != 4;
      },
      first));
  // Slot 7 is never asked for, so creation goes in slot order and ends at the first refusal.
  EXPECT_EQ(opened, (std::vector<int>{0, 4}));
  // The window created before the refusal is still reported, so a caller can tell that part of the
  // document has been opened.
  EXPECT_EQ(first, 0);
}

// Every corrupt file is refused as a whole: the window table is as it was.
TEST_F(QvxDocument, ACorruptFileChangesNothing) {
  Open(0);
  Open(1);
  Disturb(1);
  const Bytes good = WriteDocument(shell::WindowTable, 1);
  // Both helpers work on copies, so each case differs from the good document in just one way.
  auto with = [&](std::size_t at, std::uint8_t v) {
    Bytes b = good;
    b[at] = v;
    return b;
  };
  auto cut = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + n); };
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // The cuts fall at different stages of reading: 40 is one byte short of the header, 41 + 300
  // lies within the 550-byte window block, and 41 + 600 is 50 bytes into the first function
  // record. In the last case the header promises three windows while the bytes hold two.
  const std::vector<Case> cases = {
      {"empty", {}},
      {"header cut short", cut(40)},
      {"first byte not 14", with(0, 13)},
      {"one character differs", with(14, '4')},
      {"ends inside the window block", cut(DocumentHeaderSize + 300)},
      {"ends inside the first window's function records", cut(DocumentHeaderSize + 600)},
      {"ends one byte short", cut(good.size() - 1)},
      {"a slot marked that has no part", with(31 + 8, 1)},
  };
  // The table is now made to differ from the document: slot 0 is used in the file but free here,
  // and slot 4 the other way round. Even a partial take-over would therefore change the marks
  // compared at the end.
  shell::Record(0).InUse = 0;
  Open(4);
  const std::vector<std::uint8_t> inUse = [] {
    std::vector<std::uint8_t> v;
    for (int i = 0; i < SlotCount; ++i) v.push_back(shell::Record(i).InUse);
    return v;
  }();
  const QuillfenFields before = Window(1);

  QTemporaryDir dir;
  for (const Case& c : cases) {
    // Each case goes through both entries, the reader of bytes and the reader of files, since only
    // the second supplies the message and caption.
    EXPECT_FALSE(ReadDocument(c.bytes).has_value()) << c.name;
    const QString path = dir.filePath("bad.qvx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<qint64>(c.bytes.size()));
    // Closing flushes the buffered bytes; the reader opens the file by its path and might
    // otherwise find it incomplete.
    file.close();
    DocumentImage image;
    const FileResult r = ReadDocumentFile(path.toStdString(), image);
    EXPECT_FALSE(r.Ok) << c.name;
    EXPECT_EQ(r.Message, "ファイルが読めません．") << c.name;
    EXPECT_EQ(r.Caption, "読み込みエラー") << c.name;
    // A refused file must leave the image empty, with no windows from the part that could be read.
    EXPECT_EQ(image.WindowCount(), 0) << c.name;
  }
  DocumentImage image;
  EXPECT_FALSE(ReadDocumentFile(dir.filePath("missing.qvx").toStdString(), image).Ok);

  for (int i = 0; i < SlotCount; ++i) EXPECT_EQ(shell::Record(i).InUse, inUse[i]) << i;
  EXPECT_TRUE(Window(1) == before);
}

TEST_F(QvxDocument, FillerAndTrailingBytesAreNotRead) {
  Open(0);
  Bytes bytes = WriteDocument(shell::WindowTable, 0);
  // The title takes bytes 0 to 14, its length byte included, so 15 is the first filler byte.
  bytes[15] = 0xAA;
  bytes[17] = 3;  // slot count, not read
  bytes[21] = 1;  // printing flag, ignored
  bytes.push_back(0x55);
  const DocumentImage image = Read(bytes);
  EXPECT_EQ(image.FirstSlot(), 0);
  // Set beforehand so that the check below proves something: installing clears the flag, although
  // both the table and the file say 1.
  shell::WindowTable.IsPrinting = 1;
  Install(image);
  EXPECT_EQ(shell::WindowTable.IsPrinting, 0);
}

// Values that no dialog could have stored are brought into the ranges the
// drawing and the tool windows index with.
TEST_F(QvxDocument, ReadValuesAreHeldToTheirRanges) {
  Open(0);
  const Bytes good = WriteDocument(shell::WindowTable, 0);
  const std::size_t block = DocumentHeaderSize;
  // 41 + 550 = 591 is where function 1 starts; the offsets added to fn are those within a function
  // record.
  const std::size_t fn = block + WindowBlockSize;  // function 1
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // patch puts bad values into a good file, and ok looks at the window read from it. The generic
  // lambdas take only those arguments they need.
  struct Case {
    const char* name;
    std::function<void(Image&)> patch;
    std::function<bool(const shell::MDIrec1&, const QuillfenFields&, const FunctionRecord&)> ok;
  };
  const std::vector<Case> cases = {
      {"divisions 0 and 900", [&](Image& i) { i.U16(fn + 907, 0), i.U16(fn + 909, 900); },
       [](auto&, auto&, auto& f) { return f.DivisionsS == 1 && f.DivisionsT == 80; }},
      {"line width 0", [&](Image& i) { i.U16(fn + 903, 0); },
       [](auto&, auto&, auto& f) { return f.LineWidth == 1; }},
      {"line width 50", [&](Image& i) { i.U16(fn + 903, 50); },
       [](auto&, auto&, auto& f) { return f.LineWidth == 9; }},
      {"draw kind 5, type -1", [&](Image& i) { i.U16(fn + 905, 5), i.U16(fn + 911, 0xFFFF); },
       [](auto&, auto&, auto& f) { return f.DrawKind == 1 && f.FunctionType == 0; }},
      {"type 7", [&](Image& i) { i.U16(fn + 911, 7); },
       [](auto&, auto&, auto& f) { return f.FunctionType == 3; }},
      {"colour indices 16 and -3", [&](Image& i) { i.U16(fn + 919, 16), i.U16(fn + 921, 0xFFFD); },
       [](auto&, auto&, auto& f) { return f.FaceColorIndex == 15 && f.BackFaceColorIndex == 0; }},
      {"text lengths past their fields", [&](Image& i) { i.U8(fn, 255), i.U8(fn + 483, 200); },
       [](auto&, auto&, auto& f) {
         // Length bytes of 255 and 200 are cut to what the fields can hold, so the text never
         // reaches into the next field.
         return f.ExpressionX.Size() == 160 && f.DomainMinS.Size() == 103;
       }},
      {"pen widths",
       [&](Image& i) { i.U16(block + 22, 0), i.U16(block + 92, 40), i.U16(block + 103, 0x8000); },
       [](auto& r, auto&, auto&) {
         // 0x8000 is -32768 as a signed word, so it is raised to the lowest width, just as 0 is.
         return r.LineWidths[0] == 1 && r.AxisWidth == 9 && r.GridWidth == 1;
       }},
      {"view angles", [&](Image& i) { i.U16(block + 179, 400), i.U16(block + 181, 0xFFFB); },
       [](auto&, auto& w, auto&) { return w.ViewAngles[0] == 360 && w.ViewAngles[1] == 0; }},
      {"a selected variable without letters", [&](Image& i) { i.U16(block + 522, 5); },
       [](auto&, auto& w, auto&) { return w.SelectedVariable == -1; }},
      {"a selected variable beyond the letters",
       [&](Image& i) { i.U8(block + 524, 1), i.U8(block + 526, 1), i.U16(block + 522, 2); },
       [](auto&, auto& w, auto&) { return w.SelectedVariable == 0; }},
      {"a selected variable among the letters",
       [&](Image& i) { i.U8(block + 524, 1), i.U8(block + 526, 1), i.U16(block + 522, 1); },
       [](auto&, auto& w, auto&) { return w.SelectedVariable == 1; }},
      {"letters past R do not count",
       [&](Image& i) { i.U8(block + 524 + 23, 1), i.U16(block + 522, 0); },
       [](auto&, auto& w, auto&) { return w.SelectedVariable == -1; }},
      {"function filter 11", [&](Image& i) { i.U16(block + 520, 11); },
       [](auto&, auto& w, auto&) { return w.FunctionFilter == 10; }},
      {"reals that are not finite",
       [&](Image& i) {
         i.F64(block + 127, inf), i.F64(block + 137, nan), i.F64(block + 147, nan);
         i.F64(block + 171, -inf), i.F64(block + 183 + 8 * 20, nan), i.F64(block + 511, nan);
       },
       [](auto&, auto& w, auto&) {
         // A value that is not finite cannot be clamped, so each field has a fixed replacement.
         // The screen scale becomes 1.0 here, not the 1.6 of a new window.
         return w.ScreenScale == 1.0 && w.ReservedDouble == 2.0 && w.PlaneA == 1.0 &&
                w.PlaneD == 0.0 && w.VariableValues[20] == 0.0 && w.VariableStep == 0.1;
       }},
      {"variables and step beyond the tool window's limits",
       [&](Image& i) { i.F64(block + 183, 1e9), i.F64(block + 191, -150), i.F64(block + 511, 0); },
       [](auto&, auto& w, auto&) {
         // Variables are held to -100 through 100. A step of 0 is raised to 0.001, whereas a NaN
         // step gets the default 0.1.
         return w.VariableValues[0] == 100.0 && w.VariableValues[1] == -100.0 &&
                w.VariableStep == 0.001;
       }},
  };
  for (const Case& c : cases) {
    Image bytes(0);
    bytes.b = good;
    c.patch(bytes);
    const std::optional<DocumentImage> image = ReadDocument(bytes.b);
    // A value out of range does not make a file corrupt: the document is accepted with the value
    // corrected. Only a wrong title or missing bytes cause a refusal in these tests.
    ASSERT_TRUE(image.has_value()) << c.name;
    const shell::MDIrec1& r = *image->Windows[0];
    EXPECT_TRUE(c.ok(r, Fields(r), Fields(r).Function(1))) << c.name;
  }
  // The print zoom is no range of the program's: it is kept as read,
  // whatever it holds, and written back as it was.
  for (const double zoom : {nan, -3.0, 0.0, 2.5, std::numeric_limits<double>::infinity()}) {
    Image printZoom(0);
    printZoom.b = good;
    printZoom.F64(23, zoom);
    const DocumentImage image = Read(printZoom.b);
    // Compared as bits because NaN is not equal to itself; EXPECT_EQ on the doubles would fail for
    // the first value.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(image.PrintZoom), std::bit_cast<std::uint64_t>(zoom))
        << zoom;
    Install(image);
    EXPECT_EQ(WriteDocument(shell::WindowTable, 0), printZoom.b) << zoom;
  }
}

TEST_F(QvxDocument, SavingReplacesTheFileWholeOrNotAtAll) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("doc.qvx").toStdString();
  Open(0);
  Open(1);
  // The larger document is saved first, 17755 bytes, so that the next save has to replace a longer
  // file.
  const Bytes two = WriteDocument(shell::WindowTable, 0);
  ASSERT_TRUE(SaveDocumentFile(path, two).Ok);
  DocumentImage image;
  ASSERT_TRUE(ReadDocumentFile(path, image).Ok);
  EXPECT_EQ(image.WindowCount(), 2);

  const Bytes none = ExpectedHeader(-1, {});
  ASSERT_TRUE(SaveDocumentFile(path, none).Ok);
  QFile saved(QString::fromStdString(path));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // Only the header is left. Writing over the old file without shortening it would leave the two
  // window parts behind it.
  EXPECT_EQ(saved.readAll().size(), 41);

  // Two paths that cannot be written: one in a folder that does not exist, and one that is itself
  // a folder.
  for (const std::string& bad :
       {dir.filePath("no/such/folder/doc.qvx").toStdString(), dir.path().toStdString()}) {
    const FileResult r = SaveDocumentFile(bad, two);
    EXPECT_FALSE(r.Ok) << bad;
    EXPECT_EQ(r.Message, "ファイルが保存できません．");
  }
  // The failed save onto the folder must not have removed or replaced it.
  EXPECT_TRUE(QDir(dir.path()).exists());
}

// The sample document beside the tests, made by a writer of its own: one
// window of two painted surfaces.
TEST_F(QvxDocument, TheSampleDocumentReadsAndWritesBackByteForByte) {
  // The path is built from the place of this source file, so the test does not depend on the
  // working directory, but the source tree has to be present when it runs.
  const std::string path =
      (std::filesystem::path(__FILE__).parent_path() / "data" / "two-surfaces.qvx").string();
  DocumentImage image;
  ASSERT_TRUE(ReadDocumentFile(path, image).Ok);
  ASSERT_EQ(image.WindowCount(), 1);
  const QuillfenFields& w = Fields(*image.Windows[0]);
  EXPECT_EQ(w.PaintFaces, 1);
  EXPECT_EQ(w.Function(1).ExpressionX.View(), "SIN(X)*COS(Y)*2");
  EXPECT_EQ(w.Function(2).DomainMinT.View(), "-2");
  EXPECT_EQ(w.Function(2).FaceColorIndex, 12);
  EXPECT_TRUE(w.Function(3).ExpressionX.Empty());

  Install(image);
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray saved = file.readAll();
  // Since zoom, origin and scroll are not taken over, the bytes can match only while the sample
  // holds the same values for them as a new window. A replacement sample must keep to that, and to
  // 0 as its current window.
  EXPECT_EQ(WriteDocument(shell::WindowTable, 0), Bytes(saved.begin(), saved.end()));
}

TEST(QvxCaption, TheCaptionNamesTheFileWithoutItsExtension) {
  struct Case {
    const char* path;
    const char* caption;
  };
  // The name starts after the last slash, so the dot in the folder of "/data.d/f" plays no part,
  // and a name without a dot is kept whole. The name with Japanese characters must come through
  // undamaged when its extension is removed.
  for (const Case& c : {
           Case{"/home/user/sample.qvx", "Quorrelin｢sample｣"},
           Case{"a.b.qvx", "Quorrelin｢avx｣"},
           Case{"/data/noext", "Quorrelin｢noext｣"},
           Case{"/data/短い.qvx", "Quorrelin｢短い｣"},
           Case{"/data/x.q", "Quorrelin｢x｣"},
           Case{"/data.d/f", "Quorrelin｢f｣"},
       }) {
    EXPECT_EQ(DocumentCaption("Quorrelin", c.path), c.caption) << c.path;
  }
}

}  // namespace
