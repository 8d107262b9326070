#pragma once

// The document file of the 3D graph program: all open figure windows in one
// little-endian byte stream (a 41-byte header, then per window its settings
// block and its nine function records). The reader parses and checks a
// whole file into a staging image before anything in the window table
// changes, and brings every value into the range the program works with.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "programs/Quillfen/Record3D.h"
#include "shared/table/WindowTable.h"

namespace quillfen {

inline constexpr std::size_t DocumentHeaderSize = 41;
inline constexpr std::size_t WindowBlockSize = 550;
inline constexpr std::size_t FunctionRecordSize = 923;
inline constexpr std::size_t WindowPartSize = WindowBlockSize + FunctionCount * FunctionRecordSize;
inline constexpr std::size_t MaxDocumentSize = DocumentHeaderSize + SlotCount * WindowPartSize;
inline constexpr std::string_view DocumentSignature = "F-KELN Ver 0.3";
inline constexpr const char* DocumentExtension = "qvx";

inline constexpr const char* CannotSaveMessage = "ファイルが保存できません．";
inline constexpr const char* CannotReadMessage = "ファイルが読めません．";
inline constexpr const char* ReadErrorCaption = "読み込みエラー";

// A checked document: the header fields that are taken over and the window
// of every slot that the file holds. A staged window is a record with the
// file's fields; the fields the file does not store have their defaults.
struct DocumentImage {
  std::uint8_t Spare = 0;
  double PrintZoom = 0.0;
  std::array<std::optional<shell::MDIrec1>, SlotCount> Windows;

  // The first slot that holds a window, or -1.
  int FirstSlot() const;
  int WindowCount() const;
};

// The bytes of the document of a table: its header and every slot in use.
// currentWindow goes into the header (it is not read back).
std::vector<std::uint8_t> WriteDocument(const shell::MDIrec& table, int currentWindow);

// The window block and the nine function records of one record, as written.
std::vector<std::uint8_t> WriteWindowPart(const shell::MDIrec1& record);

// Parses a whole document; nothing when it is not one or ends early. Bytes
// after the last window part are ignored.
std::optional<DocumentImage> ReadDocument(std::span<const std::uint8_t> bytes);

// Takes a staged window over into a record that was just cleared: every
// field the file stores, except the zoom, origin and scroll, which keep the
// record's defaults; the window, the slot flag and the shown functions are
// the record's too. staged is a window of ReadDocument: it holds the
// program's fields and their function block.
void TakeOverWindow(const shell::MDIrec1& staged, shell::MDIrec1& record);

// Puts a checked document into the table: the header's spare byte and print
// zoom, then for each window in slot order the slot is cleared, the window
// taken over and marked in use, and openWindow is called for it (it creates
// and draws the window). Stops when openWindow fails; the result is false
// then. firstSlot receives the first slot that was installed (or -1).
bool InstallDocument(const DocumentImage& image, shell::MDIrec& table,
                     const std::function<bool(int slot)>& openWindow, int& firstSlot);

// The outcome of a file operation, with the message for the user when it
// failed.
struct FileResult {
  bool Ok = true;
  std::string Message;
  std::string Caption;
  explicit operator bool() const { return Ok; }
};

// Writes the bytes atomically: on any failure the file keeps what it held.
FileResult SaveDocumentFile(const std::string& path, std::span<const std::uint8_t> bytes);
// Reads and checks the document at path; nothing in the table changes.
FileResult ReadDocumentFile(const std::string& path, DocumentImage& image);

// The main window's caption for a document: title + "｢" + name + "｣", the
// name being the file name without its folder from which the first "." and
// the three characters after it are removed.
std::string DocumentCaption(std::string_view title, std::string_view path);

}  // namespace quillfen
