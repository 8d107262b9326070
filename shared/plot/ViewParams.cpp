/*
 * Copies one window's index, colours and zoom into shared state for the drawing code, and computes
 * wheel colours.
 */
#include "shared/plot/ViewParams.h"

#include "platform/Round.h"
#include "shared/table/WindowTable.h"

namespace plot {

ViewParamsState ViewParams;

void CopyViewParams(std::int32_t n) {
  const shell::MDIrec1& r = shell::Record(n);
  ViewParams.WindowIndex = n;
  for (int i = 0; i < 11; ++i) ViewParams.Colors[i] = r.Colors[i];
  // A percentage becomes a factor: 150 gives 1.5.
  ViewParams.Zoom = r.ZoomPercent / 100.0;
}

// One channel moves per sixth of m. With m = 30 and k = 7, the second branch gives red 255 - 12 /
// 30 * 255 = 153, so Rgb(153, 255, 0).
platform::ColorRef SchemeHueWheel(std::int32_t k, std::int32_t m) {
  using platform::Rgb;
  using platform::Round;
  const double q = m / 6.0;
  const double kk = k, mm = m;
  if (kk < q) return Rgb(255, Round(6 * kk / mm * 255), 0);
  if (kk < 2 * q) return Rgb(Round(255 - (6 * kk - mm) / mm * 255), 255, 0);
  if (kk < 3 * q) return Rgb(0, 255, Round((6 * kk - 2 * mm) / mm * 255));
  if (kk < 4 * q) return Rgb(0, Round(255 - (6 * kk - 3 * mm) / mm * 255), 255);
  if (kk < 5 * q) return Rgb(Round((6 * kk - 4 * mm) / mm * 255), 0, 255);
  return Rgb(255, 0, Round(255 - (6 * kk - 5 * mm) / mm * 255));
}

}  // namespace plot
