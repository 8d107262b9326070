/*
 * Makes one drawing of a window, from its record to the finished picture. DrawSurfacesOf checks
 * the window, sets up the view and the face tables, and hands over to DrawFunctionsWith, which
 * adds the floor's faces, then those of the functions to be shown, sorts them together and paints
 * them. When the table is full the collecting ends early and the user decides what is kept. The
 * face tables outlive a drawing and serve all windows, so drawingRunning lets just one drawing use
 * them at a time.
 */
#include "programs/Quillfen/DrawLoop.h"

#include <array>
#include <memory>
#include <optional>

#include "platform/CursorGuard.h"
#include "platform/Services.h"
#include "programs/Quillfen/CuttingPlane.h"
#include "programs/Quillfen/FaceDrawing.h"
#include "programs/Quillfen/FaceSort.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/View3D.h"

namespace quillfen {

namespace {

bool drawingRunning = false;

// Clears the flag on every way out, including an exception. It keeps no count, so it may be
// created only after drawingRunning has been tested.
class RunningScope {
 public:
  RunningScope() { drawingRunning = true; }
  ~RunningScope() { drawingRunning = false; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;
};

FaceAttributes AttributesOf(const FunctionRecord& f, bool paint) {
  // Packs two values into the first field, which the face drawing splits again: colour 9 with
  // width 3 gives 309, then 309 % 100 and 309 / 100. The colour index must therefore stay below
  // 100.
  if (paint)
    return {f.FaceColorIndex + 100 * f.LineWidth, f.BackFaceColorIndex, f.EdgeColor, f.EdgeFaces};
  return {f.LineWidth, f.DrawKind, f.LineColor, f.EdgeFaces};
}

bool FunctionToBeShown(const QuillfenFields& w, int n) {
  const FunctionRecord& f = w.Function(n);
  if (!FunctionHasExpression(f.ExpressionX, f.ExpressionY, f.ExpressionZ, f.FunctionType))
    return false;
  if (w.PaintFaces ? f.HiddenInPaint != 0 : f.DrawKind == 2) return false;
  // 10 lets every function through here; 3 leaves only function 3.
  if (w.FunctionFilter != 10 && w.FunctionFilter != n) return false;
  return w.AllFunctionsShown != 0 || w.FunctionShown[static_cast<std::size_t>(n - 1)] != 0;
}

// Asks whether to keep the partial picture, with the default cursor. A
// redraw that the box's message loop sets off is turned away by the engine
// while this drawing is open.
bool KeepPartialPicture(std::optional<platform::CursorGuard>& hourglass) {
  hourglass.reset();
  return platform::MessageBoxes().Show(
             FaceLimitText, FaceLimitCaption, platform::BoxIcon::Exclamation,
             platform::BoxButtons::CancelIgnore) == platform::BoxResult::Ignore;
}

void DrawFunctionsWith(SurfaceDrawing& d, std::optional<platform::CursorGuard>& hourglass) {
  FaceTables& t = d.Tables;
  t.FaceCount = 0;
  AddFloorFaces(d);
  const int floorFaces = t.FaceCount;
  const bool anyFunction = !d.Cutting() || PlaneHasNormal(d.Window);
  for (int n = 1; anyFunction && n <= FunctionCount; ++n) {
    if (!FunctionToBeShown(d.Window, n)) continue;
    d.Sampled = SampleFunction(d.Window, n, t.Sampled);
    if (!d.Sampled) continue;
    const FunctionRecord& f = d.Window.Function(n);
    // A grid has one more point than divisions: 20 divisions need 21 points.
    d.NS = HeldDivisions(f.DivisionsS) + 1;
    d.NT = HeldDivisions(f.DivisionsT) + 1;
    if (AddFaces(d, AttributesOf(f, d.PaintMode()))) continue;
    // The floor's faces come first in the table, so cutting the count back drops the faces of all
    // functions, not just the last one's.
    if (!KeepPartialPicture(hourglass)) t.FaceCount = floorFaces;
    break;
  }
  if (t.FaceCount <= 0) return;
  // Faces are painted in table order and later ones cover earlier ones, so the sort has to precede
  // the drawing.
  SortFaces(t, d.Cutting());
  DrawFaces(d);
  DrawAxisNumbers(d);
  plot::SetLineStyle(0, 0xFFFF, 1);
  plot::SetFillBrush(0, 99);
}

}  // namespace

bool FunctionHasExpression(std::string_view x, std::string_view y, std::string_view z,
                           int functionType) {
  if (functionType == GraphXY || functionType == RotationX) return !x.empty();
  return !x.empty() || !y.empty() || !z.empty();
}

void DrawFunctions(SurfaceDrawing& d) {
  std::optional<platform::CursorGuard> none;
  DrawFunctionsWith(d, none);
}

void DrawSurfacesOf(int n, bool cutting) {
  if (drawingRunning) return;
  if (n < 0 || n >= shell::SlotCount()) return;
  shell::MDIrec1& record = shell::Record(n);
  QuillfenFields* window = FindFields(record);
  if (!window || !window->HasBlock()) return;
  const RunningScope running;
  // Kept from one drawing to the next (a drag redraws many times a
  // second); each drawing starts from an empty face list and cleared
  // projections, and every other entry is written before it is read.
  static std::unique_ptr<FaceTables> tables;
  if (!tables) tables = MakeFaceTables();
  tables->FaceCount = 0;
  tables->Projected.fill({});
  // Sets the view that the axis numbers are projected with; the faces use the SurfaceView below,
  // so both must take the same angles.
  plot::SetupView3DAngles(window->ViewAngles[0], window->ViewAngles[1]);
  const SurfaceView view = SurfaceView::FromAngles(window->ViewAngles[0], window->ViewAngles[1]);
  SurfaceDrawing d{*tables, view, record, *window, record.ZoomPercent / 100.0, std::nullopt};
  if (cutting) d.Cut = CutPlaneOf(*window, view);
  std::optional<platform::CursorGuard> hourglass(std::in_place);
  DrawFunctionsWith(d, hourglass);
}

void DrawSurfaces(int n) { DrawSurfacesOf(n, false); }

}  // namespace quillfen
