/*
 * Lets the user edit a window's drawing conditions on a working copy, with a live preview. Showing
 * the dialog copies the whole window table into ConditionCopy; the buttons, switches and zoom
 * field change that copy and repaint the preview. OK writes the copy back to the table, while
 * Cancel leaves the table as it was. CurrentWindow selects the edited record throughout, so it
 * must be a valid index before the dialog is shown. A layout chosen by variant decides which
 * controls appear.
 */
#include "shared/shell/ConditionDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "shared/shell/DialogFont.h"
#include "shared/shell/Help.h"
#include "shared/shell/SpinEdit.h"

namespace shell {

// Holds all records, not just the edited one, and is indexed like the table. It is empty until the
// dialog is first shown.
std::vector<MDIrec1> ConditionCopy;

// The variant's numeric value is the row index, so the rows must stay in the order of the enum. A
// value outside the table throws from at(). The rows are static, so the returned reference stays
// valid.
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

PreviewLook PreviewLookOf(const MDIrec1& r, const ConditionLayout& layout) {
  PreviewLook look;
  look.Grid = r.ShowGrid != 0;
  look.Axes = r.ShowAxes != 0;
  // Without this the parabola keeps PreviewLook's default. Its pen uses colour 0, the one the
  // figure button edits.
  if (layout.Parabola)
    look.Parabola = platform::PenSpec{r.Colors[0], r.LineWidths[0], platform::PenStyle::Solid};
  look.Point = layout.Point;
  return look;
}

void PaintConditionPreview(platform::Canvas& c, const MDIrec1& r, const ConditionLayout& layout,
                           const platform::FontSpec& font) {
  PaintPreview(c, r, PreviewLookOf(r, layout), font);
}

QPushButton* ConditionDialog::AddButton(const char* name, const char* caption,
                                        void (ConditionDialog::*handler)()) {
  auto* b = new QPushButton(QString::fromUtf8(caption), this);
  b->setObjectName(QString::fromLatin1(name));
  // Stops Enter from pressing whichever button has the focus; the OK button turns this on again
  // for itself.
  b->setAutoDefault(false);
  connect(b, &QPushButton::clicked, this, handler);
  return b;
}

ConditionDialog::ConditionDialog(ConditionVariant variant, QWidget* parent)
    : QDialog(parent), layout_(LayoutOf(variant)) {
  setObjectName(QStringLiteral("DlgInfo"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("条件の入力"));
  setFont(DialogFont());

  // The edited record changes with every showing: its fields are found
  // when a button is clicked.
  auto color = [this](platform::ColorRef MDIrec1::*field) {
    // Returns a reference into the copy, so a colour assigned through it lands in the edited
    // record. The record is looked up at call time because FormActivate replaces the vector's
    // contents.
    return [this, field]() -> platform::ColorRef& { return Edited().*field; };
  };
  auto windowColor = [this](std::size_t k) {
    return [this, k]() -> platform::ColorRef& { return Edited().Colors.at(k); };
  };
  PreviewPanelSpec spec;
  spec.Buttons = {{"bBack1", "背景(&C)", color(&MDIrec1::BackColor)},
                  {"bAxis1", "座標軸(&A)", color(&MDIrec1::AxisColor), layout_.AxisColorShown},
                  {"bGlid1", "格子(&G)", color(&MDIrec1::GridColor), layout_.GridColorShown}};
  // The figure button edits colour 0 and the point button colour 1.
  if (layout_.FigureButton)
    spec.Buttons.push_back({"bFig1", layout_.FigureCaption, windowColor(0)});
  if (layout_.PointButton) spec.Buttons.push_back({"Button1", "点(&P)", windowColor(1)});
  spec.ZoomShown = layout_.ZoomShown;
  spec.Axis = {"座 標 軸", [this]() -> std::uint8_t& { return Edited().ShowAxes; },
               layout_.AxisShown};
  spec.Grid = {layout_.GridCaption, [this]() -> std::uint8_t& { return Edited().ShowGrid; },
               layout_.GridShown};
  spec.Changed = [this] { FormPaint(); };
  auto* outer = new QVBoxLayout(this);
  panel_ = std::make_unique<PreviewPanel>(*this, *outer, spec);
  // The panel creates the zoom field, so it must exist before this line; StepZoom and FormActivate
  // rely on the pointer.
  eZoom_ = panel_->Zoom();

  auto* ok = AddButton("OKBtn", "O K", &ConditionDialog::OKBtnClick);
  ok->setAutoDefault(true);
  ok->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(AddButton("CancelBtn", "キャンセル", &ConditionDialog::CancelBtnClick));
  buttons->addWidget(AddButton("InpHelp", "ヘルプ(&H)", &ConditionDialog::InpHelpClick));
  outer->addLayout(buttons);
}

ConditionDialog::~ConditionDialog() = default;

// Throws when CurrentWindow is outside the copy; a negative index becomes a huge one in the cast
// and is caught too.
MDIrec1& ConditionDialog::Edited() {
  return ConditionCopy.at(static_cast<std::size_t>(CurrentWindow));
}

const QImage& ConditionDialog::PreviewImage() const { return panel_->Image(); }

void ConditionDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
}

// Once per showing, not at every activation: switching to another program
// and back keeps what the user has changed.
void ConditionDialog::FormActivate() {
  // Discards whatever a cancelled showing left in the copy. It must come before Edited(), which
  // reads from it.
  ConditionCopy = WindowTable.Records;
  const MDIrec1& r = Edited();
  eZoom_->setText(QString::number(r.ZoomPercent));
  panel_->ShowSwitches();
  adjustSize();
  move((ScreenWidth - width()) / 2, (ScreenHeight - height()) / 2);
  FormPaint();
}

void ConditionDialog::FormPaint() {
  setWindowTitle(QStringLiteral("画面<%1>の条件の入力").arg(CurrentWindow + 1));
  // Leaves the preview unpainted when there is no such record, where Edited() would throw.
  if (CurrentWindow < 0 || static_cast<std::size_t>(CurrentWindow) >= ConditionCopy.size()) return;
  panel_->Paint(Edited(), PreviewLookOf(Edited(), layout_));
}

namespace {

// The value of a text's leading digits after an optional sign, 0 when it
// has none.
long long LeadingDigits(const QString& text) {
  // Reading stops at the first other character: "120%" gives 120, "-5" gives -5 and "abc" gives 0.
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
    // The cap is applied at each digit, so a long run of digits cannot overflow.
    v = std::min(v * 10 + (ch.unicode() - '0'), 1'000'000'000LL);
  }
  return negative ? -v : v;
}

}  // namespace

// Adds delta to the typed zoom and keeps the result within 10 to 500. A delta of 0 just commits
// the text: "5" becomes 10. With delta 10, "495" becomes 500.
void ConditionDialog::StepZoom(int delta, bool select) {
  const long long v = LeadingDigits(eZoom_->text());
  const int z = static_cast<int>(std::clamp<long long>(v + delta, 10, 500));
  // A step that changes nothing, such as going up from 500, ends here. A delta of 0 must go on, or
  // a typed value already in range would not reach the record.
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

void ConditionDialog::OKBtnClick() {
  // Takes over a zoom that was typed but not yet stored, before the copy is written back.
  StepZoom(0, false);
  // The copy holds the conditions; which window occupies a slot stays the
  // table's own business.
  for (std::size_t i = 0; i < ConditionCopy.size() && i < WindowTable.Records.size(); ++i) {
    MDIrec1& target = WindowTable.Records[i];
    // Both values are saved first because the assignment below overwrites the entire record. The
    // copy's own values date from when the dialog was shown.
    const std::uint8_t inUse = target.InUse;
    ScreenWindow* const form = target.ScreenForm;
    target = ConditionCopy[i];
    target.InUse = inUse;
    target.ScreenForm = form;
  }
  accept();
}

// Writes nothing back; the next showing refreshes the copy.
void ConditionDialog::CancelBtnClick() { reject(); }

void ConditionDialog::InpHelpClick() { ShowConditionsHelp(); }

// accept() and reject() both end here, so OnClosed, if set, runs after either outcome. The base
// call comes first, so the dialog is already hidden and its result set.
void ConditionDialog::done(int r) {
  QDialog::done(r);
  if (OnClosed) OnClosed();
}

}  // namespace shell
