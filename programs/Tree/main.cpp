/*
 * Starts the tree program and returns the shell's exit code.
 */
#include "programs/Tree/Tree.h"
#include "shared/shell/Shell.h"

int main(int argc, char** argv) { return shell::Application::Run(tree::Descriptor(), argc, argv); }
