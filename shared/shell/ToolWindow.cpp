#include "shared/shell/ToolWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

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
    b->setGeometry(RadioInset, RadioTop + RadioPitch * i,
                   std::max(geometry.width() - RadioInset - 2, 0), RadioHeight);
    g.Items->addButton(b, i);
  }
  if (QAbstractButton* first = g.Items->button(0)) first->setChecked(true);
  return g;
}

int ToolWindow::RadioGroup::Index() const { return std::max(Items->checkedId(), 0); }

void ToolWindow::RadioGroup::SetIndex(int i) const {
  if (QAbstractButton* b = Items->button(i)) b->setChecked(true);
}

void ToolWindow::CloseByShell() {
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
    move(pos() + bottomRight - geometry().bottomRight());
  }
  QWidget::showEvent(e);
}

void ToolWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F4 && e->modifiers() == Qt::AltModifier) {
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace shell
