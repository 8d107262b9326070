/*
 * Provides the base behaviour of a tool window that stays on top, sits near the bottom right of
 * the screen and refuses to be closed by the user. The constructor fixes the size and then places
 * the window from it. Closing works through a flag that CloseByShell sets and closeEvent checks.
 */
#include "shared/shell/Apo_info.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

#include "platform/Services.h"
#include "shared/shell/Program.h"
#include "shared/table/Vars.h"

namespace shell {

TApoInfo::TApoInfo(TMainForm& main, QSize clientSize) : TApoInfo(LinkOf(main), clientSize) {}

TApoInfo::TApoInfo(MainWindowLink& main, QSize clientSize)
    : QWidget(main.Window(),
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      main_(main) {
  setObjectName("ApoInfo");
  setWindowTitle(QStringLiteral("ダイアログ"));
  QFont f(QStringLiteral("ＭＳ ゴシック"));
  f.setPixelSize(13);
  setFont(f);
  setFixedSize(clientSize);
  Place();
}

TApoInfo::~TApoInfo() = default;

// Uses the current size, so it must run after setFixedSize.
void TApoInfo::Place() {
  const platform::ScreenMetrics m = platform::Metrics().Measure();
  // The outer size of a tool window, frame and small caption included.
  int outerWidth = width() + 2 * m.FrameCx;
  int outerHeight = height() + m.CaptionCy + 2 * m.FrameCy;
  const int bar = main_.StatusBarHeight();
  // Without a status bar height, the menu height stands in for it.
  int statusHeight = bar > 0 ? bar : m.MenuCy;
  // The horizontal metrics place it vertically and the vertical ones
  // horizontally, as the system always has.
  int top = ScreenHeight - outerHeight - statusHeight - m.FrameCx - m.VScrollCx;
  // With a screen width of 1024, outerWidth 308, FrameCy 4 and HScrollCy 17, left is 696.
  int left = ScreenWidth - outerWidth + 1 - m.FrameCy - m.HScrollCy;
  move(left, top);
}

void TApoInfo::ShowInputCaption() {
  setWindowTitle(ToolWindowCaption(Main().Program(), CurrentWindow));
}

QLabel* TApoInfo::AddLabel(QWidget* parent, const char* name, const QString& caption, QPoint at,
                           QWidget* buddy) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->move(at);
  // The label is in no layout here, so it has to size itself to its caption.
  l->adjustSize();
  l->setBuddy(buddy);
  return l;
}

void TApoInfo::CloseByShell() {
  // Must be set before close(), which asks closeEvent at once. It is not cleared again, so later
  // close requests are accepted too.
  closingByShell_ = true;
  close();
}

void TApoInfo::closeEvent(QCloseEvent* e) {
  if (closingByShell_)
    e->accept();
  else
    e->ignore();
}

void TApoInfo::keyPressEvent(QKeyEvent* e) {
  // Swallows Alt+F4 before the base class sees it; other keys pass on as usual.
  if (e->key() == Qt::Key_F4 && e->modifiers() == Qt::AltModifier) {
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace shell
