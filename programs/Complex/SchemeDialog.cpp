/*
 * Lets the user pick a colour scheme by radio button and shows the chosen one as a strip of
 * colours. The button ids are the scheme indices, so the checked id goes straight to ApplyScheme
 * for the strip and back into the record. EditColourScheme is the way in for a record: it selects
 * the stored scheme, redraws, runs the dialog and stores the choice on OK. Selecting from code
 * does not redraw the strip, so DrawSchemePreview has to follow SetItemIndex.
 */
#include "programs/Complex/SchemeDialog.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "programs/Complex/Schemes.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/FormFit.h"

namespace cplane {

namespace {

QColor QColorOf(ColorRef c) {
  return QColor(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c));
}

const char* const ItemNames[SchemeCount] = {"色１", "色２", "色３", "色４",
                                            "色５", "色６", "色７", "色８"};

}  // namespace

// The width serves as the maximum count, so the strip spans the whole scheme. At 245 columns each
// of the seven bands of scheme 0 is 35 wide: columns 0 to 35 show the first, 36 to 70 the second.
void PaintSchemePreview(QImage& image, int scheme) {
  // The range check also covers the -1 that a button group reports when nothing is checked.
  if (scheme < 0 || scheme >= SchemeCount || image.isNull()) return;
  const int w = image.width();
  QPainter p(&image);
  p.setPen(Qt::NoPen);
  for (int x = 0; x <= w; ++x) {
    // A filled rectangle from x to x + 2 without outline covers column x.
    p.fillRect(QRect(x, 0, 1, image.height()), QColorOf(ApplyScheme(scheme, x, w)));
  }
}

// Checks the first scheme before the first drawing, because a new QImage has undefined pixels and
// an invalid index would leave them so.
SchemeDialog::SchemeDialog(Program program, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      rType_(new QGroupBox(QStringLiteral("配色(&C)"), this)),
      items_(new QButtonGroup(this)),
      image1_(new QLabel),
      preview_(245, 43, QImage::Format_RGB32),
      bitBtn1_(new QPushButton(QStringLiteral("OK"), this)),
      bitBtn2_(new QPushButton(QStringLiteral("キャンセル"), this)) {
  setObjectName("SelectColor");
  setWindowTitle(QStringLiteral("配色の選択"));
  const bool dunmerrow = program == Program::Dunmerrow;
  setFixedSize(385, dunmerrow ? 161 : 147);

  rType_->setObjectName("rType");
  QFont f(QStringLiteral("ＭＳ ゴシック"));
  f.setPixelSize(12);
  rType_->setFont(f);
  rType_->setGeometry(8, 8, 369, 64);
  auto* grid = new QGridLayout(rType_);
  for (int i = 0; i < SchemeCount; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(ItemNames[i]), rType_);
    b->setObjectName(QStringLiteral("rType%1").arg(i));
    items_->addButton(b, i);
    // Four items a row: scheme 5 goes to row 1, column 1.
    grid->addWidget(b, i / 4, i % 4);
  }
  items_->button(0)->setChecked(true);
  // idClicked reports clicks by the user, not setChecked from code.
  connect(items_, &QButtonGroup::idClicked, this, [this](int) { rTypeClick(); });

  auto* panel1 = new QFrame(this);
  panel1->setObjectName("Panel1");
  panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // The panel is the 245 x 43 strip plus a margin of 2 on each side.
  panel1->setGeometry(8, 80, 249, 47);
  auto* box = new QGridLayout(panel1);
  box->setContentsMargins(2, 2, 2, 2);
  image1_->setObjectName("Image1");
  image1_->setFixedSize(245, 43);
  box->addWidget(image1_);

  bitBtn1_->setObjectName("BitBtn1");
  bitBtn1_->setGeometry(272, 80, 100, 25);
  bitBtn1_->setDefault(true);
  bitBtn2_->setObjectName("BitBtn2");
  bitBtn2_->setGeometry(272, 112, 100, 25);
  connect(bitBtn1_, &QPushButton::clicked, this, &QDialog::accept);
  connect(bitBtn2_, &QPushButton::clicked, this, &QDialog::reject);

  // The captions sit below the strip at its two ends, which is why this program's window is 14
  // pixels taller.
  if (dunmerrow) {
    // Low counts mean fast convergence.
    struct Caption {
      const char* name;
      const char* text;
      int x, y;
    };
    for (const Caption& c :
         {Caption{"Label1", "▲", 8, 127}, Caption{"Label2", "▲", 244, 127},
          Caption{"Label3", "収束が速い", 8, 142}, Caption{"Label4", "収束が遅い", 196, 142}}) {
      auto* l = new QLabel(QString::fromUtf8(c.text), this);
      l->setObjectName(c.name);
      l->move(c.x, c.y);
      l->adjustSize();
    }
  }
  DrawSchemePreview();
  shell::FitToText(*this);
}

int SchemeDialog::ItemIndex() const { return items_->checkedId(); }

// An index without a button leaves the current selection as it is.
void SchemeDialog::SetItemIndex(int index) {
  if (QAbstractButton* b = items_->button(index)) b->setChecked(true);
}

// Repaints the kept image and gives the label a new pixmap made from it, as the label does not
// follow later changes to preview_.
void SchemeDialog::DrawSchemePreview() {
  PaintSchemePreview(preview_, ItemIndex());
  image1_->setPixmap(QPixmap::fromImage(preview_));
}

void SchemeDialog::rTypeClick() { DrawSchemePreview(); }

void SchemeDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  DrawSchemePreview();
}

// On Cancel the record stays untouched. The dialog may keep the abandoned choice, but the next
// call selects the record's own scheme again.
bool EditColourScheme(SchemeDialog& dialog, ComplexFields& f) {
  dialog.SetItemIndex(f.ColourScheme);
  dialog.DrawSchemePreview();
  const int result = shell::Modal().Run(dialog);
  if (result != QDialog::Accepted) return false;
  f.ColourScheme = dialog.ItemIndex();
  return true;
}

}  // namespace cplane
