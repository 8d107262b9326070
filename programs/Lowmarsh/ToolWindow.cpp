/*
 * Provides the curve's input panel through the shell's control helpers. Opening or switching a
 * window brings its record into the controls by way of FormPaint; user input goes the other way,
 * into the record, and ends in a redraw. The spin boxes, whose signal also fires for changes from
 * code, need the ready flag to tell the two directions apart.
 */
#include "programs/Lowmarsh/ToolWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QRadioButton>

#include "programs/Lowmarsh/Figure.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/SpinEdit.h"

namespace lowmarsh {

LowmarshToolWindow::LowmarshToolWindow(shell::MainWindowLink& main)
    : shell::ToolWindow(main, QSize(233, 100)) {
  QFrame* panel = AddPanel(this, QRect(0, 0, 233, 100));

  // The helper makes the box and its label together; the box is kept for reading and filling. The
  // limits are the constants the drawing clamps to, so panel and figure agree on the range.
  spinN_ = AddLabelledSpin(panel, {"SpinN", QRect(62, 10, 41, 22), 1, MinDepth, MaxDepth, "Label1",
                                   QStringLiteral("回数(&N)"), QPoint(10, 14)})
               .Spin;
  spinW_ = AddLabelledSpin(panel, {"SpinW", QRect(62, 40, 41, 22), 1, MinPenWidth, MaxPenWidth,
                                   "Label2", QStringLiteral("太さ(&W)"), QPoint(10, 44)})
               .Spin;
  // The order of the captions is the numbering of CurveKind, because RadioClick stores the index
  // unchanged.
  radio_ = AddRadioGroup(panel, "Radio", QRect(108, 4, 121, 62),
                         {QStringLiteral("ﾋﾙﾍﾞﾙﾄ曲線"), QStringLiteral("ｼｪﾙﾋﾟﾝｽｷｰ曲線")});
  checkBox5_ = AddCheckBox(panel, "CheckBox5", QStringLiteral("正方形(&V)"), QPoint(12, 72));

  setTabOrder(spinN_, spinW_);
  setTabOrder(spinW_, RadioItem(0));
  setTabOrder(RadioItem(0), checkBox5_);

  // Connected after the boxes have their starting values, so building the panel stores and draws
  // nothing.
  for (shell::IntSpinEdit* s : {spinN_, spinW_})
    connect(s, &QLineEdit::textChanged, this, &LowmarshToolWindow::SpinNChange);
  // Clicks only: the program's own setting of the controls is no click.
  connect(checkBox5_, &QCheckBox::clicked, this, &LowmarshToolWindow::CheckBox1Click);
  connect(radio_.Items, &QButtonGroup::idClicked, this, &LowmarshToolWindow::RadioClick);
}

QRadioButton* LowmarshToolWindow::RadioItem(int i) const {
  return static_cast<QRadioButton*>(radio_.Items->button(i));
}

int LowmarshToolWindow::RadioItemIndex() const { return radio_.Index(); }

void LowmarshToolWindow::FormPaint() {
  ShowInputCaption();
  // An index outside the table has no record to read, so the controls are left alone.
  if (shell::CurrentWindow < 0 || shell::CurrentWindow >= shell::SlotCount()) return;
  // Depth and width are set one after the other. Without this guard, setting Depth from 2 to 5
  // would run SpinNChange and write the previous window's width into this record.
  NotReady filling(*this);
  const LowmarshFields& f = Fields(shell::CurrentWindow);
  spinN_->SetValue(f.Depth);
  spinW_->SetValue(f.PenWidth);
  // Any kind but the Sierpinski curve's is the Hilbert curve.
  radio_.SetIndex(f.CurveKind == SierpinskiKind ? 1 : 0);
  checkBox5_->setChecked(f.ShowSquares != 0);
}

// The values are held to the controls' ranges before they are compared and
// stored: a typed 0 or a pasted 99 must never reach the curve.
void LowmarshToolWindow::SpinNChange() {
  if (!Ready()) return;
  LowmarshFields& f = Fields(shell::CurrentWindow);
  const int depth = spinN_->ClampedValue();
  const int width = spinW_->ClampedValue();
  // Both values share this handler, so it returns only if neither differs. A 0 typed over depth 4
  // is held to 1, differs from 4, and is stored and drawn as 1.
  if (depth == f.Depth && width == f.PenWidth) return;
  f.Depth = depth;
  f.PenWidth = width;
  plot::DrawWindow(shell::CurrentWindow);
}

void LowmarshToolWindow::CheckBox1Click() {
  if (Ready()) Fields(shell::CurrentWindow).ShowSquares = checkBox5_->isChecked() ? 1 : 0;
  plot::DrawWindow(shell::CurrentWindow);
}

void LowmarshToolWindow::RadioClick() {
  // There is no comparison with the old kind, so clicking the item already chosen draws the window
  // again.
  if (Ready()) Fields(shell::CurrentWindow).CurveKind = RadioItemIndex();
  plot::DrawWindow(shell::CurrentWindow);
}

}  // namespace lowmarsh
