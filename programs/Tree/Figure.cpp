/*
 * Draws a window's branching tree, flat or in space, from the fields kept in its record.
 * DrawWindowGraph sets the view angles and passes DrawTree to the shell's frame, and DrawTree
 * picks the flat or the space drawing. Everything in space is projected to the plane first, and a
 * segment with an end marked invalid is left out.
 */
#include "programs/Tree/Figure.h"

#include <algorithm>
#include <string_view>

#include "platform/Round.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/View3D.h"
#include "shared/plot/ViewParams.h"
#include "shared/shell/Program.h"

namespace tree {

TreeFields& Fields(shell::MDIrec1& r) {
  // A record without tree fields gets default ones here; the const overload cannot add them and
  // needs them present.
  if (!r.Own.HasValue()) r.Own.Set(TreeFields{});
  return r.Own.As<TreeFields>();
}

const TreeFields& Fields(const shell::MDIrec1& r) { return r.Own.As<TreeFields>(); }

void InitOwnFields(shell::MDIrec1& r) {
  r.Own.Set(TreeFields{});
  plot::InitView3D();
}

int HeldDepth(const shell::MDIrec1& r) {
  const TreeFields& t = r.Own.As<TreeFields>();
  // The stored depth is left alone, so a depth too large for one mode is only limited while that
  // mode is drawn.
  return std::clamp(t.Depth, 1, r.Show3D ? MaxSpaceDepth : MaxPlaneDepth);
}

std::array<Vec2, 2> ArrowHeadStrokes(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double l = std::sqrt(dx * dx + dy * dy);
  // The reversed shaft as a unit vector.
  double bx = -1, by = 0;
  if (l > 0 && std::isfinite(l)) {
    bx = -dx / l;
    by = -dy / l;
  }
  constexpr double Length = 0.25;
  const double c = std::cos(20 * M_PI / 180), s = std::sin(20 * M_PI / 180);
  // The reversed shaft turned by 20 degrees to either side: for a shaft from (0, 0) to (1, 0) the
  // strokes end near (0.765, -0.086) and (0.765, 0.086).
  return {Vec2{x2 + Length * (bx * c - by * s), y2 + Length * (bx * s + by * c)},
          Vec2{x2 + Length * (bx * c + by * s), y2 + Length * (-bx * s + by * c)}};
}

namespace {

constexpr double Invalid = 20000.0;

// The projected ends of a segment in space; false when either is invalid
// (as a caller's mark or as the projection's).
bool ProjectSegment(double x1, double y1, double z1, double x2, double y2, double z2, Vec2& a,
                    Vec2& b) {
  // Written as a negated "less than" so that NaN is refused too.
  if (!(x1 < Invalid) || !(x2 < Invalid)) return false;
  plot::Project3D(a.X, a.Y, x1, y1, z1);
  plot::Project3D(b.X, b.Y, x2, y2, z2);
  return a.X < Invalid && b.X < Invalid;
}

void Pen(platform::ColorRef color, int width) {
  plot::SetDrawColor(color);
  plot::SetLineStyle(0, 0xFFFF, static_cast<std::uint16_t>(width));
}

// Grows with the root of the zoom: 24 at zoom 1, 48 at zoom 4.
int LabelFontSize(double z) { return platform::Round(std::sqrt(z) * 24); }

void DrawPlaneTree(const TreeFields& t, int depth) {
  const double turn = t.BranchAngle * M_PI / 180;
  GrowTree2D([](Vec2 a, Vec2 b, int) { plot::DrawWorldLine(a.X, a.Y, b.X, b.Y); }, Vec2{0, -1},
             depth, 1, 0, t.LengthRatio, turn);
}

void DrawFloorAndAxes(const shell::MDIrec1& r, double z) {
  if (r.ShowGrid) {
    Pen(r.GridColor, 1);
    for (int i = -7; i <= 7; ++i) {
      DrawAxis3D(false, "", i, -7, 0, i, 7, 0);
      DrawAxis3D(false, "", -7, i, 0, 7, i, 0);
    }
  }
  if (!r.ShowAxes) return;
  Pen(r.AxisColor, 2);
  DrawAxis3D(false, "", 0, 0, 0, -7, 0, 0);
  DrawAxis3D(false, "", 0, 0, 0, 0, -7, 0);
  DrawAxis3D(false, "", 0, 0, 0, 0, 0, -5.6);
  DrawAxis3D(true, "ｘ", 0, 0, 0, 7, 0, 0);
  DrawAxis3D(true, "ｙ", 0, 0, 0, 0, 7, 0);
  DrawAxis3D(true, "ｚ", 0, 0, 0, 0, 0, 5.6);
  // Set again because an axis that could not be projected returns before setting its font size.
  plot::SetFontSize(LabelFontSize(z), false);
  double ox, oy;
  plot::Project3D(ox, oy, 0, 0, 0);
  plot::SetTextAlign(0, 2);
  plot::DrawWorldText("O", ox + 0.2 / z, oy);
}

// The branches in space, each end projected once: a branch starts where its
// parent ended, and the parent's end is kept by its generation. Draws what
// Line3D of each branch would.
class SpaceBranches {
 public:
  // The root takes the slot above the first generation, so depth may be at most MaxSpaceDepth; the
  // array's two extra slots cover this index and slot 0.
  SpaceBranches(Vec3 root, int depth) { Project(root, depth + 1); }
  void operator()(Vec3, Vec3 to, int d) {
    // Relies on each parent being visited before its children, with d falling by one per
    // generation. At depth 3 the root is in slot 4 and the first branch fills slot 3; siblings
    // then overwrite a slot while their parent's stays.
    Project(to, d);
    const Slot& a = ends_[static_cast<std::size_t>(d + 1)];
    const Slot& b = ends_[static_cast<std::size_t>(d)];
    if (a.valid && b.valid) plot::DrawWorldLine(a.p.X, a.p.Y, b.p.X, b.p.Y);
  }

