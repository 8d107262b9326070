#pragma once

// The curves on a recording screen: the program's defaults in the window
// table and its draw entry in the engine, no widget.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "programs/Lowmarsh/Figure.h"
#include "programs/Lowmarsh/Lowmarsh.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/WindowDrawing.h"
#include "tests/support/ProgramEngineFixture.h"

namespace lowmarshtest {

struct Line {
  int x1, y1, x2, y2;
  bool operator==(const Line&) const = default;
};

inline Line ParseLine(const std::string& s) {
  std::istringstream in(s);
  std::string word;
  Line l{};
  in >> word >> l.x1 >> l.y1 >> l.x2 >> l.y2;
  return l;
}

class LowmarshFixture : public testsupport::ProgramEngineFixture {
 protected:
  void SetUp() override {
    ProgramEngineFixture::SetUp();
    screen_ = &StartOnScreen(lowmarsh::Descriptor());
  }

  lowmarsh::LowmarshFields& F() { return lowmarsh::Fields(0); }

  // The drawing's log from its first pen change after the background: the
  // figure's own lines and pens.
  std::vector<std::string> DrawLog() {
    screen_->canvas.ClearLog();
    plot::DrawWindow(0);
    return screen_->canvas.Log();
  }
  std::vector<Line> DrawLines() {
    DrawLog();
    std::vector<Line> lines;
    for (const std::string& s : screen_->canvas.Lines("line")) lines.push_back(ParseLine(s));
    return lines;
  }

  testsupport::FakeScreen* screen_ = nullptr;
};

}  // namespace lowmarshtest
