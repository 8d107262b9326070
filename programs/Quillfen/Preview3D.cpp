/*
 * Turns a window record into the settings of the shared preview painter and passes them on; the
 * drawing itself is the painter's, so only the look is decided here.
 */
#include "programs/Quillfen/Preview3D.h"

#include "programs/Quillfen/Record3D.h"

namespace quillfen {

shell::PreviewLook Preview3DLook(const shell::MDIrec1& r) {
  const QuillfenFields* own = FindFields(r);
  shell::PreviewLook look;
  look.UnitPercent = 25;
  // A record without program fields gets neither grid nor axes.
  look.Grid = own && own->Show3DGrid != 0;
  look.Axes = own && own->Show3DAxes != 0;
  look.Parabola = platform::PenSpec{r.Colors[0], 1, shell::StoredPenStyle(r.LineStyles[0])};
  look.Outline = r.BackColor;
  look.TransparentFirst = true;
  look.ArrowTipInset = 3;
  look.XLabelRise = 20;
  look.UnitMarkInset = 4;
  return look;
}

void PaintPreview3D(platform::Canvas& c, const shell::MDIrec1& r, const platform::FontSpec& font) {
  shell::PaintPreview(c, r, Preview3DLook(r), font);
}

}  // namespace quillfen
