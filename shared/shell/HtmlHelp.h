#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

// Whether a help file name is compiled HTML help (".chm", any case).
bool IsCompiledHelpName(std::string_view file);

// How a help request is answered.
struct HelpRoute {
  enum class Viewer { PlainHelp, CompiledHelp };
  enum class Action { Nothing, ShowContext, ShowContents, ContextPopup, SetPopupPosition };
  Viewer TheViewer = Viewer::PlainHelp;
  Action TheAction = Action::Nothing;
  std::string File;
  bool operator==(const HelpRoute&) const = default;
};
// The adapter's routing: the application's help file (or, when it is empty,
// the program's file name with ".chm"), compiled help answered here by
// command, every other name left to the plain help.
HelpRoute RouteHelpRequest(std::string_view appHelpFile, std::string_view programFile,
                           std::uint16_t command);

// The compiled-help adapter of the programs whose help file is ".chm": it
// takes over the application's help requests for such files.
class HtmlHelp {
 public:
  HtmlHelp();
  ~HtmlHelp();
  HtmlHelp(const HtmlHelp&) = delete;
  HtmlHelp& operator=(const HtmlHelp&) = delete;

  bool AutoInstall = true;
  // Installs the handler when AutoInstall is set.
  void Loaded();
  bool HtmlHelpOnHelp(std::uint16_t command, std::uint32_t data, bool& callHelp);

  bool Initialised() const { return cookie_ != -1; }
  int PopupX() const { return popupX_; }
  int PopupY() const { return popupY_; }

 private:
  void HtmlHelpInit();
  int cookie_ = -1;
  int popupX_ = 0;
  int popupY_ = 0;
  bool installed_ = false;
};

}  // namespace shell
