#include "programs/Quillfen/Quillfen.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include "programs/Quillfen/Figure.h"
#include "programs/Quillfen/MainWindow.h"
#include "programs/Quillfen/Record3D.h"

namespace quillfen {

namespace {

// A small shaded saddle of faces over a floor line.
QIcon SurfaceIcon() {
  QPixmap pm(32, 32);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setPen(QColor(0, 0, 0));
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const double x = 4 + i * 8 + j * 2, y = 8 + j * 6 - i * 2;
      p.setBrush(QColor(0, 120 + 40 * ((i + j) % 3), 0));
      p.drawPolygon(QPolygonF{{{x, y}, {x + 8, y - 2}, {x + 10, y + 4}, {x + 2, y + 6}}});
    }
  }
  p.drawLine(2, 30, 30, 30);
  return QIcon(pm);
}

}  // namespace

shell::ProgramDescriptor Descriptor() {
  shell::ProgramDescriptor d;
  d.Title = "Quorrelin";
  d.UnitPixels = 25;
  d.Version = "Version 1.2 (32bit)";
  d.Defaults = QuillfenRecordDefaults();
  // The drawing sets up its own view, tables and cursor.
  d.DrawEntry = DrawWindowGraph;
  // The flat grid and axes of the engine are drawn whatever Show3D says.
  d.IgnoreShow3D = true;
  d.Icon = SurfaceIcon;
  AddWindowHandlers(d);
  return d;
}

}  // namespace quillfen
