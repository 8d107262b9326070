/*
 * Paints the icon in memory, back to front: grey circles, the red curve, then the centre dots on
 * top.
 */
#include "programs/Fringes/FringeIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace fringes {

QIcon FringeIcon(bool ellipse) {
  QPixmap pm(32, 32);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(128, 128, 128), 1));
  for (int r = 3; r <= 15; r += 4) {
    p.drawEllipse(QPointF(10, 16), r, r);
    p.drawEllipse(QPointF(22, 16), r, r);
  }
  p.setPen(QPen(QColor(255, 0, 0), 2));
  if (ellipse) {
    p.drawEllipse(QPointF(16, 16), 12, 7);
  } else {
    QPainterPath branch;
    branch.moveTo(25, 2);
    // The control point (12, 16) only pulls the curve, which turns at x 18.5, between the midpoint
    // and the right centre.
    branch.quadTo(12, 16, 25, 30);
    p.drawPath(branch);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(128, 128, 128));
  p.drawEllipse(QPointF(10, 16), 2, 2);
  p.drawEllipse(QPointF(22, 16), 2, 2);
  return QIcon(pm);
}

}  // namespace fringes
