/*
 * Paints the sorted face list and then writes the axis numbers. DrawFaces walks Order and for each
 * entry sets the brush, fetches the projected corners and draws by the entry's kind: a function
 * face, a piece of the z axis or a floor cell. The paint mode changes what the face attributes
 * mean: StyleCode and StyleKind then carry colours, where the line mode keeps a width and a
 * drawing kind. Pen, brush, font and text alignment are global plot settings, so what one routine
 * sets stays in force for the next.
 */
#include "programs/Quillfen/FaceDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/Round.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/NumberText.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/View3D.h"

namespace quillfen {

using platform::Rgb;
using platform::Round;

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

constexpr std::uint16_t SolidPattern = 0xFFFF;
// Shading: the light comes from this direction of the rotated frame.
constexpr double LightX = 50.0, LightY = 10.0, LightZ = 10.0;

void SolidPen(int width) {
  // Clamped before the narrowing cast, which would otherwise wrap: 70000 would become 4464, and -1
  // would become 65535.
  plot::SetLineStyle(0, SolidPattern, static_cast<std::uint16_t>(std::clamp(width, 0, 0xFFFF)));
}

void NoPen() { plot::SetLineStyle(0, 0, 1); }

void ClearBrush() { plot::SetFillBrush(0, 99); }

// A bright colour runs from dark through the full colour to a pale tint.
platform::ColorRef Bright(int l, bool r, bool g, bool b) {
  // For red, l = 200 gives (200, 0, 0) and l = 356 gives (255, 100, 100). ShadedBrush passes 500
  // at full shade, so the tint then ends at 244.
  if (l < 256) return Rgb(r ? l : 0, g ? l : 0, b ? l : 0);
  const int tint = l - 256;
  return Rgb(r ? 255 : tint, g ? 255 : tint, b ? 255 : tint);
}

platform::ColorRef Grey(double shade, double full) {
  const int g = Round(shade * full);
  return Rgb(g, g, g);
}

void Line(const std::array<WorldPointF, FaceCornerSlots>& p, int a, int b) {
  plot::DrawWorldLine(p[At(a)].X, p[At(a)].Y, p[At(b)].X, p[At(b)].Y);
}

void Arrow(std::string_view text, const std::array<WorldPointF, FaceCornerSlots>& p, int from,
           int to, double gap) {
  DrawAxisArrow(text, p[At(from)].X, p[At(from)].Y, p[At(to)].X, p[At(to)].Y, gap);
}

// A function face: filled polygon, outline or dots by the mode; a face
// without a plane as the open outline through its corners.
void DrawFunctionFace(const SurfaceDrawing& d, const FaceSortEntry& e,
                      const std::array<WorldPointF, FaceCornerSlots>& p) {
  const FaceAttributes& a = d.Tables.Attributes[At(e.Face)];
  const int count = d.Cutting() ? e.CornerCount : 4;
  auto outline = [&] {
    if (e.Kind == DegenerateFace)
      DrawWorldPolyline(count, p);
    else
      DrawWorldPolygon(count, p);
  };
  // In paint mode StyleKind holds the back colour, so its value names a drawing kind only outside
  // that mode.
  if (d.PaintMode() || a.StyleKind == 1) {
    if (a.Edged) {
      plot::SetDrawColor(a.PenColor);
      // A StyleCode of 309 gives width 3; one below 100 gives 0 and is raised to 1.
      SolidPen(d.PaintMode() ? std::max(1, a.StyleCode / 100) : a.StyleCode);
    } else {
      plot::SetDrawColor(platform::Black);
      NoPen();
    }
    outline();
    return;
  }
  plot::SetDrawColor(a.PenColor);
  SolidPen(1);
  plot::SetFillBrush(a.PenColor, 1);
  // The 1 keeps the radius above 0 at width 0; width 3 at 200 percent gives a radius of 7.
  const double radius = d.Record.ZoomPercent / 100.0 * a.StyleCode + 1;
  for (int i = 0; i < count; ++i) plot::DrawWorldCircle(p[At(i)].X, p[At(i)].Y, radius);
  // SetFaceBrush may leave the brush alone for the next face, so the dot colour must not stay
  // behind.
  ClearBrush();
}

// A floor cell: its outline when the grid is shown, then its part of an axis.
void DrawFloorCell(const SurfaceDrawing& d, std::uint8_t kind,
                   std::array<WorldPointF, FaceCornerSlots>& p, double gap) {
  // Closes the ring, as the outline is an open line through five points.
  p[4] = p[0];
  plot::SetDrawColor(d.Record.GridColor);
  if (d.Window.Show3DGrid) DrawWorldPolyline(5, p);
  plot::SetDrawColor(d.Record.AxisColor);
  // Kinds 15 and 16 share their axis unit with the cell beside it, which
  // draws it wide; they draw it thin.
  switch (kind) {
    case XAxisPlus:
      SolidPen(2);
      Line(p, 1, 2);
      break;
    case XAxisMinus:
      SolidPen(1);
      Line(p, 3, 0);
      break;
    case YAxisPlus:
      SolidPen(2);
      Line(p, 0, 1);
      break;
    case YAxisMinus:
      SolidPen(1);
      Line(p, 2, 3);
      break;
    // An origin cell touches both axes and draws two edges: here 0-1 as YAxisPlus does and 1-2 as
    // XAxisPlus does.
    case OriginPP:
      SolidPen(2);
      Line(p, 0, 1);
      Line(p, 1, 2);
      break;
    case OriginMM:
      SolidPen(2);
      Line(p, 2, 3);
      Line(p, 3, 0);
      break;
    case OriginMP:
      SolidPen(2);
      Line(p, 2, 3);
      Line(p, 1, 2);
      break;
    case OriginPM:
      SolidPen(2);
      Line(p, 0, 1);
      Line(p, 0, 3);
      break;
    case XAxisEndPlus:
      SolidPen(2);
      Arrow("x", p, 1, 2, gap);
      break;
    case XAxisEndMinus:
      SolidPen(2);
      Arrow("x", p, 0, 3, gap);
      break;
    case YAxisEndPlus:
      SolidPen(2);
      Arrow("y", p, 1, 0, gap);
      break;
    case YAxisEndMinus:
      SolidPen(2);
      Arrow("y", p, 2, 3, gap);
      break;
    default:
      break;
  }
}

}  // namespace

