#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace platform {

// Qt cannot poll a key, and the system assumes no other handler runs inside
// a drawing. The gate is an application event filter that records Escape
// presses and, while work runs (a BusyScope is alive), swallows user input
// and close requests to every window but the ones the work shows itself.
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
  int busyDepth_ = 0;
  bool escapeSeen_ = false;
  bool escapeDown_ = false;
  std::vector<QPointer<QWidget>> allowed_;
};

}  // namespace platform
