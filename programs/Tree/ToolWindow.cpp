/*
 * Edits the tree fields of the current window's record through spin edits, scroll bars and a check
 * box. FormPaint copies the record into the controls with the ready flag off; the change handlers
 * go the other way, storing control values in the record and redrawing the window. Each handler
 * returns at once while the flag is off, so filling the controls does not feed back into the
 * record. Switching between plane and space also changes the depth's upper limit and which
 * controls are visible.
 */
#include "programs/Tree/ToolWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>

#include "programs/Tree/Figure.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/SpinEdit.h"

namespace tree {

namespace {

template <class Spin>
Spin* AddSpin(QWidget* parent, const char* name, int x, int y, int maxLength) {
  return shell::ToolWindow::AddSpinEdit<Spin>(parent, name, QRect(x, y, 57, 22), maxLength);
}

// An integer spin edit's step and design value.
shell::IntSpinEdit* Designed(shell::IntSpinEdit* s, int step, int value) {
  s->SetIncrement(step);
  s->SetValue(value);
  return s;
}

// A view angle bar covers a full turn in whole degrees, so 0 and 360 give the same direction.
QScrollBar* MakeBar(QWidget* parent, const char* name, int y) {
  auto* b = new QScrollBar(Qt::Horizontal, parent);
  b->setObjectName(name);
  b->setGeometry(38, y, 85, 14);
  b->setRange(0, 360);
  b->setSingleStep(5);
  b->setPageStep(10);
  return b;
}

}  // namespace

TreeToolWindow::TreeToolWindow(shell::MainWindowLink& main)
    : shell::ToolWindow(main, QSize(265, 125)) {
  QFrame* panel = AddPanel(this, QRect(0, 2, 265, 123));

  const LabelledSpin depth =
      AddLabelledSpin(panel, {"SpinN", QRect(68, 12, 57, 22), 2, 1, MaxPlaneDepth, "Label1",
                              QStringLiteral("回数(&N)"), QPoint(12, 16)});
  spinN_ = Designed(depth.Spin, 1, 3);
  spinL_ = AddSpin<shell::RealSpinEdit>(panel, "SpinL", 196, 12, 3);
  spinL_->SetMinValue(0.1);
  spinL_->SetMaxValue(2.0);
  spinL_->SetIncrement(0.02);
  spinL_->SetValue(0.6);
  AddLabel(panel, "Label2", QStringLiteral("長さ(&L)"), QPoint(140, 16), spinL_);
  const LabelledSpin angle =
      AddLabelledSpin(panel, {"SpinA", QRect(68, 40, 57, 22), 3, 0, 180, "Label3",
                              QStringLiteral("角度(&N)"), QPoint(12, 44)});
  spinA_ = Designed(angle.Spin, 5, 30);
  const LabelledSpin angle2 =
      AddLabelledSpin(panel, {"SpinAA", QRect(196, 40, 57, 22), 3, 0, 180, "Label4",
                              QStringLiteral("角度2(&M)"), QPoint(140, 44)});
  spinAA_ = Designed(angle2.Spin, 5, 30);
  label4_ = angle2.Label;
  sBarX_ = MakeBar(panel, "sBarX", 73);
  sBarY_ = MakeBar(panel, "sBarY", 97);
  label8_ = AddLabel(panel, "Label8", QStringLiteral("横"), QPoint(12, 72), sBarX_);
  label9_ = AddLabel(panel, "Label9", QStringLiteral("縦"), QPoint(12, 96), sBarY_);
  label8_->resize(15, 15);
  label9_->resize(15, 15);
  const LabelledSpin width =
      AddLabelledSpin(panel, {"SpinW", QRect(196, 68, 57, 22), 1, 1, MaxPenWidth, "Label5",
                              QStringLiteral("太さ(&W)"), QPoint(142, 72)});
  spinW_ = Designed(width.Spin, 1, 3);
  check3D_ = new QCheckBox(QStringLiteral("３Ｄ表示"), panel);
  check3D_->setObjectName("Check3D");
  check3D_->setGeometry(148, 94, 81, 21);

  setTabOrder(spinN_, spinL_);
  setTabOrder(spinL_, spinA_);
  setTabOrder(spinA_, spinAA_);
  setTabOrder(spinAA_, sBarX_);
  setTabOrder(sBarX_, sBarY_);
  setTabOrder(sBarY_, spinW_);
  setTabOrder(spinW_, check3D_);
  // Matches the check box, which starts unticked; FormPaint shows these controls again for a space
  // window.
  ShowSpaceControls(false);

  // Connected last, so that the design values set above reach no handler. The five edits share one
  // slot, which compares all of them with the record.
  for (shell::SpinEditBase* s :
       std::initializer_list<shell::SpinEditBase*>{spinN_, spinL_, spinA_, spinAA_, spinW_})
    connect(s, &QLineEdit::textChanged, this, &TreeToolWindow::SpinNChange);
  connect(sBarX_, &QScrollBar::valueChanged, this, &TreeToolWindow::sBarXChange);
  connect(sBarY_, &QScrollBar::valueChanged, this, &TreeToolWindow::sBarYChange);
  connect(check3D_, &QCheckBox::toggled, this, &TreeToolWindow::Check3DClick);
}

void TreeToolWindow::ShowSpaceControls(bool on) {
  for (QWidget* w :
       std::initializer_list<QWidget*>{label4_, spinAA_, label8_, label9_, sBarX_, sBarY_})
    w->setVisible(on);
}

// A plane tree of depth 15 has 2^16 - 1 = 65535 branches and a space tree of depth 8 has (4^9 - 1)
// / 3 = 87381, so the two limits allow drawings of similar size.
void TreeToolWindow::SetDepthRange(bool space) {
  spinN_->SetMaxValue(space ? MaxSpaceDepth : MaxPlaneDepth);
}

void TreeToolWindow::FormPaint() {
  ShowInputCaption();
  // With no valid current window only the caption is refreshed, and the controls keep what they
  // held.
  if (shell::CurrentWindow < 0 || shell::CurrentWindow >= shell::SlotCount()) return;
  // Without this the first edit to change would run SpinNChange, which stores all five edits, and
  // values left from the window shown before would overwrite this record.
  NotReady filling(*this);
  const shell::MDIrec1& r = shell::Record(shell::CurrentWindow);
  const TreeFields& t = Fields(shell::Record(shell::CurrentWindow));
  sBarX_->setValue(t.ViewAngles[1]);
  sBarY_->setValue(t.ViewAngles[0]);
  // The range first: a space window's maximum of 8 must not cut a plane
  // window's depth while it is shown (a later change would store the cut).
  SetDepthRange(r.Show3D != 0);
  spinN_->SetValue(t.Depth);
  spinW_->SetValue(t.PenWidth);
  spinL_->SetValue(t.LengthRatio);
  spinA_->SetValue(t.BranchAngle);
  spinAA_->SetValue(t.BranchAngle2);
  // Called directly because Check3DClick returns early while the flag is off; for the same reason,
  // ticking the box here does not replace the depth just loaded with 5.
  ShowSpaceControls(r.Show3D != 0);
  check3D_->setChecked(r.Show3D != 0);
}

// Filling the controls from the record is no change: while the ready flag is
// off nothing is stored and nothing redrawn (the record is as drawn).
void TreeToolWindow::SpinNChange() {
  if (!Ready()) return;
  TreeFields& t = Fields(shell::CurrentWindow);
  const bool differs = spinN_->Value() != t.Depth || spinAA_->Value() != t.BranchAngle2 ||
                       spinL_->Value() != t.LengthRatio || spinA_->Value() != t.BranchAngle ||
                       spinW_->Value() != t.PenWidth;
  // A change of text that leaves all five values as stored needs no redraw.
  if (!differs) return;
  t.Depth = spinN_->ClampedValue();
  t.BranchAngle2 = spinAA_->ClampedValue();
  t.LengthRatio = spinL_->ClampedValue();
  t.BranchAngle = spinA_->ClampedValue();
  t.PenWidth = spinW_->ClampedValue();
  plot::DrawWindow(shell::CurrentWindow);
}

void TreeToolWindow::sBarXChange() {
  if (!Ready()) return;
  // Element 1 is the horizontal angle; element 0, set from sBarY_, is the vertical one.
  Fields(shell::CurrentWindow).ViewAngles[1] = sBarX_->value();
  plot::DrawWindow(shell::CurrentWindow);
}

void TreeToolWindow::sBarYChange() {
  if (!Ready()) return;
  Fields(shell::CurrentWindow).ViewAngles[0] = sBarY_->value();
  plot::DrawWindow(shell::CurrentWindow);
}

void TreeToolWindow::Check3DClick() {
  if (!Ready()) return;
  shell::MDIrec1& r = shell::Record(shell::CurrentWindow);
  const bool space = check3D_->isChecked();
  r.Show3D = space ? 1 : 0;
  ShowSpaceControls(space);
  {
    // One redraw below, not one more from the depth's own change.
    NotReady setting(*this);
    // A typed depth not yet brought into the old range (the box not left)
    // is brought there first, as leaving the box would.
    spinN_->SetValue(spinN_->Value());
    SetDepthRange(space);
    // Entering space replaces the plane's depth, 12 say, by 5, which gives (4^6 - 1) / 3 = 1365
    // branches. Going back to the plane keeps the current depth, since the range only widens.
    if (space) spinN_->SetValue(5);
  }
  // SpinNChange stored nothing while the flag was off, so the depth is stored here.
  Fields(r).Depth = spinN_->ClampedValue();
  plot::DrawWindow(shell::CurrentWindow);
}

}  // namespace tree
