/*
 * Ties the controls of a parameter window to the record of the current figure window. FormPaint
 * copies the record into the controls while a NotReady guard holds; in the other direction the
 * change handlers hold the entered values to their ranges, store them in the record and have the
 * window redrawn. The check list shows one item a remainder and is rebuilt from the record's flags
 * whenever the divisor changes. The Clear button's state is worked out from the length of that
 * list, so it is updated after each rebuild.
 */
#include "programs/Triangles/ToolWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "programs/Triangles/Figure.h"
#include "programs/Triangles/RemainderList.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/SpinEdit.h"

namespace triangles {

namespace {

QColor ToQColor(ColorRef c) {
  return QColor(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c));
}

// The buttons' glyphs: a ticked and an empty box.
QIcon BoxGlyph(bool ticked) {
  QPixmap pm(13, 13);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setPen(Qt::black);
  // Qt draws an outline one pixel wider and higher than the given size, so 12 by 12 fills the 13
  // by 13 pixmap to its edges.
  p.drawRect(0, 0, 12, 12);
  if (ticked) {
    QPen pen(Qt::black, 2);
    p.setPen(pen);
    p.drawLine(3, 6, 5, 9);
    p.drawLine(5, 9, 10, 3);
  }
  return QIcon(pm);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QPoint at,
                        bool ticked) {
  auto* b = new QPushButton(BoxGlyph(ticked), caption, parent);
  b->setObjectName(name);
  b->setGeometry(QRect(at, QSize(73, 25)));
  return b;
}

// CurrentWindow can lie outside the slots, so the methods here test it with this before they ask
// for its Fields.
bool Valid(int n) { return n >= 0 && n < shell::SlotCount(); }

}  // namespace

TriangleToolWindow::TriangleToolWindow(shell::MainWindowLink& main)
    : shell::ToolWindow(main, QSize(309, 193)) {
  setWindowTitle(QStringLiteral("ダイアログ"));
  QFrame* panel = AddPanel(this, QRect(0, 1, 309, 191));
  spinW_ = AddLabelledSpin(panel, {"SpinW", QRect(120, 8, 49, 22), 3, MinRows, MaxRows, "Label2",
                                   QStringLiteral("計算する回数(&C)"), QPoint(6, 12)})
               .Spin;
  checkBox1_ = new QCheckBox(QStringLiteral("数字を表示(&V)"), panel);
  checkBox1_->setObjectName("CheckBox1");
  checkBox1_->setGeometry(176, 8, 121, 25);

  // The frame around the divisor and the remainders holds them, so that it
  // grows with them.
  auto* bevel = new QFrame(panel);
  bevel->setObjectName("Bevel1");
  bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  const QPoint origin(8, 37);
  bevel->setGeometry(QRect(origin, QSize(292, 144)));
  // Turns panel coordinates into the bevel's own, as the controls inside are its children: in(23,
  // 68) gives (15, 31).
  auto in = [origin](int x, int y) { return QPoint(x, y) - origin; };
  spinN_ = AddLabelledSpin(bevel, {"SpinN", QRect(in(23, 68), QSize(54, 22)), 2, MinDivisor,
                                   MaxDivisor, "Label1", QStringLiteral("割る数(&N)"), in(20, 48)})
               .Spin;
  speedButton2_ = MakeButton(bevel, "SpeedButton2", QStringLiteral("ｾｯﾄ(&S)"), in(20, 112), true);
  speedButton1_ = MakeButton(bevel, "SpeedButton1", QStringLiteral("ｸﾘｱ(&C)"), in(20, 144), false);
  checkList_ = new RemainderList(bevel);
  checkList_->setObjectName("CheckList");
  checkList_->setGeometry(QRect(in(100, 68), QSize(189, 101)));
  checkList_->SetColumns(4);
  checkList_->SetItemHeight(19);

  AddLabel(bevel, "Label3", QStringLiteral("割った余り(&R)"), in(100, 48), checkList_);

  setTabOrder(spinW_, checkBox1_);
  setTabOrder(checkBox1_, spinN_);
  setTabOrder(spinN_, speedButton2_);
  setTabOrder(speedButton2_, speedButton1_);
  setTabOrder(speedButton1_, checkList_);

  // The handlers read each other's controls (SpinNChange needs both spin edits and the list), so
  // they are connected only once all of these exist.
  connect(spinW_, &QLineEdit::textChanged, this, &TriangleToolWindow::SpinWChange);
  connect(checkBox1_, &QCheckBox::toggled, this, &TriangleToolWindow::CheckBox1Click);
  connect(spinN_, &QLineEdit::textChanged, this, &TriangleToolWindow::SpinNChange);
  connect(speedButton1_, &QPushButton::clicked, this, &TriangleToolWindow::SpeedButton1Click);
  connect(speedButton2_, &QPushButton::clicked, this, &TriangleToolWindow::SpeedButton2Click);
  checkList_->OnClickCheck = [this] { CheckListClickCheck(); };
  checkList_->OnDrawItem = [this](QPainter& p, int index, const QRect& rect) {
    CheckListDrawItem(p, index, rect);
  };
  FormPaint();
}

