#include "shared/shell/FormFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace shell {

namespace {

// A caption as drawn: "&&" is one "&", a single "&" marks the mnemonic.
QString Shown(const QString& caption) {
  QString s;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    s += caption[i];
  }
  return s;
}

bool IsBox(const QWidget& w) {
  return qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w);
}

// The widgets whose children are a form's own controls, not the parts of a
// compound control (an edit's buttons, a list's viewport).
bool HoldsControls(const QWidget& w) {
  const QByteArray kind = w.metaObject()->className();
  return kind == "QWidget" || kind == "QFrame" || qobject_cast<const QGroupBox*>(&w) != nullptr;
}

// Space kept between a grown control and the one it pushes aside, where
// the design left none.
constexpr int SideGap = 2;
constexpr int RowGap = 1;

bool RowsMeet(const QRect& a, const QRect& b) {
  return a.top() <= b.bottom() && b.top() <= a.bottom();
}

struct Sibling {
  QWidget* Widget;
  QRect Design;
  bool Text;
};

// Moves every sibling that starts at or after a coordinate by a distance.
void InsertStrip(std::vector<Sibling>& siblings, Qt::Orientation along, int from, int by) {
  for (Sibling& s : siblings) {
    const QRect g = s.Widget->geometry();
    if (along == Qt::Horizontal && g.left() >= from)
      s.Widget->move(g.x() + by, g.y());
    else if (along == Qt::Vertical && g.top() >= from)
      s.Widget->move(g.x(), g.y() + by);
  }
}

// One overlap that the design did not have, made good by moving the later
// control (and all after it) on; false when there is none left.
bool PushOneApart(std::vector<Sibling>& siblings) {
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    for (std::size_t j = i + 1; j < siblings.size(); ++j) {
      const Sibling& a = siblings[i];
      const Sibling& b = siblings[j];
      const QRect ga = a.Widget->geometry(), gb = b.Widget->geometry();
      if (!ga.intersects(gb)) continue;
      // Controls that the design lays over each other (an edit and its
      // spin button) stay so; only a text that has grown pushes.
      if (!a.Text && !b.Text && a.Design.intersects(b.Design)) continue;
      const bool beside = RowsMeet(a.Design, b.Design) && ga.left() != gb.left();
      if (beside) {
        const bool bLater = gb.left() > ga.left();
        const Sibling& first = bLater ? a : b;
        const Sibling& later = bLater ? b : a;
        const int designGap = later.Design.left() - first.Design.right() - 1;
        const int gap = designGap > 0 ? designGap : SideGap;
        const QRect gf = first.Widget->geometry(), gl = later.Widget->geometry();
        InsertStrip(siblings, Qt::Horizontal, gl.left(), gf.right() + 1 + gap - gl.left());
      } else {
        const bool bLater = gb.top() > ga.top() || (gb.top() == ga.top() && j > i);
        const Sibling& first = bLater ? a : b;
        const Sibling& later = bLater ? b : a;
        const int designGap = later.Design.top() - first.Design.bottom() - 1;
        const int gap = designGap > 0 ? designGap : RowGap;
        const QRect gf = first.Widget->geometry(), gl = later.Widget->geometry();
        InsertStrip(siblings, Qt::Vertical, gl.top(), gf.bottom() + 1 + gap - gl.top());
      }
      return true;
    }
  }
  return false;
}

// A text control at least as large as its text; a box taller than its text
// shrinks to it about its middle.
void FitControl(QWidget& w) {
  const QSize need = TextNeed(w);
  if (!need.isValid()) return;
  QRect r = w.geometry();
  if (IsBox(w) && r.height() > need.height()) {
    r.setTop(r.top() + (r.height() - need.height()) / 2);
    r.setHeight(need.height());
  }
  r.setWidth(std::max(r.width(), need.width()));
  r.setHeight(std::max(r.height(), need.height()));
  if (r != w.geometry()) w.setGeometry(r);
}

void Grow(QWidget& w, QSize size) {
  if (size == w.size()) return;
  if (w.isWindow() && w.minimumSize() == w.maximumSize())
    w.setFixedSize(size);
  else
    w.resize(size);
}

void FitContainer(QWidget& container) {
  std::vector<QWidget*> children;
  for (QObject* o : container.children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && !w->isWindow()) children.push_back(w);
  }
  // The design as it stands before anything in it grows.
  std::vector<Sibling> siblings;
  QRect designed;
  for (QWidget* c : children) {
    siblings.push_back({c, c->geometry(), TextNeed(*c).isValid()});
    designed |= c->geometry();
  }
  for (QWidget* c : children)
    if (HoldsControls(*c)) FitContainer(*c);
  if (QLayout* layout = container.layout()) {
    // The layout places the children; a container placed by hand grows to
    // what its layout needs.
    if (!container.isWindow()) {
      layout->activate();
      Grow(container, container.size().expandedTo(container.minimumSizeHint()));
    }
    return;
  }
  if (children.empty()) return;

  const int rightMargin = std::max(0, container.width() - designed.right() - 1);
  const int bottomMargin = std::max(0, container.height() - designed.bottom() - 1);

  for (QWidget* c : children) FitControl(*c);
  // Each push removes one overlap and makes none before it; the bound only
  // guards against a design that keeps producing new ones.
  for (int i = 0; i < 1000 && PushOneApart(siblings); ++i) {
  }

  QRect holds;
  for (QWidget* c : children) holds |= c->geometry();
  Grow(container, container.size().expandedTo(
                      QSize(holds.right() + 1 + rightMargin, holds.bottom() + 1 + bottomMargin)));
}

}  // namespace

QSize TextNeed(const QWidget& control) {
  if (const auto* l = qobject_cast<const QLabel*>(&control)) {
    if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull()) return {};
    return l->sizeHint();
  }
  if (IsBox(control)) {
    const auto& b = static_cast<const QAbstractButton&>(control);
    if (b.text().isEmpty()) return {};
    const bool radio = qobject_cast<const QRadioButton*>(&control) != nullptr;
    const int indicator = control.style()->pixelMetric(
        radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr,
        &control);
    return {b.sizeHint().width(), std::max(QFontMetrics(b.font()).height(), indicator)};
  }
  if (const auto* b = qobject_cast<const QAbstractButton*>(&control)) {
    if (b->text().isEmpty()) return {};
    const QFontMetrics fm(b->font());
    const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    return {fm.horizontalAdvance(Shown(b->text())) + icon + 8, fm.height()};
  }
  if (const auto* g = qobject_cast<const QGroupBox*>(&control)) {
    if (g->title().isEmpty()) return {};
    const QFontMetrics fm(g->font());
    return {fm.horizontalAdvance(Shown(g->title())) + 20, fm.height()};
  }
  return {};
}

void FitToText(QWidget& form) { FitContainer(form); }

}  // namespace shell
