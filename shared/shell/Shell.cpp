#include "shared/shell/Shell.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include "shared/plot/Draw_g.h"
#include "shared/shell/Apo_info.h"
#include "shared/shell/FrmScrn.h"
#include "shared/shell/Unitmain.h"

namespace shell {

namespace {

void ConfigureEngine(const ProgramDescriptor& program) {
  plot::EngineConfig config;
  config.UnitPixels = program.UnitPixels;
  config.CircleBoxFromRoundedRadius = program.CircleBoxFromRoundedRadius;
  config.PixelText = program.PixelText;
  config.IgnoreShow3D = program.IgnoreShow3D;
  config.CopyAfterDrawing = program.CopyAfterDrawing;
  if (program.DrawEntry) {
    config.DrawWindowGraph = program.DrawEntry;
  } else {
    config.DrawWindowGraph = [figure = program.FigureRoutine](int n) {
      DrawWindowGraphFrame(n, figure);
    };
  }
  config.PrintConditionsPage = program.ConditionsPage;
  // The main window's font: "ＭＳ ゴシック", 13 pixels.
  config.MainFont = platform::FontSpec{};
  config.MainFont.Name = "ＭＳ ゴシック";
  config.MainFont.Height = 13;
  plot::Config = std::move(config);
}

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

QPointer<TfrmScreen>& FirstWindowSlot() {
  static QPointer<TfrmScreen> first;
  return first;
}

}  // namespace

void InstallFontSubstitutions() {
  const QStringList japanese{QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic"),
                             QStringLiteral("IPAPGothic")};
  for (const char* name :
       {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "ＭＳ Ｐ明朝", "MS Gothic", "MS PGothic"})
    QFont::insertSubstitutions(QString::fromUtf8(name), japanese);
}

Application::Application(ProgramDescriptor program) {
  // The name, not the display name: on X11 a display name is appended to
  // every window title, and the captions must stay exactly as given.
  QCoreApplication::setApplicationName(QString::fromStdString(program.Title));
  InstallFontSubstitutions();
  QApplication::setWindowIcon(program.Icon ? program.Icon() : InitialIcon(program.Title));
  ProgramDefaults = program.Defaults;
  ProgramFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
  ConfigureEngine(program);

  main_ = std::make_unique<TMainForm>(program);
  TfrmScreen* first = main_->CreateFigureWindow();
  first->setWindowTitle(QStringLiteral("画面1"));
  FirstWindowSlot() = first;
  main_->CreateToolWindow();
  if (program.InstallDialogs) program.InstallDialogs(*main_);
}

Application::~Application() {
  main_.reset();
  plot::Config.DrawWindowGraph = nullptr;
  plot::Config.PrintConditionsPage = nullptr;
}

TfrmScreen* Application::FirstWindow() const { return FirstWindowSlot(); }

int Application::Run(ProgramDescriptor program, int argc, char** argv) {
  QApplication app(argc, argv);
  Application shell(std::move(program));
  shell.MainForm().Closed = [] { QCoreApplication::quit(); };
  shell.MainForm().showMaximized();
  return app.exec();
}

}  // namespace shell
