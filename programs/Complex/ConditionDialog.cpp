/*
 * Lets the user edit the conditions of one window in a modal dialog, driven by a table of rules
 * that tie an edit field to a setting, its step and its range. FormShow copies the current
 * window's settings into working_ and fills the fields. Typing, spin buttons and arrow keys go
 * through ApplyConditionField and ApplyRule, which change working_ alone. OKBtnClick applies all
 * rows once more and writes the copy to the window's record. The form made by MakeConditionForm
 * runs this sequence for a given slot, so FormShow must come before the dialog is shown.
 */
#include "programs/Complex/ConditionDialog.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/EditControl.h"
#include "platform/Round.h"
#include "shared/plot/NumberText.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/FormFit.h"
#include "shared/shell/Help.h"
#include "shared/shell/KeyText.h"
#include "shared/shell/Program.h"
#include "shared/shell/SpinButton.h"

namespace cplane {

// Builds the table afresh for each call, with eDim and eLim for Sorrelgate alone. The screen size
// sets just the upper limits of width and height, held to at least 10 so that the range is never
// upside down.
std::vector<ConditionRule> ConditionRules(Program program, int screenWidth, int screenHeight) {
  std::vector<ConditionRule> rows;
  auto add = [&rows](std::string edit, std::string spin, double step, double low, double high,
                     auto get, auto set) {
    ConditionRule r;
    r.Edit = std::move(edit);
    r.Spin = std::move(spin);
    r.Step = step;
    r.Low = low;
    r.High = high;
    r.Get = get;
    r.Set = set;
    rows.push_back(std::move(r));
    // The pointer is good only until the next add, which may move the vector's elements; callers
    // use it at once to adjust the row just added.
    return &rows.back();
  };
  using F = ComplexFields;
  if (program == Program::Sorrelgate)
    add(
        "eDim", "sDim", 1, 2, 6, [](const F& f) { return double(f.Degree); },
        [](F& f, double v) { f.Degree = static_cast<std::int32_t>(v); });
  add(
      "eCal", "sCal", 10, 10, 30000, [](const F& f) { return double(f.IterationCount); },
      [](F& f, double v) { f.IterationCount = static_cast<std::int32_t>(v); });
  if (program == Program::Sorrelgate) {
    ConditionRule* lim = add(
        "eLim", "sLim", 10, 0, 1000, [](const F& f) { return f.EscapeLimit; },
        [](F& f, double v) { f.EscapeLimit = v; });
    // Decimals shapes the text after an edit and FillDecimals the text when the dialog opens. With
    // Integer off, ApplyRule does not round the value.
    lim->Decimals = 1;
    lim->FillDecimals = 1;
    lim->Integer = false;
    lim->AcceptsPoint = true;
  }
  add(
      "eDot", "sDot", 1, 1, 10, [](const F& f) { return double(f.DotSpacing); },
      [](F& f, double v) { f.DotSpacing = static_cast<std::int32_t>(v); });
  add(
      "eWidth", "sWidth", 10, 10, std::max(screenWidth, 10),
      [](const F& f) { return double(f.PictureWidth); },
      [](F& f, double v) { f.PictureWidth = static_cast<std::int32_t>(v); });
  add(
      "eHeight", "sHeight", 10, 10, std::max(screenHeight, 10),
      [](const F& f) { return double(f.PictureHeight); },
      [](F& f, double v) { f.PictureHeight = static_cast<std::int32_t>(v); });
  add(
      "eOver", "", 10, 0, 30001, [](const F& f) { return f.OverThreshold; },
      [](F& f, double v) { f.OverThreshold = v; })
      ->FillDecimals = 1;
  add(
      "eUnder", "", 10, 0, 30000, [](const F& f) { return f.UnderThreshold; },
      [](F& f, double v) { f.UnderThreshold = v; })
      ->FillDecimals = 1;
  return rows;
}

// An empty text counts as 0, which ApplyRule then lifts to the lower limit. The whole text must be
// a plain decimal number: "1e3" stops at the e, so the stored value is returned instead.
double ReadConditionText(const std::string& text, double stored) {
  if (text.empty()) return 0;
  double v = 0;
  const auto r =
      std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return stored;
  return v;
}

// The step is added to what the field shows, not to the stored value, so a number just typed is
// the one that is stepped. For the iteration count, "105" with delta +1 gives 115, "29995" gives
// 30005 and is held to 30000, and an empty field with delta 0 gives 10.
AppliedField ApplyRule(const ConditionRule& rule, const std::string& text, double stored,
                       double delta) {
  double v = ReadConditionText(text, stored) + delta * rule.Step;
  v = std::clamp(v, rule.Low, rule.High);
  // Rounding after the clamp cannot leave the range, because the limits in the table are whole
  // numbers.
  if (rule.Integer) v = platform::Round(v);
  return {v, plot::RealToText(v, rule.Decimals)};
}

namespace {

// The size is set in pixels because the controls are placed at fixed pixel positions.
QFont DialogFont(int pixels) {
  QFont f(QStringLiteral("ＭＳ ゴシック"));
  f.setPixelSize(pixels);
  return f;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at, int pixels) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setFont(DialogFont(pixels));
  l->move(at);
  // The size is taken from text and font, so both must be set before this.
  l->adjustSize();
  return l;
}

// The swatch: the colour with a black line along its top and left edges.
void Paint(QLabel* swatch, ColorRef c) {
  // The pixmap takes the label's size, so the label must have its geometry before it is painted.
  QPixmap pm(swatch->size());
  pm.fill(QColor(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)));
  QPainter p(&pm);
  p.setPen(Qt::black);
  p.drawLine(0, 0, pm.width() - 1, 0);
  p.drawLine(0, 0, 0, pm.height() - 1);
  p.end();
  swatch->setPixmap(pm);
}

