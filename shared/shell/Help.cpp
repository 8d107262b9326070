#include "shared/shell/Help.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "shared/shell/Program.h"

namespace shell {

ApplicationHelp AppHelp;

std::string ProgramFileName() { return QCoreApplication::applicationFilePath().toStdString(); }

std::string HelpPagesFolder(const std::string& helpFile) {
  const QFileInfo fi(QString::fromStdString(helpFile));
  return (fi.absolutePath() + QStringLiteral("/help/") + fi.completeBaseName() + QLatin1Char('/'))
      .toStdString();
}

std::string HelpPageFile(const HelpTopic& topic) {
  const bool conditions =
      topic.TopicKind == HelpTopic::Kind::Context && topic.Context == ConditionsHelpContext;
  // A context without a page of its own shows the first page.
  return HelpPagesFolder(topic.File) + (conditions ? "conditions.html" : "index.html");
}

void PlainHelp(const std::string& file, std::uint16_t command, std::uint32_t data) {
  switch (command) {
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP:
      Help().Show({file, HelpTopic::Kind::Context, data});
      break;
    case HELP_INDEX:
    case HELP_FINDER:
      Help().Show({file, HelpTopic::Kind::Contents, 0});
      break;
    case HELP_QUIT:
      Help().Close();
      break;
    default:
      break;
  }
}

void HelpCommand(std::uint16_t command, std::uint32_t data) {
  bool callHelp = true;
  if (AppHelp.OnHelp) AppHelp.OnHelp(command, data, callHelp);
  if (callHelp) PlainHelp(AppHelp.HelpFile, command, data);
}

void ShowConditionsHelp() {
  AppHelp.HelpFile = HelpFilePath;
  HelpCommand(HELP_CONTEXT, ConditionsHelpContext);
}

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window), browser_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("ヘルプ"));
  browser_->setObjectName(QStringLiteral("HelpBrowser"));
  browser_->setOpenExternalLinks(true);
  auto* contents = new QPushButton(QStringLiteral("目次(&C)"), this);
  contents->setObjectName(QStringLiteral("HelpContents"));
  auto* back = new QPushButton(QStringLiteral("戻る(&B)"), this);
  back->setObjectName(QStringLiteral("HelpBack"));
  auto* forward = new QPushButton(QStringLiteral("進む(&N)"), this);
  forward->setObjectName(QStringLiteral("HelpForward"));
  connect(contents, &QPushButton::clicked, this,
          [this] { browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(contents_))); });
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("ヘルプ") : title);
  });
  back->setEnabled(false);
  forward->setEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  resize(DefaultSize);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void HelpWindow::ShowPage(const std::string& file, const std::string& contentsFile) {
  contents_ = contentsFile;
  browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(file)));
  // Asked for from a modal dialog (the condition dialog's help button), the
  // window becomes the dialog's own: a modal dialog blocks every window but
  // its own, so both take input, and the help stands beside the dialog
  // (which stays on top) instead of over it.
  QWidget* dialog = QApplication::activeModalWidget();
  const bool moved = parentWidget() != dialog;
  if (moved) setParent(dialog, windowFlags());
  if (dialog && (moved || !isVisible())) PlaceBeside(*dialog);
  show();
  raise();
  activateWindow();
}

void HelpWindow::PlaceBeside(const QWidget& dialog) {
  const QScreen* screen = dialog.screen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  const QRect box = dialog.frameGeometry();
  // This window's frame is not known before it is first shown: the dialog's
  // frame, of the same window manager, stands in for it.
  const QRect inner = dialog.geometry();
  const QMargins frame(inner.left() - box.left(), inner.top() - box.top(),
                       box.right() - inner.right(), box.bottom() - inner.bottom());
  const int rightRoom = room.right() - box.right();
  const int leftRoom = box.left() - room.left();
  const bool right = rightRoom >= leftRoom;
  const int side = right ? rightRoom : leftRoom;
  // As wide as the side allows; narrower than that the page is no longer
  // readable, and the help rather covers part of the dialog.
  const int outer = std::min(std::max(side, MinimumBesideWidth), DefaultSize.width());
  const int width = outer - frame.left() - frame.right();
  const int height = std::min(DefaultSize.height(), room.height() - frame.top() - frame.bottom());
  resize(width, height);
  int left = right ? box.right() + 1 : box.left() - outer;
  left = std::clamp(left, room.left(), std::max(room.left(), room.right() + 1 - outer));
  const int top =
      std::clamp(box.top(), room.top(),
                 std::max(room.top(), room.bottom() + 1 - height - frame.top() - frame.bottom()));
  move(left, top);
}

namespace {

class PagesHelp : public HelpService {
 public:
  void Show(const HelpTopic& topic) override {
    const std::string page = HelpPageFile(topic);
    if (!QFileInfo(QString::fromStdString(page)).isFile()) {
      platform::MessageBoxes().Show("ヘルプファイル " + page + " が見つかりません.",
                                    qApp->property(ProgramTitleProperty).toString().toStdString(),
                                    platform::BoxIcon::Error, platform::BoxButtons::Ok);
      return;
    }
    if (!window_) {
      // Ours while it has no parent; once a modal dialog has taken it
      // (ShowPage) the dialog may delete it with itself, and the guard
      // then lets the next request make a new one.
      window_ = new HelpWindow;
      // Gone before the application object, which its widgets need.
      if (!quit_)
        quit_ = QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp,
                                 [this] { delete window_.data(); });
    }
    window_->ShowPage(page, HelpPagesFolder(topic.File) + "index.html");
  }
  void Close() override {
    if (window_) window_->close();
  }
  ~PagesHelp() override {
    QObject::disconnect(quit_);
    // After the application object a widget can no longer be destroyed.
    if (QCoreApplication::instance()) delete window_.data();
  }

 private:
  QPointer<HelpWindow> window_;
  QMetaObject::Connection quit_;
};

std::unique_ptr<HelpService>& HelpSlot() {
  static std::unique_ptr<HelpService> help;
  return help;
}

}  // namespace

std::unique_ptr<HelpService> MakePagesHelp() { return std::make_unique<PagesHelp>(); }

HelpService& Help() {
  if (!HelpSlot()) HelpSlot() = MakePagesHelp();
  return *HelpSlot();
}
void SetHelp(std::unique_ptr<HelpService> help) { HelpSlot() = std::move(help); }

}  // namespace shell
