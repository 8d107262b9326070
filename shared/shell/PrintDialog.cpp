/*
 * Lets the user choose a range of window numbers, a number of copies and a print size, all kept as
 * text in four line edits. Typing passes through eventFilter, which drops non-digits and corrects
 * a field when the focus leaves it; the spin buttons go through Step, which also keeps the range
 * ordered. OKBtnClick checks all the fields again before accepting, so the getters are meant to be
 * read after that. The printer's name is read again whenever the window is activated.
 */
#include "shared/shell/PrintDialog.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <charconv>

#include "platform/EditControl.h"
#include "platform/MessageBoxes.h"
#include "platform/Printer.h"
#include "platform/Services.h"
#include "shared/shell/DialogFont.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/KeyText.h"
#include "shared/shell/SpinButton.h"
#include "shared/table/WindowTable.h"

namespace shell {

// Keys that IsTypedChar does not count as typed characters pass, so that editing keys still reach
// the field.
bool FilterDigitKey(QChar key) {
  if (!IsTypedChar(key)) return true;
  return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

// std::from_chars takes a minus but no plus, so a leading plus is removed first: "+5" gives 5.
// "5a" gives nothing because the parse stops before the end, and a number too large for int gives
// nothing either.
std::optional<int> IntegerOfText(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// The sum is made in long long so that it cannot overflow before the clamp. A delta of 0 only
// brings the number into range and normalises it: with 1..10, "0" becomes "1" and "007" becomes
// "7".
bool StepNumberText(std::string& text, int min, int max, int delta) {
  if (const std::optional<int> v = IntegerOfText(text)) {
    const long long moved = static_cast<long long>(*v) + delta;
    text = std::to_string(std::clamp<long long>(moved, min, max));
  }
  return true;
}

// With the cut " on ", "Laser on LPT1:" is shown as "Laser"; a name without the cut mark is shown
// whole.
std::string ShownPrinterName(const std::string& name, std::string_view cut) {
  const std::size_t at = name.find(cut);
  return at == std::string::npos ? name : name.substr(0, at);
}

namespace {

QLineEdit* MakeEdit(QWidget* parent, const char* name, int maxLength, const char* text) {
  auto* e = new QLineEdit(QString::fromLatin1(text), parent);
  e->setObjectName(QString::fromLatin1(name));
  platform::SetTypingLimit(e, maxLength);
  // Without the input method, characters arrive as plain key presses, which the digit filter in
  // eventFilter can see.
  e->setAttribute(Qt::WA_InputMethodEnabled, false);
  e->setFixedWidth(maxLength == 3 ? 40 : 32);
  e->setAlignment(Qt::AlignRight);
  return e;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  if (buddy) l->setBuddy(buddy);
  return l;
}

}  // namespace

PrintDialog::PrintDialog(std::string cut, QWidget* parent) : QDialog(parent), cut_(std::move(cut)) {
  setObjectName(QStringLiteral("PrintInput"));
  // FormCreate: the system menu only.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("画面の印刷"));
  setFont(DialogFont());

  const char* editNames[] = {"SpinFrom", "SpinTo", "SpinCopies", "Spinzoom"};
  const char* spinNames[] = {"SpinF", "SpinT", "SpinC", "SpinZ"};
  const char* initial[] = {"1", "1", "1", "100"};
  for (int f = 0; f < FieldCount; ++f) {
    // The order of the arrays above must match the Field enum, because f indexes all of them. The
    // size field takes three characters since its maximum is 100.
    edits_[f] = MakeEdit(this, editNames[f], f == SizeField ? 3 : 2, initial[f]);
    edits_[f]->installEventFilter(this);
    spins_[f] = new SpinButton(this);
    spins_[f]->setObjectName(QString::fromLatin1(spinNames[f]));
  }
  connect(spins_[FromField], &SpinButton::UpClick, this, &PrintDialog::SpinFUpClick);
  connect(spins_[FromField], &SpinButton::DownClick, this, &PrintDialog::SpinFDownClick);
  connect(spins_[ToField], &SpinButton::UpClick, this, &PrintDialog::SpinTUpClick);
  connect(spins_[ToField], &SpinButton::DownClick, this, &PrintDialog::SpinTDownClick);
  connect(spins_[CopiesField], &SpinButton::UpClick, this, &PrintDialog::SpinCUpClick);
  connect(spins_[CopiesField], &SpinButton::DownClick, this, &PrintDialog::SpinCDownClick);
  connect(spins_[SizeField], &SpinButton::UpClick, this, &PrintDialog::SpinZUpClick);
  connect(spins_[SizeField], &SpinButton::DownClick, this, &PrintDialog::SpinZDownClick);

  auto withSpin = [this](Field f) {
    auto* box = new QHBoxLayout;
    box->setSpacing(0);
    box->addWidget(edits_[f]);
    box->addWidget(spins_[f]);
    return box;
  };
  auto* grid = new QGridLayout;
  grid->addWidget(MakeLabel(this, "Label1", QStringLiteral("印刷範囲"), nullptr), 0, 0);
  grid->addLayout(withSpin(FromField), 0, 1);
  grid->addWidget(MakeLabel(this, "Label2", QStringLiteral("ページから(&F)"), edits_[FromField]), 0,
                  2);
  grid->addLayout(withSpin(ToField), 1, 1);
  grid->addWidget(MakeLabel(this, "Label3", QStringLiteral("ページまで(&T)"), edits_[ToField]), 1,
                  2);
  grid->addWidget(MakeLabel(this, "Label4", QStringLiteral("印刷枚数"), nullptr), 2, 0);
  grid->addLayout(withSpin(CopiesField), 2, 1);
  grid->addWidget(MakeLabel(this, "Label5", QStringLiteral("枚(&C)"), edits_[CopiesField]), 2, 2);
  grid->addWidget(MakeLabel(this, "Label6", QStringLiteral("印刷ｻｲｽﾞ"), nullptr), 3, 0);
  grid->addLayout(withSpin(SizeField), 3, 1);
  grid->addWidget(MakeLabel(this, "Label7", QStringLiteral("％(&Z)"), edits_[SizeField]), 3, 2);
  // The units stay beside their edits however wide the dialog grows.
  grid->setColumnStretch(3, 1);

  nowPrinter_ = MakeLabel(this, "NowPrinter", QString(), nullptr);
  auto* setup = new QPushButton(QStringLiteral("設定(&S)..."), this);
  setup->setObjectName(QStringLiteral("btnPrinterSet"));
  setup->setAutoDefault(false);
  connect(setup, &QPushButton::clicked, this, &PrintDialog::btnPrinterSetClick);
  auto* printerRow = new QHBoxLayout;
  printerRow->addWidget(nowPrinter_, 1);
  printerRow->addWidget(setup);

  okBtn_ = new QPushButton(QStringLiteral("O K"), this);
  okBtn_->setObjectName(QStringLiteral("OKBtn"));
  // Enter in a field presses this button; the other two have autoDefault off so that they don't
  // take over the default when focused.
  okBtn_->setDefault(true);
  connect(okBtn_, &QPushButton::clicked, this, &PrintDialog::OKBtnClick);
  auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
  cancel->setObjectName(QStringLiteral("CancelBtn"));
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, &PrintDialog::CancelBtnClick);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(okBtn_);
  buttons->addWidget(cancel);

  auto* outer = new QVBoxLayout(this);
  outer->addLayout(grid);
  outer->addLayout(printerRow);
  outer->addLayout(buttons);
  setTabOrder(edits_[FromField], edits_[ToField]);
  setTabOrder(edits_[ToField], edits_[CopiesField]);
  setTabOrder(edits_[CopiesField], edits_[SizeField]);
  // Fills in the printer's name, so nowPrinter_ must exist by now.
  FormActivate();
}

PrintDialog::~PrintDialog() = default;

// The number is not checked here; it is brought into the window count when a field is left or OK
// is pressed.
void PrintDialog::SetRange(int windowNumber) {
  SetText(FromField, std::to_string(windowNumber));
  SetText(ToField, std::to_string(windowNumber));
}

// The fallbacks, 1 here and 100 for the size, apply only while a field holds no whole number,
// which cannot be the case after OK.
int PrintDialog::From() const { return ValueOf(FromField).value_or(1); }
int PrintDialog::To() const { return ValueOf(ToField).value_or(1); }
int PrintDialog::Copies() const { return ValueOf(CopiesField).value_or(1); }
int PrintDialog::PrintSize() const { return ValueOf(SizeField).value_or(100); }

std::string PrintDialog::Text(Field f) const { return edits_[f]->text().toStdString(); }
void PrintDialog::SetText(Field f, const std::string& text) {
  edits_[f]->setText(QString::fromStdString(text));
}

// Gives the Field value of an edit, or -1 for any other object, which eventFilter then leaves to
// QDialog.
int PrintDialog::IndexOf(QObject* edit) const {
  const auto it = std::find(edits_.begin(), edits_.end(), edit);
  return it == edits_.end() ? -1 : static_cast<int>(it - edits_.begin());
}

void PrintDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Centred on the screen.
  adjustSize();
  // The size is final only after adjustSize, so the centring has to follow it.
  move((ScreenWidth - width()) / 2, (ScreenHeight - height()) / 2);
  FormActivate();
  SpinFromEnter(edits_[FromField]);
}

bool PrintDialog::event(QEvent* e) {
  // The printer may have been changed elsewhere while another window was active, so the name is
  // fetched again.
  if (e->type() == QEvent::WindowActivate) FormActivate();
  return QDialog::event(e);
}

void PrintDialog::FormActivate() {
  const std::string name = ShownPrinterName(platform::Printer().PrinterName(), cut_);
  nowPrinter_->setText(QStringLiteral("ﾌﾟﾘﾝﾀ：") + QString::fromStdString(name));
}

void PrintDialog::btnPrinterSetClick() {
  // The name is refreshed whatever the outcome of the set-up dialog.
  PrinterSetupDialog().Execute(this);
  FormActivate();
}

void PrintDialog::SpinFromEnter(QLineEdit* edit) {
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

// Returning true swallows the event before the edit sees it. The focus cases only add to the
// edit's own handling and therefore fall through to the base class.
bool PrintDialog::eventFilter(QObject* watched, QEvent* e) {
  const int index = IndexOf(watched);
  if (index < 0) return QDialog::eventFilter(watched, e);
  const Field f = static_cast<Field>(index);
  switch (e->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(e);
      // The arrow keys move between the fields and do not change the number.
      if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        MoveFocusRing(f, key->key() == Qt::Key_Up ? -1 : 1);
        return true;
      }
      const QString text = key->text();
      // Only key presses are filtered; text pasted with the mouse does not come this way, which is
      // why OKBtnClick checks the fields again.
      if (!text.isEmpty() && !FilterDigitKey(text.front())) return true;
      break;
    }
    case QEvent::FocusIn: {
      QLineEdit* edit = edits_[f];
      edit->selectAll();
      // A click places the cursor after the focus arrived.
      if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
      break;
    }
    case QEvent::FocusOut: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
      // Switching to another window is not leaving the field.
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) OnExit(f);
      break;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, e);
}

