// The zoom box: pointer read-out, box geometry, XOR drawing, the drag's
// states and the zoom's questions.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>

#include "programs/Complex/ZoomAction.h"
#include "programs/Complex/ZoomBox.h"
#include "tests/Complex/ComplexFixture.h"

namespace complextest {
namespace {

using cplane::MouseState;
using cplane::Real;

// Fields left out of a designated initialiser take their default or zero value, so Left reports
// neither the right button nor Shift.
const MouseState Left{.Left = true};
const MouseState Right{.Right = true};
const MouseState None{};

TEST(ZoomGeometry, PointerPositions) {
  // The frame is 960 by 540 pixels about (0, 0) with a half width of 2, so one pixel is 4/960
  // world units both ways and y grows upwards. Row 0 lies 270 pixels above the centre: 270 * 4/960
  // = 1.125. The far edges 960 and 540 still count as inside, while 961 and 541 are refused.
  const cplane::PictureFrame f{960, 540, 0, 0, 2};
  struct Case {
    int x, y;
    bool ok;
    Real wx, wy;
  } cases[] = {
      {480, 270, true, 0, 0},
      {0, 0, true, -2, 1.125L},
      {960, 540, true, 2, -1.125L},
      {961, 10, false, 0, 0},
      {10, 541, false, 0, 0},
      {-10, -10, true, -490 * (4.0L / 960), 280 * (4.0L / 960)},  // not refused
  };
  for (const Case& c : cases) {
    // The start value 7 appears in no expected result, so a refused position passes only if
    // PixelToWorld itself writes 0 to both outputs.
    Real wx = 7, wy = 7;
    EXPECT_EQ(cplane::PixelToWorld(f, c.x, c.y, wx, wy), c.ok) << c.x << "," << c.y;
    EXPECT_EQ(wx, c.wx) << c.x << "," << c.y;
    EXPECT_EQ(wy, c.wy) << c.x << "," << c.y;
  }
  EXPECT_EQ(cplane::PositionText(0, 0, 17), "位置(0,0)");
}

TEST(ZoomGeometry, BoxCentredOnThePressWithThePicturesProportions) {
  // The half width is the sum of the pointer's distances from the press: 40 + 30 = 70, giving 30
  // to 170. The half height follows the picture, 70 * 540 / 960 = 39.375, giving 61 to 139 in
  // whole pixels.
  EXPECT_EQ(cplane::ZoomBoxRect(960, 540, 100, 100, 140, 130), (cplane::BoxRect{30, 61, 170, 139}));
  EXPECT_EQ(cplane::ZoomBoxRect(960, 540, 100, 100, 100, 100),
            (cplane::BoxRect{100, 100, 100, 100}));
  // It grows the same whichever way the pointer goes.
  EXPECT_EQ(cplane::ZoomBoxRect(960, 540, 100, 100, 60, 70), (cplane::BoxRect{30, 61, 170, 139}));
}

// A fixed seed gives the same picture on every call, which keeps failures repeatable. The noise
// leaves few equal neighbours, so a box put back one pixel off would show.
QImage Noise(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  std::uint32_t s = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Unsigned arithmetic wraps at 32 bits, and the shift below keeps the upper 24 of them as
      // the colour under a fixed opaque alpha.
      s = s * 134775813u + 1;
      image.setPixel(x, y, 0xFF000000u | (s >> 8));
    }
  return image;
}

TEST(ZoomGeometry, XorTwiceRestoresTheImageBitForBit) {
  const QImage original = Noise(200, 150);
  // On a 200 by 150 image these boxes lie inside, spill over the left, top and right edges, spill
  // over the bottom right corner, and enclose nothing. Drawing has to clip the same way both times
  // or the second pass would not undo the first.
  for (const cplane::BoxRect& box :
       {cplane::BoxRect{30, 61, 170, 139}, cplane::BoxRect{-40, -5, 250, 20},
        cplane::BoxRect{190, 140, 400, 400}, cplane::BoxRect{5, 5, 5, 5}}) {
    QImage image = original.copy();
    cplane::XorBox(image, box);
    // An empty box inverts no pixel, so a difference after the first pass can be expected of the
    // others only.
    if (box.Right > box.Left) {
      EXPECT_FALSE(image == original);
    }
    cplane::XorBox(image, box);
    EXPECT_TRUE(image == original);
  }
  // The inside is inverted, the right and bottom edges are left out.
  QImage image = original.copy();
  cplane::XorBox(image, {30, 61, 170, 139});
  // The mask leaves the alpha byte alone. With exclusive edges, column 169 and row 138 are the
  // last ones inverted for a box ending at 170 and 139.
  EXPECT_EQ(image.pixel(30, 61), original.pixel(30, 61) ^ 0x00FFFFFFu);
  EXPECT_EQ(image.pixel(169, 138), original.pixel(169, 138) ^ 0x00FFFFFFu);
  EXPECT_EQ(image.pixel(170, 100), original.pixel(170, 100));
  EXPECT_EQ(image.pixel(100, 139), original.pixel(100, 139));
}

// A window for the box: a picture frame, a noisy image, the requests.
struct FakeWindow {
  cplane::PictureFrame frame{960, 540, 0, 0, 2};
  QImage image = Noise(300, 200);
  Real mouseX = 0, mouseY = 0;
  std::string status;
  std::vector<cplane::ZoomRequest> zooms;

