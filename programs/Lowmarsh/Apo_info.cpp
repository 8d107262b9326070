/*
 * Builds the curve's input panel from plain Qt widgets and ties it to the record of CurrentWindow.
 * FormPaint loads the record into the controls; the handlers store user input there and redraw the
 * window. Spin boxes report changes made from code as well, so they rely on the ready flag, while
 * the check box and radio buttons report clicks.
 */
#include "programs/Lowmarsh/Apo_info.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <string>

#include "programs/Lowmarsh/Graph.h"
#include "shared/plot/Draw_g.h"
#include "shared/shell/SpinReal.h"

namespace lowmarsh {

namespace {

// One character is enough because both ranges used here run from 1 to 9. The range is set before
// the value, which starts at the minimum. The parent owns the widget, so nothing here deletes it.
shell::TSpinEdit* MakeSpin(QWidget* parent, const char* name, int y, int min, int max) {
  auto* s = new shell::TSpinEdit(parent);
  s->setObjectName(name);
  s->setGeometry(62, y, 41, 22);
  s->SetMaxLength(1);
  s->SetMinValue(min);
  s->SetMaxValue(max);
  s->SetValue(min);
  return s;
}

void MakeLabel(QWidget* parent, const char* name, const QString& caption, int y, QWidget* buddy) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(name);
  l->move(10, y);
  // No layout manages the label, so it has to be sized to its caption here.
  l->adjustSize();
  // The buddy receives the focus on the caption's shortcut: Alt+N goes to the depth box.
  l->setBuddy(buddy);
}

}  // namespace

TApoInfo::TApoInfo(shell::TMainForm& main) : shell::TApoInfo(main, QSize(233, 100)) {
  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(0, 0, 233, 100);
  QFont pf(QStringLiteral("ＭＳ Ｐゴシック"));
  // A size in pixels keeps the text in proportion to the fixed pixel geometry of the controls.
  pf.setPixelSize(13);
  panel->setFont(pf);

  spinN_ = MakeSpin(panel, "SpinN", 10, MinDepth, MaxDepth);
  spinW_ = MakeSpin(panel, "SpinW", 40, MinPenWidth, MaxPenWidth);
  MakeLabel(panel, "Label1", QStringLiteral("回数(&N)"), 14, spinN_);
  MakeLabel(panel, "Label2", QStringLiteral("太さ(&W)"), 44, spinW_);

  radio_ = new QGroupBox(panel);
  radio_->setObjectName("Radio");
  radio_->setGeometry(108, 4, 121, 62);
  items_ = new QButtonGroup(radio_);
  const QString captions[] = {QStringLiteral("ﾋﾙﾍﾞﾙﾄ曲線"), QStringLiteral("ｼｪﾙﾋﾟﾝｽｷｰ曲線")};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QRadioButton(captions[i], radio_);
    b->setObjectName(QStringLiteral("RadioItem%1").arg(i));
    b->setGeometry(6, 10 + 22 * i, 113, 20);
    // The id doubles as the stored CurveKind: 0 is the Hilbert curve and 1 equals SierpinskiKind.
    // Reordering the captions would therefore change what a click stores.
    items_->addButton(b, i);
  }
  items_->button(0)->setChecked(true);

  checkBox5_ = new QCheckBox(QStringLiteral("正方形(&V)"), panel);
  checkBox5_->setObjectName("CheckBox5");
  checkBox5_->move(12, 72);

  setTabOrder(spinN_, spinW_);
  setTabOrder(spinW_, items_->button(0));
  setTabOrder(items_->button(0), checkBox5_);

  for (shell::TSpinEdit* s : {spinN_, spinW_})
    connect(s, &QLineEdit::textChanged, this, &TApoInfo::SpinNChange);
  // Clicks only: the program's own setting of the controls is no click.
  connect(checkBox5_, &QCheckBox::clicked, this, &TApoInfo::CheckBox1Click);
  connect(items_, &QButtonGroup::idClicked, this, &TApoInfo::RadioClick);
}

QRadioButton* TApoInfo::RadioItem(int i) const {
  // The cast holds because the constructor puts nothing but QRadioButtons in the group. An i other
  // than 0 or 1 gives null.
  return static_cast<QRadioButton*>(items_->button(i));
}

// checkedId() is -1 when no button is checked; that counts as item 0, the Hilbert curve.
int TApoInfo::RadioItemIndex() const { return std::max(items_->checkedId(), 0); }

void TApoInfo::FormPaint() {
  // Windows are numbered from 0 but shown from 1, so CurrentWindow 0 reads 画面<1>の入力.
  setWindowTitle(
      QString::fromStdString("画面<" + std::to_string(shell::CurrentWindow + 1) + ">の入力"));
  if (shell::CurrentWindow < 0 || shell::CurrentWindow >= shell::SlotCount()) return;
  NotReady filling(*this);
  const LowmarshFields& f = Fields(shell::CurrentWindow);
  spinN_->SetValue(f.Depth);
  spinW_->SetValue(f.PenWidth);
  // Kinds other than SierpinskiKind select item 0, the same choice the drawing makes.
  if (QAbstractButton* b = items_->button(f.CurveKind == SierpinskiKind ? 1 : 0))
    b->setChecked(true);
  checkBox5_->setChecked(f.ShowSquares != 0);
}

// The values are held to the controls' ranges before they are compared and
// stored: a typed 0 or a pasted 99 must never reach the curve.
void TApoInfo::SpinNChange() {
  if (!Ready()) return;
  LowmarshFields& f = Fields(shell::CurrentWindow);
  const int depth = spinN_->ClampValue(spinN_->Value());
  const int width = spinW_->ClampValue(spinW_->Value());
  // Comparing after clamping saves a redraw: with Depth 1 in the record, a typed 0 becomes 1 and
  // nothing changes.
  if (depth == f.Depth && width == f.PenWidth) return;
  f.Depth = depth;
  f.PenWidth = width;
  plot::DrawWindow(shell::CurrentWindow);
}

void TApoInfo::CheckBox1Click() {
  // Ready() decides about the store alone; the redraw follows in either case and uses what the
  // record holds.
  if (Ready()) Fields(shell::CurrentWindow).ShowSquares = checkBox5_->isChecked() ? 1 : 0;
  plot::DrawWindow(shell::CurrentWindow);
}

void TApoInfo::RadioClick() {
  // The group signals after the check mark has moved, so the index read here is the new one.
  if (Ready()) Fields(shell::CurrentWindow).CurveKind = RadioItemIndex();
  plot::DrawWindow(shell::CurrentWindow);
}

}  // namespace lowmarsh
