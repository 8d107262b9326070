/*
 * Starts the program by handing its descriptor to the shell.
 */
#include "programs/Sorrelgate/Sorrelgate.h"
#include "shared/shell/Shell.h"

int main(int argc, char** argv) {
  return shell::Application::Run(sorrelgate::Descriptor(), argc, argv);
}
