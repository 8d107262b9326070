/*
 * Builds the parameter window of the Koch curve and keeps its boxes and the record of
 * CurrentWindow in step. FormPaint carries values from the record to the boxes, and SpinNChange
 * carries them back, clamped, and redraws the figure. Both directions meet in the textChanged
 * signal, so filling has to be kept apart from typing by the Ready state.
 */
#include "programs/Nettlebrin/Apo_info.h"

#include <QFrame>
#include <QLabel>
#include <string>

#include "shared/plot/Draw_g.h"
#include "shared/shell/SpinReal.h"

namespace nettlebrin {

namespace {

// The box starts at the minimum of its range; the record's value comes later, from FormPaint.
shell::TSpinEdit* MakeSpin(QWidget* parent, const QString& name, QPoint at, Range range,
                           int maxLength) {
  auto* s = new shell::TSpinEdit(parent);
  s->setObjectName(name);
  s->setGeometry(at.x(), at.y(), 41, 22);
  s->SetMaxLength(maxLength);
  s->SetMinValue(range.Min);
  s->SetMaxValue(range.Max);
  s->SetValue(range.Min);
  return s;
}

// No layout places the label, so it has to be sized to its text here. The buddy makes the letter
// after & in the caption move the focus to the spin box.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, QPoint at,
                  QWidget* buddy) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(name);
  l->move(at);
  l->adjustSize();
  l->setBuddy(buddy);
  return l;
}

// The program's own filling leaves a box alone that already shows the value,
// so that a value being typed keeps its text and caret.
void Show(shell::TSpinEdit* s, int v) {
  // An empty box is filled even if its Value() happens to equal v.
  if (s->Value() != v || s->text().isEmpty()) s->SetValue(v);
}

}  // namespace

TApoInfo::TApoInfo(shell::TMainForm& main) : shell::TApoInfo(main, QSize(337, 173)) {
  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(0, 0, 337, 173);
  QFont pf(QStringLiteral("ＭＳ Ｐゴシック"));
  pf.setPixelSize(13);
  panel->setFont(pf);

  struct Main {
    // A reference to the member pointer, so that the loop below can store each new box in its own
    // member.
    shell::TSpinEdit*& spin;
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
    // One character is enough, as these ranges end at 9; the turns below go up to 99 and get two.
    m.spin = MakeSpin(panel, QString::fromLatin1(m.name), {92, y}, m.range, 1);
    MakeLabel(panel, QString::fromLatin1(m.label), QString::fromUtf8(m.caption), {8, y + 4},
              m.spin);
    y += 32;
  }
  // Turns 1..5 in the middle column, 6..9 on the right.
  for (int i = 1; i <= MaxSteps; ++i) {
    // For i = 7 this gives column 1, row 1, so the label starts at x = 242 and the box at (290,
    // 40).
    const int column = i <= 5 ? 0 : 1, row = i <= 5 ? i - 1 : i - 6;
    const QPoint at(196 + 96 * column - 50, 8 + 32 * row);
    auto* s =
        MakeSpin(panel, QStringLiteral("SpinEdit%1").arg(i), at + QPoint(48, 0), StepTurnRange, 2);
    stepSpins_[static_cast<std::size_t>(i - 1)] = s;
    stepLabels_[static_cast<std::size_t>(i - 1)] =
        MakeLabel(panel, QStringLiteral("Label%1").arg(i), QStringLiteral("step &%1").arg(i),
                  at + QPoint(0, 4), s);
  }

  // Each call puts one box behind the one before it, which chains A, N, D, L, W and then the turns
  // 1 to 9.
  QWidget* previous = spinA_;
  for (QWidget* w : std::initializer_list<QWidget*>{spinN_, spinD_, spinL_, spinW_}) {
    setTabOrder(previous, w);
    previous = w;
  }
  for (shell::TSpinEdit* s : stepSpins_) {
    setTabOrder(previous, s);
    previous = s;
  }

  // Connected after the boxes got their first values, so those don't reach SpinNChange.
  for (shell::TSpinEdit* s : {spinA_, spinN_, spinD_, spinL_, spinW_})
    connect(s, &QLineEdit::textChanged, this, &TApoInfo::SpinNChange);
  for (shell::TSpinEdit* s : stepSpins_)
    connect(s, &QLineEdit::textChanged, this, &TApoInfo::SpinNChange);
  FormPaint();
}

// Compares all nine boxes, the hidden ones too. Entry 0 of StepTurns is not used, so box i belongs
// to entry i, though stepSpins_ counts from 0.
bool TApoInfo::StepValuesChanged() const {
  const NettlebrinFields& f = Fields(shell::CurrentWindow);
  for (int i = 1; i <= MaxSteps; ++i) {
    shell::TSpinEdit* s = StepSpin(i);
    if (s->ClampValue(s->Value()) != f.StepTurns[static_cast<std::size_t>(i)]) return true;
  }
  return false;
}

void TApoInfo::FormPaint() {
  setWindowTitle(
      QString::fromStdString("画面<" + std::to_string(shell::CurrentWindow + 1) + ">の入力"));
  if (shell::CurrentWindow < 0 || shell::CurrentWindow >= shell::SlotCount()) return;
  // Lives to the end of the method: a box that changes here sends textChanged, and SpinNChange
  // would otherwise write half-filled boxes back into the record.
  NotReady filling(*this);
  const NettlebrinFields& f = Fields(shell::CurrentWindow);
  Show(spinA_, f.AngleDivision);
  Show(spinN_, f.Division);
  Show(spinD_, f.StepCount);
  Show(spinL_, f.CalcLevel);
  Show(spinW_, f.PenWidth);
  for (int i = 1; i <= MaxSteps; ++i) {
    Show(StepSpin(i), f.StepTurns[static_cast<std::size_t>(i)]);
    // Hidden rows are filled as well, so a turn is there again when the step count rises. With 3
    // steps the rows 1 to 3 show.
    const bool shown = i <= f.StepCount;
    StepSpin(i)->setVisible(shown);
    StepLabel(i)->setVisible(shown);
  }
}

// Every value is held to its control's range before it is compared and
// stored: a typed 0 would divide by zero, a negative turn would read before
// the direction tables, and a large level would never end.
void TApoInfo::SpinNChange() {
  if (!Ready()) return;
  NettlebrinFields& f = Fields(shell::CurrentWindow);
  const auto held = [](shell::TSpinEdit* s) { return s->ClampValue(s->Value()); };
  const bool differs = StepValuesChanged() || held(spinN_) != f.Division ||
                       held(spinD_) != f.StepCount || held(spinA_) != f.AngleDivision ||
                       held(spinL_) != f.CalcLevel || held(spinW_) != f.PenWidth;
  // Text that leaves every held value the same, such as an added leading zero, causes no redraw.
  if (!differs) return;
  // The record has to be complete before Refresh and DrawWindow, which work from it.
  f.AngleDivision = held(spinA_);
  f.Division = held(spinN_);
  f.StepCount = held(spinD_);
  f.CalcLevel = held(spinL_);
  f.PenWidth = held(spinW_);
  for (int i = 1; i <= MaxSteps; ++i) f.StepTurns[static_cast<std::size_t>(i)] = held(StepSpin(i));
  // The rows follow the number of turns.
  Refresh();
  plot::DrawWindow(shell::CurrentWindow);
}

}  // namespace nettlebrin
