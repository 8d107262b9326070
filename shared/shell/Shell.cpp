/*
 * Starts a program and takes it down again in a fixed order. Run makes the Qt application, then an
 * Application object, whose set-up member configures the engine before its constructor body makes
 * the main window, the first figure window, the tool window and the dialogs. The event loop then
 * runs until the main window's Closed hook quits it. On the way out the forms are destroyed before
 * the engine state is reset.
 */
#include "shared/shell/Shell.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/Translations.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/ToolWindow.h"

namespace shell {

namespace {

// The square leaves a two-pixel transparent margin on each side. An empty title gives the square
// without a letter.
QIcon InitialIcon(const std::string& title) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setBrush(QColor(0, 0, 160));
  p.setPen(Qt::NoPen);
  p.drawRect(2, 2, 28, 28);
  p.setPen(Qt::white);
  QFont f = p.font();
  f.setPixelSize(22);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(2, 2, 28, 28), Qt::AlignCenter, QString::fromStdString(title).left(1));
  return QIcon(pm);
}

// One slot for the whole process. The QPointer turns null by itself when the window is deleted, so
// FirstWindow() never returns a dangling pointer.
QPointer<FigureWindow>& FirstWindowSlot() {
  static QPointer<FigureWindow> first;
  return first;
}

}  // namespace

void InstallFontSubstitutions() { platform::InstallFontSubstitutions(); }

std::string ProgramDataFolder(const std::string& executableFolder, const std::string& name) {
  const QDir beside(QString::fromStdString(executableFolder));
  if (beside.exists(QStringLiteral("help"))) return executableFolder + "/";
  const QString installed =
      beside.absoluteFilePath(QStringLiteral("../share/orvantis/") + QString::fromStdString(name));
  // cleanPath folds the ".." away, so a "bin" folder gives its sibling "share", and it drops a
  // trailing slash, which is why "/" is added again.
  if (QDir(installed).exists()) return QDir::cleanPath(installed).toStdString() + "/";
  return executableFolder + "/";
}

Application::Application(ProgramDescriptor program, std::vector<std::string> arguments)
    : setup_(program) {
  // No display name: on X11 one is appended to every window title, and the
  // captions must stay exactly as given. (The name stays the executable's:
  // it names the default PDF file.) The title goes with the application for
  // the boxes that carry it.
  qApp->setProperty(ProgramTitleProperty, QString::fromStdString(program.Title));
  platform::KeepNoSettingsFiles();
  InstallFontSubstitutions();
  platform::InstallQtJapanese();
  // The initial is drawn on a QPixmap, which needs the running QApplication that Run has made
  // before.
  QApplication::setWindowIcon(program.Icon ? program.Icon() : InitialIcon(program.Title));
  ProgramFolder = ProgramDataFolder(
      QCoreApplication::applicationDirPath().toStdString(),
      QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString());

  main_ = std::make_unique<MainWindow>(program, std::move(arguments));
  FigureWindow* first = main_->CreateFigureWindow();
  first->setWindowTitle(FigureWindowCaption(program, first->Tag()));
  FirstWindowSlot() = first;
  main_->CreateToolWindow();
  if (program.InstallDialogs) program.InstallDialogs(*main_);
  // Must follow the set-up, which assigns plot::Config as a whole and would wipe this entry.
  if (program.MakeConditionsPage)
    plot::Config.PrintConditionsPage = program.MakeConditionsPage(*main_);
}

// The forms go first; the set-up then puts the engine back.
Application::~Application() { main_.reset(); }

FigureWindow* Application::FirstWindow() const { return FirstWindowSlot(); }

int Application::Run(ProgramDescriptor program, int argc, char** argv) {
  QApplication app(argc, argv);
  QStringList given = QCoreApplication::arguments();
  std::vector<std::string> arguments;
  for (qsizetype i = 1; i < given.size(); ++i) arguments.push_back(given[i].toStdString());
  // Declared after app, so it is destroyed first and no widget outlives the QApplication.
  Application shell(std::move(program), std::move(arguments));
  shell.Main().Closed = [] { QCoreApplication::quit(); };
  shell.Main().showMaximized();
  return app.exec();
}

}  // namespace shell
