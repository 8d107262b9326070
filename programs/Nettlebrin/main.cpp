/*
 * Runs the shell with the descriptor of the Koch curve program.
 */
#include "programs/Nettlebrin/Nettlebrin.h"
#include "shared/shell/Shell.h"

// Whatever Run returns is the exit code.
int main(int argc, char** argv) {
  return shell::Application::Run(nettlebrin::Descriptor(), argc, argv);
}
