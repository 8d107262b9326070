#pragma once

#include "programs/Quillfen/SurfaceFaces.h"

namespace quillfen {

// The cut of a drawing: the record's plane, turned with the figure when
// LinkPlane is set (else it stays fixed to the view), and the kept side.
CutPlane CutPlaneOf(const QuillfenFields& window, const SurfaceView& view);
// No function is drawn through a plane without a normal.
inline bool PlaneHasNormal(const QuillfenFields& w) {
  return w.PlaneA != 0.0 || w.PlaneB != 0.0 || w.PlaneC != 0.0;
}

// 1 when the point lies on the removed side; a point on the plane is kept.
int IsCutAway(const CutPlane& plane, const Point3& p);
// Where the line through p and q meets the plane; p when it runs parallel.
Point3 PlaneIntersection(const CutPlane& plane, const Point3& p, const Point3& q);
// Stores the point as corner k of the face with its projection.
void StoreCutCorner(SurfaceDrawing& d, int face, int corner, const Point3& p);
// Cuts the face's four corners by the drawing's plane into three to five
// corners (its CornerCount); false when nothing of it is kept.
bool SplitFaceByPlane(SurfaceDrawing& d, int face);

// One drawing of window n cut by its plane.
void DrawSurfacesCut(int n);

}  // namespace quillfen
