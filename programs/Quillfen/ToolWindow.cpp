/*
 * Shows the current window's parameters in controls and writes the user's changes back to its
 * record. FormPaint carries data from record to controls; the click, scroll, key and focus
 * handlers carry it the other way and ask for a redraw where the picture depends on the value.
 * Typed text and steps go through ApplyValue and ApplyStep, which let the free functions
 * SteppedVariable and SteppedStep compute the new number before it is stored. While FormPaint
 * fills the controls, a guard keeps their change signals from being taken for user input.
 */
#include "programs/Quillfen/ToolWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/EditControl.h"
#include "platform/Services.h"
#include "programs/Quillfen/FieldKeys.h"
#include "programs/Quillfen/FormulaCode.h"
#include "programs/Quillfen/PlaneToolWindow.h"
#include "programs/Quillfen/Record3D.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/NumberText.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/SpinButton.h"
#include "shared/shell/SpinEdit.h"

namespace quillfen {

namespace {

inline constexpr double MaxValue = 100, MinStep = 0.001, MaxStep = 10, StepStep = 0.1;

// A number rounded to its shown decimals, through its text.
double Rounded(double v, int decimals) {
  // Reading the shown text back gives the very number the user sees, so that applying an unchanged
  // field later compares equal to the stored value. Text that does not parse leaves v as it is.
  const std::optional<double> r = shell::TextToFloat(plot::RealToText(v, decimals));
  return r ? *r : v;
}

QString Shown(double v) { return QString::fromStdString(plot::RealToText(v, 5)); }

QuillfenFields* CurrentFields() { return WindowFields(shell::CurrentWindow); }

// A field that the document stores takes a new value from the user: the
// document has a change to save.
template <class T, class U>
bool StoreChange(T& field, U value) {
  // The comparison is made in the field's own type, so a value that only differs before the
  // conversion counts as no change. Callers use the result to skip needless drawings.
  if (field == static_cast<T>(value)) return false;
  field = static_cast<T>(value);
  shell::WindowTable.DocumentModified = true;
  return true;
}

// The letters A .. R that the window's functions use, in order; a letter's
// place in this list is the selected variable's index.
std::vector<char> UsedVariableLetters(const QuillfenFields& w) {
  // With only A and C in use the list is A, C, so index 1 means C, not B.
  std::vector<char> letters;
  for (char c = 'A'; c <= 'R'; ++c)
    if (w.UsedLetters[static_cast<std::size_t>(c - 'A')] != 0) letters.push_back(c);
  return letters;
}

// The entry of VariableValues of the selected variable, or null.
double* SelectedValue(QuillfenFields& w) {
  const std::vector<char> letters = UsedVariableLetters(w);
  if (w.SelectedVariable < 0 || w.SelectedVariable >= static_cast<int>(letters.size()))
    return nullptr;
  // The index counts used letters only, so it must be turned into a letter and then into that
  // letter's row; using it directly would reach another variable's value.
  return &w.VariableValues.at(
      static_cast<std::size_t>(RowOfLetter(letters[static_cast<std::size_t>(w.SelectedVariable)])));
}

QScrollBar* AngleBar(QWidget* parent, const char* name, QRect at) {
  auto* b = new QScrollBar(Qt::Horizontal, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(at);
  b->setRange(0, 360);
  b->setSingleStep(5);
  b->setPageStep(30);
  return b;
}

}  // namespace

std::optional<double> SteppedVariable(double value, double step, int direction) {
  // Stepping 99.95 up by 0.1 gives 100.05, held to 100; one more step up changes nothing and
  // returns nothing. With direction 0 an equal value is still returned, so a plain commit goes
  // through.
  double n = std::clamp(value + direction * step, -MaxValue, MaxValue);
  if (direction != 0 && n == value) return std::nullopt;
  // Subtraction can leave a tiny remainder, or a negative zero, where 0 is meant.
  if (std::fabs(n) < 1e-7) n = 0;
  return Rounded(n, n >= 0 ? 5 : 4);
}

// Only the size is tested against the minimum, so "-5" is accepted and then held to 0.001, while
// "0.0005" gives nothing. "0.05" becomes 0.15 on a step up and 0.001 on a step down, as -0.05 lies
// below the range.
std::optional<double> SteppedStep(std::string_view text, int direction) {
  const std::optional<double> v = shell::TextToFloat(text);
  if (!v || !std::isfinite(*v) || std::fabs(*v) < MinStep) return std::nullopt;
  return Rounded(std::clamp(*v + direction * StepStep, MinStep, MaxStep), 3);
}

QuillfenToolWindow::QuillfenToolWindow(shell::MainWindowLink& main)
    : shell::ToolWindow(main, QSize(304, 140)),
      heimen_(std::make_unique<PlaneToolWindow>(main.Window())) {
  auto* group = new QGroupBox(QStringLiteral("表示関数"), this);
  group->setObjectName(QStringLiteral("GBox"));
  group->setGeometry(1, 0, 302, 44);
  QFont bold = font();
  bold.setBold(true);
  bold.setPixelSize(12);
  // Ten boxes in a row of 300 pixels: the mark close to its caption.
  group->setStyleSheet(QStringLiteral("QCheckBox { spacing: 1px; }"));
  static constexpr const char* digits[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
  for (int n = 1; n <= 10; ++n) {
    auto* b =
        new QCheckBox(n <= 9 ? QString::fromUtf8(digits[n - 1]) : QStringLiteral("すべて"), group);
    b->setObjectName(QStringLiteral("CheckBox%1").arg(n));
    b->setFont(bold);
    // Nine boxes of 26 pixels from x = 4 end at 238, which leaves 240 to 300 for the wider tenth.
    b->setGeometry(n <= 9 ? 4 + (n - 1) * 26 : 240, 18, n <= 9 ? 26 : 60, 20);
    if (n == 10) b->setStyleSheet(QStringLiteral("color: #0000ff"));
    connect(b, &QCheckBox::clicked, this, [this, n] { CheckBox1Click(n); });
    boxes_[static_cast<std::size_t>(n - 1)] = b;
  }

  comboV_ = new QComboBox(this);
  comboV_->setObjectName(QStringLiteral("ComboV"));
  comboV_->setGeometry(38, 50, 44, 22);
  comboV_->setToolTip(QStringLiteral("関数で使用されている変数を選択します."));
  AddLabel(this, "Label8", QStringLiteral("変数"), QPoint(6, 54), comboV_);
  editSx_ = new QLineEdit(this);
  editSx_->setObjectName(QStringLiteral("EditSx"));
  editSx_->setGeometry(104, 50, 70, 22);
  platform::SetTypingLimit(editSx_, 7);
  editSx_->setToolTip(QStringLiteral("選択した変数の値を変化させます."));
  AddLabel(this, "Label7", QStringLiteral("＝"), QPoint(86, 54), editSx_);
  spinSx_ = new shell::SpinButton(this);
  spinSx_->setObjectName(QStringLiteral("SpinSx"));
  spinSx_->setGeometry(174, 50, 15, 22);
  editEx_ = new QLineEdit(this);
  editEx_->setObjectName(QStringLiteral("EditEx"));
  editEx_->setGeometry(230, 50, 54, 22);
  platform::SetTypingLimit(editEx_, 5);
  editEx_->setToolTip(QStringLiteral("変化させる変数の値の間隔を入力します."));
  AddLabel(this, "Label10", QStringLiteral("間隔"), QPoint(196, 54), editEx_);
  spinEx_ = new shell::SpinButton(this);
  spinEx_->setObjectName(QStringLiteral("SpinEx"));
  spinEx_->setGeometry(284, 50, 15, 22);

  sBarX_ = AngleBar(this, "sBarX", QRect(26, 84, 200, 17));
  AddLabel(this, "Label1", QStringLiteral("横"), QPoint(6, 85), sBarX_);
  sBarY_ = AngleBar(this, "sBarY", QRect(26, 112, 200, 17));
  AddLabel(this, "Label2", QStringLiteral("縦"), QPoint(6, 113), sBarY_);
  bHei_ = new QPushButton(QStringLiteral("平面(&S)"), this);
  bHei_->setObjectName(QStringLiteral("bHei"));
  bHei_->setGeometry(234, 96, 66, 25);

  for (QLineEdit* e : {editSx_, editEx_}) e->installEventFilter(this);
  // The activated signal comes only from a user's choice, as clicked does for the boxes, so
  // filling these controls in FormPaint does not call their handlers. The scroll bars'
  // valueChanged also fires from setValue, which is why their handlers test Ready().
  connect(comboV_, &QComboBox::activated, this, &QuillfenToolWindow::ComboVChange);
  connect(spinSx_, &shell::SpinButton::UpClick, this, [this] { ApplyValue(1, true); });
  connect(spinSx_, &shell::SpinButton::DownClick, this, [this] { ApplyValue(-1, true); });
  connect(spinEx_, &shell::SpinButton::UpClick, this, [this] { ApplyStep(1, true); });
  connect(spinEx_, &shell::SpinButton::DownClick, this, [this] { ApplyStep(-1, true, true); });
  connect(sBarX_, &QScrollBar::valueChanged, this, &QuillfenToolWindow::sBarXChange);
  connect(sBarY_, &QScrollBar::valueChanged, this, &QuillfenToolWindow::sBarYChange);
  connect(bHei_, &QPushButton::clicked, this, &QuillfenToolWindow::bHeiClick);
}

// Defined here because the unique_ptr needs the complete PlaneToolWindow to delete it, and the
// header only declares that class.
QuillfenToolWindow::~QuillfenToolWindow() = default;

QCheckBox* QuillfenToolWindow::FunctionBox(int n) const {
  // Boxes are numbered from 1. The callers here use the result unchecked, so they must pass 1 to
  // 10.
  return n >= 1 && n <= 10 ? boxes_[static_cast<std::size_t>(n - 1)] : nullptr;
}

void QuillfenToolWindow::FormPaint() {
  if (shell::CurrentWindow < 0) return;
  QuillfenFields* w = CurrentFields();
  if (!w || !w->HasBlock()) return;
  // Must be in place before any control is set: a stored angle outside 0..360 would be clamped by
  // its bar, and the bar's signal would write the clamped angle into the record.
  NotReady filling(*this);
  if (heimen_->isVisible()) heimen_->FormPaint();
  ShowInputCaption();
  for (int n = 1; n <= FunctionCount; ++n) {
    QCheckBox* b = FunctionBox(n);
    b->setChecked(w->FunctionShown[static_cast<std::size_t>(n - 1)] != 0);
    // A single function can be switched only while "all" is off and it has an expression; its tick
    // stays visible either way.
    b->setEnabled(w->AllFunctionsShown == 0 && !w->Function(n).ExpressionX.Empty());
  }
  FunctionBox(10)->setChecked(w->AllFunctionsShown != 0);
  // The horizontal bar belongs to the second angle and the vertical bar to the first, here and in
  // the two change handlers.
  sBarX_->setValue(w->ViewAngles[1]);
  sBarY_->setValue(w->ViewAngles[0]);
  const bool selected = w->SelectedVariable >= 0;
  comboV_->setEnabled(selected);
  editSx_->setEnabled(selected);
  spinSx_->setEnabled(selected);
  comboV_->clear();
  for (char c : UsedVariableLetters(*w)) comboV_->addItem(QString(QLatin1Char(c)));
  // An index beyond the list selects nothing. ShowValue looks at the combo box's index, so it has
  // to follow the refilling.
  comboV_->setCurrentIndex(w->SelectedVariable < comboV_->count() ? w->SelectedVariable : -1);
  ShowValue();
  editEx_->setText(Shown(w->VariableStep));
  bHei_->setVisible(w->CutByPlane != 0);
  if (w->CutByPlane == 0) heimen_->hide();
}

void QuillfenToolWindow::ShowValue() {
  QuillfenFields* w = CurrentFields();
  const double* v = w && comboV_->currentIndex() >= 0 ? SelectedValue(*w) : nullptr;
  // The field is emptied when no variable is selected, and ApplyValue takes an empty field as
  // nothing to apply.
  editSx_->setText(v ? Shown(*v) : QString());
}

void QuillfenToolWindow::Redraw() {
  if (Ready()) plot::DrawWindow(shell::CurrentWindow);
}

void QuillfenToolWindow::Select(QLineEdit* e) {
  e->setFocus();
  e->selectAll();
}

void QuillfenToolWindow::CheckBox1Click(int n) {
  QuillfenFields* w = CurrentFields();
  if (!w) return;
  const std::uint8_t checked = FunctionBox(n)->isChecked() ? 1 : 0;
  if (n == 10)
    w->AllFunctionsShown = checked;
  else
    w->FunctionShown[static_cast<std::size_t>(n - 1)] = checked;
  // FormPaint's guard has ended when it returns, so the Redraw after it is not held back.
  FormPaint();  // the function boxes are enabled anew
  Redraw();
}

void QuillfenToolWindow::ComboVChange(int index) {
  QuillfenFields* w = CurrentFields();
  if (!w) return;
  // The combo box lists the letters in the order of UsedVariableLetters, so its index can be
  // stored directly as the selected variable.
  StoreChange(w->SelectedVariable, index);
  ShowValue();
}

void QuillfenToolWindow::sBarXChange(int position) {
  QuillfenFields* w = CurrentFields();
  if (!w || !Ready()) return;
  if (StoreChange(w->ViewAngles[1], position)) Redraw();
}

void QuillfenToolWindow::sBarYChange(int position) {
  QuillfenFields* w = CurrentFields();
  if (!w || !Ready()) return;
  if (StoreChange(w->ViewAngles[0], position)) Redraw();
}

void QuillfenToolWindow::bHeiClick() {
  // Right above the tool window, their right edges in line, so that it
  // covers none of the tool window's controls.
  const platform::ScreenMetrics m = platform::Metrics().Measure();
  // The widget's height leaves out the window frame, so the caption and both frame edges are
  // added. A plane window 100 high with a caption of 20 and frames of 4 takes 128, and at y = 300
  // it moves to 168. Near the top of the screen the position stops at 0.
  const int outerHeight = heimen_->height() + m.CaptionCy + 2 * m.FrameCy;
  heimen_->move(x() + width() - heimen_->width(), std::max(0, y() - outerHeight - 4));
  heimen_->show();
  heimen_->raise();
}

void QuillfenToolWindow::ApplyValue(int direction, bool select) {
  QuillfenFields* w = CurrentFields();
  if (!w || comboV_->count() == 0 || editSx_->text().isEmpty()) return;
  double* stored = SelectedValue(*w);
  if (!stored) return;
  const std::optional<double> typed = shell::TextToFloat(editSx_->text().toStdString());
  if (!typed || !std::isfinite(*typed)) {
    // Unreadable input is dropped and the field goes back to the stored value.
    editSx_->setText(Shown(*stored));
    return;
  }
  // The step comes from the record, not from the step field, so a typed step counts only once
  // ApplyStep has stored it.
  const std::optional<double> n = SteppedVariable(*typed, w->VariableStep, direction);
  if (!n) return;
  // The field shows the value before the drawing: a box that the drawing
  // raises deactivates this window, which applies the field again.
  editSx_->setText(Shown(*n));
  if (StoreChange(*stored, *n)) Redraw();
  if (select) Select(editSx_);
}

void QuillfenToolWindow::ApplyStep(int direction, bool select, bool fromSpinButton) {
  QuillfenFields* w = CurrentFields();
  if (!w) return;
  if (fromSpinButton && direction < 0) {
    // The spin button takes the typed step first and lowers it only while
    // it is above 0.1.
    ApplyStep(0, false);
    if (w->VariableStep < 0.1000000001) {
      if (select) Select(editEx_);
      return;
    }
  }
  const std::optional<double> n = SteppedStep(editEx_->text().toStdString(), direction);
  if (!n) {
    editEx_->setText(Shown(w->VariableStep));
    return;
  }
  StoreChange(w->VariableStep, *n);  // no redraw: the picture does not change
  editEx_->setText(Shown(*n));
  if (select) Select(editEx_);
}

bool QuillfenToolWindow::eventFilter(QObject* watched, QEvent* e) {
  const bool value = watched == editSx_;
  if (!value && watched != editEx_) return shell::ToolWindow::eventFilter(watched, e);
  // Both fields share the key and focus handling below; only the function called differs.
  const auto apply = [&](int direction, bool select) {
    if (value)
      ApplyValue(direction, select);
    else
      ApplyStep(direction, select);
  };
  if (e->type() == QEvent::FocusOut) {
    apply(0, false);
  } else if (e->type() == QEvent::FocusIn) {
    // Entering a field selects its whole text, so that typing replaces it.
    QMetaObject::invokeMethod(static_cast<QLineEdit*>(watched), &QLineEdit::selectAll,
                              Qt::QueuedConnection);
  } else if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    switch (k->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        apply(0, true);
        // Handled keys stop here, while focus events go on to the line edit, which needs them
        // itself.
        return true;
      case Qt::Key_Up:
        apply(1, true);
        return true;
      case Qt::Key_Down:
        apply(-1, true);
        return true;
      default:
        break;
    }
    if (TypesNonNumberChar(*k)) return true;  // only numbers are typed here
  }
  return shell::ToolWindow::eventFilter(watched, e);
}

bool QuillfenToolWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowDeactivate) {
    // Leaving the window commits both fields. Values that are already stored change nothing, so
    // this causes no second drawing.
    ApplyValue(0, false);
    ApplyStep(0, false);
  }
  return shell::ToolWindow::event(e);
}

void QuillfenToolWindow::closeEvent(QCloseEvent* e) {
  shell::ToolWindow::closeEvent(e);
  // The close can be refused, and then the plane window stays as well.
  if (e->isAccepted()) heimen_->hide();
}

}  // namespace quillfen
