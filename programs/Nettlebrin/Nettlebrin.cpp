/*
 * Describes the Koch curve program to the shell and draws its icon. The icon comes from the same
 * KochCurve walk as the figure, with IconPath as a sink that gathers points instead of drawing
 * lines. The descriptor passes on functions, so the icon and windows are made when the shell calls
 * them.
 */
#include "programs/Nettlebrin/Nettlebrin.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include "programs/Nettlebrin/Figure.h"
#include "programs/Nettlebrin/KochCurve.h"
#include "programs/Nettlebrin/ToolWindow.h"
#include "shared/shell/Dialogs.h"
#include "shared/shell/MainWindow.h"

namespace nettlebrin {

namespace {

// Maps x from -3..3 to 1..31 and turns y over, as pixels count downwards. The start (-3, 0) is put
// in first because Piece adds end points only.
struct IconPath {
  QPolygonF points{QPointF(1, 24)};
  void Piece(double, double, double x1, double y1) { points << QPointF(16 + 5 * x1, 24 - 5 * y1); }
  bool KeepGoing() { return true; }
};

// The classic curve of three levels in the curve's blue.
QIcon NettlebrinIcon() {
  QPixmap pm(32, 32);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 0, 255), 1.2));
  // The default turns 1, 4, 1 at level 3 give 4^3 = 64 pieces.
  KochGenerator g;
  g.Level = 3;
  KochCurve curve(g);
  IconPath path;
  curve.Walk(path);
  p.drawPolyline(path.points);
  return QIcon(pm);
}

}  // namespace

shell::ProgramDescriptor Descriptor() {
  shell::ProgramDescriptor d;
  d.Title = "Nesselt";
  d.WebPage = "nettlebrin.htm";
  d.Version = "Version 1.05";
  d.Defaults.HelpFileName = "Nettlebrin.HLP";
  d.Defaults.InitOwnFields = InitOwnFields;
  d.FigureRoutine = DrawGeneratorCurve;
  d.CreateToolWindow = shell::ToolWindowFactory<NettlebrinToolWindow>();
  d.Icon = NettlebrinIcon;
  d.InstallDialogs = [](shell::MainWindow& main) {
    shell::DialogOptions options;
    options.Variant = shell::ConditionVariant::Curves;
    options.SpacedTitle = true;
    shell::InstallStandardDialogs(main, options);
  };
  return d;
}

}  // namespace nettlebrin
