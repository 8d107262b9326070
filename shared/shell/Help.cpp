#include "shared/shell/Help.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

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
  resize(640, 560);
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
  // Asked for from a modal dialog (the condition dialog's help button, a
  // dialog that stays on top), the window must take input above it.
  const bool fromModal = QApplication::activeModalWidget() != nullptr;
  const Qt::WindowModality modality = fromModal ? Qt::ApplicationModal : Qt::NonModal;
  if (windowModality() != modality) {
    hide();
    setWindowModality(modality);
    setWindowFlag(Qt::WindowStaysOnTopHint, fromModal);
  }
  show();
  raise();
  activateWindow();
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
      window_ = std::make_unique<HelpWindow>();
      // Gone before the application object, which its widgets need.
      quit_ =
          QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [this] { window_.reset(); });
    }
    window_->ShowPage(page, HelpPagesFolder(topic.File) + "index.html");
  }
  void Close() override {
    if (window_) window_->close();
  }
  ~PagesHelp() override {
    QObject::disconnect(quit_);
    // After the application object a widget can no longer be destroyed.
    if (!QCoreApplication::instance()) (void)window_.release();
  }

 private:
  std::unique_ptr<HelpWindow> window_;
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