QLabel* MakeSwatch(QWidget* parent, const char* panel, const char* name, QPoint at) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(panel);
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setLineWidth(1);
  frame->setGeometry(at.x(), at.y(), 33, 22);
  auto* swatch = new QLabel(frame);
  swatch->setObjectName(name);
  // The frame's line is one pixel wide, so 33 x 22 outside leaves 31 x 20 for the swatch.
  swatch->setGeometry(1, 1, 31, 20);
  return swatch;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QRect at) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(at);
  // Push buttons in a QDialog are auto-default otherwise, and one with the focus would take the
  // Enter key from O K.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// Creates the controls at fixed places and connects them, but loads no settings: the fields, range
// texts and swatches stay empty until FormShow. The layout differs by program, with rows for
// degree and limit in Sorrelgate and the model box in Dunmerrow.
ComplexConditionDialog::ComplexConditionDialog(Program program, QWidget* parent)
    : QDialog(parent), program_(program), selectColor_(std::make_unique<SchemeDialog>(program)) {
  setObjectName("DlgInfo");
  setWindowTitle(QStringLiteral("条件の入力"));
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFont(DialogFont(13));
  const bool dunmer = program == Program::Dunmerrow;
  setFixedSize(378, dunmer ? 295 : 300);

  // The condition rows stand in Panel1, at their places in it.
  panel1_ = new QFrame(this);
  panel1_->setObjectName("Panel1");
  panel1_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel1_->setGeometry(6, 8, 277, dunmer ? 281 : 285);
  auto* buttons = new QFrame(this);
  buttons->setObjectName("ButtonPanel");
  buttons->setGeometry(378 - 89, 0, 89, height());
  QPushButton* ok = MakeButton(buttons, "OKBtn", QStringLiteral("O K"), QRect(4, 12, 77, 28));
  ok->setDefault(true);
  QPushButton* cancel =
      MakeButton(buttons, "CancelBtn", QStringLiteral("キャンセル"), QRect(4, 48, 77, 28));
  QPushButton* help =
      MakeButton(buttons, "InpHelp", QStringLiteral("ヘルプ"), QRect(4, 84, 77, 28));
  connect(ok, &QPushButton::clicked, this, &ComplexConditionDialog::OKBtnClick);
  connect(cancel, &QPushButton::clicked, this, &ComplexConditionDialog::CancelBtnClick);
  connect(help, &QPushButton::clicked, this, &ComplexConditionDialog::InpHelpClick);

  // The screen size is not used here; the zeros leave width and height with an upper limit of 10,
  // which FormShow replaces with the real one.
  const auto rules = ConditionRules(program, 0, 0);
  auto rule = [&rules](const char* edit) {
    // The result of the search is used unchecked, so a name asked for must be in this program's
    // table. That is why eDim and eLim are asked for under the same condition that ConditionRules
    // adds them.
    return *std::find_if(rules.begin(), rules.end(),
                         [edit](const ConditionRule& r) { return r.Edit == edit; });
  };
  // The rows at their places; the iteration row moves up in Dunmerrow,
  // where the model takes the top.
  if (!dunmer)
    AddRow(rule("eDim"), QStringLiteral("次　　数(&D)"), {12, 16}, {100, 12, 69, 21}, 1,
           QStringLiteral("(2～6)"), {172, 16});
  // Dunmerrow's model box reaches down to y = 57 in the panel, so the row starts at 68 there.
  const int cal = dunmer ? 68 : 40;
  AddRow(rule("eCal"), QStringLiteral("反復回数(&N)"), {12, cal + 4}, {100, cal, 69, 21}, 5,
         QStringLiteral("(10～30000)"), {172, cal + 4});
  if (!dunmer)
    AddRow(rule("eLim"), QStringLiteral("計算上限(&L)"), {12, 71}, {100, 68, 69, 21}, 6,
           QStringLiteral("(0～1000)"), {172, 72});
  AddRow(rule("eDot"), QStringLiteral("点の間隔(&W)"), {12, 100}, {100, 96, 69, 21}, 2,
         QStringLiteral("(1～10ﾄﾞｯﾄ)"), {172, 100});
  AddRow(rule("eWidth"), QStringLiteral("横のｻｲｽﾞ(&X)"), {12, 126}, {100, 124, 69, 21}, 4, {},
         {172, 128}, &lWidth_);
  AddRow(rule("eHeight"), QStringLiteral("縦のｻｲｽﾞ(&Y)"), {12, 154}, {100, 152, 69, 21}, 4, {},
         {172, 156}, &lHeight_);
  AddRow(rule("eUnder"), QStringLiteral("回数(&U)"), {12, 182}, {68, 180, 53, 21}, 5, {}, {});
  MakeLabel(panel1_, "Label12", QStringLiteral("以下は"), {124, 182}, 15);
  AddRow(rule("eOver"), QStringLiteral("回数(&V)"), {12, 214}, {68, 212, 53, 21}, 5, {}, {});
  MakeLabel(panel1_, "Label14", QStringLiteral("以上は"), {124, 214}, 15);

  cImage_ = MakeSwatch(panel1_, "Panel2", "cImage", {172, 180});
  image1_ = MakeSwatch(panel1_, "Panel3", "Image1", {172, 212});
  connect(MakeButton(panel1_, "bColor", QStringLiteral("色(&C)"), QRect(212, 179, 51, 23)),
          &QPushButton::clicked, this, &ComplexConditionDialog::bColorClick);
  connect(MakeButton(panel1_, "ColorOver", QStringLiteral("色(&E)"), QRect(212, 211, 51, 23)),
          &QPushButton::clicked, this, &ComplexConditionDialog::ColorOverClick);
  QPushButton* scheme =
      dunmer ? MakeButton(panel1_, "SelColor", QStringLiteral("反復回数の配色(&S)"),
                          QRect(136, 244, 127, 25))
             : MakeButton(panel1_, "SelColor", QStringLiteral("配色(&S)"), QRect(202, 244, 61, 25));
  connect(scheme, &QPushButton::clicked, this, &ComplexConditionDialog::SelColorClick);

  if (dunmer) {
    auto* box = new QGroupBox(QStringLiteral("モデル(&M)"), panel1_);
    box->setObjectName("Model");
    box->setGeometry(16, 8, 245, 49);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(8, 2, 8, 2);
    model_ = new QButtonGroup(box);
    const char* names[] = {"ﾐﾙﾅｰ", "ｻｰｽﾄﾝ", "ｅ^z-1", "sin(z)"};
    for (int i = 0; i < 4; ++i) {
      auto* item = new QRadioButton(QString::fromUtf8(names[i]), box);
      item->setObjectName(QStringLiteral("Model%1").arg(i));
      // The button's id is the model index, which FormShow and ModelClick both rely on.
      model_->addButton(item, i);
      grid->addWidget(item, i / 2, i % 2);
    }
    // idClicked comes from the user's clicks and not from setChecked, so filling the dialog does
    // not call ModelClick.
    connect(model_, &QButtonGroup::idClicked, this, &ComplexConditionDialog::ModelClick);
  }
}

