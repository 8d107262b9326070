#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shared/shell/Program.h"

namespace shell {

class MainWindow;
class FigureWindow;

// One running program: its engine set up from the descriptor and its forms
// made in their order (main window, window 1, the parameter tool window, the
// dialogs). Destroying it ends the program's forms and unhooks the engine.
class Application {
 public:
  // The arguments are the command line after the program's name.
  explicit Application(ProgramDescriptor program, std::vector<std::string> arguments = {});
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  MainWindow& Main() { return *main_; }
  // Window 1 as made at start-up; null once it has closed.
  FigureWindow* FirstWindow() const;

  // The whole program: a Qt application, the forms, the message loop.
  static int Run(ProgramDescriptor program, int argc, char** argv);

 private:
  // The engine and the window table set up for the program, for as long
  // as it runs (made first, undone last).
  ProgramSetup setup_;
  std::unique_ptr<MainWindow> main_;
};

// The system's font names map onto the installed Japanese fonts.
void InstallFontSubstitutions();

// The folder of a program's help and explanation pages, with a trailing
// "/": beside the executable in the build tree, share/orvantis/<name>/
// beside its bin/ once installed, else the executable's folder.
std::string ProgramDataFolder(const std::string& executableFolder, const std::string& name);

}  // namespace shell
