#pragma once

#include <functional>

#include "programs/Complex/ComplexRecord.h"
#include "programs/Complex/ZoomBox.h"

namespace cplane {

// Where a zoom goes, as the user answered.
enum class ZoomTarget { NewWindow, ThisWindow, Nothing };

// The question of a release: with a free slot "新しいウィンドウを開きますか？"
// (Yes a new window, No this one, Cancel nothing), without one
// "現在の画面を書き換えますか？" (Yes this one, Cancel nothing).
ZoomTarget AskZoomTarget(bool slotFree);

// What a zoom does to the windows around it.
struct ZoomActions {
  std::function<void()> CloseToolWindow;
  // Opens a figure window in a free slot, which becomes CurrentWindow;
  // false when it could not (it has reported why).
  std::function<bool()> CreateWindow;
  std::function<void(int n)> ScrollToOrigin;
  // The condition dialog for CurrentWindow; true on OK.
  std::function<bool()> ShowConditionDialog;
  std::function<void(int n)> CloseWindow;
  // Makes window n the active one again: the workspace activates a window
  // of its own choosing when another closes.
  std::function<void(int n)> ActivateWindow;
  std::function<void(int n)> DrawWindow;
  // Creates and shows the tool window for CurrentWindow unless one exists.
  std::function<void()> EnsureToolWindow;
  std::function<void()> RefreshToolWindow;
};

// The zoom of window `tag` into the boxed region, after the question.
void ZoomWindow(int tag, const ZoomRequest& z, const ZoomActions& a);

// The fields a zoom into a new window takes from the window it came from.
void CopyPictureFields(const ComplexFields& from, ComplexFields& to);

}  // namespace cplane