  // The callbacks capture this, so the FakeWindow must outlive the box and stay at its address.
  // The tests declare it before the box, which makes it the later one to be destroyed. The
  // callbacks read the members when called, so a test can change the frame afterwards.
  cplane::ZoomBox Box() {
    cplane::ZoomBox::Window w;
    w.Frame = [this] { return frame; };
    w.StoreMouseWorld = [this](Real x, Real y) { mouseX = x, mouseY = y; };
    w.MouseWorld = [this](Real& x, Real& y) { x = mouseX, y = mouseY; };
    w.ShowStatus = [this](const std::string& t) { status = t; };
    w.Image = [this] { return &image; };
    w.Zoom = [this](const cplane::ZoomRequest& z) { zooms.push_back(z); };
    return cplane::ZoomBox(w);
  }
};

TEST(ZoomBoxStates, DragDrawsAndTheReleaseErasesAndZooms) {
  FakeWindow w;
  cplane::ZoomBox box = w.Box();
  const QImage original = w.image.copy();
  EXPECT_TRUE(box.MouseDown(Left, 100, 100));
  // The press stores its world position through StoreMouseWorld. It must survive the drag, because
  // it becomes the centre of the zoom.
  const Real pressX = w.mouseX, pressY = w.mouseY;
  box.MouseMove(Left, 140, 130);
  EXPECT_TRUE(box.BoxShown());
  EXPECT_FALSE(w.image == original);
  EXPECT_EQ(w.status, "");  // no position while a box is shown
  EXPECT_EQ(w.mouseX, pressX);
  box.MouseUp();
  EXPECT_TRUE(w.image == original);
  EXPECT_FALSE(box.Dragging());
  ASSERT_EQ(w.zooms.size(), 1u);
  // The box is 70 pixels to each side of the press and a pixel is 2 * 2 / 960 units wide, so the
  // new half width is about 0.292.
  EXPECT_EQ(w.zooms[0].HalfWidth, 2 * 70 / 960.0L * 2);
  EXPECT_EQ(w.zooms[0].CentreX, pressX);
  EXPECT_EQ(w.zooms[0].CentreY, pressY);
}

TEST(ZoomBoxStates, SmallDragsAreClicks) {
  for (int d : {0, 1, 2, 3, 4}) {
    FakeWindow w;
    cplane::ZoomBox box = w.Box();
    box.MouseDown(Left, 100, 100);
    // The distance d is split over both axes so that their sum counts: d = 3 moves by (2, 1) and
    // zooms, although neither axis alone reaches 3.
    box.MouseMove(Left, 100 + d - d / 2, 100 + d / 2);
    box.MouseUp();
    EXPECT_EQ(w.zooms.size(), d >= 3 ? 1u : 0u) << d;
  }
}

TEST(ZoomBoxStates, MouseUpReturnsToIdle) {
  FakeWindow w;
  cplane::ZoomBox box = w.Box();
  box.MouseDown(Left, 100, 100);
  box.MouseMove(Left, 150, 100);
  box.MouseUp();
  const QImage after = w.image.copy();
  // A move that still reports the left button (a release seen elsewhere)
  // draws no phantom box and zooms nothing.
  box.MouseMove(Left, 160, 120);
  // This second release has no drag to end, so the count below stays at the one zoom of the first
  // release.
  box.MouseUp();
  EXPECT_TRUE(w.image == after);
  EXPECT_EQ(w.zooms.size(), 1u);
  EXPECT_FALSE(box.BoxShown());
}

TEST(ZoomBoxStates, AnAbandonedDragErasesItsBox) {
  const struct {
    const char* how;
    // A plain function pointer is enough because the lambdas capture nothing; the mouse states
    // they use are constants of the namespace.
    void (*abandon)(cplane::ZoomBox&);
  } ways[] = {
      {"released outside", [](cplane::ZoomBox& b) { b.MouseMove(None, 150, 150); }},
      {"shift pressed",
       [](cplane::ZoomBox& b) { b.MouseMove(MouseState{.Left = true, .Shift = true}, 150, 150); }},
      {"right button", [](cplane::ZoomBox& b) { EXPECT_FALSE(b.MouseDown(Right, 150, 150)); }},
      {"window activated", [](cplane::ZoomBox& b) { b.Cancel(); }},
  };
  for (const auto& way : ways) {
    FakeWindow w;
    cplane::ZoomBox box = w.Box();
    const QImage original = w.image.copy();
    box.MouseDown(Left, 100, 100);
    box.MouseMove(Left, 140, 130);
    way.abandon(box);
    EXPECT_TRUE(w.image == original) << way.how;
    EXPECT_FALSE(box.Dragging()) << way.how;
    // The release that follows an abandoned drag must not zoom, so abandoning has to clear the
    // drag state as well as erase the box.
    box.MouseUp();
    EXPECT_TRUE(w.zooms.empty()) << way.how;
  }
}

TEST(ZoomBoxStates, EachWindowKeepsItsOwnDrag) {
  FakeWindow a, b;
  cplane::ZoomBox boxA = a.Box(), boxB = b.Box();
  boxA.MouseDown(Left, 100, 100);
  boxA.MouseMove(Left, 130, 100);
  // The pointer passes over the other window with the button held.
  boxB.MouseMove(Left, 50, 50);
  // A held button alone starts nothing: a drag begins with a MouseDown on the same ZoomBox, and
  // that state is not shared between boxes.
  EXPECT_FALSE(boxB.Dragging());
  EXPECT_TRUE(boxA.Dragging());
  boxA.MouseMove(Left, 140, 100);
  boxA.MouseUp();
  EXPECT_EQ(a.zooms.size(), 1u);
  EXPECT_TRUE(b.zooms.empty());
}

TEST(ZoomBoxStates, NoDragOutsideThePictureOrBeyondTheMagnificationLimit) {
  FakeWindow w;
  cplane::ZoomBox box = w.Box();
  box.MouseDown(Left, 961, 10);
  EXPECT_FALSE(box.Dragging());
  // The frame is asked for again at the press, so the box built earlier sees this half width and
  // refuses.
  w.frame.HalfWidth = 1e-15L;
  EXPECT_FALSE(box.MouseDown(Left, 10, 10));
  EXPECT_FALSE(box.Dragging());
  // Sixteen zooms by ten from 2 reach that limit.
  Real h = 2;
  int zooms = 0;
  while (h > cplane::ZoomHalfWidthLimit) h /= 10, ++zooms;
  // Fifteen divisions leave 2e-15, still above the limit, and the sixteenth leaves 2e-16.
  EXPECT_EQ(zooms, 16);
}

TEST(ZoomBoxStates, PointerReadOutWhileIdle) {
  FakeWindow w;
  cplane::ZoomBox box = w.Box();
  box.MouseMove(None, 480, 270);
  EXPECT_EQ(w.status, "位置(0,0)");
  // Column 1000 is beyond the width of 960, and leaving the picture must clear the old read-out
  // instead of keeping it.
  box.MouseMove(None, 1000, 10);
  EXPECT_EQ(w.status, "");
}

// Runs ZoomWindow against a program with window 0 open. The actions only record their calls or do
// the least bookkeeping on the window table, so the tests can tell which windows were drawn,
// closed or activated.
class ZoomActionTest : public ComplexFixture {
 protected:
  void SetUp() override {
    ComplexFixture::SetUp();
    Start(cplane::Program::Sorrelgate);
    Open(0);
    // These two values are what the Yes test looks for in the new window, to show that the fields
    // were copied from window 0.
    cplane::Fields(0).Degree = 4;
    cplane::Fields(0).ColourScheme = 3;
    // The result tells only whether a window was made; its slot number travels through
    // CurrentWindow. With no free slot the table is left untouched.
    a_.CreateWindow = [this] {
      const int slot = shell::FindFreeWindowSlot();
      if (slot < 0) return false;
      shell::InitWindowRecord(shell::WindowTable, slot, true);
      Open(slot);
      shell::CurrentWindow = slot;
      return true;
    };
    a_.ShowConditionDialog = [this] { return dialogOk_; };
    // Closing frees the slot but leaves CurrentWindow alone, and so does ActivateWindow below.
    // Going back to window 0 after a cancel is therefore up to ZoomWindow.
    a_.CloseWindow = [this](int n) {
      closed_.push_back(n);
      shell::Record(n).InUse = 0;
      shell::Record(n).ScreenForm = nullptr;
    };
    a_.ActivateWindow = [this](int n) { activated_.push_back(n); };
    a_.DrawWindow = [this](int n) { drawn_.push_back(n); };
    a_.EnsureToolWindow = [this] { ++toolWindows_; };
  }

