/*
 * Builds the parameter panel of both fringe programs and keeps its controls in step with the
 * record of the current window, in both directions. FormPaint copies the record into the controls
 * with the ready flag off. A change of a control runs SpinNChange, which asks Differs whether
 * anything really changed, writes all the controls back through Store and redraws the window. The
 * controls that one kind does not have stay null, so the shared methods test those pointers before
 * using them.
 */
#include "programs/Fringes/ToolWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/Round.h"
#include "programs/Fringes/Fringes.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/SpinEdit.h"

namespace fringes {

namespace {

// The captions lie under their edits, as captions painted on their panel
// would: one running into its edit's box does not cover the box.
QLabel* AddCaption(QWidget* parent, const char* name, const QString& caption, QPoint at,
                   QWidget* buddy) {
  QLabel* l = shell::ToolWindow::AddLabel(parent, name, caption, at, buddy);
  l->lower();
  return l;
}

template <class Spin>
Spin* AddSpin(QWidget* parent, const char* name, int x, int y, int maxLength) {
  return shell::ToolWindow::AddSpinEdit<Spin>(parent, name, QRect(x, y, 81, 22), maxLength);
}

// The small index after the Ｒ of a radius label, in the blank that the
// caption leaves for it: a part of the caption, so it moves and grows with it.
void MakeIndex(QLabel* caption, const char* name, const QString& text) {
  // As a child of the caption, the index is deleted with it by Qt and is clipped to the caption's
  // box.
  auto* l = new QLabel(text, caption);
  l->setObjectName(name);
  QFont f = l->font();
  f.setPixelSize(9);
  l->setFont(f);
  l->adjustSize();
  // Measured once, in the caption's own font, so that font has to be final before this call.
  const int x = QFontMetrics(caption->font()).horizontalAdvance(QStringLiteral("半径Ｒ"));
  // Sets the index on the caption's bottom edge; an index taller than the caption starts at its
  // top instead of above it.
  l->move(x, std::max(0, caption->height() - l->height()));
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, int y, int width) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(name);
  c->setGeometry(12, y, width, 25);
  return c;
}

}  // namespace

