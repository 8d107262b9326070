/*
 * Builds the frame of a parameter tool window, makes the controls that go into it and routes Alt
 * with a letter to them. The constructor sizes the window and places it; texts are fitted at the
 * first show, when the controls exist. A key first arrives in event() as a shortcut override,
 * where TakeMnemonic looks for controls with that letter, and keyPressEvent drops the key press
 * that follows. Close requests are refused until CloseByShell has set the flag that closeEvent
 * reads.
 */
#include "shared/shell/ToolWindow.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <vector>

#include "platform/Services.h"
#include "shared/shell/FormFit.h"
#include "shared/shell/Program.h"
#include "shared/shell/SpinEdit.h"
#include "shared/table/WindowTable.h"

namespace shell {

ToolWindow::ToolWindow(MainWindowLink& main, QSize clientSize)
    : QWidget(main.Window(),
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      main_(main) {
  setObjectName("ApoInfo");
  setWindowTitle(QStringLiteral("ダイアログ"));
  QFont f(QStringLiteral("ＭＳ ゴシック"));
  f.setPixelSize(13);
  setFont(f);
  setFixedSize(clientSize);
  // Place reads width() and height(), so the size must be fixed first.
  Place();
}

ToolWindow::~ToolWindow() = default;

void ToolWindow::Place() {
  const platform::ScreenMetrics m = platform::Metrics().Measure();
  // The outer size of a tool window, frame and small caption included.
  int outerWidth = width() + 2 * m.FrameCx;
  int outerHeight = height() + m.CaptionCy + 2 * m.FrameCy;
  const int bar = main_.StatusBarHeight();
  int statusHeight = bar > 0 ? bar : m.MenuCy;
  // The horizontal metrics place it vertically and the vertical ones
  // horizontally, as the system always has.
  int top = ScreenHeight - outerHeight - statusHeight - m.FrameCx - m.VScrollCx;
  // With a screen 1024 wide, an outer width of 181, a FrameCy of 3 and an HScrollCy of 16, left is
  // 1024 - 181 + 1 - 3 - 16 = 825.
  int left = ScreenWidth - outerWidth + 1 - m.FrameCy - m.HScrollCy;
  move(left, top);
}

void ToolWindow::ShowInputCaption() {
  setWindowTitle(ToolWindowCaption(Main().Program(), CurrentWindow));
}

QLabel* ToolWindow::AddLabel(QWidget* parent, const char* name, const QString& caption, QPoint at,
                             QWidget* buddy) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->move(at);
  l->adjustSize();
  l->setBuddy(buddy);
  return l;
}

QFrame* ToolWindow::AddPanel(QWidget* parent, const QRect& geometry) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(geometry);
  return panel;
}

QFont ToolWindow::ProportionalFont() {
  QFont pf(QStringLiteral("ＭＳ Ｐゴシック"));
  pf.setPixelSize(13);
  return pf;
}

ToolWindow::LabelledSpin ToolWindow::AddLabelledSpin(QWidget* parent, const SpinField& field) {
  auto* s = AddSpinEdit<IntSpinEdit>(parent, field.Name, field.Geometry, field.MaxLength);
  s->SetMinValue(field.Min);
  s->SetMaxValue(field.Max);
  s->SetValue(field.Min);
  return {s, AddLabel(parent, field.LabelName, field.Caption, field.LabelAt, s)};
}

QCheckBox* ToolWindow::AddCheckBox(QWidget* parent, const char* name, const QString& caption,
                                   QPoint at) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(QString::fromLatin1(name));
  c->move(at);
  c->adjustSize();
  return c;
}

namespace {

// The rows of a radio group: 22 pixels apart below the box's top edge,
// inside its frame.
constexpr int RadioTop = 10, RadioPitch = 22, RadioHeight = 20, RadioInset = 6;

}  // namespace

ToolWindow::RadioGroup ToolWindow::AddRadioGroup(QWidget* parent, const char* name,
                                                 const QRect& geometry, const QStringList& items) {
  RadioGroup g;
  g.Box = new QGroupBox(parent);
  g.Box->setObjectName(QString::fromLatin1(name));
  g.Box->setGeometry(geometry);
  g.Items = new QButtonGroup(g.Box);
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], g.Box);
    b->setObjectName(QStringLiteral("%1Item%2").arg(QString::fromLatin1(name)).arg(i));
    // Item 2 starts at 10 + 22 * 2 = 54. The width leaves 6 pixels free at the left and 2 at the
    // right, and is held at 0 for a box narrower than 8.
    b->setGeometry(RadioInset, RadioTop + RadioPitch * i,
                   std::max(geometry.width() - RadioInset - 2, 0), RadioHeight);
    // The id is the item's index, which Index and SetIndex depend on.
    g.Items->addButton(b, i);
  }
  if (QAbstractButton* first = g.Items->button(0)) first->setChecked(true);
  return g;
}

// checkedId is -1 when nothing is checked, as in a group without items.
int ToolWindow::RadioGroup::Index() const { return std::max(Items->checkedId(), 0); }

void ToolWindow::RadioGroup::SetIndex(int i) const {
  if (QAbstractButton* b = Items->button(i)) b->setChecked(true);
}

