/*
 * Describes the tree program to the shell: its titles, record defaults, draw entry, tool window,
 * icon and dialogs. Most of these are functions handed over for the shell to call later.
 */
#include "programs/Tree/Tree.h"

#include <QPainter>
#include <QPixmap>

#include "programs/Tree/Figure.h"
#include "programs/Tree/ToolWindow.h"
#include "shared/shell/Dialogs.h"
#include "shared/shell/MainWindow.h"

namespace tree {

namespace {

// A plane tree of four levels in the figure's blue.
QIcon TreeIcon() {
  QPixmap pm(32, 32);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setPen(QPen(QColor(0, 0, 255), 1));
  GrowTree2D(
      [&p](Vec2 a, Vec2 b, int) {
        // Six pixels a unit, with y flipped because pixmap rows run downwards: the trunk from (0,
        // -1) to (0, 0.5) becomes (16, 30) to (16, 21).
        p.drawLine(QPointF(16 + 6 * a.X, 30 - 6 * (a.Y + 1)),
                   QPointF(16 + 6 * b.X, 30 - 6 * (b.Y + 1)));
      },
      Vec2{0, -1}, 4, 1.5, 0, 0.7, 30 * M_PI / 180);
  return QIcon(pm);
}

}  // namespace

shell::ProgramDescriptor Descriptor() {
  shell::ProgramDescriptor d;
  d.Title = "Tolvane";
  d.WebPage = "tree.htm";
  d.Version = "Version 1.10";
  d.Defaults.HelpFileName = "Tree.HLP";
  d.Defaults.InitOwnFields = InitOwnFields;
  d.DrawEntry = DrawWindowGraph;
  d.CreateToolWindow = shell::ToolWindowFactory<TreeToolWindow>();
  // Passed uncalled: a QPixmap needs the application object, and main evaluates Descriptor()
  // before Run starts.
  d.Icon = TreeIcon;
  d.InstallDialogs = [](shell::MainWindow& main) {
    shell::DialogOptions options;
    options.Variant = shell::ConditionVariant::Curves;
    options.SpacedTitle = true;
    shell::InstallStandardDialogs(main, options);
  };
  return d;
}

}  // namespace tree
