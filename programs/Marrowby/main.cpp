/*
 * Hands marrowby's descriptor to the shell, which then runs the program.
 */
#include "programs/Marrowby/Marrowby.h"
#include "shared/shell/Shell.h"

// The command line goes to the shell unread.
int main(int argc, char** argv) {
  return shell::Application::Run(marrowby::Descriptor(), argc, argv);
}
