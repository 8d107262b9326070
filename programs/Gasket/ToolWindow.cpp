/*
 * Builds the gasket's input panel and keeps it in step with the record of CurrentWindow. FormPaint
 * copies the record into the controls. The change handlers copy the controls back into the record
 * and then call plot::DrawWindow, so the drawing takes its parameters from the record and not from
 * the controls. Both directions share the ready flag, which keeps a fill from being taken for user
 * input.
 */
#include "programs/Gasket/ToolWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "programs/Gasket/Figure.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/SpinEdit.h"

namespace gasket {

namespace {

// The spin boxes share one column and size, so a row is given by its y and by the number of
// characters that may be typed.
template <class Spin>
Spin* MakeSpin(QWidget* parent, const char* name, int y, int maxLength) {
  return shell::ToolWindow::AddSpinEdit<Spin>(parent, name, QRect(82, y, 81, 22), maxLength);
}

void MakeLabel(QWidget* parent, const char* name, const QString& caption, int y, QWidget* buddy) {
  shell::ToolWindow::AddLabel(parent, name, caption, QPoint(8, y), buddy);
}

}  // namespace

GasketToolWindow::GasketToolWindow(shell::MainWindowLink& main)
    : shell::ToolWindow(main, QSize(175, 165)) {
  QFrame* panel = AddPanel(this, QRect(0, 1, 175, 164));
  panel->setFont(ProportionalFont());

  // The values set here are placeholders until FormPaint loads a record. They raise no handler,
  // because the signals are connected at the end of the constructor.
  spinW_ = MakeSpin<shell::IntSpinEdit>(panel, "SpinW", 8, 1);
  spinW_->SetMinValue(MinVertices);
  spinW_->SetMaxValue(MaxVertices);
  spinW_->SetValue(3);
  spinN_ = MakeSpin<shell::IntSpinEdit>(panel, "SpinN", 36, 6);
  spinN_->SetMinValue(1);
  spinN_->SetMaxValue(500000);
  spinN_->SetIncrement(100);
  spinN_->SetValue(100);
  spinR_ = MakeSpin<shell::RealSpinEdit>(panel, "SpinR", 64, 6);
  spinR_->SetMinValue(-10.0);
  spinR_->SetMaxValue(10.0);
  spinR_->SetIncrement(0.01);
  spinR_->SetValue(0.5);
  spinTR_ = MakeSpin<shell::IntSpinEdit>(panel, "SpinTR", 92, 4);
  spinTR_->SetMinValue(0);
  spinTR_->SetMaxValue(1000);
  spinTR_->SetValue(0);

  // The labels come after the spin boxes because each one takes its box as buddy, the control its
  // & shortcut leads to.
  MakeLabel(panel, "Label2", QStringLiteral("点の数(&S)"), 16, spinW_);
  MakeLabel(panel, "Label1", QStringLiteral("計算回数(&N)"), 40, spinN_);
  MakeLabel(panel, "Label3", QStringLiteral("分点比率(&R)"), 68, spinR_);
  MakeLabel(panel, "Label4", QStringLiteral("点の追跡(&T)"), 96, spinTR_);

  checkColor_ = AddCheckBox(panel, "CheckColor", QStringLiteral("多色(&C)"), {12, 118});
  checkBox5_ = AddCheckBox(panel, "CheckBox5", QStringLiteral("点表示(&V)"), {12, 138});
  bitBtn1_ = new QPushButton(QStringLiteral("再描画(&D)"), panel);
  bitBtn1_->setObjectName("BitBtn1");
  bitBtn1_->setGeometry(98, 126, 65, 25);

  setTabOrder(spinW_, spinN_);
  setTabOrder(spinN_, spinR_);
  setTabOrder(spinR_, spinTR_);
  setTabOrder(spinTR_, checkColor_);
  setTabOrder(checkColor_, checkBox5_);
  setTabOrder(checkBox5_, bitBtn1_);

  // The casts give the braced list one element type; int and real spin boxes side by side would
  // not deduce.
  for (shell::SpinEditBase* s :
       {static_cast<shell::SpinEditBase*>(spinW_), static_cast<shell::SpinEditBase*>(spinN_),
        static_cast<shell::SpinEditBase*>(spinR_), static_cast<shell::SpinEditBase*>(spinTR_)})
    connect(s, &QLineEdit::textChanged, this, &GasketToolWindow::SpinNChange);
  // toggled also fires when setChecked changes a box from code, so CheckColorClick depends on its
  // Ready() test during a fill.
  connect(checkColor_, &QCheckBox::toggled, this, &GasketToolWindow::CheckColorClick);
  connect(checkBox5_, &QCheckBox::toggled, this, &GasketToolWindow::CheckColorClick);
  connect(bitBtn1_, &QPushButton::clicked, this, &GasketToolWindow::BitBtn1Click);
}

void GasketToolWindow::FormPaint() {
  ShowInputCaption();
  // With no valid window the caption is still updated, but the controls keep their former values.
  if (shell::CurrentWindow < 0 || shell::CurrentWindow >= shell::SlotCount()) return;
  // This must live until the last control is set. Otherwise the first SetValue would run
  // SpinNChange, which would store the previous window's remaining values in this record.
  NotReady filling(*this);
  const shell::MDIrec1& r = shell::Record(shell::CurrentWindow);
  const GasketFields& g = Fields(shell::Record(shell::CurrentWindow));
  spinN_->SetValue(g.IterationCount);
  spinW_->SetValue(r.PointCount);
  spinR_->SetValue(g.DivisionRatio);
  spinTR_->SetValue(g.TraceCount);
  checkBox5_->setChecked(g.ShowPoints != 0);
  checkColor_->setChecked(g.Multicolor != 0);
}

// Filling the controls from the record is no change: while the ready flag is
// off nothing is stored and nothing redrawn (the record is as drawn).
void GasketToolWindow::SpinNChange() {
  if (!Ready()) return;
  shell::MDIrec1& r = shell::Record(shell::CurrentWindow);
  GasketFields& g = Fields(r);
  // One handler serves all four boxes, so all four are compared; a text edit that changes no value
  // costs no redraw.
  const bool differs = spinN_->Value() != g.IterationCount || spinW_->Value() != r.PointCount ||
                       spinR_->Value() != g.DivisionRatio || spinTR_->Value() != g.TraceCount;
  if (!differs) return;
  // The length limit alone does not keep the range: six characters allow 999999, which is stored
  // as 500000.
  g.IterationCount = spinN_->ClampValue(spinN_->Value());
  r.PointCount = spinW_->ClampValue(spinW_->Value());
  g.DivisionRatio = spinR_->ClampValue(spinR_->Value());
  g.TraceCount = spinTR_->ClampValue(spinTR_->Value());
  plot::DrawWindow(shell::CurrentWindow);
}

void GasketToolWindow::CheckColorClick() {
  if (!Ready()) return;
  GasketFields& g = Fields(shell::CurrentWindow);
  // Either box leads here, so both switches are stored without asking which one changed.
  g.ShowPoints = checkBox5_->isChecked() ? 1 : 0;
  g.Multicolor = checkColor_->isChecked() ? 1 : 0;
  plot::DrawWindow(shell::CurrentWindow);
}

void GasketToolWindow::BitBtn1Click() {
  // The flag is cleared before the draw so that this very drawing sees it; the other parameters
  // stay as they are.
  Fields(shell::CurrentWindow).SeedValid = 0;
  plot::DrawWindow(shell::CurrentWindow);
}

}  // namespace gasket
