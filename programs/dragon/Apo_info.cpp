/*
 * Builds the dragon's parameter panel and keeps it in step with the current window's record.
 * FormPaint copies the record into the controls under a NotReady guard; SpinNChange and
 * CheckBox1Click copy the controls back and have the window redrawn. The two spin edits share one
 * handler and the five check boxes the other, so each handler reads its whole group and need not
 * know which control changed.
 */
#include "programs/dragon/Apo_info.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <string>

#include "programs/dragon/Graph.h"
#include "shared/plot/Draw_g.h"
#include "shared/shell/SpinReal.h"

namespace dragon {

namespace {

// The range is set before the value, and the minimum gives the control a valid number until
// FormPaint fills it in.
shell::TSpinEdit* MakeSpin(QWidget* parent, const char* name, int y, int min, int max,
                           int maxLength) {
  auto* s = new shell::TSpinEdit(parent);
  s->setObjectName(name);
  s->setGeometry(64, y, 41, 22);
  s->SetMaxLength(maxLength);
  s->SetMinValue(min);
  s->SetMaxValue(max);
  s->SetValue(min);
  return s;
}

// The buddy takes the focus when the caption's mnemonic is pressed, Alt+N for "&N", so the control
// has to be made before its label.
void MakeLabel(QWidget* parent, const char* name, const QString& caption, int y, QWidget* buddy) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(name);
  l->move(8, y);
  l->adjustSize();
  l->setBuddy(buddy);
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, int x, int y) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(name);
  c->move(x, y);
  return c;
}

}  // namespace

TApoInfo::TApoInfo(shell::TMainForm& main) : shell::TApoInfo(main, QSize(217, 121)) {
  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(0, 0, 217, 121);
  QFont pf(QStringLiteral("ＭＳ Ｐゴシック"));
  pf.setPixelSize(13);
  panel->setFont(pf);

  spinN_ = MakeSpin(panel, "SpinN", 8, MinDepth, MaxDepth, 2);
  spinW_ = MakeSpin(panel, "SpinW", 38, MinPenWidth, MaxPenWidth, 1);
  MakeLabel(panel, "Label1", QStringLiteral("回数(&N)"), 12, spinN_);
  MakeLabel(panel, "Label2", QStringLiteral("太さ(&W)"), 42, spinW_);
  const QString captions[] = {QStringLiteral("0゜回転(&1)"), QStringLiteral("90゜回転(&2)"),
                              QStringLiteral("180゜回転(&3)"), QStringLiteral("270゜回転(&4)")};
  const char* names[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"};
  for (int i = 0; i < 4; ++i)
    rotations_[static_cast<std::size_t>(i)] =
        MakeCheck(panel, names[i], captions[i], 116, 6 + 20 * i);
  checkBox5_ = MakeCheck(panel, "CheckBox5", QStringLiteral("曲線の角を丸くする(&R)"), 8, 94);

  setTabOrder(spinN_, spinW_);
  setTabOrder(spinW_, rotations_[0]);
  for (std::size_t i = 1; i < rotations_.size(); ++i) setTabOrder(rotations_[i - 1], rotations_[i]);
  setTabOrder(rotations_[3], checkBox5_);

  // Connected only now, so that the starting values set in MakeSpin reach no handler.
  for (shell::TSpinEdit* s : {spinN_, spinW_})
    connect(s, &QLineEdit::textChanged, this, &TApoInfo::SpinNChange);
  // Clicks only: the program's own setting of the boxes is no click.
  for (QCheckBox* c : rotations_) connect(c, &QCheckBox::clicked, this, &TApoInfo::CheckBox1Click);
  connect(checkBox5_, &QCheckBox::clicked, this, &TApoInfo::CheckBox1Click);
}

// The title counts windows from 1, so index 0 reads 1. It is set before the range test and so
// changes even when there is no record to show.
void TApoInfo::FormPaint() {
  setWindowTitle(
      QString::fromStdString("画面<" + std::to_string(shell::CurrentWindow + 1) + ">の入力"));
  if (shell::CurrentWindow < 0 || shell::CurrentWindow >= shell::SlotCount()) return;
  // SpinNChange reads both spin edits. Without the guard, setting the depth would run it while
  // spinW_ still shows the previous window's width, and that width would overwrite f.PenWidth
  // before the next line reads it.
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
void TApoInfo::SpinNChange() {
  if (!Ready()) return;
  DragonFields& f = Fields(shell::CurrentWindow);
  const int depth = spinN_->ClampValue(spinN_->Value());
  const int width = spinW_->ClampValue(spinW_->Value());
  if (depth == f.Depth && width == f.PenWidth) return;
  f.Depth = depth;
  f.PenWidth = width;
  plot::DrawWindow(shell::CurrentWindow);
}

// Stores all five boxes at each click. With the ready flag off the record stays as it is, but the
// window is still redrawn.
void TApoInfo::CheckBox1Click() {
  if (Ready()) {
    DragonFields& f = Fields(shell::CurrentWindow);
    for (std::size_t i = 0; i < rotations_.size(); ++i)
      f.DragonRotations[i] = rotations_[i]->isChecked() ? 1 : 0;
    f.RoundCorners = checkBox5_->isChecked() ? 1 : 0;
  }
  plot::DrawWindow(shell::CurrentWindow);
}

}  // namespace dragon
