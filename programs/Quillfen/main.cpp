/*
 * Starts the program by handing its descriptor to the shell.
 */
#include "programs/Quillfen/Quillfen.h"
#include "shared/shell/Shell.h"

int main(int argc, char** argv) {
  return shell::Application::Run(quillfen::Descriptor(), argc, argv);
}
