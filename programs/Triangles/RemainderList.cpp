#include "programs/Triangles/RemainderList.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace triangles {

namespace {

QRect CheckRect(const QStyleOptionViewItem& option) {
  const QWidget* w = option.widget;
  QStyle* style = w ? w->style() : QApplication::style();
  return style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, w);
}

// The owner's part of an item: right of its check box.
QRect OwnerRect(const QRect& item, const QRect& check) {
  return QRect(QPoint(check.right() + 3, item.top()), item.bottomRight());
}

}  // namespace

class RemainderList::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(RemainderList& list) : QStyledItemDelegate(&list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QRect check = CheckRect(opt);
    QStyleOptionViewItem box(opt);
    box.rect = check;
    box.state &= ~(QStyle::State_On | QStyle::State_Off);
    box.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    painter->fillRect(QRect(option.rect.topLeft(), QPoint(check.right() + 2, option.rect.bottom())),
                      Qt::white);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, w);
    if (list_.OnDrawItem) {
      painter->save();
      list_.OnDrawItem(*painter, index.row(), OwnerRect(option.rect, check));
      painter->restore();
    }
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return list_.gridSize();
  }

 private:
  RemainderList& list_;
};

RemainderList::RemainderList(QWidget* parent) : QListWidget(parent) {
  // Items fill a column from the top, then the next column, as many columns
  // as fit, the rest reached by the horizontal scroll bar.
  setFlow(QListView::TopToBottom);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setItemDelegate(new Delegate(*this));
  connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
    if (!filling_ && OnClickCheck) OnClickCheck();
  });
  UpdateGrid();
}

void RemainderList::SetColumns(int columns) {
  columns_ = std::max(columns, 1);
  UpdateGrid();
}

void RemainderList::SetItemHeight(int height) {
  itemHeight_ = std::max(height, 1);
  UpdateGrid();
}

void RemainderList::SetItems(const QStringList& texts, const std::vector<bool>& checked) {
  filling_ = true;
  clear();
  for (int i = 0; i < texts.size(); ++i) {
    auto* item = new QListWidgetItem(texts[i], this);  // owned by the list
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    const auto k = static_cast<std::size_t>(i);
    item->setCheckState(k < checked.size() && checked[k] ? Qt::Checked : Qt::Unchecked);
  }
  filling_ = false;
  UpdateScrollBar();
}

// The list's own rule for a scroll bar shown as needed keeps the bar's room
// free in every case, and so one row fewer a column; the bar is therefore
// on exactly when the items do not fit the columns without it.
void RemainderList::UpdateScrollBar() {
  const int rows = std::max(contentsRect().height() / itemHeight_, 1);
  setHorizontalScrollBarPolicy(count() <= rows * columns_ ? Qt::ScrollBarAlwaysOff
                                                          : Qt::ScrollBarAlwaysOn);
}

bool RemainderList::Checked(int i) const {
  const QListWidgetItem* it = item(i);
  return it && it->checkState() == Qt::Checked;
}

QRect RemainderList::CheckBoxRect(int i) const {
  const QListWidgetItem* it = item(i);
  if (!it) return {};
  QStyleOptionViewItem opt;
  initViewItemOption(&opt);
  opt.rect = visualItemRect(it);
  opt.features |= QStyleOptionViewItem::HasCheckIndicator;
  return CheckRect(opt);
}

QRect RemainderList::DrawRect(int i) const {
  const QListWidgetItem* it = item(i);
  if (!it) return {};
  return OwnerRect(visualItemRect(it), CheckBoxRect(i));
}

void RemainderList::resizeEvent(QResizeEvent* e) {
  QListWidget::resizeEvent(e);
  UpdateScrollBar();
  UpdateGrid();
}

void RemainderList::UpdateGrid() {
  setGridSize(QSize(std::max(viewport()->width() / columns_, 1), itemHeight_));
}

}  // namespace triangles
