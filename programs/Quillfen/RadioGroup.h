#pragma once

// A framed group of radio buttons in columns whose value is the index of
// the checked item, as the dialogs' choice groups are.
#include <QGroupBox>
#include <QStringList>
#include <vector>

class QRadioButton;

namespace quillfen {

class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  // The items are named <name>_0, <name>_1, ...
  RadioGroup(const QString& name, const QString& caption, const QStringList& items, int columns,
             QWidget* parent = nullptr);

  // The checked item, -1 for none.
  int ItemIndex() const;
  // Checks item i (none for an index out of range) without a Clicked signal.
  void SetItemIndex(int i);
  QRadioButton* Item(int i) const { return items_.at(static_cast<std::size_t>(i)); }
  int Count() const { return static_cast<int>(items_.size()); }

 signals:
  // The user clicked an item.
  void Clicked();

 private:
  std::vector<QRadioButton*> items_;  // children of the group
};

}  // namespace quillfen
