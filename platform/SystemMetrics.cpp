/*
 * Measures screen and window sizes through Qt, starting from the defaults of ScreenMetrics and
 * overwriting only what Qt can supply. Each Measure call queries afresh and returns its own copy,
 * style first and screen second.
 */
#include "platform/SystemMetrics.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

namespace platform {
namespace {

void TakeIfPositive(int value, int& into) {
  if (value > 0) into = value;
}

class QtSystemMetrics : public SystemMetrics {
 public:
  ScreenMetrics Measure() const override {
    ScreenMetrics m;
    MeasureStyle(m);
    // Has to follow MeasureStyle, since it reads the caption and menu heights stored there.
    MeasureScreen(m);
    return m;
  }

 private:
  // Without widgets (or without a screen) the fixed defaults stay.
  static void MeasureStyle(ScreenMetrics& m) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    const QStyle* style = QApplication::style();
    TakeIfPositive(style->pixelMetric(QStyle::PM_TitleBarHeight), m.CaptionCy);
    TakeIfPositive(style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth), m.FrameCx);
    m.FrameCy = m.FrameCx;
    TakeIfPositive(style->pixelMetric(QStyle::PM_ScrollBarExtent), m.VScrollCx);
    m.HScrollCy = m.VScrollCx;
    // Never shown; the one entry gives the size hint a title to measure.
    QMenuBar bar;
    bar.addMenu(QStringLiteral("ファイル(&F)"));
    TakeIfPositive(bar.sizeHint().height(), m.MenuCy);
  }

  // The full-screen client area is the work area less a caption, as a
  // maximised window has it.
  static void MeasureScreen(ScreenMetrics& m) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect whole = screen->geometry();
    const QRect work = screen->availableGeometry();
    if (whole.width() > 0 && whole.height() > 0) {
      m.ScreenCx = whole.width();
      m.ScreenCy = whole.height();
    }
    // The menu height counts only in this test. With a work area 1040 high and a caption of 30,
    // FullScreenCy becomes 1010.
    if (work.width() > 0 && work.height() > m.CaptionCy + m.MenuCy) {
      m.FullScreenCx = work.width();
      m.FullScreenCy = work.height() - m.CaptionCy;
    }
  }
};

}  // namespace

std::unique_ptr<SystemMetrics> MakeQtSystemMetrics() { return std::make_unique<QtSystemMetrics>(); }

}  // namespace platform
