#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace platform {

// Qt cannot poll a key, and the system assumes no other handler runs inside
// a drawing. The gate is an application event filter that records Escape
// presses and, while work runs (a BusyScope is alive), swallows user input
// (the pointer's moves included) and close requests to every window but the
// ones the work shows itself.
//
// It also keeps a held mouse button from acting on its own: a control that
// repeats while its button is down (a spin or scroll-bar arrow) takes no
// step while work runs, and its press ends, without a click, as soon as the
// release cannot reach it: when the work holds the release back, or when a
// modal window (a message box) blocks the control's window.
class InputGate : public QObject {
  Q_OBJECT
 public:
  static InputGate& Instance();  // installed on the application at first use

  // True when Escape was pressed since the last poll while work ran, or is
  // held now; polling clears the recorded press.
  bool EscapePressed();
  bool Busy() const { return busyDepth_ > 0; }

  // Windows (and their children) that keep their input while work runs.
  void Allow(QWidget* w);
  void Disallow(QWidget* w);

  // One round of event processing through the filter.
  void PumpOneMessage();

  // The control that has the mouse button pressed on it, if any.
  QWidget* HeldControl() const;
  // Ends the held press as a release beside the control does: the control
  // lets go (a button is up again, an arrow stops repeating) and clicks
  // nothing.
  void EndHeldPress();

  // For tests: forget recorded presses and allowed windows.
  void Reset();

  class BusyScope {
   public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
  };

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  InputGate() = default;
  bool IsAllowed(QObject* target) const;
  void TrackPress(QObject* watched, QEvent* event, bool delivered);
  bool HoldsHeldControl(QObject* window) const;
  int busyDepth_ = 0;
  bool escapeSeen_ = false;
  bool escapeDown_ = false;
  bool endingPress_ = false;
  std::vector<QPointer<QWidget>> allowed_;
  QPointer<QWidget> held_;
  Qt::MouseButton heldButton_ = Qt::NoButton;
};

}  // namespace platform
