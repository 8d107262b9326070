#pragma once

// What a user would see as a broken form: a text cut by its own control's
// edge, a control covered by a sibling, a control that sticks out of the
// panel or window that holds it. Each fault names the form and the control.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

namespace layout {

inline QString NameOf(const QWidget* w) {
  if (!w->objectName().isEmpty()) return w->objectName();
  QString name = QString::fromLatin1(w->metaObject()->className());
  if (const auto* l = qobject_cast<const QLabel*>(w)) name += " \"" + l->text() + "\"";
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) name += " \"" + b->text() + "\"";
  return name;
}

// The platform's spin button sits on the right end of its edit, as one
// control.
inline bool SpinOnEdit(const QWidget* a, const QWidget* b) {
  auto spin = [](const QWidget* w) {
    return QByteArray(w->metaObject()->className()) == "shell::SpinButton";
  };
  auto edit = [](const QWidget* w) { return w->inherits("QLineEdit"); };
  return (spin(a) && edit(b)) || (spin(b) && edit(a));
}

inline QString Rect(const QRect& r) {
  return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A caption as drawn: "&&" is one "&", a single "&" marks the mnemonic.
inline QString Shown(const QString& caption) {
  QString s;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    s += caption[i];
  }
  return s;
}

// The widgets whose children are the form's own controls (not the parts of
// a compound Qt control such as an edit's spin buttons or a list's
// viewport).
inline bool HoldsControls(const QWidget* w) {
  const QByteArray kind = w->metaObject()->className();
  return kind == "QWidget" || kind == "QFrame" || qobject_cast<const QGroupBox*>(w) != nullptr;
}

// The size the text of a control needs, empty when it shows no text.
inline QSize TextNeed(const QWidget* w) {
  if (const auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->text().isEmpty() || l->wordWrap()) return {};
    return l->sizeHint();
  }
  if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
    // The box and the text beside it, as high as the taller of them.
    if (static_cast<const QAbstractButton*>(w)->text().isEmpty()) return {};
    const bool radio = qobject_cast<const QRadioButton*>(w) != nullptr;
    const int box = w->style()->pixelMetric(
        radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, w);
    return {w->sizeHint().width(), std::max(QFontMetrics(w->font()).height(), box)};
  }
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
    if (b->text().isEmpty()) return {};
    const QFontMetrics fm(b->font());
    const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    return {fm.horizontalAdvance(Shown(b->text())) + icon + 6, fm.height()};
  }
  if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
    if (g->title().isEmpty()) return {};
    const QFontMetrics fm(g->font());
    return {fm.horizontalAdvance(Shown(g->title())) + 16, fm.height()};
  }
  return {};
}

class Checker {
 public:
  Checker(const QWidget& form, QString formName) : form_(form), formName_(std::move(formName)) {}

  std::vector<std::string> Run() {
    Visit(&form_);
    return faults_;
  }

 private:
  bool Shows(const QWidget* w) const { return w == &form_ || w->isVisibleTo(&form_); }

  void Fault(const QWidget* w, const QString& what) {
    faults_.push_back((formName_ + ": " + NameOf(w) + ": " + what).toStdString());
  }

  std::vector<QWidget*> ShownChildren(const QWidget* container) const {
    std::vector<QWidget*> shown;
    for (QObject* o : container->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w && !w->isWindow() && Shows(w)) shown.push_back(w);
    }
    return shown;
  }

  void Visit(const QWidget* container) {
    const std::vector<QWidget*> children = ShownChildren(container);
    for (std::size_t i = 0; i < children.size(); ++i) {
      const QWidget* c = children[i];
      if (!container->rect().contains(c->geometry()))
        Fault(c, "sticks out of " + NameOf(container) + " " + Rect(c->geometry()) + " in " +
                     Rect(container->rect()));
      for (std::size_t j = i + 1; j < children.size(); ++j)
        if (c->geometry().intersects(children[j]->geometry()) &&
            !layout::SpinOnEdit(c, children[j]))
          Fault(c, "overlaps " + NameOf(children[j]) + " " + Rect(c->geometry()) + " and " +
                       Rect(children[j]->geometry()));
      const QSize need = TextNeed(c);
      if (need.isValid() && (c->width() < need.width() || c->height() < need.height()))
        Fault(c, QStringLiteral("text needs %1x%2, has %3x%4")
                     .arg(need.width())
                     .arg(need.height())
                     .arg(c->width())
                     .arg(c->height()));
      if (const auto* tabs = qobject_cast<const QTabWidget*>(c)) {
        if (tabs->currentWidget()) Visit(tabs->currentWidget());
      } else if (const auto* stack = qobject_cast<const QStackedWidget*>(c)) {
        if (stack->currentWidget()) Visit(stack->currentWidget());
      } else if (HoldsControls(c)) {
        Visit(c);
      }
    }
  }

  const QWidget& form_;
  QString formName_;
  std::vector<std::string> faults_;
};

}  // namespace layout

// Every fault of a shown form, each as "form: control: what".
inline std::vector<std::string> LayoutFaults(const QWidget& form, const QString& formName) {
  return layout::Checker(form, formName).Run();
}

}  // namespace testsupport
