/*
 * Builds the preview picture, its colour buttons, the zoom field and two check boxes inside the
 * dialog, and edits the dialog's record through accessor functions rather than a copy. A click
 * writes straight into the referenced field and then runs the Changed callback. The other
 * direction is not automatic: after another record is loaded, ShowSwitches has to be called for
 * the check boxes and Paint for the picture.
 */
#include "shared/shell/PreviewPanel.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/QtCanvas.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/SpinEdit.h"

namespace shell {

namespace {

// The font of the preview's axis labels.
platform::FontSpec PreviewFont() {
  platform::FontSpec font;
  font.Name = "ＭＳ ゴシック";
  font.Height = 13;
  return font;
}

QCheckBox* NewSwitch(QWidget& parent, const char* name, const PreviewSwitch& s,
                     const std::function<void()>& changed) {
  auto* box = new QCheckBox(QString::fromUtf8(s.Caption), &parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setVisible(s.Shown);
  // The accessor is called at click time, so the write goes to whichever record it refers to then.
  // The clicked signal comes from the user and not from setChecked, so ShowSwitches neither writes
  // back nor triggers a repaint.
  QObject::connect(box, &QCheckBox::clicked, &parent, [box, field = s.Field, changed] {
    field() = box->isChecked() ? 1 : 0;
    if (changed) changed();
  });
  return box;
}

}  // namespace

PreviewPanel::PreviewPanel(QWidget& parent, QBoxLayout& rows, const PreviewPanelSpec& spec)
    : canvas_(std::make_unique<platform::QtCanvas>(PreviewSize, PreviewSize)),
      axis_(spec.Axis),
      grid_(spec.Grid) {
  auto* frame = new QFrame(&parent);
  frame->setObjectName(QString::fromLatin1(spec.FrameName));
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  image_ = new QLabel(frame);
  image_->setObjectName(QStringLiteral("Image1"));
  image_->setFixedSize(PreviewSize, PreviewSize);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(2, 2, 2, 2);
  frameLayout->addWidget(image_);

  auto* colours = new QVBoxLayout;
  for (const PreviewColorButton& b : spec.Buttons) {
    auto* button = new QPushButton(QString::fromUtf8(b.Caption), &parent);
    button->setObjectName(QString::fromLatin1(b.Name));
    button->setAutoDefault(false);
    button->setVisible(b.Shown);
    // Field and callback are captured by value, so the spec need not outlive the constructor. When
    // PickColorInto returns false, Changed is skipped.
    QObject::connect(button, &QPushButton::clicked, &parent,
                     [button, field = b.Field, changed = spec.Changed] {
                       if (PickColorInto(field(), button->window()) && changed) changed();
                     });
    colours->addWidget(button);
  }
  colours->addStretch(1);

  zoom_ = new IntSpinEdit(&parent);
  zoom_->setObjectName(QStringLiteral("eZoom"));
  zoom_->SetMinValue(10);
  zoom_->SetMaxValue(500);
  zoom_->SetIncrement(10);
  zoom_->SetMaxLength(3);
  zoom_->setFixedWidth(60);
  auto* percent = new QLabel(QStringLiteral("％"), &parent);
  percent->setObjectName(QStringLiteral("Label1"));
  zoom_->setVisible(spec.ZoomShown);
  percent->setVisible(spec.ZoomShown);
  axisBox_ = NewSwitch(parent, "caAxis", axis_, spec.Changed);
  gridBox_ = NewSwitch(parent, "caGlid", grid_, spec.Changed);
  auto* switches = new QHBoxLayout;
  switches->addWidget(zoom_);
  switches->addWidget(percent);
  switches->addSpacing(12);
  switches->addWidget(axisBox_);
  switches->addWidget(gridBox_);
  switches->addStretch(1);

  auto* top = new QHBoxLayout;
  // The frame stays tight around the preview whatever the column beside it.
  frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  top->addWidget(frame, 0, Qt::AlignTop);
  top->addLayout(colours);
  // The dialog's layout takes ownership of both rows; the widgets in them already belong to
  // parent.
  rows.addLayout(top);
  rows.addLayout(switches);
}

PreviewPanel::~PreviewPanel() = default;

void PreviewPanel::ShowSwitches() {
  axisBox_->setChecked(axis_.Field() != 0);
  gridBox_->setChecked(grid_.Field() != 0);
}

// The label gets a pixmap made from the canvas image, so later drawing on the canvas shows only
// after the next Paint.
void PreviewPanel::Paint(const MDIrec1& r, const PreviewLook& look) {
  PaintPreview(*canvas_, r, look, PreviewFont());
  image_->setPixmap(QPixmap::fromImage(Image()));
}

const QImage& PreviewPanel::Image() const { return *canvas_->Image(); }

}  // namespace shell
