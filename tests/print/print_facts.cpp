// Prints what the printed page of a program's default window shows, for
// scripts/check-print:
//   print_facts <Program>
// "pages <n>": the pages of one copy; "colours #rrggbb ...": the record's
// figure colours that the default figure draws.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "programs/Dunmerrow/Dunmerrow.h"
#include "programs/Gasket/Gasket.h"
#include "programs/Haverick/Haverick.h"
#include "programs/Haverine/Haverine.h"
#include "programs/Lowmarsh/Lowmarsh.h"
#include "programs/Marrowby/Marrowby.h"
#include "programs/Nettlebrin/Nettlebrin.h"
#include "programs/Pellaston/Pellaston.h"
#include "programs/Quillfen/Quillfen.h"
#include "programs/Sorrelgate/Sorrelgate.h"
#include "programs/Tree/Tree.h"
#include "programs/dragon/Dragon.h"
#include "tests/print/PrintFacts.h"
#include "tests/support/PlatformFakes.h"

int main(int argc, char** argv) {
  // The executables' names.
  const std::map<std::string, std::function<shell::ProgramDescriptor()>, std::less<>> programs{
      {"Dunmerrow", dunmerrow::Descriptor},
      {"Gasket", gasket::Descriptor},
      {"Haverick", haverick::Descriptor},
      {"Haverine", haverine::Descriptor},
      {"Lowmarsh", lowmarsh::Descriptor},
      {"Marrowby", marrowby::Descriptor},
      {"Nettlebrin", nettlebrin::Descriptor},
      {"Pellaston", pellaston::Descriptor},
      {"Quillfen", quillfen::Descriptor},
      {"Sorrelgate", sorrelgate::Descriptor},
      {"Tree", tree::Descriptor},
      {"dragon", dragon::Descriptor},
  };
  // A wrong number of arguments gives end(), the same as an unknown name, so one test below covers
  // both. The transparent comparator lets find take the char pointer as it is.
  const auto program = argc == 2 ? programs.find(argv[1]) : programs.end();
  if (program == programs.end()) {
    std::fprintf(stderr, "usage: print_facts <Program>\n");
    // The usage goes to stderr and the status is 2, so a caller reading stdout gets no half
    // answer.
    return 2;
  }
  // This must come before the QApplication, which picks its platform plugin while it is
  // constructed. A value already in the environment is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  testsupport::PlatformFakes fakes;
  fakes.Install();
  // Only here is a descriptor built, and only the chosen program's. The fakes are installed by
  // then.
  const std::string text =
      testsupport::PrintFactsText(testsupport::PrintFactsOf(program->second()));
  // The text brings its own line ends, and fputs adds none.
  std::fputs(text.c_str(), stdout);
  return 0;
}
