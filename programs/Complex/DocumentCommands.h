#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "programs/Complex/ComplexRecord.h"
#include "shared/shell/Program.h"

namespace shell {
class MainWindow;
}

namespace cplane {

// Opens a document in a new figure window and draws it. The whole file is
// read and checked first: a bad one is refused with its message and leaves
// every window, slot and CurrentWindow as they were.
bool LoadDocument(shell::MainWindow& main, Program program, const std::string& fileName);

// Writes the document of CurrentWindow to its DocumentFileName, and the
// picture to its BitmapFileName; the old file survives a failed write, and
// every failure is reported. True when written.
bool SaveDocument(shell::MainWindow& main, Program program);
bool SaveScreenBitmap(int n);

// The file commands.
void OpenDocumentCommand(shell::MainWindow& main, Program program);
void SaveDocumentCommand(shell::MainWindow& main, Program program);
void SaveDocumentAsCommand(shell::MainWindow& main, Program program);
void SavePictureCommand(shell::MainWindow& main, Program program);
void SavePictureAsCommand(shell::MainWindow& main, Program program);

// The next document name of the command line from argument i on: arguments
// are joined with blanks while no file of the name so far exists (a name
// the system split at its blanks). Moves i past what it took.
std::string NextDocumentName(const std::vector<std::string>& arguments, std::size_t& i,
                             const std::function<bool(const std::string&)>& exists);

// Opens the documents named on the command line, in turn, until one fails
// or no slot is free.
void OpenArguments(shell::MainWindow& main, Program program,
                   const std::vector<std::string>& arguments);

// The same once the main window is on the screen and painted (the program
// calls it from the first show).
void OpenArgumentsOnceShown(shell::MainWindow& main, Program program,
                            const std::vector<std::string>& arguments);

// True when the command line names documents (window 1 then gives way).
bool NamesDocuments(const std::vector<std::string>& arguments);

// The file menu's document and picture items, their tool buttons and
// handlers.
void AddDocumentCommands(shell::ProgramDescriptor& d, Program program);

}  // namespace cplane
