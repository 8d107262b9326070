#pragma once

// What the printed page of a program's default window shows, taken from the
// program itself: the pages of one copy (the figure, and the conditions page
// of a program that has one) and which of the record's two figure colours
// its default figure draws. scripts/check-print checks a printed document
// against them.
#include <QColor>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/Program.h"
#include "shared/table/WindowTable.h"
#include "tests/support/ImageScreen.h"

namespace testsupport {

struct PrintFacts {
  int PagesPerCopy = 1;
  // In the record's order.
  std::vector<platform::ColorRef> FigureColours;
};

// Starts the program as the application does and draws window 1 with its
// defaults into an image of the full picture's size. The caller has made
// the application object and installed the screen metrics.
inline PrintFacts PrintFactsOf(const shell::ProgramDescriptor& program) {
  PrintFacts facts;
  facts.PagesPerCopy = program.MakeConditionsPage ? 2 : 1;
  const shell::ProgramSetup setup(program);
  shell::InitWindowTable(shell::WindowTable);
  ImageScreen screen(shell::FullScreenWidth, shell::FullScreenHeight);
  shell::MDIrec1& r = shell::Record(0);
  r.InUse = 1;
  r.ScreenForm = &screen;
  plot::DrawWindow(0);
  for (const platform::ColorRef c : {r.Colors[0], r.Colors[1]}) {
    const bool seen = !facts.FigureColours.empty() && facts.FigureColours.front() == c;
    if (c != r.BackColor && !seen && CountPixels(screen.Image(), RgbOf(c)) > 0)
      facts.FigureColours.push_back(c);
  }
  r.ScreenForm = nullptr;
  r.InUse = 0;
  return facts;
}

// "pages <n>" and "colours" with a "#rrggbb" a colour, a line each.
inline std::string PrintFactsText(const PrintFacts& facts) {
  std::string text = "pages " + std::to_string(facts.PagesPerCopy) + "\ncolours";
  for (const platform::ColorRef c : facts.FigureColours)
    text += " " + QColor(RgbOf(c)).name().toStdString();
  return text + "\n";
}

}  // namespace testsupport
