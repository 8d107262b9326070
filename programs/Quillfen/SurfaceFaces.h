#pragma once

#include <optional>

#include "programs/Quillfen/FaceTables.h"
#include "programs/Quillfen/Record3D.h"

namespace quillfen {

// The cutting plane of a drawing in the rotated frame, and the side kept.
struct CutPlane {
  double A = 1.0, B = 0.0, C = 0.0, D = 0.0;
  // Keep the side where a x + b y + c z + d > 0 (else the side where < 0).
  bool OppositeSide = true;
};

// The state of one drawing of a window, read by the face builders, the sort
// and the face drawing. A drawing with a cut plane cuts its function faces.
struct SurfaceDrawing {
  FaceTables& Tables;
  SurfaceView View;
  const shell::MDIrec1& Record;
  QuillfenFields& Window;
  double Zoom = 1.0;  // ZoomPercent / 100
  std::optional<CutPlane> Cut;
  // The function being built: its grid size and whether its sampling worked.
  int NS = 0, NT = 0;
  bool Sampled = false;

  bool Cutting() const { return Cut.has_value(); }
  bool PaintMode() const { return Window.PaintFaces != 0; }
};

// Turns the sampled nodes (s, t), s < NS, t < NT, into the rotated grids; a
// node marked invalid gets the marker in its rotated x.
void RotateGrid(SurfaceDrawing& d);
// The floor points x = r - 10, y = c - 10, z = 0 into rotated (r, c), r, c = 0..20.
void BuildFloorGrid(SurfaceDrawing& d);
// The z-axis strip x = c / 10, y = 0, z = 8 - r into rotated (r, c), r = 0..16, c = 0, 1.
void BuildZAxisStrip(SurfaceDrawing& d);

// Stores rotated node (row, column) as the face's corner with its
// projection; false when the node is marked, or when its projection would
// reach the marker (the corner is then invalid too, not a point at the
// origin).
bool ProjectGridPoint(SurfaceDrawing& d, int face, int corner, int row, int column);

// The unit normal and the offset of the face's plane from corners 0..3 (or,
// in a cutting drawing, from its CornerCount corners); sets the kind first.
// False when the corners span no plane (the kind stays set).
bool ComputeFacePlane(SurfaceDrawing& d, int face, FaceKind kind);
bool ComputeFacePlaneCut(SurfaceDrawing& d, int face, FaceKind kind);

// The floor and axis cells; false only when the table fills.
bool AddFloorFaces(SurfaceDrawing& d);
// One face per cell of the sampled grid with four valid corners (cut by the
// drawing's plane when it has one); false when the table has filled.
bool AddFaces(SurfaceDrawing& d, const FaceAttributes& attributes);

}  // namespace quillfen
