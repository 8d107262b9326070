#pragma once

#include <QListWidget>
#include <functional>
#include <vector>

class QPainter;

namespace triangles {

// A list of check boxes in columns whose items the owner draws: the check
// box of each item is the list's, the rest of the item rectangle is painted
// by OnDrawItem. OnClickCheck runs only when the user ticks or clears an
// item, never when the program sets the items.
class RemainderList : public QListWidget {
  Q_OBJECT
 public:
  explicit RemainderList(QWidget* parent = nullptr);

  void SetColumns(int columns);
  void SetItemHeight(int height);
  int Columns() const { return columns_; }
  int ItemHeight() const { return itemHeight_; }

  // Replaces the items: one a text, checked as given.
  void SetItems(const QStringList& texts, const std::vector<bool>& checked);
  bool Checked(int i) const;
  int Count() const { return count(); }
  // The part of item i that OnDrawItem paints and its check box, in
  // viewport coordinates.
  QRect DrawRect(int i) const;
  QRect CheckBoxRect(int i) const;

  std::function<void(QPainter& painter, int index, const QRect& rect)> OnDrawItem;
  std::function<void()> OnClickCheck;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  class Delegate;
  void UpdateGrid();
  void UpdateScrollBar();

  int columns_ = 1;
  int itemHeight_ = 16;
  bool filling_ = false;
};

}  // namespace triangles
