#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Color.h"

namespace platform {
struct ScreenMetrics;
}

namespace shell {

using platform::ColorRef;

// What the engine and the shell need of a figure window; the window itself
// (FigureWindow) belongs to the shell's forms and owns its picture.
class ScreenWindow {
 public:
  virtual ~ScreenWindow() = default;
  // The drawing surface of the window's picture; null when it has none.
  virtual platform::Canvas* Surface() = 0;
  // Whether the window is showing on the screen.
  virtual bool IsShowing() const = 0;
  // Copies the finished picture onto the window.
  virtual void CopySurfaceToWindow() = 0;
};

struct WorldPoint {
  double X = 0.0;
  double Y = 0.0;
  bool operator==(const WorldPoint&) const = default;
};

// The program's own fields of a window record, as a value: copying a record
// copies them, and the shell copies whole records without knowing their type.
class ProgramFields {
 public:
  template <class T>
  T& As() {
    return std::any_cast<T&>(value_);
  }
  template <class T>
  const T& As() const {
    return std::any_cast<const T&>(value_);
  }
  template <class T>
  void Set(T value) {
    value_ = std::move(value);
  }
  bool HasValue() const { return value_.has_value(); }

 private:
  std::any value_;
};

inline constexpr int ColorSlots = 11;
inline constexpr int MaxControlPoints = 21;

// One figure window's state: the common fields every program shares, the
// program's own fields, and the window that occupies the slot.
struct MDIrec1 {
  std::uint8_t InUse = 0;
  std::array<std::uint8_t, ColorSlots> LineStyles{};
  std::array<std::int32_t, ColorSlots> LineWidths{};
  std::array<ColorRef, ColorSlots> Colors{};
  std::int32_t AxisStyle = 0;
  std::uint16_t AxisPattern = 0xFFFF;
  std::int32_t AxisWidth = 3;
  ColorRef AxisColor = platform::Black;
  std::uint8_t ShowAxes = 0;
  std::uint8_t SnapToGrid = 1;
  std::uint16_t GridPattern = 0x3333;
  std::int32_t GridWidth = 1;
  ColorRef GridColor = platform::Rgb(128, 128, 128);
  std::uint8_t ShowGrid = 0;
  ColorRef BackColor = platform::White;
  std::int32_t ZoomPercent = 100;
  std::int32_t OriginX = 0;
  std::int32_t OriginY = 0;
  std::int32_t ScrollX = 0;
  std::int32_t ScrollY = 0;
  std::uint8_t Show3D = 0;
  // The control points that the figure window's mouse handlers grab
  // (points 0 to PointCount); only the programs with draggable points set
  // them, the others leave PointCount at -1.
  std::int32_t PointCount = -1;
  std::array<WorldPoint, MaxControlPoints> ControlPoints{};
  ProgramFields Own;
  ScreenWindow* ScreenForm = nullptr;  // not owned: the shell's forms own the window
};

// The window table: a header and the records (10, or 50 in the
// complex-plane programs).
struct MDIrec {
  std::uint8_t IsPrinting = 0;
  std::uint8_t Spare = 0;
  // The print size of the last print job (percent / 100); 0 until one has
  // run. Nothing reads it: the 3D graph program's document keeps it.
  double PrintZoom = 0.0;
  // The 3D graph program's document and whether it has a pending change.
  std::string DocumentFileName;
  bool DocumentModified = false;
  std::vector<MDIrec1> Records;
};

// The per-program defaults of a window record.
// Why a record is set to its defaults: the start-up fills the whole table,
// a new window takes a slot, the reset command restores an open window.
enum class RecordReset { Start, NewWindow, Command };

struct RecordDefaults {
  int SlotCount = 10;
  ColorRef Color0 = platform::Rgb(0, 0, 255);
  ColorRef Color1 = platform::Rgb(255, 0, 0);
  std::uint8_t ShowAxes = 0;
  ColorRef BackColor = platform::White;
  std::string HelpFileName;
  // Sets the program's own fields of a record (and may adjust common ones,
  // e.g. the control points); runs after the common defaults.
  std::function<void(MDIrec1&)> InitOwnFields;
  // A program whose record has a layout of its own resets it whole: when
  // set, InitWindowRecord hands the whole job to it, with the reason of the
  // reset (a record may keep some of its values across a new window or the
  // reset command, but not across the start-up).
  std::function<void(MDIrec& table, int n, bool clear, RecordReset why)> InitRecordFor;
  // The complex-plane programs measure the whole screen as their picture.
  bool PictureIsWholeScreen = false;
};

// What the window-management routines need of the shell's forms.
struct WindowHooks {
  // Creates a figure window for the slot; null when it cannot be created.
  std::function<ScreenWindow*(int slot)> CreateWindow;
  // Sets the caption of a window made by CreateWindow.
  std::function<void(ScreenWindow*, const std::string&)> SetCaption;
  // Enables or disables a command (menu item, tool button, field) by its name.
  std::function<void(std::string_view name, bool enabled)> EnableCommand;
  // Sets the status bar's height.
  std::function<void(int height)> SetStatusBarHeight;
  // Places the main window.
  std::function<void(int left, int top, int width, int height)> PlaceMainWindow;
  // Tells the user that no new window can be made (beep and message).
  std::function<void()> CannotCreateWindow;
  // The commands that need an open window and those that need a free slot,
  // by name (from the main window's command table).
  std::vector<std::string> WindowCommands;
  std::vector<std::string> FreeSlotCommands;
};

// The shared globals.
extern MDIrec WindowTable;
extern int CurrentWindow;
extern std::string HelpFilePath;
extern int FullScreenWidth;
extern int FullScreenHeight;
extern int ScreenWidth;
extern int ScreenHeight;
extern std::uint8_t PrintAborted;
extern RecordDefaults ProgramDefaults;
extern WindowHooks Hooks;
// The folder of the running program, with a trailing separator.
extern std::string ProgramFolder;

inline MDIrec1& Record(int n) { return WindowTable.Records.at(static_cast<std::size_t>(n)); }
inline int SlotCount() { return static_cast<int>(WindowTable.Records.size()); }

bool AnyWindowOpen();
// Whether n is a slot of the table with its window open.
bool IsOpenWindow(int n);
// The lowest slot in use, -1 when none is.
int FirstOpenWindow(const MDIrec& table);
int FirstOpenWindow();
int FindFreeWindowSlot();
bool CreateScreenWindow();
void EnableWindowCommands(bool enable);
void FitStatusBarHeight();
void InitWindowTable(MDIrec& table);
void InitMainWindow(MDIrec& table);
void InitWindowRecord(MDIrec& table, int n, bool clear);
// The common fields of a record at their defaults, with the given
// program's colours; the program's own fields are left alone (a program that
// resets its records whole starts from these too).
void InitCommonRecordFields(MDIrec1& r, const RecordDefaults& d);
void InitWindowRecord(MDIrec& table, int n, bool clear, RecordReset why);

// The zoom that fits a 640 x 460 picture into the figure window's picture,
// in steps of 10 %.
std::int32_t DefaultZoom();

// Measures the screen into the size globals.
void MeasureScreen(const platform::ScreenMetrics& m);

}  // namespace shell
