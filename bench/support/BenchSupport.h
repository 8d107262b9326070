#pragma once

// What every benchmark of a program's drawing sets up: the offscreen
// platform, the fixed screen metrics, a figure window stand-in drawing into
// a canvas, and the clock.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "platform/QtCanvas.h"
#include "platform/Services.h"
#include "platform/SystemMetrics.h"
#include "shared/table/WindowTable.h"

namespace benchsupport {

// A figure window that is always showing and draws into a canvas of type C.
template <class C>
class ScreenOn : public shell::ScreenWindow {
 public:
  ScreenOn(int w, int h) : canvas(w, h) {}
  platform::Canvas* Surface() override { return &canvas; }
  bool IsShowing() const override { return true; }
  void CopySurfaceToWindow() override {}
  C canvas;
};
using Screen = ScreenOn<platform::QtCanvas>;

using Clock = std::chrono::steady_clock;

// The seconds one call of f takes.
template <class F>
double Seconds(F&& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The fastest of `runs` calls of f, in seconds.
template <class F>
double BestSeconds(int runs, F&& f) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) best = std::min(best, Seconds(f));
  return best;
}

// Runs on the offscreen platform unless the caller named another; before the
// application object is made.
inline void UseOffscreenPlatform() {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// The fixed 1024 x 738 screen that the figures are measured on.
inline void UseFixedMetrics() {
  platform::SetMetrics(std::make_unique<platform::FixedSystemMetrics>());
}

}  // namespace benchsupport
