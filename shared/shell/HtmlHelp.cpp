/*
 * Routes help requests and answers those for compiled help files. RouteHelpRequest works out file,
 * viewer and action from names and a command alone, without touching any state. Loaded hooks
 * HtmlHelpOnHelp into the shared AppHelp; the handler shows the routed page through Help(), or
 * leaves callHelp as it was so that the plain help answers. The installed handler captures the
 * adapter, so the destructor takes it out again.
 */
#include "shared/shell/HtmlHelp.h"

#include <algorithm>
#include <cctype>

#include "shared/shell/Help.h"

namespace shell {

namespace {

// The position of the extension's dot in the file name, npos when it has none.
std::size_t ExtensionDot(std::string_view file) {
  // Both kinds of slash count, so a dot in a folder name is no extension: in "/a.b/prog" the dot
  // at 2 lies before the slash at 4, and the result is npos.
  const std::size_t slash = file.find_last_of("/\\");
  const std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) return dot;
  if (slash != std::string_view::npos && dot < slash) return std::string_view::npos;
  return dot;
}

std::string WithChmExtension(std::string_view file) {
  const std::size_t dot = ExtensionDot(file);
  // Without a dot, substr(0, npos) keeps the whole name, so "prog" and "prog.exe" both become
  // "prog.chm".
  return std::string(file.substr(0, dot)) + ".chm";
}

HelpRoute::Action PlainAction(std::uint16_t command) {
  switch (command) {
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP:
      return HelpRoute::Action::ShowContext;
    case HELP_INDEX:
    case HELP_FINDER:
      return HelpRoute::Action::ShowContents;
    default:
      return HelpRoute::Action::Nothing;
  }
}

HelpRoute::Action CompiledAction(std::uint16_t command) {
  switch (command) {
    case HELP_CONTEXT:
      return HelpRoute::Action::ShowContext;
    case HELP_INDEX:
    case HELP_FINDER:
      return HelpRoute::Action::ShowContents;
    case HELP_CONTEXTPOPUP:
      return HelpRoute::Action::ContextPopup;
    case HELP_SETPOPUP_POS:
      return HelpRoute::Action::SetPopupPosition;
    default:
      return HelpRoute::Action::Nothing;
  }
}

}  // namespace

bool IsCompiledHelpName(std::string_view file) {
  const std::size_t dot = ExtensionDot(file);
  if (dot == std::string_view::npos) return false;
  std::string ext(file.substr(dot));
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes of non-ASCII names can be.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".chm";
}

HelpRoute RouteHelpRequest(std::string_view appHelpFile, std::string_view programFile,
                           std::uint16_t command) {
  HelpRoute route;
  route.File = appHelpFile.empty() ? WithChmExtension(programFile) : std::string(appHelpFile);
  if (!IsCompiledHelpName(route.File)) {
    route.TheViewer = HelpRoute::Viewer::PlainHelp;
    route.TheAction = PlainAction(command);
    return route;
  }
  route.TheViewer = HelpRoute::Viewer::CompiledHelp;
  route.TheAction = CompiledAction(command);
  return route;
}

HtmlHelp::HtmlHelp() = default;

HtmlHelp::~HtmlHelp() {
  if (installed_) AppHelp.OnHelp = nullptr;
}

void HtmlHelp::Loaded() {
  if (!AutoInstall) return;
  AppHelp.OnHelp = [this](std::uint16_t command, std::uint32_t data, bool& callHelp) {
    return HtmlHelpOnHelp(command, data, callHelp);
  };
  installed_ = true;
}

void HtmlHelp::HtmlHelpInit() {
  if (cookie_ == -1) cookie_ = 0;
}

bool HtmlHelp::HtmlHelpOnHelp(std::uint16_t command, std::uint32_t data, bool& callHelp) {
  HtmlHelpInit();
  const HelpRoute route = RouteHelpRequest(AppHelp.HelpFile, ProgramFileName(), command);
  if (route.TheViewer != HelpRoute::Viewer::CompiledHelp) return false;
  // Cleared before the switch, so a command without an action also counts as answered and does not
  // go on to the plain help.
  callHelp = false;
  using A = HelpRoute::Action;
  switch (route.TheAction) {
    case A::ShowContext:
    // Our pages always open in a window, so a context pop-up never needs
    // the text fallback.
    case A::ContextPopup:
      Help().Show({route.File, HelpTopic::Kind::Context, data});
      break;
    case A::ShowContents:
      Help().Show({route.File, HelpTopic::Kind::Contents, 0});
      break;
    case A::SetPopupPosition:
      // The low half is x and the high half y: 0x00140064 gives 100 and 20.
      popupX_ = static_cast<int>(data & 0xFFFF);
      popupY_ = static_cast<int>(data >> 16);
      break;
    case A::Nothing:
      break;
  }
  return false;
}

}  // namespace shell
