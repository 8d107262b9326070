#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace platform {

enum class BoxIcon { None, Information, Exclamation, Error, Question };
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel, YesCancel, AbortRetryIgnore };
enum class BoxResult { Ok, Cancel, Yes, No, Abort, Retry, Ignore };

// The system's message boxes (Japanese button texts) and the beep.
class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  virtual BoxResult Show(const std::string& text, const std::string& caption, BoxIcon icon,
                         BoxButtons buttons) = 0;
  virtual void Beep(BoxIcon kind) = 0;
};

std::unique_ptr<MessageBoxService> MakeQtMessageBoxes();

// For tests: answers from a script, every box and beep logged. With an empty
// script a box answers its first button.
class ScriptedMessageBoxes : public MessageBoxService {
 public:
  struct Shown {
    std::string Text, Caption;
    BoxIcon Icon;
    BoxButtons Buttons;
  };
  BoxResult Show(const std::string& text, const std::string& caption, BoxIcon icon,
                 BoxButtons buttons) override;
  void Beep(BoxIcon kind) override { beeps_.push_back(kind); }

  void Answer(BoxResult r) { script_.push_back(r); }
  const std::vector<Shown>& Boxes() const { return shown_; }
  const std::vector<BoxIcon>& Beeps() const { return beeps_; }
  void Clear() {
    shown_.clear();
    beeps_.clear();
    script_.clear();
  }

 private:
  std::deque<BoxResult> script_;
  std::vector<Shown> shown_;
  std::vector<BoxIcon> beeps_;
};

}  // namespace platform