void TriangleToolWindow::FormPaint() {
  ShowInputCaption();
  if (!Valid(shell::CurrentWindow)) return;
  // setChecked emits toggled for the program's calls too. Without the guard, filling in a record
  // with the other number mode would run CheckBox1Click and redraw the window.
  NotReady filling(*this);
  const TriangleFields& f = Fields(shell::CurrentWindow);
  spinW_->SetValue(f.RowCount);
  spinN_->SetValue(f.Divisor);
  checkBox1_->setChecked(f.ShowNumbers != 0);
  // The list gets the divisor as held to the spin edit's range, while the record keeps its own
  // value: a stored 150 would list 99 items.
  RebuildCheckList(spinN_->ClampValue(f.Divisor));
  UpdateClearButton();
}

// The callers pass a clamped divisor or the present item count, at most 99, so the index stays
// inside the 1001 flags. Without a valid window the items still appear, all unticked. SetItems
// holds back OnClickCheck while it fills, so a rebuild does not write the flags back.
void TriangleToolWindow::RebuildCheckList(int m) {
  QStringList texts;
  std::vector<bool> checked;
  const TriangleFields* f = Valid(shell::CurrentWindow) ? &Fields(shell::CurrentWindow) : nullptr;
  for (int i = 0; i < m; ++i) {
    texts << QString::number(i);
    checked.push_back(f && f->RemainderFlags[static_cast<std::size_t>(i)] != 0);
  }
  checkList_->SetItems(texts, checked);
}

// Filling the controls from the record is no change: while the ready flag
// is off nothing is stored and nothing redrawn (the record is as drawn).
// Typed values are stored within the controls' ranges: a typed 0 would
// otherwise divide by zero, a typed 1000 rows overrun the drawing.
void TriangleToolWindow::SpinWChange() {
  if (!Ready() || !Valid(shell::CurrentWindow)) return;
  TriangleFields& f = Fields(shell::CurrentWindow);
  const int rows = spinW_->ClampValue(spinW_->Value());
  // A typed value that clamps to the stored one costs no redraw: with one row stored, typing 0
  // gives 1 again and ends here.
  if (rows == f.RowCount) return;
  f.RowCount = rows;
  plot::DrawWindow(shell::CurrentWindow);
}

void TriangleToolWindow::CheckBox1Click() {
  if (!Ready() || !Valid(shell::CurrentWindow)) return;
  Fields(shell::CurrentWindow).ShowNumbers = checkBox1_->isChecked() ? 1 : 0;
  plot::DrawWindow(shell::CurrentWindow);
}

// Stores the rows together with the divisor. Flags past the new divisor are left as they are:
// going from 5 to 3 takes items 3 and 4 off the list, and their ticks come back when the divisor
// returns to 5.
void TriangleToolWindow::SpinNChange() {
  if (!Ready() || !Valid(shell::CurrentWindow)) return;
  TriangleFields& f = Fields(shell::CurrentWindow);
  const int m = spinN_->ClampValue(spinN_->Value());
  const int rows = spinW_->ClampValue(spinW_->Value());
  if (m == f.Divisor && rows == f.RowCount) return;
  f.Divisor = m;
  f.RowCount = rows;
  // The list comes first, because UpdateClearButton looks only at as many flags as the list has
  // items.
  RebuildCheckList(m);
  UpdateClearButton();
  plot::DrawWindow(shell::CurrentWindow);
}