  cplane::ZoomActions a_;
  bool dialogOk_ = true;
  std::vector<int> closed_, drawn_, activated_;
  int toolWindows_ = 0;
  // Centre x, centre y and half width, all exact binary fractions, so the tests can compare them
  // without a tolerance.
  const cplane::ZoomRequest z_{0.25L, -0.5L, 0.125L};
};

TEST_F(ZoomActionTest, NoRewritesThisWindow) {
  // The answer is set before the call because ZoomWindow asks its question while it runs.
  boxes_->Answer(platform::BoxResult::No);
  cplane::ZoomWindow(0, z_, a_);
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].Text, "新しいウィンドウを開きますか？");
  EXPECT_EQ(boxes_->Boxes()[0].Buttons, platform::BoxButtons::YesNoCancel);
  EXPECT_EQ(cplane::Fields(0).HalfWidth, 0.125L);
  EXPECT_EQ(cplane::Fields(0).CentreX, 0.25L);
  EXPECT_EQ(drawn_, std::vector<int>{0});
}

TEST_F(ZoomActionTest, YesOpensANewWindowWithThePicturesFields) {
  boxes_->Answer(platform::BoxResult::Yes);
  cplane::ZoomWindow(0, z_, a_);
  EXPECT_EQ(shell::CurrentWindow, 1);
  EXPECT_EQ(cplane::Fields(1).Degree, 4);
  EXPECT_EQ(cplane::Fields(1).ColourScheme, 3);
  EXPECT_EQ(cplane::Fields(1).CentreY, -0.5L);
  EXPECT_EQ(cplane::Fields(1).HalfWidth, 0.125L);
  // The source window keeps its half width of 2; the zoom goes into the copy alone.
  EXPECT_EQ(cplane::Fields(0).HalfWidth, 2);
  EXPECT_EQ(drawn_, std::vector<int>{1});
  EXPECT_EQ(toolWindows_, 1);
}

