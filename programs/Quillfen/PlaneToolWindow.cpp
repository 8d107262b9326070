/*
 * Lets the user edit the four coefficients and two options of the cutting plane, writing every
 * committed value straight into the fields of the window that shell::CurrentWindow names at that
 * moment. The event filter on the four fields sends Enter, the arrow keys and loss of focus to
 * ApplyPlaneEdit, and the spin buttons end there too. FormPaint goes the other way and copies the
 * record into the controls when the window is shown or activated. No copy of the plane is kept
 * here: until it is committed, an edit lives only in a field's text.
 */
#include "programs/Quillfen/PlaneToolWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "platform/EditControl.h"
#include "platform/InputGate.h"
#include "programs/Quillfen/FieldKeys.h"
#include "programs/Quillfen/Record3D.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/NumberText.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/FormFit.h"
#include "shared/shell/SpinButton.h"
#include "shared/shell/SpinEdit.h"

namespace quillfen {

namespace {

// Looked up afresh on each use, because the current window can change while this tool window stays
// open. Callers test the result for null.
QuillfenFields* CurrentFields() { return WindowFields(shell::CurrentWindow); }

}  // namespace

std::optional<double> PlaneCoefficient(std::string_view text, double step) {
  const std::optional<double> number = shell::TextToFloat(text);
  if (!number || !std::isfinite(*number)) return std::nullopt;
  // The step counts five times: with step 0.1 the text 1.2 gives 1.7, and 9.8 gives 10.3, which is
  // held to 10. Step 0 only holds and rounds.
  double v = std::clamp(*number + 5 * step, -10.0, 10.0);
  // A minus sign takes one of the four characters, so a negative value gets one decimal less: 9.75
  // and -9.5 both fit. Reading the text back makes the stored number the rounded one.
  const std::optional<double> held = shell::TextToFloat(plot::RealToText(v, v >= 0 ? 2 : 1));
  return held ? *held : v;
}

PlaneToolWindow::PlaneToolWindow(QWidget* owner)
    : QWidget(owner,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("sHeimen"));
  setWindowTitle(QStringLiteral("切断する平面"));
  QFont f(QStringLiteral("ＭＳ ゴシック"));
  f.setPixelSize(13);
  setFont(f);
  setFixedSize(324, 76);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(2, 2, 320, 40);
  static constexpr const char* names[] = {"A", "B", "C", "D"};
  static constexpr const char* after[] = {"x+", "y+", "z+", "=0"};
  QFont big = f;
  big.setPixelSize(19);
  for (int i = 0; i < 4; ++i) {
    // The columns are 79 pixels apart (x = 4, 83, 162, 241), each with a 53 pixel field, a 15
    // pixel spin button and then the label.
    const int x = 4 + i * 79;
    auto* e = new QLineEdit(panel);
    e->setObjectName(QStringLiteral("Edit") + QLatin1String(names[i]));
    e->setGeometry(x, 9, 53, 22);
    platform::SetTypingLimit(e, 4);
    e->installEventFilter(this);
    edits_[static_cast<std::size_t>(i)] = e;
    auto* s = new shell::SpinButton(panel);
    s->setObjectName(QStringLiteral("Spin") + QLatin1String(names[i]));
    s->setGeometry(x + 53, 9, 15, 22);
    // The index is captured by value, since the loop variable is gone by the time a click arrives.
    connect(s, &shell::SpinButton::UpClick, this, [this, i] { SpinAUpClick(i); });
    connect(s, &shell::SpinButton::DownClick, this, [this, i] { SpinADownClick(i); });
    spins_[static_cast<std::size_t>(i)] = s;
    auto* l = new QLabel(QString::fromLatin1(after[i]), panel);
    l->setObjectName(QStringLiteral("Label%1").arg(i + 3));
    l->setFont(big);
    l->move(x + 69, 8);
    l->setBuddy(e);
  }
  checkBox1_ = new QCheckBox(QStringLiteral("図形と連動"), this);
  checkBox1_->setObjectName(QStringLiteral("CheckBox1"));
  checkBox1_->move(6, 50);
  checkBox2_ = new QCheckBox(QStringLiteral("反対側を表示"), this);
  checkBox2_->setObjectName(QStringLiteral("CheckBox2"));
  checkBox2_->move(110, 50);
  bclose_ = new QPushButton(QStringLiteral("閉じる(&C)"), this);
  bclose_->setObjectName(QStringLiteral("bclose"));
  bclose_->setGeometry(244, 47, 75, 25);
  // The clicked signal is not emitted by setChecked, which is what lets FormPaint set the boxes
  // without running these handlers.
  connect(checkBox1_, &QCheckBox::clicked, this, &PlaneToolWindow::CheckBox1Click);
  connect(checkBox2_, &QCheckBox::clicked, this, &PlaneToolWindow::CheckBox2Click);
  connect(bclose_, &QPushButton::clicked, this, &QWidget::hide);
  for (int i = 0; i + 1 < 4; ++i) setTabOrder(Edit(i), Edit(i + 1));
  // The tool window places it by its size: the texts are fitted first.
  shell::FitToText(*this);
}

