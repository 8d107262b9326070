/*
 * Paints the palette as a grid and turns a mouse press into a colour choice. CellRect and CellAt
 * use the same row-first numbering, so what is painted at a spot is what a press there selects.
 * The setters clamp and repaint but emit nothing; only a mouse press emits Changed, so code can
 * set an index without hearing its own change.
 */
#include "programs/Quillfen/ColorGrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace quillfen {

const std::array<platform::ColorRef, GridColors>& GridPalette() {
  using platform::Rgb;
  static const std::array<platform::ColorRef, GridColors> palette = {
      Rgb(0, 0, 0),       Rgb(128, 0, 0),   Rgb(0, 128, 0),   Rgb(128, 128, 0),
      Rgb(0, 0, 128),     Rgb(128, 0, 128), Rgb(0, 128, 128), Rgb(128, 128, 128),
      Rgb(192, 192, 192), Rgb(255, 0, 0),   Rgb(0, 255, 0),   Rgb(255, 255, 0),
      Rgb(0, 0, 255),     Rgb(255, 0, 255), Rgb(0, 255, 255), Rgb(255, 255, 255),
  };
  return palette;
}

ColorGrid::ColorGrid(QWidget* parent) : QWidget(parent) {
  setFixedSize(sizeHint());
  setFocusPolicy(Qt::StrongFocus);
}

void ColorGrid::SetForegroundIndex(int i) {
  foreground_ = std::clamp(i, 0, GridColors - 1);
  update();
}

void ColorGrid::SetBackgroundIndex(int i) {
  background_ = std::clamp(i, 0, GridColors - 1);
  update();
}

QRect ColorGrid::CellRect(int i) const {
  // Index 6 is column 2, row 1, so its cell starts at (48, 24).
  return {(i % 4) * CellSize, (i / 4) * CellSize, CellSize, CellSize};
}

int ColorGrid::CellAt(QPoint p) const {
  // Integer division rounds toward zero: without this test x = -5 would count as column 0.
  if (p.x() < 0 || p.y() < 0) return -1;
  const int column = p.x() / CellSize, row = p.y() / CellSize;
  // The widget is 97 pixels wide, one more than four cells of 24, so x = 96 gives column 4 and is
  // refused here.
  if (column > 3 || row > 3) return -1;
  return row * 4 + column;
}

void ColorGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int i = 0; i < GridColors; ++i) {
    const platform::ColorRef c = GridPalette()[static_cast<std::size_t>(i)];
    const QColor colour(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c));
    const QRect cell = CellRect(i);
    painter.fillRect(cell, colour);
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, hence the
    // smaller rectangle.
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    QString mark;
    if (i == foreground_) mark += QStringLiteral("F");
    if (i == background_) mark += QStringLiteral("B");
    if (mark == QStringLiteral("F")) mark = QStringLiteral("FG");
    if (mark == QStringLiteral("B")) mark = QStringLiteral("BG");
    if (mark.isEmpty()) continue;
    painter.setPen(colour.lightness() < 128 ? Qt::white : Qt::black);
    painter.drawText(cell, Qt::AlignCenter, mark);
  }
}

void ColorGrid::mousePressEvent(QMouseEvent* e) {
  const int cell = CellAt(e->position().toPoint());
  if (cell < 0) return;
  if (e->button() == Qt::LeftButton) {
    SetForegroundIndex(cell);
  } else if (e->button() == Qt::RightButton) {
    SetBackgroundIndex(cell);
  } else {
    // Other buttons leave before the signal. A press on the cell already chosen still emits it.
    return;
  }
  emit Changed();
}

}  // namespace quillfen
