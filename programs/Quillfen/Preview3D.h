#pragma once

// The condition dialog's preview of a window's look: background, the grid
// and axes as the 3D view switches them, and a sample parabola.
#include "platform/Canvas.h"
#include "shared/shell/ConditionPreview.h"
#include "shared/table/WindowTable.h"

namespace quillfen {

// The 3D graph's preview: a smaller unit, the grid and axes of the 3D view's
// switches, a thin parabola in slot 0's stored style.
shell::PreviewLook Preview3DLook(const shell::MDIrec1& record);

// Draws the preview of a record (with its program fields) on the canvas; a
// zoom outside 10..500 draws nothing but the background state.
void PaintPreview3D(platform::Canvas& canvas, const shell::MDIrec1& record,
                    const platform::FontSpec& font);

}  // namespace quillfen
