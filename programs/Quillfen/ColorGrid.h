#pragma once

// The 16-colour grid of the face option dialog: four by four cells; the
// left mouse button chooses the foreground colour, the right one the
// background colour; the chosen cells are marked "FG", "BG" (or "FB").
#include <QWidget>
#include <array>

#include "platform/Color.h"

namespace quillfen {

inline constexpr int GridColors = 16;

// The colours of the grid's cells, index 0 (black) to 15 (white).
const std::array<platform::ColorRef, GridColors>& GridPalette();

class ColorGrid : public QWidget {
  Q_OBJECT
 public:
  explicit ColorGrid(QWidget* parent = nullptr);

  int ForegroundIndex() const { return foreground_; }
  int BackgroundIndex() const { return background_; }
  // Indices out of 0..15 are brought to the nearest cell.
  void SetForegroundIndex(int i);
  void SetBackgroundIndex(int i);
  // The cell under a point of the widget, or -1.
  int CellAt(QPoint p) const;
  QRect CellRect(int i) const;

  QSize sizeHint() const override { return {4 * CellSize + 1, 4 * CellSize + 1}; }
  static constexpr int CellSize = 24;

 signals:
  void Changed();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  int foreground_ = 10;
  int background_ = 1;
};

}  // namespace quillfen
