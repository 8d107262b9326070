/*
 * Starts the shell's application with the descriptor from lowmarsh and returns its result.
 */
#include "programs/Lowmarsh/Lowmarsh.h"
#include "shared/shell/Shell.h"

// The program's own part is the descriptor; Run's result becomes the exit code.
int main(int argc, char** argv) {
  return shell::Application::Run(lowmarsh::Descriptor(), argc, argv);
}