TEST_F(ZoomActionTest, CancelInTheConditionDialogClosesTheNewWindow) {
  boxes_->Answer(platform::BoxResult::Yes);
  dialogOk_ = false;
  cplane::ZoomWindow(0, z_, a_);
  EXPECT_EQ(closed_, std::vector<int>{1});
  EXPECT_EQ(shell::CurrentWindow, 0);
  EXPECT_EQ(activated_, std::vector<int>{0});
  EXPECT_TRUE(drawn_.empty());
  // The tool window is ensured even though the new window was given up and nothing was drawn.
  EXPECT_EQ(toolWindows_, 1);
}

TEST_F(ZoomActionTest, CancelChangesNothing) {
  boxes_->Answer(platform::BoxResult::Cancel);
  const cplane::ComplexFields before = cplane::Fields(0);
  cplane::ZoomWindow(0, z_, a_);
  EXPECT_EQ(cplane::Fields(0), before);
  EXPECT_TRUE(drawn_.empty());
}

TEST_F(ZoomActionTest, WithEverySlotInUseTheQuestionIsToRewrite) {
  // Marking every record as used leaves no slot for a new window, which changes both the question
  // and its buttons: Yes now means rewriting window 0.
  for (int n = 0; n < shell::SlotCount(); ++n) shell::Record(n).InUse = 1;
  boxes_->Answer(platform::BoxResult::Yes);
  cplane::ZoomWindow(0, z_, a_);
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].Text, "現在の画面を書き換えますか？");
  EXPECT_EQ(boxes_->Boxes()[0].Buttons, platform::BoxButtons::YesCancel);
  EXPECT_EQ(cplane::Fields(0).HalfWidth, 0.125L);
  boxes_->Answer(platform::BoxResult::Cancel);
  cplane::ZoomWindow(0, {0, 0, 1}, a_);
  // The refused request asked for a half width of 1, so 0.125 from the first zoom shows that it
  // was dropped.
  EXPECT_EQ(cplane::Fields(0).HalfWidth, 0.125L);
}

}  // namespace
}  // namespace complextest
