#pragma once

// A fringe program's figure on a recording screen: the program's defaults in
// the window table and its draw entry in the engine, no widget.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "programs/Fringes/Fringes.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/Program.h"
#include "tests/support/ProgramEngineFixture.h"

namespace fringestest {

// One primitive of the log with the pen it was drawn with.
struct Drawn {
  std::string kind;  // line, ellipse, ...
  std::vector<int> v;
  std::string penColor;
  int penWidth = 0;
  std::string brush;  // solid, clear, ...
};

inline std::vector<Drawn> Parse(const std::vector<std::string>& log) {
  std::vector<Drawn> out;
  std::string penColor, brush;
  int penWidth = 0;
  for (const std::string& line : log) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    if (kind == "pen") {
      in >> penColor >> penWidth;
    } else if (kind == "brush") {
      std::string color;
      in >> color >> brush;
    } else if (kind == "line" || kind == "ellipse" || kind == "rect") {
      Drawn d{kind, {}, penColor, penWidth, brush};
      int x;
      while (in >> x) d.v.push_back(x);
      out.push_back(d);
    }
  }
  return out;
}

// The default mapping: 56 pixels a unit at 160 %, the origin at (512, 369).
inline double WorldX(double dx) { return (dx - 512) / 56; }
inline double WorldY(double dy) { return -(dy - 369) / 56; }
inline double DeviceCentreX(const Drawn& e) { return (e.v[0] + e.v[2]) / 2.0; }
inline double DeviceCentreY(const Drawn& e) { return (e.v[1] + e.v[3]) / 2.0; }
inline int BoxWidth(const Drawn& e) { return e.v[2] - e.v[0]; }

class FringesFixture : public testsupport::ProgramEngineFixture {
 protected:
  void Start(const shell::ProgramDescriptor& d) { screen_ = &StartOnScreen(d); }

  fringes::FringeFields& G() { return fringes::Fields(0); }
  shell::MDIrec1& R() { return shell::Record(0); }

  std::vector<Drawn> Draw() {
    screen_->canvas.ClearLog();
    plot::DrawWindow(0);
    return Parse(screen_->canvas.Log());
  }
  static std::vector<Drawn> Only(const std::vector<Drawn>& all, const std::string& kind) {
    std::vector<Drawn> out;
    for (const Drawn& d : all)
      if (d.kind == kind) out.push_back(d);
    return out;
  }
  // The crossing marks: small filled discs in the mark colour.
  static std::vector<Drawn> Marks(const std::vector<Drawn>& all) {
    std::vector<Drawn> out;
    for (const Drawn& d : Only(all, "ellipse"))
      if (d.brush == "solid" && d.penColor == "0000ff" && BoxWidth(d) <= 7) out.push_back(d);
    return out;
  }
  // The 10-circle example: centres 2 apart, radii 0, step 0.2, no axes.
  void TenCircles() {
    R().ShowAxes = 0;
    G().CircleCount = 10;
    G().AllIntersections = 1;
  }
  // Distances of a world point from the two centres.
  double D1(double x, double y) const {
    return std::hypot(x - shell::Record(0).ControlPoints[0].X,
                      y - shell::Record(0).ControlPoints[0].Y);
  }
  double D2(double x, double y) const {
    return std::hypot(x - shell::Record(0).ControlPoints[1].X,
                      y - shell::Record(0).ControlPoints[1].Y);
  }

  testsupport::FakeScreen* screen_ = nullptr;
};

}  // namespace fringestest
