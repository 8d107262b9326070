/*
 * Runs the shell on the Haverine descriptor and returns its result.
 */
#include "programs/Haverine/Haverine.h"
#include "shared/shell/Shell.h"

int main(int argc, char** argv) {
  return shell::Application::Run(haverine::Descriptor(), argc, argv);
}