void PrintDialog::MoveFocusRing(Field from, int direction) {
  // Adding FieldCount keeps the left side of the remainder from going negative: Up from field 0
  // gives (0 - 1 + 4) % 4 = 3, the size field.
  const int next = (static_cast<int>(from) + direction + FieldCount) % FieldCount;
  SpinFromEnter(edits_[next]);
}

PrintDialog::Limits PrintDialog::LimitsOf(Field f) const {
  Limits l = FieldLimits[f];
  // The table's maximum of 10 for the two window numbers is replaced here, so SetWindowCount takes
  // effect without touching the fields' texts.
  if (f == FromField || f == ToField) l.Max = windowCount_;
  return l;
}

void PrintDialog::ClampWindowNumber(Field f) {
  const Limits l = LimitsOf(f);
  // A missing number counts as 0, which lies below the minimum of 1, so an empty field becomes
  // "1". With ten windows "12" becomes "10"; a number in range keeps its text as typed.
  const int v = ValueOf(f).value_or(0);
  if (v < l.Min)
    SetText(f, std::to_string(l.Min));
  else if (v > l.Max)
    SetText(f, std::to_string(l.Max));
}

void PrintDialog::OnExit(Field f) {
  if (f == FromField || f == ToField) {
    ClampWindowNumber(f);
  } else {
    std::string text = Text(f);
    // Copies and size are clamped by a step of 0, so a size of "5" becomes "10". Unlike the window
    // numbers, an empty text stays empty here, and OKBtnClick stops at it.
    StepNumberText(text, LimitsOf(f).Min, LimitsOf(f).Max, 0);
    if (text != Text(f)) SetText(f, text);
  }
}