// Copies the ticks of the whole list, not just of the clicked item, and leaves the flags beyond
// the list alone. While the ready flag is off only the storing is skipped; the redraw and the
// button update still run.
void TriangleToolWindow::CheckListClickCheck() {
  if (!Valid(shell::CurrentWindow)) return;
  if (Ready()) {
    TriangleFields& f = Fields(shell::CurrentWindow);
    for (int i = 0; i < checkList_->Count() && i < RemainderFlagCount; ++i)
      f.RemainderFlags[static_cast<std::size_t>(i)] = checkList_->Checked(i) ? 1 : 0;
  }
  plot::DrawWindow(shell::CurrentWindow);
  UpdateClearButton();
}

void TriangleToolWindow::CheckListDrawItem(QPainter& painter, int index, const QRect& rect) const {
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  painter.fillRect(rect, Qt::white);
  // The item count is the divisor, so the hue is the one the figure uses. It is shown for unticked
  // items as well, as a preview of the colour a tick would give.
  painter.setBrush(ToQColor(RemainderHue(index, checkList_->Count())));
  // The swatch leaves one pixel at the left and top and three at the right
  // and bottom of the item.
  const QRect swatch(QPoint(rect.left() + 1, rect.top() + 1),
                     QPoint(rect.right() - 4, rect.bottom() - 4));
  // The one-pixel outline falls one pixel past the rectangle's right and bottom. With rect.right()
  // at 50 the swatch ends at 46, its outline lies on 47, and 48 to 50 stay white.
  painter.drawRect(swatch);
  painter.setPen(Qt::black);
  // The digits stand 6 pixels in, in the middle of the swatch's height: the
  // font's cell is taller than the swatch, and its top would put them on
  // the swatch's bottom edge.
  painter.drawText(QRect(QPoint(rect.left() + 6, swatch.top()), swatch.bottomRight()),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::number(index));
}

void TriangleToolWindow::SetAllFlags(std::uint8_t value, const char* question) {
  if (!Valid(shell::CurrentWindow)) return;
  // Anything but yes leaves the ticks as they are.
  if (platform::MessageBoxes().Show(question, "情報", platform::BoxIcon::Information,
                                    platform::BoxButtons::YesCancel) != platform::BoxResult::Yes)
    return;
  if (Ready()) {
    TriangleFields& f = Fields(shell::CurrentWindow);
    // This goes past the listed items: with divisor 5 the Set button also ticks remainders 5 to
    // 100, which show up ticked once the divisor is raised.
    std::fill_n(f.RemainderFlags.begin(), ButtonFlagCount, value);
  }
  {
    // The count is read before SetItems clears the list, so the same number of items comes back,
    // now ticked from the new flags. The inner block ends the guard before the redraw.
    NotReady filling(*this);
    RebuildCheckList(checkList_->Count());
  }
  plot::DrawWindow(shell::CurrentWindow);
  UpdateClearButton();
}

void TriangleToolWindow::SpeedButton1Click() {
  SetAllFlags(0, "すべてのチェックをクリアしますか？");
}

void TriangleToolWindow::SpeedButton2Click() {
  SetAllFlags(1, "すべてのチェックをセットしますか？");
}

// Enables the button only while a listed remainder is ticked. With divisor 3 and flag 4 alone set
// it stays disabled, since that flag has no item.
void TriangleToolWindow::UpdateClearButton() {
  bool any = false;
  if (Valid(shell::CurrentWindow)) {
    const TriangleFields& f = Fields(shell::CurrentWindow);
    const int m = std::min(checkList_->Count(), RemainderFlagCount);
    any = std::any_of(f.RemainderFlags.begin(), f.RemainderFlags.begin() + m,
                      [](std::uint8_t flag) { return flag != 0; });
  }
  speedButton1_->setEnabled(any);
}

}  // namespace triangles
