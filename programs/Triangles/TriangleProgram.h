#pragma once

#include <string>

#include "programs/Triangles/Coefficients.h"
#include "shared/shell/Program.h"

namespace triangles {

// What one triangle program is beside the figure they share.
struct TriangleProgram {
  TriangleKind Kind = TriangleKind::Pascal;
  std::string Title;
  std::string WebPage;
  std::string HelpFileName;
};

// The descriptor of a triangle program: the shared draw entry, tool window,
// colours and dialogs, with the program's title, pages and triangle.
shell::ProgramDescriptor Descriptor(const TriangleProgram& program);

}  // namespace triangles
