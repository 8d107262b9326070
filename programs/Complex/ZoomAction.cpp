/*
 * Carries out a zoom once the user has said where it should go. ZoomWindow asks, then puts the
 * requested centre and half width into a fresh window or into the same one, and has it drawn.
 * Windows are handled only through the ZoomActions callbacks, while shell::CurrentWindow tells
 * which window CreateWindow opened.
 */
#include "programs/Complex/ZoomAction.h"

#include "platform/MessageBoxes.h"
#include "platform/Services.h"

namespace cplane {

ZoomTarget AskZoomTarget(bool slotFree) {
  using platform::BoxButtons;
  using platform::BoxIcon;
  using platform::BoxResult;
  if (slotFree) {
    const BoxResult r = platform::MessageBoxes().Show("新しいウィンドウを開きますか？", "確認",
                                                      BoxIcon::Question, BoxButtons::YesNoCancel);
    if (r == BoxResult::Yes) return ZoomTarget::NewWindow;
    if (r == BoxResult::No) return ZoomTarget::ThisWindow;
    return ZoomTarget::Nothing;
  }
  const BoxResult r = platform::MessageBoxes().Show("現在の画面を書き換えますか？", "確認",
                                                    BoxIcon::Question, BoxButtons::YesCancel);
  return r == BoxResult::Yes ? ZoomTarget::ThisWindow : ZoomTarget::Nothing;
}

// Centre, half width and ToolStep are not copied: ZoomIntoNewWindow sets the first three numbers
// from the request, and the new window keeps its own step.
void CopyPictureFields(const ComplexFields& from, ComplexFields& to) {
  to.Degree = from.Degree;
  to.ModelIndex = from.ModelIndex;
  to.IterationCount = from.IterationCount;
  to.EscapeLimit = from.EscapeLimit;
  to.DotSpacing = from.DotSpacing;
  to.PictureWidth = from.PictureWidth;
  to.PictureHeight = from.PictureHeight;
  to.UnderThreshold = from.UnderThreshold;
  to.UnderColour = from.UnderColour;
  to.OverThreshold = from.OverThreshold;
  to.OverColour = from.OverColour;
  to.ColourScheme = from.ColourScheme;
}

namespace {

// Skips an empty callback, since calling an empty std::function throws.
template <class F, class... A>
void Call(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}

void ZoomIntoNewWindow(int tag, const ZoomRequest& z, const ZoomActions& a) {
  Call(a.CloseToolWindow);
  if (!a.CreateWindow || !a.CreateWindow()) return;
  // Remembered because the cancel path has to close exactly this window.
  const int fresh = shell::CurrentWindow;
  Call(a.ScrollToOrigin, fresh);
  ComplexFields& to = Fields(fresh);
  CopyPictureFields(Fields(tag), to);
  to.CentreX = z.CentreX;
  to.CentreY = z.CentreY;
  to.HalfWidth = z.HalfWidth;
  // Without a dialog callback the zoom counts as confirmed.
  const bool ok = a.ShowConditionDialog ? a.ShowConditionDialog() : true;
  if (ok) {
    Call(a.DrawWindow, shell::CurrentWindow);
  } else {
    Call(a.CloseWindow, fresh);
    // Set after the close, during which the workspace may activate another window.
    shell::CurrentWindow = tag;
    Call(a.ActivateWindow, tag);
  }
  if (shell::AnyWindowOpen()) Call(a.EnsureToolWindow);
}

void ZoomThisWindow(int tag, const ZoomRequest& z, const ZoomActions& a) {
  ComplexFields& f = Fields(tag);
  f.CentreX = z.CentreX;
  f.CentreY = z.CentreY;
  f.HalfWidth = z.HalfWidth;
  Call(a.DrawWindow, tag);
}

}  // namespace

void ZoomWindow(int tag, const ZoomRequest& z, const ZoomActions& a) {
  if (tag < 0 || tag >= shell::SlotCount()) return;
  switch (AskZoomTarget(shell::FindFreeWindowSlot() >= 0)) {
    case ZoomTarget::NewWindow:
      ZoomIntoNewWindow(tag, z, a);
      break;
    case ZoomTarget::ThisWindow:
      ZoomThisWindow(tag, z, a);
      break;
    case ZoomTarget::Nothing:
      break;
  }
  // Runs after a Cancel too.
  Call(a.RefreshToolWindow);
}

}  // namespace cplane
