#pragma once

#include <memory>
#include <string>
#include <vector>

namespace shell {

// Opens a page in the default browser. Tests put a fake in its place.
class BrowserService {
 public:
  virtual ~BrowserService() = default;
  // False when no browser could open the address.
  virtual bool Open(const std::string& address) = 0;
};

// Through QDesktopServices; no shell command line is ever built.
std::unique_ptr<BrowserService> MakeDesktopBrowser();

BrowserService& Browser();
void SetBrowser(std::unique_ptr<BrowserService> browser);

// For tests: records the addresses and answers as told.
class FakeBrowser : public BrowserService {
 public:
  bool Open(const std::string& address) override {
    opened.push_back(address);
    return succeed;
  }
  std::vector<std::string> opened;
  bool succeed = true;
};

// The address of a program's explanation page: the site (a build setting;
// empty means the pages installed beside the program) followed by "math/"
// and the page.
std::string ExplanationAddress(const std::string& site, const std::string& programFolder,
                               const std::string& page);

}  // namespace shell
