/*
 * Hands the program's descriptor to the shared shell and returns its result as the exit code.
 */
#include "programs/Pellaston/Pellaston.h"
#include "shared/shell/Shell.h"

int main(int argc, char** argv) {
  return shell::Application::Run(pellaston::Descriptor(), argc, argv);
}
