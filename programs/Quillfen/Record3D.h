#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "shared/table/WindowTable.h"

namespace quillfen {

using platform::ColorRef;

inline constexpr int SlotCount = 10;
inline constexpr int FunctionCount = 9;
inline constexpr int VariableCount = 41;
inline constexpr int LetterCount = 26;
inline constexpr int ExpressionCapacity = 160;
inline constexpr int DomainCapacity = 103;
inline constexpr int MaxDivisions = 80;

// A text of at most N bytes with its length byte, as the record and the
// document hold it. The bytes past the length are kept as they are, so a
// document's field round-trips byte for byte.
template <std::size_t N>
class ShortString {
 public:
  static constexpr std::size_t Capacity = N;

  ShortString() = default;
  // Too long a text is a programming error: callers hold their texts to the
  // field's width before they store them.
  ShortString(std::string_view text) {
    if (!Assign(text)) throw std::length_error("text longer than its field");
  }
  ShortString(const char* text) : ShortString(std::string_view(text)) {}
  // Stores the text; false, and nothing changed, when it does not fit.
  bool Assign(std::string_view text) {
    if (text.size() > N) return false;
    for (std::size_t i = 0; i < text.size(); ++i) bytes_[i] = text[i];
    length_ = static_cast<std::uint8_t>(text.size());
    return true;
  }
  std::string_view View() const { return {bytes_.data(), length_}; }
  operator std::string_view() const { return View(); }
  bool Empty() const { return length_ == 0; }
  std::size_t Size() const { return length_; }
  // The whole field, meaningful bytes and the rest.
  const std::array<char, N>& Bytes() const { return bytes_; }
  std::array<char, N>& Bytes() { return bytes_; }
  std::uint8_t& LengthByte() { return length_; }

  bool operator==(const ShortString&) const = default;

 private:
  static_assert(N <= 255, "the length is one byte");
  std::uint8_t length_ = 0;
  std::array<char, N> bytes_{};
};

using ExpressionText = ShortString<ExpressionCapacity>;
using DomainText = ShortString<DomainCapacity>;

// One function of a window: its texts, its look and how finely it is sampled.
struct FunctionRecord {
  ExpressionText ExpressionX;
  ExpressionText ExpressionY;
  ExpressionText ExpressionZ;
  DomainText DomainMinS{"0"};
  DomainText DomainMaxS{"5"};
  DomainText DomainMinT{"0"};
  DomainText DomainMaxT{"5"};
  ColorRef LineColor = platform::Rgb(0, 128, 0);
  std::int16_t LineWidth = 1;
  std::int16_t DrawKind = 1;
  std::uint16_t DivisionsS = 10;
  std::uint16_t DivisionsT = 10;
  std::int16_t FunctionType = 0;
  std::uint8_t HiddenInPaint = 0;
  std::uint8_t EdgeFaces = 1;
  ColorRef EdgeColor = platform::Black;
  std::int16_t FaceColorIndex = 10;
  std::int16_t BackFaceColorIndex = 1;

  bool operator==(const FunctionRecord&) const = default;
};

// The function types of FunctionType.
enum FunctionKind : std::int16_t { GraphXY = 0, Parametric = 1, RotationX = 2, RotationY = 3 };

// The program's own fields of a window record (held in MDIrec1::Own), with
// the record's block of nine function records. A copy copies the block.
struct QuillfenFields {
  std::array<std::uint8_t, shell::ColorSlots> ViewFlags{};
  std::uint8_t Show3DAxes = 1;
  std::uint8_t Show3DGrid = 0;
  std::int16_t ReservedWord = 100;
  double ScreenScale = 1.0;
  // Indexed by cell row; the formula language takes rows 10 to 34 from here.
  std::array<double, VariableCount> VariableValues{};
  double VariableStep = 0.1;
  std::uint8_t ReservedByte = 0;
  std::int16_t FunctionFilter = 10;
  std::int16_t SelectedVariable = -1;
  std::array<std::int16_t, 2> ViewAngles{160, 160};
  std::uint8_t PaintFaces = 0;
  std::uint8_t CutByPlane = 0;
  double ReservedDouble = 2.0;
  std::uint8_t LinkPlane = 0;
  std::uint8_t ShowOppositeSide = 1;
  double PlaneA = 1.0;
  double PlaneB = 0.0;
  double PlaneC = 0.0;
  double PlaneD = 0.0;
  // Nine records (function n at index n - 1), or none while the slot is free.
  std::vector<FunctionRecord> FunctionRecords;
  std::array<std::uint8_t, FunctionCount> FunctionSampled{};
  std::array<std::uint8_t, LetterCount> UsedLetters{};
  std::array<std::uint8_t, FunctionCount> FunctionShown{};
  std::uint8_t AllFunctionsShown = 1;

  bool HasBlock() const { return FunctionRecords.size() == FunctionCount; }
  // Function n, 1 to 9; throws when n is out of range or there is no block.
  FunctionRecord& Function(int n) { return FunctionRecords.at(FunctionIndex(n)); }
  const FunctionRecord& Function(int n) const { return FunctionRecords.at(FunctionIndex(n)); }

  bool operator==(const QuillfenFields&) const = default;

 private:
  static std::size_t FunctionIndex(int n) {
    if (n < 1 || n > FunctionCount) throw std::out_of_range("function number");
    return static_cast<std::size_t>(n - 1);
  }
};

// The program's fields of a record; throws std::bad_any_cast when the record
// holds none.
QuillfenFields& Fields(shell::MDIrec1& record);
const QuillfenFields& Fields(const shell::MDIrec1& record);
// The same, or null.
QuillfenFields* FindFields(shell::MDIrec1& record);
const QuillfenFields* FindFields(const shell::MDIrec1& record);
// The fields of window n of the shell's table, or null when n is no slot or
// the record holds no fields.
QuillfenFields* WindowFields(int n);

// Gives record n of the table its defaults. clear is true when the table is
// set up, a new window takes the slot or a document slot is read; false for
// the reset command, which keeps the slot's window.
void InitWindowRecord(shell::MDIrec& table, int n, bool clear);
// Releases record n's block of function records and frees the slot.
void FreeWindowSlot(shell::MDIrec& table, int n);

// The defaults of one record without the table header: the common fields
// that this program sets its own way, all its own fields and a block of nine
// defaulted functions. Colour slots 4 to 10 and UsedLetters keep their values.
void SetRecordDefaults(shell::MDIrec1& record);

// The program's record defaults for the shell's start-up.
shell::RecordDefaults QuillfenRecordDefaults();

// Called when a record is cleared, to turn the condition dialog to its first
// page; set by the dialog while it exists.
extern std::function<void()> ConditionDialogToFirstPage;

inline constexpr const char* HelpFileName = "Quillfen.HLP";

}  // namespace quillfen