double& PlaneToolWindow::Coefficient(QuillfenFields& w, int i) {
  switch (i) {
    case 0:
      return w.PlaneA;
    case 1:
      return w.PlaneB;
    case 2:
      return w.PlaneC;
    default:
      return w.PlaneD;
  }
}

// The result -1 makes eventFilter pass the event on untouched.
int PlaneToolWindow::FieldOf(QObject* o) const {
  for (int i = 0; i < 4; ++i)
    if (o == Edit(i)) return i;
  return -1;
}

void PlaneToolWindow::FormPaint() {
  setWindowTitle(QStringLiteral("画面<%1>の平面").arg(shell::CurrentWindow + 1));
  QuillfenFields* w = CurrentFields();
  // Without program fields only the title follows the current window; the controls keep what they
  // showed.
  if (!w) return;
  for (int i = 0; i < 4; ++i)
    Edit(i)->setText(QString::fromStdString(plot::RealToText(Coefficient(*w, i), 4)));
  // Filled from the record: no click, no redraw, no change to the document.
  checkBox1_->setChecked(w->LinkPlane != 0);
  checkBox2_->setChecked(w->ShowOppositeSide != 0);
}

void PlaneToolWindow::FormDeactivate() {
  // Step 0 commits texts that were typed but not yet entered, without moving the values.
  for (int i = 0; i < 4; ++i) ApplyPlaneEdit(i, false, 0);
}

void PlaneToolWindow::ApplyPlaneEdit(int i, bool selectAfter, double step) {
  if (i < 0 || i > 3) return;
  QuillfenFields* w = CurrentFields();
  if (!w) return;
  // This is a reference into the record, so the old value must be copied before the assignment
  // below, or the test for a redraw would compare the new value with itself.
  double& stored = Coefficient(*w, i);
  const double old = stored;
  const std::optional<double> v = PlaneCoefficient(Edit(i)->text().toStdString(), step);
  // A text that is no number puts the stored value back and returns early, so neither the record
  // nor the modified mark changes.
  if (!v) {
    Edit(i)->setText(QString::fromStdString(plot::RealToText(old, 4)));
    return;
  }
  stored = *v;
  Edit(i)->setText(QString::fromStdString(plot::RealToText(*v, 4)));
  // Every coefficient, d as much as a, b and c, is drawn once it changed,
  // however the field was left.
  if (*v != old) plot::DrawWindow(shell::CurrentWindow);
  shell::WindowTable.DocumentModified = true;
  if (selectAfter) EditAEnter(i);
}

void PlaneToolWindow::EditAEnter(int i) {
  Edit(i)->setFocus();
  Edit(i)->selectAll();
}

void PlaneToolWindow::CheckBox1Click() {
  if (QuillfenFields* w = CurrentFields()) w->LinkPlane = checkBox1_->isChecked() ? 1 : 0;
  plot::DrawWindow(shell::CurrentWindow);
  shell::WindowTable.DocumentModified = true;
}

void PlaneToolWindow::CheckBox2Click() {
  if (QuillfenFields* w = CurrentFields()) w->ShowOppositeSide = checkBox2_->isChecked() ? 1 : 0;
  plot::DrawWindow(shell::CurrentWindow);
  shell::WindowTable.DocumentModified = true;
}

bool PlaneToolWindow::eventFilter(QObject* watched, QEvent* e) {
  const int i = FieldOf(watched);
  if (i < 0) return QWidget::eventFilter(watched, e);
  if (e->type() == QEvent::FocusOut) {
    // The focus event is not consumed: control runs on to the last return, so that the line edit
    // still does its own focus handling.
    ApplyPlaneEdit(i, false, 0);
  } else if (e->type() == QEvent::FocusIn) {
    // Queued, because the line edit handles this event and a mouse press that gave the focus only
    // afterwards, and the press would clear a selection made now.
    QMetaObject::invokeMethod(Edit(i), &QLineEdit::selectAll, Qt::QueuedConnection);
  } else if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    switch (k->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        ApplyPlaneEdit(i, true, 0);
        return true;
      case Qt::Key_Up:
        SpinAUpClick(i);
        return true;
      case Qt::Key_Down:
        SpinADownClick(i);
        return true;
      default:
        break;
    }
    if (TypesNonNumberChar(*k)) return true;  // only numbers are typed here
  }
  return QWidget::eventFilter(watched, e);
}

bool PlaneToolWindow::event(QEvent* e) {
  // The current figure window may have changed while another window was active, so the controls
  // are filled again.
  if (e->type() == QEvent::WindowActivate) FormPaint();
  if (e->type() == QEvent::WindowDeactivate) FormDeactivate();
  return QWidget::event(e);
}

void PlaneToolWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    bclose_->click();
    return;
  }
  QWidget::keyPressEvent(e);
}

void PlaneToolWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  FormPaint();
}

}  // namespace quillfen
