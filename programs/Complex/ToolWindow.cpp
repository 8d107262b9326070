/*
 * Keeps four rows of numbers in step with the ComplexFields of shell::CurrentWindow. FillTexts
 * carries the record into the edits; ApplyToolField carries one row back. It passes the texts to
 * ApplyToolRule, which only decides, and then lets StoreToolValue write. Enter, the arrow keys,
 * the spin buttons, a lost focus and a deactivated window all end in ApplyToolField, and drawing
 * is left to Button1Click. FillTexts and ApplyToolField do nothing while CurrentWindow is no valid
 * slot.
 */
#include "programs/Complex/ToolWindow.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/EditControl.h"
#include "shared/plot/NumberText.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/KeyText.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/SpinButton.h"

namespace cplane {

namespace {

// The whole text has to be one finite number in fixed notation: "1e3" is refused because parsing
// stops at the e, "1.5x" because of the rest, and "inf" by the isfinite test, as from_chars itself
// accepts it.
std::optional<Real> ReadNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  Real v = 0;
  const auto r =
      std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

// Indexed by ToolRow, so the order must follow that enum.
const char* const Hints[] = {"－３０～３０の値を入力します.", "－３０～３０の値を入力します.",
                             "画面の拡大率を指定します.",
                             "中心の座標を変化させる間隔を指定します."};

}  // namespace

Real ToolValue(ToolRow row, const ComplexFields& f) {
  switch (row) {
    case ToolRow::CentreX:
      return f.CentreX;
    case ToolRow::CentreY:
      return f.CentreY;
    case ToolRow::Magnification:
      // A half width of 0.25 reads as magnification 4; a half width of 0 reads as 0 instead of
      // dividing by it.
      return f.HalfWidth != 0 ? 1 / f.HalfWidth : 0;
    case ToolRow::Step:
      return f.ToolStep;
  }
  return 0;
}

std::string ToolText(Program program, ToolRow row, Real v) {
  // Eight decimals reach just down to 1e-8, the smallest step ApplyToolRule lets through.
  const int decimals = row == ToolRow::Step ? 8 : program == Program::Dunmerrow ? 15 : 17;
  return plot::RealToText(static_cast<double>(v), decimals);
}

void StoreToolValue(ToolRow row, Real v, ComplexFields& f) {
  switch (row) {
    case ToolRow::CentreX:
      f.CentreX = v;
      break;
    case ToolRow::CentreY:
      f.CentreY = v;
      break;
    case ToolRow::Magnification:
      // v must not be 0. ApplyToolRule sees to that with its lower bound of 0.1, so half widths
      // stored through it run from 1e-15 to 10.
      f.HalfWidth = 1 / v;
      break;
    case ToolRow::Step:
      f.ToolStep = static_cast<double>(v);
      break;
  }
}

// Works from the texts and reads the record only to restore a row, so it can be called without a
// window. delta counts steps: 0 confirms the text as typed, +1 or -1 moves it.
ToolApplied ApplyToolRule(Program program, ToolRow row, const std::string& text,
                          const std::string& stepText, double delta, const ComplexFields& f) {
  // An unreadable step counts as 0, so an arrow key then leaves a centre within its range where it
  // is.
  const Real step = ReadNumber(stepText).value_or(0);
  const auto v = ReadNumber(text);
  if (!v) {
    const Real stored = ToolValue(row, f);
    return {ToolApplied::Kind::Restore, stored, ToolText(program, row, stored)};
  }
  Real next = 0;
  switch (row) {
    case ToolRow::CentreX:
    case ToolRow::CentreY:
      // Text "0.5" with step "0.1" and delta -1 gives 0.4; text "45" with delta 0 is pulled back
      // to 30.
      next = std::clamp<Real>(*v + delta * step, -30, 30);
      break;
    case ToolRow::Magnification:
      next = std::clamp<Real>(*v + delta, 0.1L, 1e15L);
      break;
    case ToolRow::Step:
      next = std::clamp<Real>(*v + delta, 1e-8L, 10);
      break;
  }
  // Reached by a move that a bound or a zero step stops, such as 30 plus a step. A confirm has
  // delta 0 and goes on to Store even for an equal value, so that typed text reaches the record.
  if (delta != 0 && next == *v) return {ToolApplied::Kind::Unchanged, next, text};
  return {ToolApplied::Kind::Store, next, ToolText(program, row, next)};
}

ComplexToolWindow::ComplexToolWindow(shell::MainWindowLink& main, Program program)
    : shell::ToolWindow(main, QSize(245, 129)), program_(program) {
  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(0, 1, 245, 128);
  const bool dunmer = program == Program::Dunmerrow;
  struct Spec {
    const char* edit;
    const char* label;
    const char* caption;
    QPoint labelAt;
    QRect geometry;
    int maxLength;
  };
  // Listed in ToolRow order, because Edit, RowOf and FillTexts turn the index into a row by a
  // plain cast.
  const Spec specs[] = {
      {"EditA", "lCenter", "中心ｘ", {11, 15}, {60, 12, 173, dunmer ? 22 : 20}, dunmer ? 20 : 22},
      {"EditP", "Label2", "中心ｙ", {11, 43}, {60, 40, 173, dunmer ? 22 : 20}, dunmer ? 20 : 22},
      {"EditQ", "lZoom", "倍 率", {12, 71}, {60, 68, 157, 22}, 20},
      {"Edit1", "Label1", "間 隔", {14, 99}, {60, 96, 89, 22}, 11},
  };
  QFont labelFont(QStringLiteral("ＭＳ ゴシック"));
  labelFont.setPixelSize(15);
  for (int i = 0; i < 4; ++i) {
    auto* e = new QLineEdit(panel);
    e->setObjectName(QString::fromLatin1(specs[i].edit));
    e->setGeometry(specs[i].geometry);
    platform::SetTypingLimit(e, specs[i].maxLength);
    e->setToolTip(QString::fromUtf8(Hints[i]));
    // Routes the edit's key, focus and enter events through eventFilter before the edit handles
    // them.
    e->installEventFilter(this);
    edits_[i] = e;
    QLabel* l =
        AddLabel(panel, specs[i].label, QString::fromUtf8(specs[i].caption), specs[i].labelAt, e);
    l->setFont(labelFont);
    // A new font does not resize the label by itself.
    l->adjustSize();
  }
  spinA_ = new shell::SpinButton(panel);
  spinA_->setObjectName("SpinA");
  spinA_->setGeometry(216, 14, 15, 18);
  spinP_ = new shell::SpinButton(panel);
  spinP_->setObjectName("SpinP");
  spinP_->setGeometry(216, 42, 15, 18);
  // The spin buttons do the same as the Up and Down keys in the centre rows: one step, then the
  // text selected.
  connect(spinA_, &shell::SpinButton::UpClick, this,
          [this] { ApplyToolField(ToolRow::CentreX, true, +1); });
  connect(spinA_, &shell::SpinButton::DownClick, this,
          [this] { ApplyToolField(ToolRow::CentreX, true, -1); });
  connect(spinP_, &shell::SpinButton::UpClick, this,
          [this] { ApplyToolField(ToolRow::CentreY, true, +1); });
  connect(spinP_, &shell::SpinButton::DownClick, this,
          [this] { ApplyToolField(ToolRow::CentreY, true, -1); });
  button1_ = new QPushButton(QStringLiteral("描く(&G)"), panel);
  button1_->setObjectName("Button1");
  button1_->setGeometry(168, 94, 63, 23);
  connect(button1_, &QPushButton::clicked, this, &ComplexToolWindow::Button1Click);
  // The pairs must be chained in this order, each call starting from the widget the one before
  // ended with. Each spin button follows its own edit.
  setTabOrder(edits_[0], spinA_);
  setTabOrder(spinA_, edits_[1]);
  setTabOrder(edits_[1], spinP_);
  setTabOrder(spinP_, edits_[2]);
  setTabOrder(edits_[2], edits_[3]);
  setTabOrder(edits_[3], button1_);
}

void ComplexToolWindow::FillTexts() {
  const int n = shell::CurrentWindow;
  if (n < 0 || n >= shell::SlotCount()) return;
  const ComplexFields& f = Fields(n);
  for (int i = 0; i < 4; ++i) {
    const auto row = static_cast<ToolRow>(i);
    // setText also clears the edit's modified flag, so a text filled in here is not read back when
    // the row loses the focus.
    edits_[i]->setText(QString::fromStdString(ToolText(program_, row, ToolValue(row, f))));
  }
}

void ComplexToolWindow::FormPaint() {
  ShowInputCaption();
  FillTexts();
}

std::optional<ToolRow> ComplexToolWindow::RowOf(QObject* o) const {
  for (int i = 0; i < 4; ++i)
    if (edits_[i] == o) return static_cast<ToolRow>(i);
  return std::nullopt;
}

void ComplexToolWindow::ApplyToolField(ToolRow row, bool select, double delta) {
  const int n = shell::CurrentWindow;
  if (n < 0 || n >= shell::SlotCount()) return;
  ComplexFields& f = Fields(n);
  QLineEdit* e = Edit(row);
  // The step is taken from its edit and not from the record, so a step typed but not yet confirmed
  // already counts.
  const ToolApplied a = ApplyToolRule(program_, row, e->text().toStdString(),
                                      Edit(ToolRow::Step)->text().toStdString(), delta, f);
  if (a.What == ToolApplied::Kind::Unchanged) return;
  if (a.What == ToolApplied::Kind::Store) StoreToolValue(row, a.Value, f);
  // Clears the modified flag as well, so a row applied by Enter is not applied again on FocusOut
  // or in FormDeactivate.
  e->setText(QString::fromStdString(a.Text));
  e->repaint();
  if (a.What == ToolApplied::Kind::Store && select) {
    e->setFocus();
    // 100 is beyond the typing limits of 22 and less, so the whole text is selected and the next
    // key typed replaces it.
    e->setSelection(0, 100);
  }
}

void ComplexToolWindow::Button1Click() { plot::DrawWindow(shell::CurrentWindow); }

void ComplexToolWindow::FormDeactivate() {
  for (int i = 0; i < 4; ++i)
    if (edits_[i]->isModified()) ApplyToolField(static_cast<ToolRow>(i), false, 0);
}

bool ComplexToolWindow::event(QEvent* e) {
  // Stores the edited rows before the base class handles the event.
  if (e->type() == QEvent::WindowDeactivate) FormDeactivate();
  // Dunmerrow refills its texts when the window is activated.
  if (e->type() == QEvent::WindowActivate && program_ == Program::Dunmerrow) FillTexts();
  return shell::ToolWindow::event(e);
}

// Returning true swallows the event, and false lets the edit have it. Objects other than the four
// edits go straight to the base class.
bool ComplexToolWindow::eventFilter(QObject* watched, QEvent* event) {
  const auto row = RowOf(watched);
  if (!row) return shell::ToolWindow::eventFilter(watched, event);
  auto* edit = edits_[static_cast<int>(*row)];
  switch (event->type()) {
    case QEvent::Enter:
      Main().ShowHintInStatusBar(edit->toolTip());
      break;
    case QEvent::FocusIn:
      // Queued so that it runs after the mouse press that may have given the focus; that press
      // would place the cursor and drop a selection made now. With edit as context, the call is
      // discarded if the edit is destroyed first.
      QMetaObject::invokeMethod(
          edit, [edit] { edit->setSelection(0, 100); }, Qt::QueuedConnection);
      break;
    case QEvent::FocusOut:
      // Only a row the user changed is read back from its text.
      if (edit->isModified()) ApplyToolField(*row, false, 0);
      break;
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(event);
      const bool centre = *row == ToolRow::CentreX || *row == ToolRow::CentreY;
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        ApplyToolField(*row, true, 0);
        return true;
      }
      if (centre && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
        ApplyToolField(*row, true, k->key() == Qt::Key_Up ? +1 : -1);
        return true;
      }
      const QString t = k->text();
      // Keys without text, and characters IsTypedChar turns down, go on to the edit.
      if (t.isEmpty() || !shell::IsTypedChar(t.at(0))) return false;
      const QChar c = t.at(0);
      // Only the centre rows can be negative, so only they take a minus. Single characters are
      // checked, not the number: "1.2.3" can be typed, but ReadNumber refuses it and the stored
      // value comes back.
      const bool accepted = (c >= '0' && c <= '9') || c == '.' || (centre && c == '-');
      return !accepted;
    }
    default:
      break;
  }
  return shell::ToolWindow::eventFilter(watched, event);
}

}  // namespace cplane
