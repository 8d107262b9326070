#pragma once

#include <QWidget>

class QToolButton;

namespace shell {

// A pair of small arrow buttons beside an edit, the platform's spin button:
// it holds no value, it only reports which arrow was clicked.
class SpinButton : public QWidget {
  Q_OBJECT
 public:
  explicit SpinButton(QWidget* parent = nullptr);

  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

 signals:
  void UpClick();
  void DownClick();

 private:
  QToolButton* up_;  // children of the widget
  QToolButton* down_;
};

}  // namespace shell
