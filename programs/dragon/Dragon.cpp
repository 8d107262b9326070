/*
 * Fills in the descriptor through which the shell runs the dragon program: its defaults, figure
 * routine, tool window, icon and dialogs. The icon is drawn on demand, with DragonFold passing its
 * segments to an IconPath that gathers them into one polyline.
 */
#include "programs/dragon/Dragon.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include "programs/dragon/DragonFold.h"
#include "programs/dragon/Figure.h"
#include "programs/dragon/ToolWindow.h"
#include "shared/shell/Dialogs.h"
#include "shared/shell/MainWindow.h"

namespace dragon {

namespace {

// Both members start at the same point, so the polyline begins where the first step does. Pixmap y
// grows downwards, hence the minus: Segment(0, 5) moves from (9, 20) up to (9, 15).
struct IconPath {
  QPolygonF points{QPointF(9, 20)};
  QPointF at{9, 20};
  void Segment(double u, double v) {
    at += QPointF(u, -v);
    points << at;
  }
};

// A dragon of eight folds in the first copy's blue.
QIcon DragonIcon() {
  QPixmap pm(32, 32);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 0, 255), 1.2));
  IconPath path;
  DragonFold(8, +1, 18, 0, path);
  p.drawPolyline(path.points);
  return QIcon(pm);
}

}  // namespace

shell::ProgramDescriptor Descriptor() {
  shell::ProgramDescriptor d;
  d.Title = "Mirrowen";
  d.WebPage = "dragon.htm";
  d.Version = "Version 1.20";
  d.Defaults.HelpFileName = "Dragon.chm";
  d.Defaults.InitOwnFields = InitOwnFields;
  d.FigureRoutine = DrawDragons;
  d.CreateToolWindow = shell::ToolWindowFactory<DragonToolWindow>();
  d.Icon = DragonIcon;
  d.InstallDialogs = [](shell::MainWindow& main) {
    shell::DialogOptions options;
    options.Variant = shell::ConditionVariant::Dragon;
    // The help file is compiled help: the adapter answers the help buttons.
    options.CompiledHelp = true;
    shell::InstallStandardDialogs(main, options);
  };
  return d;
}

}  // namespace dragon
