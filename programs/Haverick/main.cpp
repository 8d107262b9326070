/*
 * Runs the shell on the Haverick descriptor and returns its result.
 */
#include "programs/Haverick/Haverick.h"
#include "shared/shell/Shell.h"

int main(int argc, char** argv) {
  return shell::Application::Run(haverick::Descriptor(), argc, argv);
}
