/*
 * Lets the user edit the curve's parameters and redraws the figure as they type. The constructor
 * builds five main boxes and nine turn boxes and connects all of them to one handler, SpinNChange.
 * It clamps and stores the whole set at once, while FormPaint fills the boxes from the record and
 * hides unused turn rows. Both work on the record of CurrentWindow, so they follow whichever
 * window is current.
 */
#include "programs/Nettlebrin/ToolWindow.h"

#include <QFrame>
#include <QLabel>
#include <string>

#include "shared/plot/Mapping.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/SpinEdit.h"

namespace nettlebrin {

namespace {

// The program's own filling leaves a box alone that already shows the value,
// so that a value being typed keeps its text and caret.
void Show(shell::IntSpinEdit* s, int v) {
  // The second test refills a box the user has emptied, whatever number Value() gives for it.
  if (s->Value() != v || s->text().isEmpty()) s->SetValue(v);
}

}  // namespace

NettlebrinToolWindow::NettlebrinToolWindow(shell::MainWindowLink& main)
    : shell::ToolWindow(main, QSize(337, 173)) {
  QFrame* panel = AddPanel(this, QRect(0, 0, 337, 173));

  struct Main {
    // Bound to a member such as spinA_, so assigning m.spin sets that member although the table is
    // const.
    shell::IntSpinEdit*& spin;
    const char* name;
    const char* label;
    const char* caption;
    Range range;
  };
  const Main mains[] = {
      {spinA_, "SpinA", "Labela", "角分割(&A)", AngleDivisionRange},
      {spinN_, "SpinN", "Labeln", "分割(&N)", DivisionRange},
      {spinD_, "SpinD", "Labels", "ｽﾃｯﾌﾟ(&S)", StepCountRange},
      {spinL_, "SpinL", "Label10", "計算ﾚﾍﾞﾙ(&C)", CalcLevelRange},
      {spinW_, "SpinW", "Labelw", "線の太さ(&W)", PenWidthRange},
  };
  int y = 8;
  for (const Main& m : mains) {
    // The rows lie 32 apart, at y = 8, 40, 72, 104 and 136, which fits the panel's height of 173.
    m.spin = AddLabelledSpin(panel, {m.name, QRect(92, y, 41, 22), 1, m.range.Min, m.range.Max,
                                     m.label, QString::fromUtf8(m.caption), QPoint(8, y + 4)})
                 .Spin;
    y += 32;
  }
  // Turns 1..5 in the middle column, 6..9 on the right.
  for (int i = 1; i <= MaxSteps; ++i) {
    // Box 6 opens the right column: column 1, row 0, with its label at x = 242 and the box 48
    // further on.
    const int column = i <= 5 ? 0 : 1, row = i <= 5 ? i - 1 : i - 6;
    const QPoint at(196 + 96 * column - 50, 8 + 32 * row);
    // Named strings, because the c_str() pointers below must stay valid through the call.
    const std::string spin = "SpinEdit" + std::to_string(i), label = "Label" + std::to_string(i);
    const LabelledSpin step =
        AddLabelledSpin(panel, {spin.c_str(), QRect(at + QPoint(48, 0), QSize(41, 22)), 2,
                                StepTurnRange.Min, StepTurnRange.Max, label.c_str(),
                                QStringLiteral("step &%1").arg(i), at + QPoint(0, 4)});
    stepSpins_[static_cast<std::size_t>(i - 1)] = step.Spin;
    stepLabels_[static_cast<std::size_t>(i - 1)] = step.Label;
  }

  // The chain starts at spinA_ and goes on from the last main box into the turns, so all boxes
  // must exist by now.
  QWidget* previous = spinA_;
  for (QWidget* w : std::initializer_list<QWidget*>{spinN_, spinD_, spinL_, spinW_}) {
    setTabOrder(previous, w);
    previous = w;
  }
  for (shell::IntSpinEdit* s : stepSpins_) {
    setTabOrder(previous, s);
    previous = s;
  }

  for (shell::IntSpinEdit* s : {spinA_, spinN_, spinD_, spinL_, spinW_})
    connect(s, &QLineEdit::textChanged, this, &NettlebrinToolWindow::SpinNChange);
  for (shell::IntSpinEdit* s : stepSpins_)
    connect(s, &QLineEdit::textChanged, this, &NettlebrinToolWindow::SpinNChange);
  // Called from a constructor, this runs the FormPaint of this class, never an override further
  // down.
  FormPaint();
}

// A box is compared by its clamped value, so a stored turn outside 0..99 counts as changed.
bool NettlebrinToolWindow::StepValuesChanged() const {
  const NettlebrinFields& f = Fields(shell::CurrentWindow);
  for (int i = 1; i <= MaxSteps; ++i) {
    shell::IntSpinEdit* s = StepSpin(i);
    if (s->ClampedValue() != f.StepTurns[static_cast<std::size_t>(i)]) return true;
  }
  return false;
}

void NettlebrinToolWindow::FormPaint() {
  ShowInputCaption();
  // Without a valid slot there is no record to read, so the boxes keep what they show.
  if (shell::CurrentWindow < 0 || shell::CurrentWindow >= shell::SlotCount()) return;
  // Must come before the first Show, since setting a box can fire textChanged and call SpinNChange
  // in the middle of the filling.
  NotReady filling(*this);
  const NettlebrinFields& f = Fields(shell::CurrentWindow);
  Show(spinA_, f.AngleDivision);
  Show(spinN_, f.Division);
  Show(spinD_, f.StepCount);
  Show(spinL_, f.CalcLevel);
  Show(spinW_, f.PenWidth);
  for (int i = 1; i <= MaxSteps; ++i) {
    Show(StepSpin(i), f.StepTurns[static_cast<std::size_t>(i)]);
    // Only the visibility depends on StepCount: going from 5 steps to 3 hides rows 4 and 5 but
    // keeps their turns.
    const bool shown = i <= f.StepCount;
    StepSpin(i)->setVisible(shown);
    StepLabel(i)->setVisible(shown);
  }
}

// Every value is held to its control's range before it is compared and
// stored: a typed 0 would divide by zero, a negative turn would read before
// the direction tables, and a large level would never end.
void NettlebrinToolWindow::SpinNChange() {
  if (!Ready()) return;
  NettlebrinFields& f = Fields(shell::CurrentWindow);
  const auto held = [](shell::IntSpinEdit* s) { return s->ClampedValue(); };
  // The whole set is compared before anything is stored, as one handler serves every box and isn't
  // told which one changed.
  const bool differs = StepValuesChanged() || held(spinN_) != f.Division ||
                       held(spinD_) != f.StepCount || held(spinA_) != f.AngleDivision ||
                       held(spinL_) != f.CalcLevel || held(spinW_) != f.PenWidth;
  if (!differs) return;
  f.AngleDivision = held(spinA_);
  f.Division = held(spinN_);
  f.StepCount = held(spinD_);
  f.CalcLevel = held(spinL_);
  f.PenWidth = held(spinW_);
  // Writes entries 1 to 9, also those past StepCount; entry 0 and entries 10 to 50 stay as they
  // are.
  for (int i = 1; i <= MaxSteps; ++i) f.StepTurns[static_cast<std::size_t>(i)] = held(StepSpin(i));
  // The rows follow the number of turns.
  Refresh();
  plot::DrawWindow(shell::CurrentWindow);
}

}  // namespace nettlebrin
