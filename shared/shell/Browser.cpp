/*
 * Opens addresses through a replaceable browser object and builds the address of an explanation
 * page.
 */
#include "shared/shell/Browser.h"

#include <QDesktopServices>
#include <QUrl>

namespace shell {

namespace {

class DesktopBrowser : public BrowserService {
 public:
  bool Open(const std::string& address) override {
    // Accepts loosely typed addresses as well as full ones; an invalid result returns false
    // without reaching the desktop.
    QUrl url = QUrl::fromUserInput(QString::fromStdString(address));
    return url.isValid() && QDesktopServices::openUrl(url);
  }
};

std::unique_ptr<BrowserService>& Slot() {
  static std::unique_ptr<BrowserService> browser;
  return browser;
}

}  // namespace

std::unique_ptr<BrowserService> MakeDesktopBrowser() { return std::make_unique<DesktopBrowser>(); }

BrowserService& Browser() {
  // Created on first use, and again after SetBrowser was given null.
  if (!Slot()) Slot() = MakeDesktopBrowser();
  return *Slot();
}

// Destroys the previous object, so references obtained from Browser() must not be kept across this
// call.
void SetBrowser(std::unique_ptr<BrowserService> browser) { Slot() = std::move(browser); }

std::string ExplanationAddress(const std::string& site, const std::string& programFolder,
                               const std::string& page) {
  if (site.empty()) {
    // The folder must end with a separator, since "math/" is appended directly.
    return QUrl::fromLocalFile(QString::fromStdString(programFolder + "math/" + page))
        .toString()
        .toStdString();
  }
  std::string base = site;
  if (base.back() != '/') base += '/';
  return base + "math/" + page;
}

}  // namespace shell
