/*
 * Keeps the table of figure-window records together with the current slot, the screen sizes and
 * the per-program defaults. Start-up measures the screen first, since the default zoom and origin
 * derive from those sizes, and then resets the records one by one. A new window takes the lowest
 * free slot, is built through a hook, and only then gets its record reset and marked in use.
 * ProgramDefaults has to be filled before start-up, while an unset hook is skipped or, for
 * CreateWindow, counts as a failure.
 */
#include "shared/table/WindowTable.h"

#include "platform/Round.h"
#include "platform/Services.h"
#include "platform/SystemMetrics.h"
#include "shared/table/Random.h"

namespace shell {

MDIrec WindowTable;
int CurrentWindow = 0;
std::string HelpFilePath;
int FullScreenWidth = 1024;
int FullScreenHeight = 738;
int ScreenWidth = 1024;
int ScreenHeight = 768;
std::uint8_t PrintAborted = 0;
RecordDefaults ProgramDefaults;
WindowHooks Hooks;
std::string ProgramFolder;

bool AnyWindowOpen() {
  for (const MDIrec1& r : WindowTable.Records)
    if (r.ScreenForm != nullptr && r.InUse == 1) return true;
  return false;
}

bool IsOpenWindow(int n) {
  // The range test comes first because Record throws outside the table; -1 is therefore a valid
  // argument.
  if (n < 0 || n >= SlotCount()) return false;
  const MDIrec1& r = Record(n);
  return r.InUse == 1 && r.ScreenForm != nullptr;
}

// Tests InUse alone, so a record without a ScreenForm counts here but not in IsOpenWindow.
int FirstOpenWindow(const MDIrec& table) {
  for (std::size_t i = 0; i < table.Records.size(); ++i)
    if (table.Records[i].InUse != 0) return static_cast<int>(i);
  return -1;
}

int FirstOpenWindow() { return FirstOpenWindow(WindowTable); }

int FindFreeWindowSlot() {
  for (int i = 0; i < SlotCount(); ++i)
    if (WindowTable.Records[i].InUse == 0) return i;
  return -1;
}

bool CreateScreenWindow() {
  const int slot = FindFreeWindowSlot();
  if (slot < 0) return false;
  const int previous = CurrentWindow;
  // The new window's creation takes its slot from CurrentWindow.
  CurrentWindow = slot;
  ScreenWindow* window = Hooks.CreateWindow ? Hooks.CreateWindow(slot) : nullptr;
  if (window == nullptr) {
    CurrentWindow = previous;
    if (Hooks.CannotCreateWindow) Hooks.CannotCreateWindow();
    return false;
  }
  // With clear set, the default reset wipes InUse and ScreenForm, so the slot is claimed only
  // afterwards.
  InitWindowRecord(WindowTable, slot, true, RecordReset::NewWindow);
  MDIrec1& r = Record(slot);
  r.InUse = 1;
  r.ScreenForm = window;
  if (Hooks.SetCaption) Hooks.SetCaption(window, "画面" + std::to_string(slot + 1));
  EnableWindowCommands(true);
  return true;
}

void EnableWindowCommands(bool enable) {
  if (!Hooks.EnableCommand) return;
  for (const std::string& name : Hooks.WindowCommands) Hooks.EnableCommand(name, enable);
  // These follow the table and ignore enable, so InUse must be up to date before the call.
  const bool slotFree = FindFreeWindowSlot() >= 0;
  for (const std::string& name : Hooks.FreeSlotCommands) Hooks.EnableCommand(name, slotFree);
}

std::int32_t DefaultZoom() {
  const double a = FullScreenWidth / 640.0;
  const double b = FullScreenHeight / 460.0;
  // The tighter ratio wins: 1024 x 738 gives 1.6 and about 1.604, hence 16.0 and a zoom of 160 %.
  // The clamp keeps the result within 10 to 500 %.
  double z = a < b ? 10.0 * a : 10.0 * b;
  if (z < 1.0)
    z = 1.0;
  else if (z > 50.0)
    z = 50.0;
  return platform::Round(z) * 10;
}

void FitStatusBarHeight() {
  if (Hooks.SetStatusBarHeight) Hooks.SetStatusBarHeight(platform::Metrics().Measure().MenuCy);
}

void MeasureScreen(const platform::ScreenMetrics& m) {
  if (ProgramDefaults.PictureIsWholeScreen) {
    FullScreenWidth = m.ScreenCx;
    FullScreenHeight = m.ScreenCy;
  } else {
    FullScreenWidth = m.FullScreenCx;
    FullScreenHeight = m.FullScreenCy - m.MenuCy;
  }
  ScreenWidth = m.ScreenCx;
  ScreenHeight = m.ScreenCy;
}

void InitWindowTable(MDIrec& table) {
  Randomize();
  table.IsPrinting = 0;
  table.Spare = 0;
  table.PrintZoom = 0.0;
  CurrentWindow = 0;
  MeasureScreen(platform::Metrics().Measure());
  // Drops every old record; a window still named by a ScreenForm is not closed by this.
  table.Records.assign(static_cast<std::size_t>(ProgramDefaults.SlotCount), MDIrec1{});
  for (int i = 0; i < ProgramDefaults.SlotCount; ++i)
    InitWindowRecord(table, i, true, RecordReset::Start);
}

void InitMainWindow(MDIrec& table) {
  InitWindowTable(table);
  FitStatusBarHeight();
  if (Hooks.PlaceMainWindow) Hooks.PlaceMainWindow(0, 0, ScreenWidth, ScreenHeight);
}

void InitWindowRecord(MDIrec& table, int n, bool clear) {
  InitWindowRecord(table, n, clear, RecordReset::Command);
}

void InitCommonRecordFields(MDIrec1& r, const RecordDefaults& d) {
  for (int i = 0; i < ColorSlots; ++i) {
    r.LineStyles[i] = i % 2 == 0 ? 0 : 2;
    r.LineWidths[i] = i == 0 ? 2 : 1;
    r.Colors[i] = 0;
  }
  r.Colors[0] = d.Color0;
  r.Colors[1] = d.Color1;
  r.Colors[2] = platform::Rgb(127, 0, 0);
  r.Colors[3] = platform::Rgb(0, 127, 0);
  r.AxisStyle = 0;
  r.AxisPattern = 0xFFFF;
  r.AxisWidth = 3;
  r.AxisColor = platform::Black;
  r.ShowAxes = d.ShowAxes;
  r.SnapToGrid = 1;
  r.GridPattern = 0x3333;
  r.GridWidth = 1;
  r.GridColor = platform::Rgb(128, 128, 128);
  r.ShowGrid = 0;
  r.BackColor = d.BackColor;
  r.ZoomPercent = DefaultZoom();
  r.OriginX = FullScreenWidth / 2;
  r.OriginY = FullScreenHeight / 2;
  r.ScrollX = 0;
  r.ScrollY = 0;
  r.Show3D = 0;
  r.PointCount = -1;
  r.ControlPoints = {};
}

void InitWindowRecord(MDIrec& table, int n, bool clear, RecordReset why) {
  const RecordDefaults& d = ProgramDefaults;
  // The callback replaces everything below, including the help path and the clearing of InUse and
  // ScreenForm.
  if (d.InitRecordFor) {
    d.InitRecordFor(table, n, clear, why);
    return;
  }
  HelpFilePath = ProgramFolder + d.HelpFileName;
  MDIrec1& r = table.Records.at(static_cast<std::size_t>(n));
  InitCommonRecordFields(r, d);
  // Emptied first, so without InitOwnFields a later As throws std::bad_any_cast.
  r.Own = ProgramFields{};
  if (d.InitOwnFields) d.InitOwnFields(r);
  // Without clear, an open window keeps its slot while its settings return to the defaults.
  if (clear) {
    r.ScreenForm = nullptr;
    r.InUse = 0;
  }
}

}  // namespace shell
