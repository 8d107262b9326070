/*
 * Shows message boxes through Qt, or answers them from a script. Both kinds draw on the same
 * button table, whose first entry is the default button of a real box and the answer of a scripted
 * one when the script is empty. A real box is modal: it is let through the input gate, run until
 * it closes, and its clicked button is then translated back into a result.
 */
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <span>
#include <utility>

#include "platform/Activation.h"
#include "platform/InputGate.h"

namespace platform {
namespace {

// The arrays are static because the span merely points at them and must outlive the call. No list
// is empty, which the callers rely on when they take the first entry; an unlisted kind gets the OK
// button.
std::span<const BoxResult> ButtonsOf(BoxButtons kind) {
  static constexpr BoxResult ok[] = {BoxResult::Ok};
  static constexpr BoxResult okCancel[] = {BoxResult::Ok, BoxResult::Cancel};
  static constexpr BoxResult yesNo[] = {BoxResult::Yes, BoxResult::No};
  static constexpr BoxResult yesNoCancel[] = {BoxResult::Yes, BoxResult::No, BoxResult::Cancel};
  static constexpr BoxResult yesCancel[] = {BoxResult::Yes, BoxResult::Cancel};
  static constexpr BoxResult abortRetryIgnore[] = {BoxResult::Abort, BoxResult::Retry,
                                                   BoxResult::Ignore};
  static constexpr BoxResult cancelIgnore[] = {BoxResult::Cancel, BoxResult::Ignore};
  switch (kind) {
    case BoxButtons::OkCancel:
      return okCancel;
    case BoxButtons::YesNo:
      return yesNo;
    case BoxButtons::YesNoCancel:
      return yesNoCancel;
    case BoxButtons::YesCancel:
      return yesCancel;
    case BoxButtons::AbortRetryIgnore:
      return abortRetryIgnore;
    case BoxButtons::CancelIgnore:
      return cancelIgnore;
    default:
      return ok;
  }
}

QString TextOf(BoxResult r) {
  switch (r) {
    case BoxResult::Ok:
      return QStringLiteral("OK");
    case BoxResult::Cancel:
      return QStringLiteral("キャンセル");
    case BoxResult::Yes:
      return QStringLiteral("はい");
    case BoxResult::No:
      return QStringLiteral("いいえ");
    case BoxResult::Abort:
      return QStringLiteral("中止");
    case BoxResult::Retry:
      return QStringLiteral("再試行");
    case BoxResult::Ignore:
      return QStringLiteral("無視");
  }
  return {};
}

QMessageBox::Icon IconOf(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Information:
      return QMessageBox::Information;
    case BoxIcon::Exclamation:
      return QMessageBox::Warning;
    case BoxIcon::Error:
      return QMessageBox::Critical;
    case BoxIcon::Question:
      return QMessageBox::Question;
    default:
      return QMessageBox::NoIcon;
  }
}

// The box's own input passes the gate while a drawing waits for it.
class AllowedWhileShown {
 public:
  // The guard must end before the widget does, since its destructor hands the same pointer back to
  // the gate.
  explicit AllowedWhileShown(QWidget* w) : w_(w) { InputGate::Instance().Allow(w); }
  ~AllowedWhileShown() { InputGate::Instance().Disallow(w_); }
  AllowedWhileShown(const AllowedWhileShown&) = delete;
  AllowedWhileShown& operator=(const AllowedWhileShown&) = delete;

 private:
  QWidget* w_;
};

class QtMessageBoxes : public MessageBoxService {
 public:
  BoxResult Show(const std::string& text, const std::string& caption, BoxIcon icon,
                 BoxButtons buttons) override {
    QMessageBox box(IconOf(icon), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    // One role for all keeps the buttons in the system's order; Escape
    // and the close button mean Cancel, or OK when it is the only button,
    // and nothing in the boxes without either.
    std::vector<std::pair<QAbstractButton*, BoxResult>> made;
    for (BoxResult r : ButtonsOf(buttons)) {
      QPushButton* b = box.addButton(TextOf(r), QMessageBox::ActionRole);
      made.emplace_back(b, r);
      // With OK and Cancel, Escape presses Cancel; with Abort, Retry and Ignore no escape button
      // is set.
      if (r == BoxResult::Cancel || buttons == BoxButtons::Ok) box.setEscapeButton(b);
    }
    box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
    {
      // The inner block ends both guards as soon as the box closes, while the box itself still
      // exists for the query below.
      const ReturnActivation back;
      AllowedWhileShown allowed(&box);
      box.exec();
    }
    // The buttons are custom ones, so the answer is found by comparing pointers rather than from
    // the return value of exec. The box owns the buttons and must still be alive here.
    for (const auto& [b, r] : made)
      if (box.clickedButton() == b) return r;
    // Reached when the box closed without one of its buttons being clicked. Callers can therefore
    // get Cancel even from a box that has no such button, such as Yes and No.
    return buttons == BoxButtons::Ok ? BoxResult::Ok : BoxResult::Cancel;
  }

  // The kind is ignored: Qt has one beep for all.
  void Beep(BoxIcon) override { QApplication::beep(); }
};

}  // namespace

std::unique_ptr<MessageBoxService> MakeQtMessageBoxes() {
  return std::make_unique<QtMessageBoxes>();
}

// The box is logged before the hook runs, so the hook already finds it in the log.
BoxResult ScriptedMessageBoxes::Show(const std::string& text, const std::string& caption,
                                     BoxIcon icon, BoxButtons buttons) {
  shown_.push_back({text, caption, icon, buttons});
  if (WhileShown) {
    const Shown seen = shown_.back();  // the hook may show boxes of its own
    WhileShown(seen);
  }
  // The script is read after the hook, so boxes shown inside the hook take their answers first.
  // With Yes and No scripted and one nested box, the nested box gets Yes and the outer one No.
  if (script_.empty()) return ButtonsOf(buttons).front();
  const BoxResult r = script_.front();
  script_.pop_front();
  return r;
}

}  // namespace platform
