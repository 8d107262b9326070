/*
 * Runs the shared shell with the dragon's descriptor and returns its result.
 */
#include "programs/dragon/Dragon.h"
#include "shared/shell/Shell.h"

int main(int argc, char** argv) {
  return shell::Application::Run(dragon::Descriptor(), argc, argv);
}
