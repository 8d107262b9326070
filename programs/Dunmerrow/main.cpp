/*
 * Hands the program's descriptor to the shell and returns its exit code.
 */
#include "programs/Dunmerrow/Dunmerrow.h"
#include "shared/shell/Shell.h"

int main(int argc, char** argv) {
  return shell::Application::Run(dunmerrow::Descriptor(), argc, argv);
}
