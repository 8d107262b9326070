/*
 * Exercises the window table through its free functions and shared state: defaults written into a
 * record, slots taken and freed, commands switched with them, and the random number generator. The
 * fixture fills in the program defaults and hooks first and builds the table last, so each table
 * test begins with every slot free. Creating a window runs back through those hooks, which log
 * slots, captions and command states for the tests to compare. A test that changes a default which
 * the table reads while being built has to build it again.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "shared/table/Random.h"
#include "shared/table/WindowTable.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace shell;

// Stands in for the fields a program keeps in each record. The default of 7 is not zero, so a
// record whose own fields were really set can be told from a blank one.
struct OwnFields {
  int Value = 7;
  bool operator==(const OwnFields&) const = default;
};

class WindowTableTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ProgramDefaults.HelpFileName = "Gasket.HLP";
    ProgramDefaults.InitOwnFields = [](MDIrec1& r) {
      r.Own.Set(OwnFields{});
      r.PointCount = 3;
    };
    ProgramFolder = "/opt/prog/";
    // Returning null plays a window that could not be made; otherwise the slot is logged and its
    // screen comes from the base fixture.
    Hooks.CreateWindow = [this](int slot) -> ScreenWindow* {
      if (failCreate) return nullptr;
      created.push_back(slot);
      return &Open(slot);
    };
    Hooks.SetCaption = [this](ScreenWindow*, const std::string& c) { captions.push_back(c); };
    Hooks.EnableCommand = [this](std::string_view name, bool on) {
      enabled[std::string(name)] = on;
    };
    Hooks.WindowCommands = {"FILE_PRINT", "EDIT_COPY", "ToolZoom"};
    Hooks.FreeSlotCommands = {"WINDOW_NEW", "ToolWindowNew"};
    // Has to come after the defaults above, since building the table runs InitOwnFields on the
    // records.
    InitWindowTable(WindowTable);
  }
  std::vector<int> created;
  std::vector<std::string> captions;
  std::map<std::string, bool> enabled;
  bool failCreate = false;
};

TEST_F(WindowTableTest, DefaultsOfARecord) {
  const MDIrec1& r = Record(4);
  EXPECT_EQ(SlotCount(), 10);
  EXPECT_EQ(r.InUse, 0);
  EXPECT_EQ(r.ScreenForm, nullptr);
  EXPECT_EQ(r.LineStyles[0], 0);
  EXPECT_EQ(r.LineStyles[1], 2);
  EXPECT_EQ(r.LineWidths[0], 2);
  EXPECT_EQ(r.LineWidths[5], 1);
  EXPECT_EQ(r.Colors[0], platform::Rgb(0, 0, 255));
  EXPECT_EQ(r.Colors[1], platform::Rgb(255, 0, 0));
  EXPECT_EQ(r.Colors[2], platform::Rgb(127, 0, 0));
  EXPECT_EQ(r.Colors[3], platform::Rgb(0, 127, 0));
  EXPECT_EQ(r.Colors[4], 0u);
  EXPECT_EQ(r.AxisPattern, 0xFFFF);
  EXPECT_EQ(r.AxisWidth, 3);
  EXPECT_EQ(r.GridPattern, 0x3333);
  EXPECT_EQ(r.GridColor, platform::Rgb(128, 128, 128));
  EXPECT_EQ(r.SnapToGrid, 1);
  EXPECT_EQ(r.ZoomPercent, 160);  // a 1024 x 738 picture
  // The origin is the middle of the picture: 1024 / 2 = 512 and 738 / 2 = 369.
  EXPECT_EQ(r.OriginX, 512);
  EXPECT_EQ(r.OriginY, 369);
  EXPECT_EQ(r.Own.As<OwnFields>(), OwnFields{});
  EXPECT_EQ(r.PointCount, 3);
  EXPECT_EQ(HelpFilePath, "/opt/prog/Gasket.HLP");
  EXPECT_EQ(FullScreenWidth, 1024);
  EXPECT_EQ(FullScreenHeight, 738);
  EXPECT_EQ(ScreenWidth, 1024);
  EXPECT_EQ(ScreenHeight, 768);
}

TEST_F(WindowTableTest, WholeScreenPicturesAndFiftySlots) {
  ProgramDefaults.SlotCount = 50;
  ProgramDefaults.PictureIsWholeScreen = true;
  // The fixture has already built a table of ten slots, so the new count and picture height take
  // effect only by building again.
  InitWindowTable(WindowTable);
  EXPECT_EQ(SlotCount(), 50);
  EXPECT_EQ(FullScreenWidth, 1024);
  EXPECT_EQ(FullScreenHeight, 768);
}

TEST_F(WindowTableTest, OpenCloseAndReuseTheLowestSlot) {
  EXPECT_FALSE(AnyWindowOpen());
  ASSERT_TRUE(CreateScreenWindow());
  ASSERT_TRUE(CreateScreenWindow());
  ASSERT_TRUE(CreateScreenWindow());
  EXPECT_EQ(created, (std::vector<int>{0, 1, 2}));
  // Captions count from 1 and slots from 0, so slot 2 is shown as 3.
  EXPECT_EQ(captions.back(), "画面3");
  EXPECT_EQ(CurrentWindow, 2);
  EXPECT_TRUE(AnyWindowOpen());
  // Closing the second frees its slot; the next window takes it with defaults.
  Record(1).Own.As<OwnFields>().Value = 99;
  // Closing is played by hand: both the mark and the window pointer are cleared. The 99 stays in
  // the record until the slot is taken again, which shows that taking a slot resets it.
  Record(1).InUse = 0;
  Record(1).ScreenForm = nullptr;
  ASSERT_TRUE(CreateScreenWindow());
  EXPECT_EQ(captions.back(), "画面2");
  EXPECT_EQ(Record(1).Own.As<OwnFields>().Value, 7);
  EXPECT_EQ(Record(1).InUse, 1);
}

TEST_F(WindowTableTest, CommandsFollowTheSlots) {
  ASSERT_TRUE(CreateScreenWindow());
  EXPECT_TRUE(enabled.at("FILE_PRINT"));
  EXPECT_TRUE(enabled.at("ToolZoom"));
  EXPECT_TRUE(enabled.at("WINDOW_NEW"));
  while (FindFreeWindowSlot() >= 0) ASSERT_TRUE(CreateScreenWindow());
  EXPECT_FALSE(enabled.at("WINDOW_NEW"));
  EXPECT_FALSE(enabled.at("ToolWindowNew"));
  EXPECT_FALSE(CreateScreenWindow());  // a full table is no error: no box
  EXPECT_TRUE(boxes_->Boxes().empty());
  EnableWindowCommands(false);
  for (const std::string& name : Hooks.WindowCommands) EXPECT_FALSE(enabled.at(name)) << name;
  // The argument governs the window commands alone; the commands that need a free slot follow the
  // table, so they stay off here because it is full and come on below with the same false once
  // slot 3 is free.
  EXPECT_FALSE(enabled.at("WINDOW_NEW"));
  Record(3).InUse = 0;
  EnableWindowCommands(false);
  EXPECT_TRUE(enabled.at("WINDOW_NEW"));
  EXPECT_TRUE(enabled.at("ToolWindowNew"));
  // A program's own window command follows the same rule.
  Hooks.WindowCommands.push_back("sFileSave");
  EnableWindowCommands(true);
  EXPECT_TRUE(enabled.at("sFileSave"));
}

TEST_F(WindowTableTest, AWindowThatCannotBeCreatedIsReported) {
  CurrentWindow = 0;
  ASSERT_TRUE(CreateScreenWindow());
  CurrentWindow = 0;
  failCreate = true;
  int reported = 0;
  Hooks.CannotCreateWindow = [&reported] { ++reported; };
  EXPECT_FALSE(CreateScreenWindow());
  EXPECT_EQ(CurrentWindow, 0);
  EXPECT_EQ(reported, 1);
  // The table itself shows nothing; the shell's hook beeps and tells.
  EXPECT_TRUE(boxes_->Boxes().empty());
  // The failed attempt was for slot 1, which must stay free for the next try.
  EXPECT_EQ(Record(1).InUse, 0);
}

// The two questions differ on a slot marked in use without a window: it doesn't count as open, yet
// it isn't free either, so the search moves on to slot 1.
TEST_F(WindowTableTest, AnOpenSlotNeedsItsWindow) {
  Record(0).InUse = 1;
  EXPECT_FALSE(AnyWindowOpen());
  EXPECT_EQ(FindFreeWindowSlot(), 1);
}

TEST_F(WindowTableTest, ResetKeepsTheSlotAndItsWindow) {
  ASSERT_TRUE(CreateScreenWindow());
  MDIrec1& r = Record(0);
  ScreenWindow* w = r.ScreenForm;
  r.ZoomPercent = 30;
  r.ShowGrid = 1;
  r.Colors[0] = 0;
  r.Own.As<OwnFields>().Value = 1;
  // With false the settings go back to their defaults while the slot keeps its mark and window;
  // with true, as below, those two are cleared as well.
  InitWindowRecord(WindowTable, 0, false);
  EXPECT_EQ(r.ZoomPercent, 160);
  EXPECT_EQ(r.ShowGrid, 0);
  EXPECT_EQ(r.Colors[0], platform::Rgb(0, 0, 255));
  EXPECT_EQ(r.Own.As<OwnFields>().Value, 7);
  EXPECT_EQ(r.InUse, 1);
  EXPECT_EQ(r.ScreenForm, w);
  InitWindowRecord(WindowTable, 0, true);
  EXPECT_EQ(r.InUse, 0);
  EXPECT_EQ(r.ScreenForm, nullptr);
}

TEST_F(WindowTableTest, TheRecordIsToldWhyItIsReset) {
  std::vector<std::pair<int, RecordReset>> calls;
  ProgramDefaults.InitRecordFor = [&calls](MDIrec&, int n, bool, RecordReset why) {
    calls.emplace_back(n, why);
  };
  InitWindowTable(WindowTable);
  // Without this count the loop below would pass even if the hook had never been called.
  ASSERT_EQ(calls.size(), static_cast<std::size_t>(SlotCount()));
  for (const auto& [n, why] : calls) EXPECT_EQ(why, RecordReset::Start) << n;
  calls.clear();
  ASSERT_TRUE(CreateScreenWindow());
  InitWindowRecord(WindowTable, 0, false);
  const std::vector<std::pair<int, RecordReset>> expected{{0, RecordReset::NewWindow},
                                                          {0, RecordReset::Command}};
  EXPECT_EQ(calls, expected);
}

TEST_F(WindowTableTest, RecordsAreValues) {
  MDIrec copy = WindowTable;
  copy.Records[0].Own.As<OwnFields>().Value = 42;
  // The copy's own fields were changed to 42, so 7 here shows that copying a table duplicates them
  // instead of sharing them.
  EXPECT_EQ(Record(0).Own.As<OwnFields>().Value, 7);
}

TEST(RandomGenerator, LinearCongruentialSequence) {
  RandSeed = 0;
  EXPECT_EQ(Random(100), 0u);  // state 1: (1 x 100) >> 32
  EXPECT_EQ(RandSeed, 1u);
  // The state is now 1 x 134775813 + 1 = 134775814; a bound of 2^31 followed by the shift by 32
  // halves it, giving 67387907.
  EXPECT_EQ(Random(1u << 31), 134775814u >> 1);
  RandSeed = 0xFFFFFFFFu;
  // The product wraps modulo 2^32, leaving the state 4160191484.
  const std::uint32_t expectedState = 0xFFFFFFFFu * 134775813u + 1u;
  // Widened to 64 bits before multiplying so the high half survives; the result is 6, the largest
  // value a bound of 7 allows.
  const auto expected = static_cast<std::uint32_t>((std::uint64_t{expectedState} * 7) >> 32);
  EXPECT_EQ(Random(7), expected);
  // A stored seed repeats the sequence.
  RandSeed = 12345;
  std::vector<std::uint32_t> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random(1000));
  RandSeed = 12345;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random(1000), first[i]);
}

}  // namespace
