/*
 * Stacks two small arrow buttons without a gap and passes their clicks on as the widget's own
 * UpClick and DownClick signals.
 */
#include "shared/shell/SpinButton.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow, const char* name) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setArrowType(arrow);
  // Holding the arrow down repeats clicked, so receivers get one signal per repeat.
  b->setAutoRepeat(true);
  // A click leaves the keyboard focus in the edit being adjusted.
  b->setFocusPolicy(Qt::NoFocus);
  b->setFixedSize(15, 11);
  return b;
}

}  // namespace

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent),
      up_(MakeArrow(this, Qt::UpArrow, "Up")),
      down_(MakeArrow(this, Qt::DownArrow, "Down")) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(up_);
  layout->addWidget(down_);
  connect(up_, &QToolButton::clicked, this, &SpinButton::UpClick);
  connect(down_, &QToolButton::clicked, this, &SpinButton::DownClick);
}

}  // namespace shell
