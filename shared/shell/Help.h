#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QTextBrowser;

namespace shell {

// The commands of a help request, with the values the help buttons use.
enum HelpCommandCode : std::uint16_t {
  HELP_CONTEXT = 1,
  HELP_QUIT = 2,
  HELP_INDEX = 3,
  HELP_CONTEXTPOPUP = 8,
  HELP_FINDER = 11,
  HELP_SETPOPUP_POS = 13,
};
// The topic of the condition dialog's help button.
inline constexpr std::uint32_t ConditionsHelpContext = 0x18000;

// A page of a program's help: its contents (the first page) or the page of
// a context number.
struct HelpTopic {
  enum class Kind { Contents, Context };
  std::string File;  // the help file's name as the program sets it, folder included
  Kind TopicKind = Kind::Contents;
  std::uint32_t Context = 0;
  bool operator==(const HelpTopic&) const = default;
};

// Each help file name stands for a folder of pages beside it:
// <folder>/help/<name without extension>/, whose index.html is the first
// page; the conditions context has conditions.html.
std::string HelpPagesFolder(const std::string& helpFile);
std::string HelpPageFile(const HelpTopic& topic);

// Shows help pages. Tests put a recording fake in its place.
class HelpService {
 public:
  virtual ~HelpService() = default;
  virtual void Show(const HelpTopic& topic) = 0;
  virtual void Close() = 0;
};
HelpService& Help();
void SetHelp(std::unique_ptr<HelpService> help);
// Our own pages in our own window; a missing page is reported in a box.
std::unique_ptr<HelpService> MakePagesHelp();

class RecordingHelp : public HelpService {
 public:
  void Show(const HelpTopic& topic) override { shown.push_back(topic); }
  void Close() override { ++closes; }
  std::vector<HelpTopic> shown;
  int closes = 0;
};

// The application's help, as the help buttons ask for it: the current help
// file, and a handler that may take a request over (the compiled-help
// adapter); a request it leaves is answered as a plain help file.
struct ApplicationHelp {
  std::string HelpFile;
  // Returns false; clears callHelp when it has answered the request.
  std::function<bool(std::uint16_t command, std::uint32_t data, bool& callHelp)> OnHelp;
};
extern ApplicationHelp AppHelp;
// The running program's file, folder included.
std::string ProgramFileName();
void HelpCommand(std::uint16_t command, std::uint32_t data);
// The condition dialogs' help button: the conditions page of the running
// program's help file.
void ShowConditionsHelp();
// The plain help file's answer to a request.
void PlainHelp(const std::string& file, std::uint16_t command, std::uint32_t data);

// The window that shows the pages.
class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  HelpWindow();
  ~HelpWindow() override;
  // Shows the page; asked for from a modal dialog, the window belongs to
  // the dialog and stands beside it.
  void ShowPage(const std::string& file, const std::string& contentsFile);
  QTextBrowser* Browser() const { return browser_; }

  static constexpr QSize DefaultSize{640, 560};
  static constexpr int MinimumBesideWidth = 360;

 protected:
  // Escape closes the window, also where no window manager gives it a
  // close button.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void PlaceBeside(const QWidget& dialog);

  QTextBrowser* browser_;  // child of the window
  std::string contents_;
};

}  // namespace shell
