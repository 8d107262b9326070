/*
 * Hands the gasket's descriptor to the shell, whose result becomes the exit code.
 */
#include "programs/Gasket/Gasket.h"
#include "shared/shell/Shell.h"

int main(int argc, char** argv) {
  return shell::Application::Run(gasket::Descriptor(), argc, argv);
}