void PrintDialog::SpinFromExit() { OnExit(FromField); }
void PrintDialog::SpinToExit() { OnExit(ToField); }
void PrintDialog::SpinCopiesExit() { OnExit(CopiesField); }
void PrintDialog::SpinzoomExit() { OnExit(SizeField); }

// The step is clamped, not refused, at the limits: a size of 98 stepped up by 5 gives 103 and so
// 100. A text that is no number stays, but the field still gets the focus.
void PrintDialog::Step(Field f, int direction) {
  const Limits l = LimitsOf(f);
  std::string text = Text(f);
  StepNumberText(text, l.Min, l.Max, direction * l.Step);
  // The range stays ordered: From never passes To, nor To From.
  const std::optional<int> moved = IntegerOfText(text);
  // Only a step towards the other end can break the order. With From and To both 3, stepping From
  // up gives 4, which is past To, so the old text is restored and nothing is written.
  if (moved && f == FromField && direction > 0) {
    const std::optional<int> to = ValueOf(ToField);
    if (to && *moved > *to) text = Text(f);
  }
  if (moved && f == ToField && direction < 0) {
    const std::optional<int> from = ValueOf(FromField);
    if (from && *moved < *from) text = Text(f);
  }
  if (text != Text(f)) SetText(f, text);
  SpinFromEnter(edits_[f]);
}

