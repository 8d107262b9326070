/*
 * Describes the gasket program to the shell: its texts, record defaults, figure routine, tool
 * window, mouse handling, icon and dialogs. The icon, the drawing and the dialog setup are handed
 * over as functions, so Descriptor itself runs none of them.
 */
#include "programs/Gasket/Gasket.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <vector>

#include "programs/Gasket/Figure.h"
#include "programs/Gasket/ToolWindow.h"
#include "shared/shell/Dialogs.h"
#include "shared/shell/FigureMouse.h"
#include "shared/shell/MainWindow.h"

namespace gasket {

namespace {

// A gasket of three levels in the figure's blue.
QIcon GasketIcon() {
  QPixmap pm(32, 32);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 255));
  struct Tri {
    QPointF a, b, c;
  };
  std::vector<Tri> tris{{{16, 2}, {2, 29}, {30, 29}}};
  // Each pass swaps a triangle for its three corner ones, giving 3, 9, then 27; the middle one is
  // left out and stays white.
  for (int level = 0; level < 3; ++level) {
    std::vector<Tri> next;
    for (const Tri& t : tris) {
      const QPointF ab = (t.a + t.b) / 2, bc = (t.b + t.c) / 2, ca = (t.c + t.a) / 2;
      next.push_back({t.a, ab, ca});
      next.push_back({ab, t.b, bc});
      next.push_back({ca, bc, t.c});
    }
    // Replaced only after the inner loop, whose t refers into tris.
    tris = std::move(next);
  }
  for (const Tri& t : tris) p.drawPolygon(QPolygonF{{t.a, t.b, t.c}});
  return QIcon(pm);
}

}  // namespace

shell::ProgramDescriptor Descriptor() {
  shell::ProgramDescriptor d;
  d.Title = "Halvorn";
  d.WebPage = "gasket.htm";
  d.Version = "Version 1.10";
  d.Defaults.HelpFileName = "Gasket.HLP";
  d.Defaults.InitOwnFields = InitOwnFields;
  d.FigureRoutine = DrawGasket;
  d.CreateToolWindow = shell::ToolWindowFactory<GasketToolWindow>();
  d.MakeMouse = shell::ControlPointMouse();
  // Passed uncalled, since a QPixmap needs the Qt application object to exist.
  d.Icon = GasketIcon;
  d.InstallDialogs = [](shell::MainWindow& main) {
    shell::InstallStandardDialogs(main, {shell::ConditionVariant::Gasket});
  };
  return d;
}

}  // namespace gasket
