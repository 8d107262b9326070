#include "shared/shell/ConditionDialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/QtCanvas.h"
#include "platform/Round.h"
#include "shared/shell/DialogFont.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/Help.h"
#include "shared/shell/SpinEdit.h"

namespace shell {

std::vector<MDIrec1> ConditionCopy;

const ConditionLayout& LayoutOf(ConditionVariant v) {
  static const std::array<ConditionLayout, 5> layouts = {{
      // zoom  axis   grid   axisC  gridC  fig    point  parab  point  grid caption   figure
      {false, false, true, false, true, true, true, true, true, "格　子", "図(&F)"},
      {false, true, true, false, true, true, true, true, true, "格　子", "円(&F)"},
      {true, true, true, true, true, true, false, true, false, "格　　子", "図(&F)"},
      {true, true, true, true, true, false, false, false, false, "格　　子", "図(&F)"},
      {true, false, false, false, false, true, false, true, false, "格　　子", "基本色(&F)"},
  }};
  return layouts.at(static_cast<std::size_t>(v));
}

platform::PenStyle PenStyleOfPattern(std::uint16_t pattern) {
  return pattern == 0x3333 || pattern == 0x1111 ? platform::PenStyle::Dot
                                                : platform::PenStyle::Solid;
}

namespace {

using platform::Round;

void Line(platform::Canvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

platform::PenStyle StoredPenStyle(std::uint8_t style) {
  return style <= static_cast<std::uint8_t>(platform::PenStyle::Clear)
             ? static_cast<platform::PenStyle>(style)
             : platform::PenStyle::Solid;
}

void PreviewGrid(platform::Canvas& c, const MDIrec1& r, int d, int cx, int cy) {
  const int w = c.Width(), h = c.Height();
  c.SetPen({r.GridColor, r.GridWidth, PenStyleOfPattern(r.GridPattern)});
  const int n = (cx / d) * 2;
  for (int i = 0; i <= n; ++i) {
    // Below 100 % only every third unit line, so the grid stays readable.
    if (r.ZoomPercent < 100 && i % 3 != 0) continue;
    Line(c, 0, cy + i * d, w, cy + i * d);
    Line(c, 0, cy - i * d, w, cy - i * d);
    Line(c, cx + i * d, 0, cx + i * d, h);
    Line(c, cx - i * d, 0, cx - i * d, h);
  }
}

void PreviewAxes(platform::Canvas& c, const MDIrec1& r, int cx, int cy) {
  const int w = c.Width(), h = c.Height();
  c.SetPen({r.AxisColor, r.AxisWidth, PenStyleOfPattern(r.AxisPattern)});
  Line(c, 0, cy, w, cy);
  Line(c, w - 2, cy, w - 8, cy - 3);
  Line(c, w - 2, cy, w - 8, cy + 3);
  Line(c, cx, 0, cx, h);
  Line(c, cx, 2, cx + 3, 8);
  Line(c, cx, 2, cx - 3, 8);
}

void PreviewParabola(platform::Canvas& c, const MDIrec1& r, int d, int cx, int cy) {
  c.SetPen({r.Colors[0], r.LineWidths[0], platform::PenStyle::Solid});
  double x = 0.0;
  for (int step = 0; step < 101; ++step) {
    const double x2 = x + 0.1;
    const int y1 = Round(cy - d * x * x), y2 = Round(cy - d * x2 * x2);
    Line(c, Round(cx + d * x), y1, Round(cx + d * x2), y2);
    Line(c, Round(cx - d * x), y1, Round(cx - d * x2), y2);
    x = x2;
  }
}

void PreviewPoint(platform::Canvas& c, const MDIrec1& r, int d, int cx, int cy) {
  const double rho = std::max(0.1 * d, 3.0);
  c.SetPen({r.Colors[1], r.LineWidths[1], StoredPenStyle(r.LineStyles[1])});
  c.SetBrush({r.Colors[1], platform::BrushStyle::Solid});
  c.Ellipse(Round(cx - rho), Round(cy - rho), Round(cx + rho), Round(cy + rho));
  c.SetBrush({r.Colors[1], platform::BrushStyle::Clear});
}

void PreviewLabels(platform::Canvas& c, const MDIrec1& r, int d, int cx, int cy,
                   platform::FontSpec font) {
  font.Color = r.AxisColor;
  font.Bold = true;
  c.SetFont(font);
  c.SetBackground(c.BackColor(), true);
  c.TextOut(c.Width() - 25, cy - 22, "ｘ");
  c.TextOut(cx - 20, 5, "ｙ");
  c.TextOut(cx - 12, cy + 5, "O");
  c.TextOut(cx + 3 * d - 8, cy + 5, "3");
  c.TextOut(cx + 5, cy - 3 * d - 8, "3");
}

}  // namespace

void PaintConditionPreview(platform::Canvas& c, const MDIrec1& r, const ConditionLayout& layout,
                           const platform::FontSpec& font) {
  if (r.ZoomPercent < 10 || r.ZoomPercent > 500) return;
  c.SetBrush({r.BackColor, platform::BrushStyle::Solid});
  c.Rectangle(0, 0, c.Width(), c.Height());
  c.SetBrush({r.BackColor, platform::BrushStyle::Clear});
  const int d = Round(r.ZoomPercent * 35 / 100.0);
  const int cx = c.Width() / 2, cy = c.Height() / 2 + 20;
  if (r.ShowGrid) PreviewGrid(c, r, d, cx, cy);
  if (r.ShowAxes) PreviewAxes(c, r, cx, cy);
  if (layout.Parabola) PreviewParabola(c, r, d, cx, cy);
  if (layout.Point) PreviewPoint(c, r, d, cx, cy);
  if (r.ShowAxes) PreviewLabels(c, r, d, cx, cy, font);
}

QPushButton* ConditionDialog::AddButton(const char* name, const char* caption,
                                        void (ConditionDialog::*handler)()) {
  auto* b = new QPushButton(QString::fromUtf8(caption), this);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  connect(b, &QPushButton::clicked, this, handler);
  return b;
}

ConditionDialog::ConditionDialog(ConditionVariant variant, QWidget* parent)
    : QDialog(parent),
      layout_(LayoutOf(variant)),
      preview_(std::make_unique<platform::QtCanvas>(PreviewSize, PreviewSize)) {
  setObjectName(QStringLiteral("DlgInfo"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("条件の入力"));
  setFont(DialogFont());

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  image1_ = new QLabel(panel);
  image1_->setObjectName(QStringLiteral("Image1"));
  image1_->setFixedSize(PreviewSize, PreviewSize);
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(2, 2, 2, 2);
  panelLayout->addWidget(image1_);

  auto* colours = new QVBoxLayout;
  colours->addWidget(AddButton("bBack1", "背景(&C)", &ConditionDialog::bBack1Click));
  QPushButton* axisColour = AddButton("bAxis1", "座標軸(&A)", &ConditionDialog::bAxis1Click);
  axisColour->setVisible(layout_.AxisColorShown);
  colours->addWidget(axisColour);
  QPushButton* gridColour = AddButton("bGlid1", "格子(&G)", &ConditionDialog::bGlid1Click);
  gridColour->setVisible(layout_.GridColorShown);
  colours->addWidget(gridColour);
  if (layout_.FigureButton)
    colours->addWidget(AddButton("bFig1", layout_.FigureCaption, &ConditionDialog::bHojoClick));
  if (layout_.PointButton)
    colours->addWidget(AddButton("Button1", "点(&P)", &ConditionDialog::bHojo1Click));
  colours->addStretch(1);

  eZoom_ = new IntSpinEdit(this);
  eZoom_->setObjectName(QStringLiteral("eZoom"));
  eZoom_->SetMinValue(10);
  eZoom_->SetMaxValue(500);
  eZoom_->SetIncrement(10);
  eZoom_->SetMaxLength(3);
  eZoom_->setFixedWidth(60);
  auto* percent = new QLabel(QStringLiteral("％"), this);
  percent->setObjectName(QStringLiteral("Label1"));
  eZoom_->setVisible(layout_.ZoomShown);
  percent->setVisible(layout_.ZoomShown);
  caAxis_ = new QCheckBox(QStringLiteral("座 標 軸"), this);
  caAxis_->setObjectName(QStringLiteral("caAxis"));
  caAxis_->setVisible(layout_.AxisShown);
  connect(caAxis_, &QCheckBox::clicked, this, &ConditionDialog::caAxisClick);
  caGlid_ = new QCheckBox(QString::fromUtf8(layout_.GridCaption), this);
  caGlid_->setObjectName(QStringLiteral("caGlid"));
  caGlid_->setVisible(layout_.GridShown);
  connect(caGlid_, &QCheckBox::clicked, this, &ConditionDialog::caGlidClick);
  auto* switches = new QHBoxLayout;
  switches->addWidget(eZoom_);
  switches->addWidget(percent);
  switches->addSpacing(12);
  switches->addWidget(caAxis_);
  switches->addWidget(caGlid_);
  switches->addStretch(1);

  auto* ok = AddButton("OKBtn", "O K", &ConditionDialog::OKBtnClick);
  ok->setAutoDefault(true);
  ok->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(AddButton("CancelBtn", "キャンセル", &ConditionDialog::CancelBtnClick));
  buttons->addWidget(AddButton("InpHelp", "ヘルプ(&H)", &ConditionDialog::InpHelpClick));

  auto* top = new QHBoxLayout;
  top->addWidget(panel);
  top->addLayout(colours);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(top);
  outer->addLayout(switches);
  outer->addLayout(buttons);
}

ConditionDialog::~ConditionDialog() = default;

MDIrec1& ConditionDialog::Edited() {
  return ConditionCopy.at(static_cast<std::size_t>(CurrentWindow));
}

const QImage& ConditionDialog::PreviewImage() const { return *preview_->Image(); }

void ConditionDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

// Once per showing, not at every activation: switching to another program
// and back keeps what the user has changed.
void ConditionDialog::FormActivate() {
  ConditionCopy = WindowTable.Records;
  const MDIrec1& r = Edited();
  eZoom_->setText(QString::number(r.ZoomPercent));
  caAxis_->setChecked(r.ShowAxes != 0);
  caGlid_->setChecked(r.ShowGrid != 0);
  adjustSize();
  move((ScreenWidth - width()) / 2, (ScreenHeight - height()) / 2);
  FormPaint();
}

void ConditionDialog::FormPaint() {
  setWindowTitle(QStringLiteral("画面<%1>の条件の入力").arg(CurrentWindow + 1));
  if (CurrentWindow < 0 || static_cast<std::size_t>(CurrentWindow) >= ConditionCopy.size()) return;
  platform::FontSpec font;
  font.Name = "ＭＳ ゴシック";
  font.Height = 13;
  PaintConditionPreview(*preview_, Edited(), layout_, font);
  preview_->SetPen({platform::Black, 1, platform::PenStyle::Solid});
  image1_->setPixmap(QPixmap::fromImage(PreviewImage()));
}

namespace {

// The value of a text's leading digits after an optional sign, 0 when it
// has none.
long long LeadingDigits(const QString& text) {
  long long v = 0;
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  for (; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) break;
    v = std::min(v * 10 + (ch.unicode() - '0'), 1'000'000'000LL);
  }
  return negative ? -v : v;
}

}  // namespace

void ConditionDialog::StepZoom(int delta, bool select) {
  const long long v = LeadingDigits(eZoom_->text());
  const int z = static_cast<int>(std::clamp<long long>(v + delta, 10, 500));
  if (delta != 0 && z == v) return;
  Edited().ZoomPercent = z;
  eZoom_->setText(QString::number(z));
  if (select) eZoomEnter();
  FormPaint();
}

void ConditionDialog::eZoomEnter() {
  eZoom_->setFocus();
  eZoom_->selectAll();
}

bool ConditionDialog::PickColor(platform::ColorRef& field) {
  const std::optional<platform::ColorRef> chosen = Colors().Pick(field, this);
  if (!chosen) return false;
  field = *chosen;
  FormPaint();
  return true;
}

void ConditionDialog::PickWindowColor(int k) {
  PickColor(Edited().Colors.at(static_cast<std::size_t>(k)));
}
void ConditionDialog::PickAxisColor() { PickColor(Edited().AxisColor); }
void ConditionDialog::PickBackColor() { PickColor(Edited().BackColor); }
void ConditionDialog::PickGridColor() { PickColor(Edited().GridColor); }

void ConditionDialog::caAxisClick() {
  Edited().ShowAxes = caAxis_->isChecked() ? 1 : 0;
  FormPaint();
}

void ConditionDialog::caGlidClick() {
  Edited().ShowGrid = caGlid_->isChecked() ? 1 : 0;
  FormPaint();
}

void ConditionDialog::OKBtnClick() {
  StepZoom(0, false);
  // The copy holds the conditions; which window occupies a slot stays the
  // table's own business.
  for (std::size_t i = 0; i < ConditionCopy.size() && i < WindowTable.Records.size(); ++i) {
    MDIrec1& target = WindowTable.Records[i];
    const std::uint8_t inUse = target.InUse;
    ScreenWindow* const form = target.ScreenForm;
    target = ConditionCopy[i];
    target.InUse = inUse;
    target.ScreenForm = form;
  }
  accept();
}

void ConditionDialog::CancelBtnClick() { reject(); }

void ConditionDialog::InpHelpClick() {
  AppHelp.HelpFile = HelpFilePath;
  HelpCommand(HELP_CONTEXT, ConditionsHelpContext);
}

void ConditionDialog::done(int r) {
  QDialog::done(r);
  if (OnClosed) OnClosed();
}

}  // namespace shell
