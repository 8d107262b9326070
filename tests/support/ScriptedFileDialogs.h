#pragma once

// The open and save dialogs answered from a script (a path, or nothing for
// Cancel), every request logged. Without a script a dialog is cancelled.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileDialogs.h"

namespace testsupport {

class ScriptedFileDialogs : public platform::FileDialogService {
 public:
  struct Asked {
    bool Save = false;
    platform::FileDialogRequest Request;
  };
  std::optional<std::string> Open(const platform::FileDialogRequest& request) override {
    return Next(false, request);
  }
  std::optional<std::string> Save(const platform::FileDialogRequest& request) override {
    return Next(true, request);
  }
  void Answer(std::optional<std::string> path) { script_.push_back(std::move(path)); }
  const std::vector<Asked>& Requests() const { return asked_; }
  void Clear() {
    asked_.clear();
    script_.clear();
  }

 private:
  std::optional<std::string> Next(bool save, const platform::FileDialogRequest& request) {
    asked_.push_back({save, request});
    if (script_.empty()) return std::nullopt;
    std::optional<std::string> r = std::move(script_.front());
    script_.pop_front();
    return r;
  }
  std::deque<std::optional<std::string>> script_;
  std::vector<Asked> asked_;
};

}  // namespace testsupport