FringeToolWindow::FringeToolWindow(shell::MainWindowLink& main, FringeKind kind)
    : shell::ToolWindow(main, kind == FringeKind::Hyperbolas ? QSize(170, 233) : QSize(170, 219)),
      kind_(kind) {
  const bool hyperbolas = kind == FringeKind::Hyperbolas;
  QFrame* panel = AddPanel(this, QRect(0, 1, 169, hyperbolas ? 232 : 217));
  // Comes before the captions are made, because MakeIndex measures the font they have at that
  // moment.
  panel->setFont(ProportionalFont());

  const int sx = hyperbolas ? 72 : 80;
  spinW_ = AddSpin<shell::RealSpinEdit>(panel, "SpinW", sx, 8, 6);
  spinW_->SetMinValue(0);
  spinW_->SetMaxValue(100);
  spinW_->SetIncrement(0.1);
  spinW_->SetValue(0);
  spinN_ = AddSpin<shell::RealSpinEdit>(panel, "SpinN", sx, 36, 6);
  spinN_->SetMinValue(0);
  spinN_->SetMaxValue(100);
  spinN_->SetIncrement(0.1);
  spinN_->SetValue(0);
  // Whichever of the two kind-dependent edits gets made, for its place in the tab order.
  QWidget* third = nullptr;
  if (hyperbolas) {
    spinR_ = AddSpin<shell::RealSpinEdit>(panel, "SpinR", sx, 64, 6);
    spinR_->SetMinValue(0.1);
    spinR_->SetMaxValue(10);
    spinR_->SetIncrement(0.01);
    spinR_->SetValue(0.2);
    third = spinR_;
    AddCaption(panel, "Label3", QStringLiteral("変化率(&R)"), QPoint(8, 68), spinR_);
  } else {
    // Shares the row and the name Label3 with the radius step; only one of the two is made in a
    // window.
    const LabelledSpin no =
        AddLabelledSpin(panel, {"SpinNo", QRect(sx, 64, 81, 22), 4, 1, 100, "Label3",
                                QStringLiteral("図形番号(&R)"), QPoint(8, 68)});
    no.Label->lower();
    spinNo_ = no.Spin;
    third = spinNo_;
  }
  const LabelledSpin circles =
      AddLabelledSpin(panel, {"SpinTR", QRect(sx, 92, 81, 22), 4, MinCircles, MaxCircles, "Label4",
                              QStringLiteral("円の数(&N)"), QPoint(8, 96)});
  circles.Label->lower();
  spinTR_ = circles.Spin;

  // The names run against the positions: Label2 belongs to the first radius, Label1 to the second.
  MakeIndex(AddCaption(panel, "Label2", QStringLiteral("半径Ｒ　(&1)"), QPoint(8, 12), spinW_),
            "Label5", QStringLiteral("1"));
  MakeIndex(AddCaption(panel, "Label1", QStringLiteral("半径Ｒ　(&2)"), QPoint(8, 40), spinN_),
            "Label6", QStringLiteral("２"));

  checkBox5_ = MakeCheck(panel, "CheckBox5", QStringLiteral("円を残す(&V)"), 120, 89);
  checkAll_ = MakeCheck(panel, "CheckAll", QStringLiteral("全交点を計算(&A)"), 140, 125);
  checkDot_ = MakeCheck(panel, "CheckDot", QStringLiteral("交点を表示(&C)"), 160, 125);
  if (hyperbolas)
    checkConnect_ = MakeCheck(panel, "CheckConnect", QStringLiteral("補助線を表示(&H)"), 180, 125);

  comboWidth_ = new QComboBox(panel);
  comboWidth_->setObjectName("ComboWidth");
  // The shown width is the item index plus one, and the record keeps the index: choosing 3 stores
  // 2.
  for (int i = 1; i <= MaxWidthItem + 1; ++i) comboWidth_->addItem(QString::number(i));
  comboWidth_->setMaxVisibleItems(20);
  comboWidth_->setGeometry(112, hyperbolas ? 204 : 189, 49, 22);
  label7_ = AddCaption(panel, "Label7", QStringLiteral("補助線の太さ(&W)"),
                       QPoint(12, hyperbolas ? 208 : 193), comboWidth_);
  checkBox5_->setChecked(true);
  checkDot_->setChecked(true);

  // A null entry is skipped while previous keeps its value, so without checkConnect_ the chain
  // goes straight from checkDot_ to comboWidth_.
  QWidget* order[] = {spinW_,    spinN_,    third,         spinTR_,    checkBox5_,
                      checkAll_, checkDot_, checkConnect_, comboWidth_};
  QWidget* previous = nullptr;
  for (QWidget* w : order) {
    if (!w) continue;
    if (previous) setTabOrder(previous, w);
    previous = w;
  }

  // The signals are connected last, so the start values set above do not reach SpinNChange before
  // all the controls exist.
  const std::initializer_list<shell::SpinEditBase*> spins{spinW_, spinN_, spinR_, spinNo_, spinTR_};
  for (shell::SpinEditBase* s : spins)
    if (s) connect(s, &QLineEdit::textChanged, this, &FringeToolWindow::SpinNChange);
  for (QCheckBox* c : {checkBox5_, checkAll_, checkDot_, checkConnect_})
    if (c) connect(c, &QCheckBox::toggled, this, &FringeToolWindow::SpinNChange);
  connect(comboWidth_, &QComboBox::currentIndexChanged, this, &FringeToolWindow::SpinNChange);
  EnableWidthList();
}

// Lets the width list follow the guide-curve switch. A window without that switch returns at once
// and leaves the list enabled.
void FringeToolWindow::EnableWidthList() {
  if (!checkConnect_) return;
  const bool on = checkConnect_->isChecked();
  label7_->setEnabled(on);
  comboWidth_->setEnabled(on);
}

