/*
 * Describes the space-filling curve program to the shell: its names, default colour, record setup,
 * drawing routine, tool window, icon and dialogs. Most entries are functions that the shell calls
 * later.
 */
#include "programs/Lowmarsh/Lowmarsh.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include "programs/Lowmarsh/Figure.h"
#include "programs/Lowmarsh/SpaceFilling.h"
#include "programs/Lowmarsh/ToolWindow.h"
#include "shared/shell/Dialogs.h"
#include "shared/shell/MainWindow.h"

namespace lowmarsh {

namespace {

struct IconPath {
  QPolygon points;
  int x = 0, y = 0;
  // A sink for WalkHilbert. Pixmap y grows downwards, so dy is subtracted. The casts lose nothing
  // as long as the steps are whole pixels.
  void LineBy(double dx, double dy) {
    x += static_cast<int>(dx);
    y -= static_cast<int>(dy);
    points << QPoint(x, y);
  }
};

// A Hilbert curve of depth 3 in the curve's blue.
QIcon LowmarshIcon() {
  QPixmap pm(32, 32);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setPen(QPen(QColor(0, 0, 255), 2));
  IconPath path{{}, 2, 29};
  // LineBy adds end points only, so the start is added by hand: 63 steps make 64 points.
  path.points << QPoint(path.x, path.y);
  // Depth 3 spans 7 steps a side, 7 * 4 = 28 pixels: x runs from 2 to 30 and y from 29 to 1,
  // inside the 32-pixel square.
  WalkHilbert(3, 4, path);
  p.drawPolyline(path.points);
  return QIcon(pm);
}

}  // namespace

shell::ProgramDescriptor Descriptor() {
  shell::ProgramDescriptor d;
  d.Title = "Lusteem";
  d.WebPage = "lowmarsh.htm";
  d.Version = "Version 1.10";
  d.Defaults.Color1 = platform::Rgb(128, 128, 128);
  d.Defaults.HelpFileName = "Lowmarsh.HLP";
  d.Defaults.InitOwnFields = InitOwnFields;
  d.FigureRoutine = DrawSpaceFillingCurve;
  d.CreateToolWindow = shell::ToolWindowFactory<LowmarshToolWindow>();
  // The function is passed, not called, since a QPixmap needs the application object to exist
  // first.
  d.Icon = LowmarshIcon;
  d.InstallDialogs = [](shell::MainWindow& main) {
    shell::InstallStandardDialogs(main, {shell::ConditionVariant::Curves});
  };
  return d;
}

}  // namespace lowmarsh
