#pragma once

// The condition dialogs' preview of a window's look: the background, the
// grid and axes, a sample figure and the unit marks. One drawing serves the
// plane figures and the 3D graph; what differs between them is a look.
#include <cstdint>
#include <optional>

#include "platform/Canvas.h"
#include "shared/table/WindowTable.h"

namespace shell {

inline constexpr int PreviewSize = 186;

// The preview's pen style of a dash pattern: $3333 and $1111 dotted, every
// other value solid.
platform::PenStyle PenStyleOfPattern(std::uint16_t pattern);
// A pen style as the records store it (LineStyles); a value beyond the
// known styles draws solid.
platform::PenStyle StoredPenStyle(std::uint8_t style);

// How a program family's preview differs from another's: its scale, which
// parts it draws with which pens, and where a few strokes and labels sit.
struct PreviewLook {
  // Pixels of one unit at a zoom of 100 %.
  int UnitPercent = 35;
  bool Grid = false;
  bool Axes = false;
  // The sample parabola y = x^2 and its pen; none, no parabola.
  std::optional<platform::PenSpec> Parabola;
  // The sample point, a disc at the origin in colour slot 1.
  bool Point = false;
  // The outline of the background rectangle.
  platform::ColorRef Outline = platform::Black;
  // The text background turns transparent in the back colour before
  // anything is drawn, even at a zoom out of range; else only the labels
  // make it transparent.
  bool TransparentFirst = false;
  // The x axis's arrow tip, this far left of the right edge.
  int ArrowTipInset = 2;
  // The "ｘ" label's top, this far above the x axis.
  int XLabelRise = 22;
  // The x axis's "3" starts this far left of its unit mark.
  int UnitMarkInset = 8;
};

// Draws the preview of record r on a canvas. A zoom outside 10..500 draws
// nothing, so the old preview stays; a drawn preview leaves the pen black,
// 1 pixel, solid.
void PaintPreview(platform::Canvas& canvas, const MDIrec1& r, const PreviewLook& look,
                  const platform::FontSpec& font);

}  // namespace shell