void FringeToolWindow::FormPaint() {
  ShowInputCaption();
  if (shell::CurrentWindow < 0 || shell::CurrentWindow >= shell::SlotCount()) return;
  // Without this, the first value set could trigger SpinNChange, and Store would write the
  // controls not yet filled, still holding older values, over the record.
  NotReady filling(*this);
  const FringeFields& g = Fields(shell::CurrentWindow);
  spinW_->SetValue(g.Radius1);
  spinN_->SetValue(g.Radius2);
  if (spinR_) spinR_->SetValue(g.RadiusStep);
  // The record holds the number as a double. NaN, an infinity or a size from 1e9 up shows as 1,
  // which keeps the rounded value within a 32-bit int: 7.0 gives 7, 1e12 gives 1.
  if (spinNo_)
    spinNo_->SetValue(std::isfinite(g.FigureNumber) && std::fabs(g.FigureNumber) < 1e9
                          ? platform::Round(g.FigureNumber)
                          : 1);
  spinTR_->SetValue(g.CircleCount);
  checkBox5_->setChecked(g.KeepCircles != 0);
  if (checkConnect_) checkConnect_->setChecked(g.ShowGuideCurves != 0);
  checkAll_->setChecked(g.AllIntersections != 0);
  checkDot_->setChecked(g.ShowIntersections != 0);
  comboWidth_->setCurrentIndex(HeldWidthItem(g));
  EnableWidthList();
}

// Spares a redraw when an edit's text changes but its value does not, as when 0.5 becomes 0.50.
// The doubles are compared exactly.
bool FringeToolWindow::Differs(const shell::MDIrec1& r) const {
  const FringeFields& g = Fields(r);
  if (spinW_->Value() != g.Radius1 || spinN_->Value() != g.Radius2) return true;
  if (checkConnect_ && checkConnect_->isChecked() != (g.ShowGuideCurves != 0)) return true;
  if (checkAll_->isChecked() != (g.AllIntersections != 0) ||
      checkDot_->isChecked() != (g.ShowIntersections != 0) ||
      checkBox5_->isChecked() != (g.KeepCircles != 0) ||
      comboWidth_->currentIndex() != g.CurveWidthItem)
    return true;
  if (spinR_ && spinR_->Value() != g.RadiusStep) return true;
  // A fractional number in the record, say 2.25, equals no whole number in the edit and so counts
  // as a difference.
  if (spinNo_ && static_cast<double>(spinNo_->Value()) != g.FigureNumber) return true;
  return spinTR_->Value() != g.CircleCount;
}

// Writes every control the window has, not just the changed one. The field of an absent control
// keeps its value.
void FringeToolWindow::Store(shell::MDIrec1& r) const {
  FringeFields& g = Fields(r);
  g.Radius1 = spinW_->ClampedValue();
  g.Radius2 = spinN_->ClampedValue();
  if (checkConnect_) g.ShowGuideCurves = checkConnect_->isChecked() ? 1 : 0;
  g.AllIntersections = checkAll_->isChecked() ? 1 : 0;
  g.ShowIntersections = checkDot_->isChecked() ? 1 : 0;
  g.KeepCircles = checkBox5_->isChecked() ? 1 : 0;
  // A combo box with nothing selected reports -1, which is stored as item 0.
  g.CurveWidthItem = std::clamp(comboWidth_->currentIndex(), 0, MaxWidthItem);
  if (spinR_) g.RadiusStep = spinR_->ClampedValue();
  if (spinNo_) g.FigureNumber = spinNo_->ClampedValue();
  g.CircleCount = spinTR_->ClampedValue();
}

// Filling the controls from the record is no change: while the ready flag is
// off nothing is stored and nothing redrawn (the record is as drawn).
void FringeToolWindow::SpinNChange() {
  // Stands before the ready test, so the width list follows the switch even while FormPaint is
  // filling the controls.
  EnableWidthList();
  if (!Ready()) return;
  // The index has to be a valid slot before Record is called with it.
  if (shell::CurrentWindow < 0 || shell::CurrentWindow >= shell::SlotCount()) return;
  shell::MDIrec1& r = shell::Record(shell::CurrentWindow);
  if (!Differs(r)) return;
  // The record is updated first, so the redraw shows the new values.
  Store(r);
  plot::DrawWindow(shell::CurrentWindow);
}

}  // namespace fringes