 private:
  struct Slot {
    Vec2 p;
    bool valid = false;
  };
  void Project(Vec3 v, int d) {
    Slot& s = ends_[static_cast<std::size_t>(d)];
    plot::Project3D(s.p.X, s.p.Y, v.X, v.Y, v.Z);
    s.valid = v.X < Invalid && s.p.X < Invalid;
  }
  std::array<Slot, MaxSpaceDepth + 2> ends_{};
};

void DrawSpaceTree(const TreeFields& t, int depth) {
  const double turn = t.BranchAngle * M_PI / 180;
  const double turn2 = t.BranchAngle2 * M_PI / 180;
  const Vec3 root{0, 0, -2};
  GrowTree3D(SpaceBranches(root, depth), root, depth, 2, 0, 0, t.LengthRatio, turn, turn2);
}

}  // namespace

void Line3D(double x1, double y1, double z1, double x2, double y2, double z2) {
  Vec2 a, b;
  if (ProjectSegment(x1, y1, z1, x2, y2, z2, a, b)) plot::DrawWorldLine(a.X, a.Y, b.X, b.Y);
}

void DrawArrowHead3D(double x1, double y1, double x2, double y2) {
  for (const Vec2& e : ArrowHeadStrokes(x1, y1, x2, y2)) plot::DrawWorldLine(x2, y2, e.X, e.Y);
}

void DrawAxis3D(bool arrow, const char* label, double x1, double y1, double z1, double x2,
                double y2, double z2) {
  Vec2 a, b;
  if (!ProjectSegment(x1, y1, z1, x2, y2, z2, a, b)) return;
  plot::DrawWorldLine(a.X, a.Y, b.X, b.Y);
  if (arrow) DrawArrowHead3D(a.X, a.Y, b.X, b.Y);
  const std::string_view text(label);
  if (text.empty()) return;
  const double z = plot::ViewParams.Zoom;
  plot::SetFontSize(LabelFontSize(z), false);
  // Half the diagonal of a letter's box, in world units.
  const double unit = plot::UnitPixels() * z * 2;
  const double h = plot::TextHeightOf("A") / unit, w = plot::TextWidthOf("A") / unit;
  const double gap = std::sqrt(h * h + w * w) / plot::PrintFitScale();
  plot::SetTextAlign(1, 1);
  plot::DrawLabelBeyond(text, b.X, b.Y, a.X, a.Y, gap);
  // DrawFloorAndAxes and later labels start from this alignment again.
  plot::SetTextAlign(0, 2);
}

void DrawTree() {
  shell::MDIrec1& r = shell::Record(plot::ViewParams.WindowIndex);
  const TreeFields& t = Fields(r);
  const int depth = HeldDepth(r);
  // Only the low 16 bits count: 0x10003 gives 3, and 0 is raised to 1.
  const int width = std::clamp(t.PenWidth & 0xFFFF, 1, MaxPenWidth);
  if (!r.Show3D) {
    Pen(plot::ViewParams.Colors[0], width);
    DrawPlaneTree(t, depth);
    return;
  }
  DrawFloorAndAxes(r, plot::ViewParams.Zoom);
  // Set only now, since the floor and axes change the pen.
  Pen(plot::ViewParams.Colors[0], width);
  DrawSpaceTree(t, depth);
}

void DrawWindowGraph(int n) {
  const TreeFields& t = Fields(shell::Record(n));
  // Must precede the frame, as the projections in DrawTree depend on these angles.
  plot::SetupView3DAngles(t.ViewAngles[0], t.ViewAngles[1]);
  shell::DrawWindowGraphFrame(n, DrawTree);
}

}  // namespace tree
