#pragma once

// What a user does, as the window system delivers it: a click activates the
// clicked window first, keys go to the widget that has the focus (the
// shortcut override included), a held button stays down until released.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <vector>

namespace inputtest {

// Activates the window of w as the window system does for a click on it.
inline void Activate(QWidget* w) {
  QWidget* top = w->window();
  top->raise();
  top->activateWindow();
  QApplication::setActiveWindow(top);
}

// A click into w (at its left edge, where a field's text starts), its
// window activated first.
inline void ClickInto(QWidget* w, QPoint at = {}) {
  Activate(w);
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier,
                    at.isNull() ? QPoint(4, w->height() / 2) : at);
}

// A key to the widget that has the focus.
inline void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QCoreApplication::processEvents();  // the event loop runs between two keys
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, key, modifiers);
}

inline void Type(const char* text) {
  QCoreApplication::processEvents();
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClicks(focus, QString::fromUtf8(text));
}

// The middle of a scroll bar's arrow (add: the right or lower one).
inline QPoint ArrowOf(QScrollBar* bar, bool add) {
  QStyleOptionSlider opt;
  opt.initFrom(bar);
  opt.subControls = QStyle::SC_All;
  opt.orientation = bar->orientation();
  opt.minimum = bar->minimum();
  opt.maximum = bar->maximum();
  opt.sliderPosition = bar->sliderPosition();
  opt.sliderValue = bar->value();
  opt.singleStep = bar->singleStep();
  opt.pageStep = bar->pageStep();
  if (bar->orientation() == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
  const QRect r = bar->style()->subControlRect(
      QStyle::CC_ScrollBar, &opt, add ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine,
      bar);
  return r.center();
}

// Answers every message box that comes up with the button of the given
// text, after running before (what the user does while the box is up, such
// as letting go of the mouse button); counts the boxes.
class BoxAnswerer : public QObject {
 public:
  explicit BoxAnswerer(QString button, std::function<void()> before = {})
      : button_(std::move(button)), before_(std::move(before)) {
    timer_.setInterval(30);
    connect(&timer_, &QTimer::timeout, this, [this] { Answer(); });
    timer_.start();
  }
  int Boxes() const { return static_cast<int>(texts_.size()); }
  const std::vector<QString>& Texts() const { return texts_; }

 private:
  void Answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box == answered_) return;
    answered_ = box;
    texts_.push_back(box->text());
    if (before_) before_();
    for (QAbstractButton* b : box->buttons())
      if (b->text() == button_) {
        b->click();
        return;
      }
    box->reject();
  }
  QString button_;
  std::function<void()> before_;
  QTimer timer_;
  QPointer<QMessageBox> answered_;
  std::vector<QString> texts_;
};

}  // namespace inputtest