FaceBrush ShadedBrush(int index, double shade, platform::ColorRef backColor) {
  // Half shade gives 127 for the indices below 7 and 250 for the rest; Bright needs the longer
  // range to get past the full colour.
  const int l = Round(shade * (index < 7 ? 254 : 500));
  auto solid = [](platform::ColorRef c) { return FaceBrush{true, c, 1}; };
  switch (index) {
    case 0:
      return {true, backColor, 99};
    case 1:
      return solid(Rgb(l, 0, 0));
    case 2:
      return solid(Rgb(0, l, 0));
    case 3:
      return solid(Rgb(l, l, 0));
    case 4:
      return solid(Rgb(0, 0, l));
    case 5:
      return solid(Rgb(l, 0, l));
    case 6:
      return solid(Rgb(0, l, l));
    case 7:
      return solid(Grey(shade, 128));
    case 8:
      return solid(Grey(shade, 64));
    case 9:
      return solid(Bright(l, true, false, false));
    case 10:
      return solid(Bright(l, false, true, false));
    case 11:
      return solid(Bright(l, true, true, false));
    case 12:
      return solid(Bright(l, false, false, true));
    case 13:
      return solid(Bright(l, true, false, true));
    case 14:
      return solid(Bright(l, false, true, true));
    case 15:
      return solid(Grey(shade, 254));
    default:
      return {};
  }
}

FaceBrush FaceBrushOf(const SurfaceDrawing& d, const FaceSortEntry& entry) {
  if (entry.Kind == DegenerateFace) return {};
  if (!d.PaintMode()) return {true, 0, 99};
  const FacePlane& n = d.Tables.Planes[At(entry.Face)];
  const Corner3& p0 = d.Tables.Corners[At(entry.Face)][0];
  const FaceAttributes& a = d.Tables.Attributes[At(entry.Face)];
  // The cosine between normal and light, given a unit normal: 2700 is 50*50 + 10*10 + 10*10. A
  // normal along the first axis gives 50 / 51.96, about 0.96. The absolute value lights both sides
  // alike.
  const double shade = std::fabs(LightX * n.A + LightY * n.B + LightZ * n.C) / std::sqrt(2700.0);
  // The sign tells which side faces the viewer, measured from corner 0. After a cut that corner
  // may be a new one, but it still lies in the face's plane.
  const double toViewer = (d.View.ViewerDistance - p0.X) * n.A + (d.View.CentreX - p0.Y) * n.B +
                          (d.View.CentreY - p0.Z) * n.C;
  // An edge-on face, with 0, counts as front. The front colour is the packed remainder, 9 of 309.
  const int index = toViewer >= 0 ? a.StyleCode % 100 : a.StyleKind;
  return ShadedBrush(index, shade, d.Record.BackColor);
}

void SetFaceBrush(const SurfaceDrawing& d, const FaceSortEntry& entry) {
  const FaceBrush b = FaceBrushOf(d, entry);
  if (b.Set) plot::SetFillBrush(b.Color, b.Code);
}

