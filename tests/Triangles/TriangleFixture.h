#pragma once

// A triangle program's figure on a recording screen: the program's defaults
// in the window table and its draw entry in the engine, no widget.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "programs/Haverick/Haverick.h"
#include "programs/Haverine/Haverine.h"
#include "programs/Triangles/Figure.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/WindowDrawing.h"
#include "tests/support/ProgramEngineFixture.h"

namespace trianglestest {

// One drawn text or square with the colours it was drawn in.
struct Drawn {
  int x = 0, y = 0;
  int x2 = 0, y2 = 0;  // squares only
  std::string text;    // texts only
  std::string font;    // font colour (bbggrr)
  std::string brush;   // brush colour
  std::string pen;     // pen line
};

inline std::vector<Drawn> Replay(const std::vector<std::string>& log, const std::string& kind) {
  std::vector<Drawn> out;
  std::string font, brush, pen;
  for (const std::string& line : log) {
    if (line.rfind("font ", 0) == 0) {
      font = line.substr(line.rfind(' ') + 1);
    } else if (line.rfind("brush ", 0) == 0) {
      brush = line.substr(6, 6);
    } else if (line.rfind("pen ", 0) == 0) {
      pen = line;
    } else if (line.rfind(kind + " ", 0) == 0) {
      Drawn d;
      d.font = font;
      d.brush = brush;
      d.pen = pen;
      const std::size_t a = line.find(' ') + 1;
      const std::size_t b = line.find(' ', a) + 1;
      const std::size_t c = line.find(' ', b);
      d.x = std::stoi(line.substr(a));
      d.y = std::stoi(line.substr(b));
      if (kind == "text") {
        d.text = line.substr(c + 1);
      } else {
        const std::size_t e = line.find(' ', c + 1);
        d.x2 = std::stoi(line.substr(c + 1));
        d.y2 = std::stoi(line.substr(e + 1));
      }
      out.push_back(d);
    }
  }
  return out;
}

class TriangleFixture : public testsupport::ProgramEngineFixture {
 protected:
  void Start(const shell::ProgramDescriptor& d) { screen_ = &StartOnScreen(d); }
  void SetUp() override {
    ProgramEngineFixture::SetUp();
    Start(haverick::Descriptor());
  }

  triangles::TriangleFields& F() { return triangles::Fields(0); }
  shell::MDIrec1& R() { return shell::Record(0); }

  std::vector<Drawn> Draw(const std::string& kind) {
    screen_->canvas.ClearLog();
    plot::DrawWindow(0);
    return Replay(screen_->canvas.Log(), kind);
  }
  std::vector<Drawn> Texts() { return Draw("text"); }
  std::vector<Drawn> Squares() { return Draw("rect"); }

  testsupport::FakeScreen* screen_ = nullptr;
};

class TrinomialFixture : public TriangleFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Start(haverine::Descriptor());
  }
};

// The rows of drawn texts, by their tops, with the blanks taken off.
inline std::vector<std::vector<std::string>> RowsOf(const std::vector<Drawn>& texts) {
  std::vector<std::vector<std::string>> rows;
  int top = -1;
  for (const Drawn& d : texts) {
    if (d.y != top) {
      rows.emplace_back();
      top = d.y;
    }
    rows.back().push_back(d.text.substr(d.text.find_first_not_of(' ')));
  }
  return rows;
}

}  // namespace trianglestest