void ToolWindow::CloseByShell() {
  // Set before close(), because closeEvent runs inside that call. The flag is not cleared again,
  // so later close requests are accepted too.
  closingByShell_ = true;
  close();
}

void ToolWindow::closeEvent(QCloseEvent* e) {
  if (closingByShell_)
    e->accept();
  else
    e->ignore();
}

void ToolWindow::showEvent(QShowEvent* e) {
  if (!fitted_) {
    fitted_ = true;
    const QPoint bottomRight = geometry().bottomRight();
    FitToText(*this);
    // The shift is the old corner minus the new one. If fitting widens the window by 20 pixels,
    // its right edge has gone 20 to the right and the window moves 20 to the left.
    move(pos() + bottomRight - geometry().bottomRight());
  }
  QWidget::showEvent(e);
}

namespace {

bool IsMnemonicKey(const QKeyEvent& k) {
  // Shift and the keypad flag are ignored, so Alt+Shift+P counts as Alt+P, while Ctrl+Alt+P does
  // not count. The key range keeps out function and arrow keys.
  return (k.modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier) == Qt::AltModifier &&
         k.key() >= Qt::Key_Space && k.key() <= Qt::Key_AsciiTilde;
}

bool Shown(const QWidget* w, const QWidget* window) {
  return w->isVisibleTo(window) && w->isEnabled();
}

// A control with an accelerator: the widget it names and the one that then
// has the focus.
struct Accelerator {
  QAbstractButton* Button = nullptr;  // pressed, or toggled with the focus
  QWidget* Focus = nullptr;
};

std::vector<Accelerator> AcceleratorsOf(QWidget* window, const QKeySequence& key) {
  std::vector<Accelerator> found;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!Shown(w, window)) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (QKeySequence::mnemonic(b->text()) == key) found.push_back({b, b});
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      QWidget* buddy = l->buddy();
      if (buddy && Shown(buddy, window) && buddy->focusPolicy() != Qt::NoFocus &&
          QKeySequence::mnemonic(l->text()) == key)
        found.push_back({nullptr, buddy});
    }
  }
  // In the order of the focus chain.
  std::vector<QWidget*> chain;
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
    chain.push_back(w);
  const auto place = [&](const Accelerator& a) {
    // A widget that is not in the chain gets the chain's length as its place and so sorts last.
    return std::find(chain.begin(), chain.end(), a.Focus) - chain.begin();
  };
  std::stable_sort(found.begin(), found.end(),
                   [&](const Accelerator& a, const Accelerator& b) { return place(a) < place(b); });
  return found;
}

}  // namespace

bool ToolWindow::TakeMnemonic(const QKeyEvent& k) {
  if (!IsMnemonicKey(k)) return false;
  // The sequence is rebuilt with Alt alone, so a held Shift does not spoil the comparison with the
  // mnemonics.
  const std::vector<Accelerator> found =
      AcceleratorsOf(this, QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(k.key()))));
  if (found.empty()) return false;
  if (found.size() == 1) {
    const Accelerator& a = found.front();
    if (!a.Button) {
      a.Focus->setFocus(Qt::ShortcutFocusReason);
    } else if (a.Button->isCheckable()) {
      // A check box or radio button takes the focus before it is clicked; a plain button is
      // clicked without taking the focus from the field being edited.
      a.Button->setFocus(Qt::ShortcutFocusReason);
      a.Button->click();
    } else {
      a.Button->click();
    }
    return true;
  }
  // Round the controls that share the letter: the next after the focus.
  const QWidget* focus = focusWidget();
  const auto at = std::find_if(found.begin(), found.end(),
                               [&](const Accelerator& a) { return a.Focus == focus; });
  const std::size_t n = found.size();
  // With three controls and the focus on the last, start is 3 and 3 % 3 leads back to the first.
  // When none of them has the focus, the round begins at 0.
  const std::size_t start =
      at == found.end() ? 0 : static_cast<std::size_t>(at - found.begin()) + 1;
  for (std::size_t i = 0; i < n; ++i) {
    QWidget* next = found[(start + i) % n].Focus;
    // Controls that share a letter are focused but not clicked. If none accepts the focus, the key
    // still counts as taken.
    if (next->focusPolicy() != Qt::NoFocus) {
      next->setFocus(Qt::ShortcutFocusReason);
      break;
    }
  }
  return true;
}

bool ToolWindow::event(QEvent* e) {
  // The key comes here when the control with the focus does not take it,
  // before any shortcut: the main menu's letters act only when no control
  // of this window has the letter.
  if (e->type() == QEvent::ShortcutOverride && TakeMnemonic(*static_cast<QKeyEvent*>(e))) {
    // An accepted override makes Qt deliver the key as an ordinary key press instead of running a
    // shortcut.
    e->accept();
    return true;
  }
  return QWidget::event(e);
}

void ToolWindow::keyPressEvent(QKeyEvent* e) {
  // Alt+F4 does not close the window; Alt with a letter is no typing, and
  // an accelerator of this window has acted already.
  if ((e->key() == Qt::Key_F4 && e->modifiers() == Qt::AltModifier) || IsMnemonicKey(*e)) {
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace shell
