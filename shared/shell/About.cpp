/*
 * Builds a fixed dialog from an icon, a bold title, a version and two constant lines, with one
 * button that accepts it. The constructor creates the labels and lays them out, spacing the title
 * first when asked. Centring waits for the show event, because the final size is needed for it.
 */
#include "shared/shell/About.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shared/shell/DialogFont.h"
#include "shared/table/WindowTable.h"

namespace shell {

const char* const AboutBox::MakerLine1 = "中学・高校の数学と物理を図で学ぶ教材";
const char* const AboutBox::MakerLine2 = "Orvantis 教材シリーズ";

// Puts a blank between neighbouring characters and none at the ends; an empty title stays empty.
// The split works on QString characters, not on the bytes of the UTF-8 input, so Japanese titles
// survive it.
std::string SpacedTitle(const std::string& title) {
  const QString t = QString::fromStdString(title);
  QStringList chars;
  for (QChar c : t) chars << QString(c);
  return chars.join(QLatin1Char(' ')).toStdString();
}

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

}  // namespace

AboutBox::AboutBox(const std::string& title, const std::string& version, bool spaced,
                   QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  // CustomizeWindowHint drops the default title bar buttons, so just the hints listed here apply.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("バージョン情報"));
  setFont(DialogFont());

  auto* icon = MakeLabel(this, "ProgramIcon", QString());
  icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
  icon->setFixedSize(32, 32);
  const std::string shownTitle = spaced ? SpacedTitle(title) : title;
  auto* product = MakeLabel(this, "ProductName", QString::fromStdString(shownTitle));
  // Starts from the dialog's font set above, so the title differs in weight alone.
  QFont bold = font();
  bold.setBold(true);
  product->setFont(bold);
  auto* versionLabel = MakeLabel(this, "Version", QString::fromStdString(version));
  auto* line1 = MakeLabel(this, "Copyright", QString::fromUtf8(MakerLine1));
  auto* line2 = MakeLabel(this, "Comments", QString::fromUtf8(MakerLine2));

  auto* ok = new QPushButton(QStringLiteral("O K"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* grid = new QGridLayout;
  // The icon spans rows 0 and 1, beside the title and the version.
  grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
  grid->addWidget(product, 0, 1);
  grid->addWidget(versionLabel, 1, 1);
  grid->addWidget(line1, 2, 1);
  grid->addWidget(line2, 3, 1);
  grid->setColumnMinimumWidth(1, 220);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
}

AboutBox::~AboutBox() = default;

void AboutBox::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The size must be settled before the move, which centres by it: on a screen 1024 wide, a box
  // 300 wide lands at x = 362.
  adjustSize();
  move((ScreenWidth - width()) / 2, (ScreenHeight - height()) / 2);
}

}  // namespace shell