bool GetFaceCorner(const SurfaceDrawing& d, const FaceSortEntry& entry, int k,
                   std::span<WorldPointF> points, int slot) {
  const Corner2& c = d.Tables.Projected[At(entry.Face)][At(k)];
  points[At(slot)] = {c.X, -c.Y};
  // The point is written even when its X is the marker, so the caller must heed the result.
  return c.X < FaceMarker;
}

void DrawAxisArrow(std::string_view text, double x1, double y1, double x2, double y2, double gap) {
  ClearBrush();
  plot::SetTextAlign(1, 1);
  plot::DrawWorldLine(x1, y1, x2, y2);
  // An axis seen end-on shrinks to a point and gives a head no direction, so just the label is
  // added.
  if (x1 == x2 && y1 == y2) {
    plot::DrawWorldText(text, x1, y1);
  } else {
    float o1, o2, o3, o4;
    plot::ArrowHeadVectors(o1, o2, o3, static_cast<float>(x1), static_cast<float>(-y1),
                           static_cast<float>(x2), static_cast<float>(-y2), o4);
    plot::DrawWorldLine(x2, y2, x2 - o1 / 2.0, y2 - o2 / 2.0);
    plot::DrawWorldLine(x2, y2, x2 + o3 / 2.0, y2 + o4 / 2.0);
    plot::DrawLabelBeyond(text, x2, y2, x1, y1, gap);
  }
  plot::SetTextAlign(0, 2);
}

void DrawFaces(const SurfaceDrawing& d) {
  SolidPen(1);
  const double scale = plot::PrintFitScale();
  const double z = d.Zoom;
  plot::SetFontSize(Round(24 * std::sqrt(z)), false);
  // Measured after the font is set. Half the diagonal of a letter, in world units, is the gap that
  // keeps a label clear of its arrow tip in any direction.
  const double h = plot::TextHeightOf("A") / 25.0 / z / 2;
  const double w = plot::TextWidthOf("A") / 25.0 / z / 2;
  const double gap = std::sqrt(h * h + w * w) / scale;
  const int corners = d.Cutting() ? FaceCornerSlots : 4;
  std::array<WorldPointF, FaceCornerSlots> p{};
  for (int k = 0; k < d.Tables.FaceCount; ++k) {
    const FaceSortEntry& e = d.Tables.Order[At(k)];
    SolidPen(1);
    SetFaceBrush(d, e);
    bool fetched = true;
    // A cut drawing reads all the slots of a face, even of a triangle, so a marker in an unused
    // slot also skips the face.
    for (int i = 0; i < corners && fetched; ++i) fetched = GetFaceCorner(d, e, i, p, i);
    if (!fetched) continue;
    switch (e.Kind) {
      case FunctionFace:
      case DegenerateFace:
        DrawFunctionFace(d, e, p);
        break;
      case ZAxisTop:
        plot::SetDrawColor(d.Record.AxisColor);
        SolidPen(2);
        Arrow("z", p, 2, 1, gap);
        break;
      case ZAxisUnit:
        plot::SetDrawColor(d.Record.AxisColor);
        SolidPen(2);
        Line(p, 2, 1);
        break;
      default:
        DrawFloorCell(d, e.Kind, p, gap);
        break;
    }
  }
  plot::SetFillBrush(0, 0);
}

void DrawAxisNumbers(const SurfaceDrawing& d) {
  if (d.PaintMode()) return;
  plot::SetDrawColor(d.Record.AxisColor);
  SolidPen(1);
  if (d.Window.Show3DAxes) {
    const double z = d.Zoom;
    plot::SetFontSize(Round(12 * std::sqrt(z)), false);
    plot::SetTextAlign(1, 2);
    auto number = [](int v) { return std::to_string(v); };
    for (int v = 2; v <= 8; v += 2) {
      const Point3 points[] = {
          {double(v), 0, 0}, {double(-v), 0, 0}, {0, double(v), 0}, {0, double(-v), 0}};
      const int values[] = {v, -v, v, -v};
      for (int i = 0; i < 4; ++i) {
        double sx, sy;
        // Uses the view angles that DrawSurfacesOf has set, not d.View.
        plot::Project3D(sx, sy, points[i].X, points[i].Y, points[i].Z);
        // Dividing by the zoom shrinks the world offset as the picture grows: 0.1 becomes 0.05 at
        // 200 percent.
        plot::DrawWorldText(number(values[i]), sx, sy - 0.1 / z);
      }
    }
    plot::SetTextAlign(0, 1);
    for (int v = 2; v <= 6; v += 2) {
      for (const int value : {v, -v}) {
        double sx, sy;
        plot::Project3D(sx, sy, 0, 0, value);
        plot::DrawWorldText(number(value), sx + 0.2 / z, sy);
      }
    }
  }
  plot::SetTextAlign(0, 2);
}

}  // namespace quillfen