ComplexConditionDialog::~ComplexConditionDialog() = default;

// Makes the edit field, its label and, where the rule names one, its spin button, and records them
// as a row. The object names are taken from the rule because RowOf finds the row by them later. A
// caller that passes rangeLabel gets the label back even with an empty text, so that FormShow can
// fill it.
void ComplexConditionDialog::AddRow(const ConditionRule& rule, const QString& label, QPoint labelAt,
                                    QRect edit, int maxLength, const QString& range, QPoint rangeAt,
                                    QLabel** rangeLabel) {
  Row row;
  row.Rule = rule;
  row.Edit = new QLineEdit(panel1_);
  row.Edit->setObjectName(QString::fromStdString(rule.Edit));
  row.Edit->setGeometry(edit);
  platform::SetTypingLimit(row.Edit, maxLength);
  // With the input method off, characters arrive as plain key presses, which eventFilter can check
  // one by one.
  row.Edit->setAttribute(Qt::WA_InputMethodEnabled, false);
  row.Edit->installEventFilter(this);
  QLabel* l = MakeLabel(panel1_, "", label, labelAt, 15);
  l->setBuddy(row.Edit);
  if (!rule.Spin.empty()) {
    row.Spin = new shell::SpinButton(panel1_);
    row.Spin->setObjectName(QString::fromStdString(rule.Spin));
    // The spin button lies over the right end of the edit field: at x = 100 and a width of 69 it
    // covers 152 to 167. It is created after the field and so is drawn above it.
    row.Spin->setGeometry(edit.x() + 52, edit.y() + 2, 15, 18);
    // The handlers keep the name and look the row up at each click, so they do not depend on where
    // the row is stored while more rows are added.
    const std::string name = rule.Spin;
    connect(row.Spin, &shell::SpinButton::UpClick, this,
            [this, name] { ApplyConditionField(name, true, +1); });
    connect(row.Spin, &shell::SpinButton::DownClick, this,
            [this, name] { ApplyConditionField(name, true, -1); });
  }
  if (!range.isEmpty() || rangeLabel) {
    QLabel* r = MakeLabel(panel1_, "", range, rangeAt, 13);
    if (rangeLabel) {
      r->setObjectName(rule.Edit == "eWidth" ? "lWidth" : "lHeight");
      *rangeLabel = r;
    }
  }
  rows_.push_back(row);
}

