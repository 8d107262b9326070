/*
 * Builds the dragon's input controls and carries values between them and the record of
 * CurrentWindow. FormPaint copies the record into the controls; SpinNChange and CheckBox1Click
 * write the controls back and ask for a redraw. The Ready state keeps the two directions apart, so
 * that filling the controls is not taken for input.
 */
#include "programs/dragon/ToolWindow.h"

#include <QCheckBox>
#include <QFrame>

#include "programs/dragon/Figure.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/SpinEdit.h"

namespace dragon {

DragonToolWindow::DragonToolWindow(shell::MainWindowLink& main)
    : shell::ToolWindow(main, QSize(217, 121)) {
  QFrame* panel = AddPanel(this, QRect(0, 0, 217, 121));

  spinN_ = AddLabelledSpin(panel, {"SpinN", QRect(64, 8, 41, 22), 2, MinDepth, MaxDepth, "Label1",
                                   QStringLiteral("回数(&N)"), QPoint(8, 12)})
               .Spin;
  spinW_ = AddLabelledSpin(panel, {"SpinW", QRect(64, 38, 41, 22), 1, MinPenWidth, MaxPenWidth,
                                   "Label2", QStringLiteral("太さ(&W)"), QPoint(8, 42)})
               .Spin;
  const QString captions[] = {QStringLiteral("0゜回転(&1)"), QStringLiteral("90゜回転(&2)"),
                              QStringLiteral("180゜回転(&3)"), QStringLiteral("270゜回転(&4)")};
  const char* names[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"};
  for (int i = 0; i < 4; ++i)
    rotations_[static_cast<std::size_t>(i)] =
        AddCheckBox(panel, names[i], captions[i], QPoint(116, 6 + 20 * i));
  checkBox5_ =
      AddCheckBox(panel, "CheckBox5", QStringLiteral("曲線の角を丸くする(&R)"), QPoint(8, 94));

  setTabOrder(spinN_, spinW_);
  setTabOrder(spinW_, rotations_[0]);
  for (std::size_t i = 1; i < rotations_.size(); ++i) setTabOrder(rotations_[i - 1], rotations_[i]);
  setTabOrder(rotations_[3], checkBox5_);

  // Both spin boxes share one handler, which reads the two values together, so it need not know
  // which one changed.
  for (shell::IntSpinEdit* s : {spinN_, spinW_})
    connect(s, &QLineEdit::textChanged, this, &DragonToolWindow::SpinNChange);
  // Clicks only: the program's own setting of the boxes is no click.
  for (QCheckBox* c : rotations_)
    connect(c, &QCheckBox::clicked, this, &DragonToolWindow::CheckBox1Click);
  connect(checkBox5_, &QCheckBox::clicked, this, &DragonToolWindow::CheckBox1Click);
}

void DragonToolWindow::FormPaint() {
  ShowInputCaption();
  if (shell::CurrentWindow < 0 || shell::CurrentWindow >= shell::SlotCount()) return;
  // Held to the end of the function: SetValue can change the text and so fire textChanged, and
  // SpinNChange writes to the record only when Ready.
  NotReady filling(*this);
  const DragonFields& f = Fields(shell::CurrentWindow);
  spinN_->SetValue(f.Depth);
  spinW_->SetValue(f.PenWidth);
  for (std::size_t i = 0; i < rotations_.size(); ++i)
    rotations_[i]->setChecked(f.DragonRotations[i] != 0);
  checkBox5_->setChecked(f.RoundCorners != 0);
}

// The values are held to the controls' ranges before they are compared and
// stored: a typed 99 folds would never end.
void DragonToolWindow::SpinNChange() {
  if (!Ready()) return;
  DragonFields& f = Fields(shell::CurrentWindow);
  const int depth = spinN_->ClampedValue();
  const int width = spinW_->ClampedValue();
  // An edit may leave the held value as it was: with Depth at 15, a typed 99 comes back as 15 and
  // costs no redraw.
  if (depth == f.Depth && width == f.PenWidth) return;
  f.Depth = depth;
  f.PenWidth = width;
  plot::DrawWindow(shell::CurrentWindow);
}

void DragonToolWindow::CheckBox1Click() {
  if (Ready()) {
    DragonFields& f = Fields(shell::CurrentWindow);
    // All four boxes are stored whichever was clicked, as 1 or 0.
    for (std::size_t i = 0; i < rotations_.size(); ++i)
      f.DragonRotations[i] = rotations_[i]->isChecked() ? 1 : 0;
    f.RoundCorners = checkBox5_->isChecked() ? 1 : 0;
  }
  plot::DrawWindow(shell::CurrentWindow);
}

}  // namespace dragon
