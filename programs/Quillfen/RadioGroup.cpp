/*
 * Builds a framed grid of radio buttons and converts between the checked button and its index. The
 * constructor fills items_ in list order, and ItemIndex and SetItemIndex both rely on that order.
 */
#include "programs/Quillfen/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace quillfen {

RadioGroup::RadioGroup(const QString& name, const QString& caption, const QStringList& items,
                       int columns, QWidget* parent)
    : QGroupBox(caption, parent) {
  setObjectName(name);
  auto* grid = new QGridLayout(this);
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    b->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
    group->addButton(b, i);
    // Items fill the grid row by row: with 3 columns, item 4 lands in row 1, column 1. As soon as
    // there is an item, columns must not be zero, because it divides here.
    grid->addWidget(b, i / columns, i % columns);
    items_.push_back(b);
    connect(b, &QRadioButton::clicked, this, &RadioGroup::Clicked);
  }
}

int RadioGroup::ItemIndex() const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->isChecked()) return static_cast<int>(i);
  }
  return -1;
}

void RadioGroup::SetItemIndex(int i) {
  if (i >= 0 && i < Count()) {
    Item(i)->setChecked(true);
    return;
  }
  // An exclusive group keeps one button checked; clearing needs it lifted.
  for (QRadioButton* b : items_) {
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
  }
}

}  // namespace quillfen