// Accepts the name of either control of a row. Rows without a spin button have an empty name
// there, which must not match an empty sender.
ComplexConditionDialog::Row* ComplexConditionDialog::RowOf(const std::string& sender) {
  for (Row& r : rows_)
    if (r.Rule.Edit == sender || (!r.Rule.Spin.empty() && r.Rule.Spin == sender)) return &r;
  return nullptr;
}

void ComplexConditionDialog::Select(Row& row) {
  row.Edit->setFocus();
  // The length of 100 is more than any typing limit set here, so the whole text is selected.
  row.Edit->setSelection(0, 100);
}

// Reloads the fields, swatches and limits from the current window, so one dialog can be run again
// for another slot. Without a valid current window it shows the defaults.
void ComplexConditionDialog::FormShow() {
  const int n = shell::CurrentWindow;
  working_ = n >= 0 && n < shell::SlotCount() ? Fields(n) : ComplexFields{};
  for (Row& r : rows_) {
    // The picture size is held to this screen.
    if (r.Rule.Edit == "eWidth") r.Rule.High = std::max(shell::FullScreenWidth, 10);
    if (r.Rule.Edit == "eHeight") r.Rule.High = std::max(shell::FullScreenHeight, 10);
    const double v = r.Rule.Get(working_);
    r.Edit->setText(QString::fromStdString(plot::RealToText(v, r.Rule.FillDecimals)));
  }
  // The model buttons exist in Dunmerrow alone, and an index without a button leaves the choice
  // unchanged.
  if (model_)
    if (QAbstractButton* b = model_->button(working_.ModelIndex)) b->setChecked(true);
  lWidth_->setText(
      QString::fromStdString("(10～" + std::to_string(shell::FullScreenWidth) + "ﾄﾞｯﾄ)"));
  lWidth_->adjustSize();
  lHeight_->setText(
      QString::fromStdString("(10～" + std::to_string(shell::FullScreenHeight) + "ﾄﾞｯﾄ)"));
  lHeight_->adjustSize();
  PaintSwatches();
  // The range labels have their texts now: every text whole, then the
  // dialog in the middle of the screen.
  shell::FitToText(*this);
  // Centred last, because FitToText may have changed the dialog's size.
  move((shell::ScreenWidth - width()) / 2, (shell::ScreenHeight - height()) / 2);
}

void ComplexConditionDialog::PaintSwatches() {
  Paint(cImage_, working_.UnderColour);
  Paint(image1_, working_.OverColour);
}