void PrintDialog::SpinFUpClick() { Step(FromField, 1); }
void PrintDialog::SpinFDownClick() { Step(FromField, -1); }
void PrintDialog::SpinTUpClick() { Step(ToField, 1); }
void PrintDialog::SpinTDownClick() { Step(ToField, -1); }
void PrintDialog::SpinCUpClick() { Step(CopiesField, 1); }
void PrintDialog::SpinCDownClick() { Step(CopiesField, -1); }
void PrintDialog::SpinZUpClick() { Step(SizeField, 1); }
void PrintDialog::SpinZDownClick() { Step(SizeField, -1); }

void PrintDialog::OKBtnClick() {
  // Each early return below leaves the dialog open with the result still Rejected; only accept at
  // the end changes it.
  setResult(QDialog::Rejected);
  // A field without a whole number (empty, or pasted text) is filled first.
  for (int f = 0; f < FieldCount; ++f) {
    // This pass must come before the clamping below, which would silently turn an empty From or To
    // into 1 instead of sending the user back to the field.
    if (!ValueOf(static_cast<Field>(f))) {
      SpinFromEnter(edits_[f]);
      return;
    }
  }
  // Enter on the default button does not leave the field that has the
  // focus, so every field is brought into its range here.
  for (int f = 0; f < FieldCount; ++f) OnExit(static_cast<Field>(f));
  // Compared after clamping: From 5 and To 3 is refused, while 12 and 11 with ten windows have
  // both become 10 and pass.
  if (To() < From()) {
    platform::MessageBoxes().Show("印刷するページの範囲を正しく入力して下さい.", "エラー",
                                  platform::BoxIcon::Error, platform::BoxButtons::Ok);
    SpinFromEnter(edits_[FromField]);
    return;
  }
  accept();
}

void PrintDialog::CancelBtnClick() { reject(); }

}  // namespace shell