// Reads, limits and stores one field, then puts the resulting text back. A delta of 0 only tidies
// the entry, while +1 or -1 moves it by the rule's step. An unknown sender is ignored.
void ComplexConditionDialog::ApplyConditionField(const std::string& sender, bool select,
                                                 double delta) {
  Row* row = RowOf(sender);
  if (!row) return;
  const AppliedField a =
      ApplyRule(row->Rule, row->Edit->text().toStdString(), row->Rule.Get(working_), delta);
  row->Rule.Set(working_, a.Value);
  row->Edit->setText(QString::fromStdString(a.Text));
  if (select) Select(*row);
}

// Gives the edit fields their keys: Enter applies the field, the up and down arrows step it, and
// characters are limited to digits, with a point where the rule accepts one. Returning true keeps
// the key from the field, returning false lets the field handle it.
bool ComplexConditionDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (!edit) return QDialog::eventFilter(watched, event);
  const std::string name = edit->objectName().toStdString();
  Row* row = RowOf(name);
  if (!row) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    // Queued so that it runs after the event being handled; a mouse press that brings the focus
    // also places the cursor, which would undo a selection made right now.
    QMetaObject::invokeMethod(
        edit, [edit] { edit->setSelection(0, 100); }, Qt::QueuedConnection);
  } else if (event->type() == QEvent::FocusOut) {
    // Leaving a field brings its value into range, but selects nothing since the focus is moving
    // elsewhere.
    ApplyConditionField(name, false, 0);
  } else if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    switch (k->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // The key is used up here; passed on, it would press the default button and close the
        // dialog.
        ApplyConditionField(name, true, 0);
        return true;
      case Qt::Key_Up:
        ApplyConditionField(name, true, +1);
        return true;
      case Qt::Key_Down:
        ApplyConditionField(name, true, -1);
        return true;
      default:
        break;
    }
    const QString t = k->text();
    if (t.isEmpty() || !shell::IsTypedChar(t.at(0))) return false;  // editing keys pass
    const QChar c = t.at(0);
    const bool digit = c >= '0' && c <= '9';
    if (digit || (row->Rule.AcceptsPoint && c == '.')) return false;
    return true;  // every other character is dropped
  }
  return QDialog::eventFilter(watched, event);
}

void ComplexConditionDialog::bColorClick() {
  // The colour goes into the working copy, so the window's record changes only with O K.
  if (shell::PickColorInto(working_.UnderColour, this)) PaintSwatches();
}

void ComplexConditionDialog::ColorOverClick() {
  if (shell::PickColorInto(working_.OverColour, this)) PaintSwatches();
}

// The scheme dialog is kept as a member and edits the working copy, like the colour buttons.
void ComplexConditionDialog::SelColorClick() { EditColourScheme(*selectColor_, working_); }

// Changes the index alone; the count, dot spacing and half width in the working copy stay as they
// are, and the model's defaults are not loaded.
void ComplexConditionDialog::ModelClick(int index) {
  if (index >= 0 && index <= 3) working_.ModelIndex = index;
}

// Applies each row again, so a field still being edited counts even if it has not lost the focus.
// An entry out of range is corrected and does not keep the dialog open.
void ComplexConditionDialog::OKBtnClick() {
  for (Row& r : rows_) {
    const AppliedField a = ApplyRule(r.Rule, r.Edit->text().toStdString(), r.Rule.Get(working_), 0);
    r.Rule.Set(working_, a.Value);
    r.Edit->setText(QString::fromStdString(a.Text));
  }
  const int n = shell::CurrentWindow;
  // Replaces the slot's whole set of settings, including those with no control here, with the copy
  // taken in FormShow.
  if (n >= 0 && n < shell::SlotCount()) Fields(n) = working_;
  accept();
}

void ComplexConditionDialog::InpHelpClick() { shell::ShowConditionsHelp(); }

namespace {

class ComplexConditions : public shell::ConditionForm {
 public:
  ComplexConditions(Program program, QWidget* parent) : dialog_(program, parent) {}
  bool Run(int slot) override {
    // Set before FormShow, which finds its record through this global. It stays set afterwards,
    // and ConditionCommand draws the window it names.
    shell::CurrentWindow = slot;
    dialog_.FormShow();
    return shell::Modal().Run(dialog_) == QDialog::Accepted;
  }

 private:
  ComplexConditionDialog dialog_;
};

}  // namespace

// The caller owns the form, and the dialog lives inside it as a member and ends with it.
std::unique_ptr<shell::ConditionForm> MakeConditionForm(Program program, QWidget* parent) {
  return std::make_unique<ComplexConditions>(program, parent);
}

}  // namespace cplane
