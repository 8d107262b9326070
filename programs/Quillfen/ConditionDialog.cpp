/*
 * Edits a working copy of the current window's record, on one page for the window and one for each
 * function. FormActivate loads the copy; NoteClick stores the page being left, moves shownPage_ on
 * and fills the controls of the new page. shownPage_ thus names the page whose values the controls
 * hold, which differs from the tab bar's page while a change is being handled. OKBtnClick stores
 * the last page, runs CheckFunctions and then either shows the fault or replaces the window's
 * record.
 */
#include "programs/Quillfen/ConditionDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "programs/Quillfen/DrawingConditionDialog.h"
#include "programs/Quillfen/FaceOptionDialog.h"
#include "programs/Quillfen/FieldKeys.h"
#include "programs/Quillfen/FormulaCells.h"
#include "programs/Quillfen/FunctionOptionDialog.h"
#include "programs/Quillfen/Preview3D.h"
#include "programs/Quillfen/RadioGroup.h"
#include "shared/shell/DialogFont.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/Help.h"
#include "shared/shell/PreviewPanel.h"
#include "shared/shell/SpinEdit.h"

namespace quillfen {

namespace {

inline constexpr int ExpressionFieldLength = 150;
inline constexpr int BoundFieldLength = 100;
// Two digits cover the hint's upper limit of 80; Edit3Exit enforces the range itself.
inline constexpr int DivisionFieldLength = 2;
inline constexpr const char* BoundHint =
    "定数だけでなく、変数Ａ～Ｒを含んだ数式を入力することができます.";
inline constexpr const char* DivisionHint = "定義域の分割数を1～80の範囲で入力します.";
inline constexpr const char* ResetQuestion = "変数の値を初期化しますか．";
inline constexpr const char* EditedResetQuestion =
    "関数・定義域が変更されました．変数の値を初期化しますか．";
inline constexpr const char* QuestionCaption = "確認";
inline constexpr const char* ErrorCaption = "エラー";

// The labels and hints of a function page by the function's type.
struct TypeLabels {
  const char* Hint;
  // When false, only the first expression row is shown. Its text is kept in ExpressionX whatever
  // caption Label2 gives it.
  bool AllExpressions;
  const char* Label2;
  const char* Label8;
  bool TBounds;
  // Needed even when TBounds is false, because ShowError can bring the hidden T row back.
  const char* Label47;
};

const TypeLabels& LabelsOf(int type) {
  // The order is that of the rType buttons, whose index is stored as FunctionType, so both lists
  // must change together.
  static const std::array<TypeLabels, 4> labels = {{
      {"変数Ａ～Ｒは全関数に共通の値を持ちます.変数Ｘ,Ｙは関数ごとに別の値を持ちます.", false,
       "&Z=", "≦&X≦", true, "≦&Y≦"},
      {"変数Ａ～Ｒは全関数に共通の値を持ちます.変数Ｓ,Ｔは関数ごとに別の値を持ちます.", true,
       "&X=", "≦&S≦", true, "≦&T≦"},
      {"変数Ａ～Ｒは全関数に共通の値を持ちます.変数Ｘは関数ごとに別の値を持ちます.", false,
       "&Y=", "≦&X≦", false, "≦&T≦"},
      {"変数Ａ～Ｒは全関数に共通の値を持ちます.変数Ｘは関数ごとに別の値を持ちます.", false,
       "&Y=", "≦&X≦", false, "≦&T≦"},
  }};
  // A type outside the table takes the nearest entry: -1 reads as 0 and 7 as 3.
  return labels.at(static_cast<std::size_t>(std::clamp(type, 0, 3)));
}

QLabel* NewLabel(QWidget* parent, const char* name, const char* caption, QWidget* buddy) {
  auto* l = new QLabel(QString::fromUtf8(caption), parent);
  l->setObjectName(QString::fromLatin1(name));
  // The & shortcut in a caption needs a buddy, the field that receives the focus.
  if (buddy) l->setBuddy(buddy);
  return l;
}

QComboBox* NewDivisionField(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(true);
  // A typed number such as 25 is accepted but not added to the list of choices.
  c->setInsertPolicy(QComboBox::NoInsert);
  for (const char* item : {"1", "10", "20", "30", "40", "50", "60", "70", "80"}) {
    c->addItem(QString::fromLatin1(item));
  }
  c->setToolTip(QString::fromUtf8(DivisionHint));
  c->setFixedWidth(56);
  return c;
}

}  // namespace

QuillfenConditionDialog::QuillfenConditionDialog(QWidget* parent)
    : QDialog(parent),
      funcOption_(std::make_unique<FunctionOptionDialog>()),
      option3D_(std::make_unique<FaceOptionDialog>()),
      cond3D_(std::make_unique<DrawingConditionDialog>()) {
  setObjectName(QStringLiteral("DlgInfo"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("条件の入力"));
  setFont(shell::DialogFont());
  // The pages read and write this copy through WorkingFields, so it needs its own fields and a
  // full block of functions before SetPage runs at the end of the constructor.
  working_.Own.Set(QuillfenFields{});
  WorkingFields().FunctionRecords.assign(FunctionCount, FunctionRecord{});

  note_ = new QTabBar(this);
  note_->setObjectName(QStringLiteral("Note"));
  // The window page takes tab 0, which makes the index of each later tab equal to its function
  // number, 1 to 9.
  note_->addTab(QStringLiteral("画面"));
  for (const char* tab : {"１", "２", "３", "４", "５", "６", "７", "８", "９"}) {
    note_->addTab(QString::fromUtf8(tab));
  }
  note_->setExpanding(false);
  BuildWindowPage();
  BuildFunctionPage();

  QPushButton* ok = AddButton("OKBtn", "O K");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QuillfenConditionDialog::OKBtnClick);
  connect(AddButton("CancelBtn", "キャンセル"), &QPushButton::clicked, this,
          &QuillfenConditionDialog::CancelBtnClick);
  connect(AddButton("InpHelp", "ヘルプ(&H)"), &QPushButton::clicked, this,
          &QuillfenConditionDialog::InpHelpClick);
  connect(AddButton("BitBtn2", "条件(&J)"), &QPushButton::clicked, this,
          &QuillfenConditionDialog::BitBtn2Click);
  connect(AddButton("BitBtn1", "初期化(&V)"), &QPushButton::clicked, this,
          &QuillfenConditionDialog::BitBtn1Click);
  auto* buttons = new QHBoxLayout;
  // The buttons are looked up by object name, so each name must match its AddButton call;
  // otherwise findChild gives null.
  for (const char* name : {"BitBtn2", "BitBtn1"}) {
    buttons->addWidget(findChild<QPushButton*>(QString::fromLatin1(name)));
  }
  buttons->addStretch(1);
  for (const char* name : {"OKBtn", "CancelBtn", "InpHelp"}) {
    buttons->addWidget(findChild<QPushButton*>(QString::fromLatin1(name)));
  }

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(note_);
  outer->addWidget(panel1_);
  outer->addWidget(panel3_);
  outer->addLayout(buttons);

  // Connected only now because adding the first tab already changes the current index, and
  // NoteClick needs both panels and their fields to exist.
  connect(note_, &QTabBar::currentChanged, this, [this] { NoteClick(); });
  connect(rType_, &RadioGroup::Clicked, this, &QuillfenConditionDialog::rTypeClick);
  // A record cleared with its slot turns the notebook to the first function.
  ConditionDialogToFirstPage = [this] { SetPage(1); };
  // Tab 0 is current until here, so this is a real page change and reaches NoteClick through the
  // signal.
  SetPage(1);
}

// The hook captures this dialog, so it is emptied here; a call after destruction would reach a
// dead object.
QuillfenConditionDialog::~QuillfenConditionDialog() { ConditionDialogToFirstPage = nullptr; }

QPushButton* QuillfenConditionDialog::AddButton(const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), this);
  b->setObjectName(QString::fromLatin1(name));
  // Buttons in a QDialog are auto-default from the start and would take the Enter key when
  // focused; this leaves Enter to the OK button.
  b->setAutoDefault(false);
  return b;
}

QLineEdit* QuillfenConditionDialog::AddField(const char* name, int maxLength, const char* hint) {
  auto* e = new QLineEdit(panel3_);
  e->setObjectName(QString::fromLatin1(name));
  if (hint) e->setToolTip(QString::fromUtf8(hint));
  // The first callback sets edited_, which later makes OK ask about resetting the variables; the
  // second stores the page's texts.
  new FieldKeys(
      e, IsFormulaChar, maxLength, [this] { edited_ = true; }, [this] { Memo1Exit(); });
  return e;
}

void QuillfenConditionDialog::BuildWindowPage() {
  panel1_ = new QFrame(this);
  panel1_->setObjectName(QStringLiteral("Panel1"));
  // Gives a getter that looks the colour up in working_ at each call, so the panel keeps editing
  // the right field after FormActivate has assigned another record.
  auto color = [this](platform::ColorRef shell::MDIrec1::*field) {
    return [this, field]() -> platform::ColorRef& { return working_.*field; };
  };
  auto windowColor = [this](std::size_t k) {
    return [this, k]() -> platform::ColorRef& { return working_.Colors.at(k); };
  };
  // The figure, range and x-y colour slots have buttons that never show.
  shell::PreviewPanelSpec spec;
  spec.FrameName = "Panel2";
  spec.Buttons = {{"bBack1", "背景(&C)", color(&shell::MDIrec1::BackColor)},
                  {"bAxis1", "座標軸(&A)", color(&shell::MDIrec1::AxisColor)},
                  {"bGlid1", "格子(&G)", color(&shell::MDIrec1::GridColor)},
                  {"bFig1", "ｸﾞﾗﾌ(&R)", windowColor(0), false},
                  {"bHojo", "範囲(&E)", windowColor(1), false},
                  {"bZanzou", "ｘ･ｙ(&X)", windowColor(2), false}};
  // Fetched through WorkingFields at each call, since a reference kept from here could outlive the
  // fields when the record is replaced.
  spec.Axis = {"座標軸", [this]() -> std::uint8_t& { return WorkingFields().Show3DAxes; }};
  spec.Grid = {"格　子", [this]() -> std::uint8_t& { return WorkingFields().Show3DGrid; }};
  spec.Changed = [this] { FormPaint(); };
  preview_ = std::make_unique<shell::PreviewPanel>(*panel1_, *new QVBoxLayout(panel1_), spec);
  eZoom_ = preview_->Zoom();
  connect(eZoom_, &QLineEdit::editingFinished, this, &QuillfenConditionDialog::eZoomExit);
  // editingFinished comes from Enter or loss of focus, not from a text set by code, so the two
  // arrows are connected separately.
  connect(eZoom_->UpButton(), &QAbstractButton::clicked, this, &QuillfenConditionDialog::eZoomExit);
  connect(eZoom_->DownButton(), &QAbstractButton::clicked, this,
          &QuillfenConditionDialog::eZoomExit);
}

void QuillfenConditionDialog::BuildFunctionPage() {
  panel3_ = new QFrame(this);
  panel3_->setObjectName(QStringLiteral("Panel3"));
  auto* grid = new QGridLayout(panel3_);
  const std::array<const char*, 3> memoNames = {"Memo1", "Memo2", "Memo3"};
  const std::array<const char*, 3> labelNames = {"Label2", "Label7", "Label4"};
  const std::array<const char*, 3> labelTexts = {"&X=", "&Y=", "&Z="};
  for (std::size_t i = 0; i < memos_.size(); ++i) {
    memos_[i] = AddField(memoNames[i], ExpressionFieldLength, nullptr);
    memoLabels_[i] = NewLabel(panel3_, labelNames[i], labelTexts[i], memos_[i]);
    grid->addWidget(memoLabels_[i], static_cast<int>(i), 0);
    grid->addWidget(memos_[i], static_cast<int>(i), 1, 1, 5);
  }
  // The order MinS, MaxS, MinT, MaxT is relied on by ShowFunction, Memo1Exit and ShowError, which
  // address bounds_ by index.
  const std::array<const char*, 4> boundNames = {"Edit1", "Edit2", "Edit4", "Edit5"};
  for (std::size_t i = 0; i < bounds_.size(); ++i) {
    bounds_[i] = AddField(boundNames[i], BoundFieldLength, BoundHint);
  }
  edit3_ = NewDivisionField(panel3_, "Edit3");
  edit6_ = NewDivisionField(panel3_, "Edit6");
  for (QComboBox* c : {edit3_, edit6_}) {
    // The empty callback means that a changed division does not set edited_, so it alone never
    // brings up the question about the variables.
    new FieldKeys(c->lineEdit(), IsDigitChar, DivisionFieldLength, {}, [this] { Edit3Exit(); });
  }
  label8_ = NewLabel(panel3_, "Label8", "≦&S≦", bounds_[1]);
  label47_ = NewLabel(panel3_, "Label47", "≦&T≦", bounds_[3]);
  label3_ = NewLabel(panel3_, "Label3", "分割(&E)", edit6_);
  grid->addWidget(bounds_[0], 3, 1);
  grid->addWidget(label8_, 3, 2);
  grid->addWidget(bounds_[1], 3, 3);
  grid->addWidget(NewLabel(panel3_, "Label38", "分割(&D)", edit3_), 3, 4);
  grid->addWidget(edit3_, 3, 5);
  grid->addWidget(bounds_[2], 4, 1);
  grid->addWidget(label47_, 4, 2);
  grid->addWidget(bounds_[3], 4, 3);
  grid->addWidget(label3_, 4, 4);
  grid->addWidget(edit6_, 4, 5);

  rType_ = new RadioGroup(QStringLiteral("rType"), QStringLiteral("種類(&P)"),
                          {QStringLiteral("f(x,y)"), QStringLiteral("媒介変"),
                           QStringLiteral("x回転"), QStringLiteral("y回転")},
                          4, panel3_);
  QPushButton* options = AddButton("Button1", "ｵﾌﾟｼｮﾝ(&O)");
  // AddButton makes the dialog the parent; moving the button to the panel lets it hide together
  // with the function page.
  options->setParent(panel3_);
  connect(options, &QPushButton::clicked, this, &QuillfenConditionDialog::Button1Click);
  grid->addWidget(rType_, 5, 0, 1, 5);
  grid->addWidget(options, 5, 5);
}

QuillfenFields& QuillfenConditionDialog::WorkingFields() { return Fields(working_); }

const QImage& QuillfenConditionDialog::PreviewImage() const { return preview_->Image(); }

int QuillfenConditionDialog::Page() const { return note_->currentIndex(); }

void QuillfenConditionDialog::SetPage(int page) {
  // setCurrentIndex emits nothing for the page already current, so NoteClick is called directly to
  // store and refill it.
  if (page == note_->currentIndex()) {
    NoteClick();
  } else {
    note_->setCurrentIndex(page);  // NoteClick through currentChanged
  }
}

FunctionRecord* QuillfenConditionDialog::ShownFunction() {
  // Uses shownPage_ and not the tab bar, whose index has already moved when NoteClick stores the
  // old page. The window page, 0, gives null, which turns the store methods into no-ops there.
  const int page = shownPage_;
  if (page < 1 || page > FunctionCount || !WorkingFields().HasBlock()) return nullptr;
  return &WorkingFields().Function(page);
}

void QuillfenConditionDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormActivate();
  // The form's paint sets the caption on every page, the first paint
  // included.
  setWindowTitle(QStringLiteral("画面<%1>の条件の入力").arg(shell::CurrentWindow + 1));
}

// Once per showing: the working copy starts from the current window again.
void QuillfenConditionDialog::FormActivate() {
  // With no valid slot, the copy from the previous showing stays in use.
  if (shell::CurrentWindow >= 0 && shell::CurrentWindow < shell::SlotCount()) {
    working_ = shell::Record(shell::CurrentWindow);
  }
  // A record may come without own fields or without functions; both are filled in, since the pages
  // rely on them.
  if (!working_.Own.HasValue()) working_.Own.Set(QuillfenFields{});
  if (!WorkingFields().HasBlock()) {
    WorkingFields().FunctionRecords.assign(FunctionCount, FunctionRecord{});
  }
  edited_ = false;
  shownPage_ = 0;  // the controls hold nothing of the new copy yet
  eZoom_->setText(QString::number(working_.ZoomPercent));
  preview_->ShowSwitches();
  // As shownPage_ is 0, the StorePage inside does nothing, so texts left from an earlier showing
  // cannot overwrite the new copy.
  NoteClick();
  // Every page has the room of the largest, so the dialog keeps its size
  // from page to page.
  const QSize page = panel1_->sizeHint().expandedTo(panel3_->sizeHint());
  panel1_->setMinimumSize(page);
  panel3_->setMinimumSize(page);
  // The size must be settled before the next line, which centres the dialog by its width and
  // height.
  adjustSize();
  move((shell::ScreenWidth - width()) / 2, (shell::ScreenHeight - height()) / 2);
}

void QuillfenConditionDialog::FormPaint() {
  // CurrentWindow counts from 0 and the caption from 1, so slot 0 reads 画面<1>.
  setWindowTitle(QStringLiteral("画面<%1>の条件の入力").arg(shell::CurrentWindow + 1));
  if (Page() != 0) return;
  preview_->Paint(working_, Preview3DLook(working_));
}

void QuillfenConditionDialog::NoteClick() {
  // The tab bar changes the page before it reports it: the fields still
  // hold the page that was shown.
  StorePage();
  // From here on ShownFunction answers for the new page. Moved above StorePage, this line would
  // let the old page's texts land in the new function.
  shownPage_ = Page();
  const bool windowPage = shownPage_ == 0;
  panel1_->setVisible(windowPage);
  panel3_->setVisible(!windowPage);
  if (windowPage) {
    FormPaint();
  } else {
    ShowFunction(Page());
  }
}

// Hides the fields a type does not use but leaves their text alone. Memo1Exit stores hidden fields
// too, so switching the type and back loses no expression.
void QuillfenConditionDialog::ShowTypeLabels(int type) {
  const TypeLabels& l = LabelsOf(type);
  const QString hint = QString::fromUtf8(l.Hint);
  for (QLineEdit* m : memos_) m->setToolTip(hint);
  memos_[1]->setVisible(l.AllExpressions);
  memos_[2]->setVisible(l.AllExpressions);
  memoLabels_[1]->setVisible(l.AllExpressions);
  memoLabels_[2]->setVisible(l.AllExpressions);
  memoLabels_[0]->setText(QString::fromUtf8(l.Label2));
  label8_->setText(QString::fromUtf8(l.Label8));
  label47_->setText(QString::fromUtf8(l.Label47));
  bounds_[2]->setVisible(l.TBounds);
  bounds_[3]->setVisible(l.TBounds);
  label47_->setVisible(l.TBounds);
  // Unlike the T bounds, the second division stays visible for each type.
  label3_->setVisible(true);
  edit6_->setVisible(true);
}

// Overwrites the controls from the working copy, so NoteClick and rTypeClick store the shown page
// before they call it.
void QuillfenConditionDialog::ShowFunction(int n) {
  if (n < 1 || n > FunctionCount || !WorkingFields().HasBlock()) return;
  const FunctionRecord& f = WorkingFields().Function(n);
  const std::array<std::string_view, 3> expressions = {f.ExpressionX, f.ExpressionY, f.ExpressionZ};
  for (std::size_t i = 0; i < memos_.size(); ++i) memos_[i]->setText(FieldText(expressions[i]));
  const std::array<std::string_view, 4> bounds = {f.DomainMinS, f.DomainMaxS, f.DomainMinT,
                                                  f.DomainMaxT};
  for (std::size_t i = 0; i < bounds_.size(); ++i) bounds_[i]->setText(FieldText(bounds[i]));
  edit3_->setEditText(QString::number(f.DivisionsS));
  edit6_->setEditText(QString::number(f.DivisionsT));
  rType_->SetItemIndex(f.FunctionType);
  ShowTypeLabels(f.FunctionType);
}

// Stores all seven texts whichever field was left, which lets StorePage use it for a whole page.
void QuillfenConditionDialog::Memo1Exit() {
  FunctionRecord* f = ShownFunction();
  if (!f) return;
  f->ExpressionX.Assign(RecordText(memos_[0]->text(), ExpressionCapacity));
  f->ExpressionY.Assign(RecordText(memos_[1]->text(), ExpressionCapacity));
  f->ExpressionZ.Assign(RecordText(memos_[2]->text(), ExpressionCapacity));
  f->DomainMinS.Assign(RecordText(bounds_[0]->text(), DomainCapacity));
  f->DomainMaxS.Assign(RecordText(bounds_[1]->text(), DomainCapacity));
  f->DomainMinT.Assign(RecordText(bounds_[2]->text(), DomainCapacity));
  f->DomainMaxT.Assign(RecordText(bounds_[3]->text(), DomainCapacity));
}

void QuillfenConditionDialog::Edit3Exit() {
  FunctionRecord* f = ShownFunction();
  if (!f) return;
  f->DivisionsS = static_cast<std::uint16_t>(ClampedNumber(edit3_->currentText(), 1, MaxDivisions));
  f->DivisionsT = static_cast<std::uint16_t>(ClampedNumber(edit6_->currentText(), 1, MaxDivisions));
  // The stored value is written back so that the field shows what was kept: an entry of 0 becomes
  // 1.
  edit3_->setEditText(QString::number(f->DivisionsS));
  edit6_->setEditText(QString::number(f->DivisionsT));
}

void QuillfenConditionDialog::StorePage() {
  Memo1Exit();
  Edit3Exit();
}

void QuillfenConditionDialog::rTypeClick() {
  FunctionRecord* f = ShownFunction();
  // Nothing chosen, or the type the function already has, needs no work.
  if (!f || rType_->ItemIndex() < 0 || rType_->ItemIndex() == f->FunctionType) return;
  // Typed text must be stored first, because ShowFunction below refills each field from the
  // record.
  StorePage();
  // On a function page this only renews the caption; the preview is painted on page 0 alone.
  FormPaint();
  f->FunctionType = static_cast<std::int16_t>(rType_->ItemIndex());
  ShowFunction(shownPage_);
}

void QuillfenConditionDialog::Button1Click() {
  FunctionRecord* f = ShownFunction();
  if (!f) return;
  StorePage();
  // The window's PaintFaces picks the dialog: face options when it is not 0, function options
  // otherwise. Both are given a pointer into the working copy, so the block must not be resized
  // while they run.
  if (WorkingFields().PaintFaces != 0) {
    option3D_->Bind(f, shownPage_);
    shell::Modal().Run(*option3D_);
  } else {
    funcOption_->Bind(f, shownPage_);
    shell::Modal().Run(*funcOption_);
  }
}

void QuillfenConditionDialog::BitBtn2Click() {
  StorePage();
  cond3D_->Bind(&WorkingFields());
  shell::Modal().Run(*cond3D_);
}

void QuillfenConditionDialog::BitBtn1Click() {
  if (platform::MessageBoxes().Show(ResetQuestion, QuestionCaption, platform::BoxIcon::Information,
                                    platform::BoxButtons::YesNo) == platform::BoxResult::Yes) {
    // Only the working copy is reset here; the window's record receives the zeros when OK
    // succeeds.
    WorkingFields().VariableValues.fill(0.0);
  }
}

int QuillfenConditionDialog::ZoomOfField() const { return eZoom_->ClampedValue(); }

void QuillfenConditionDialog::eZoomExit() {
  // The clamped value goes into the copy and back into the field before the repaint, so the number
  // shown and the preview agree.
  working_.ZoomPercent = ZoomOfField();
  eZoom_->setText(QString::number(working_.ZoomPercent));
  FormPaint();
}

void QuillfenConditionDialog::InpHelpClick() { shell::ShowConditionsHelp(); }

void QuillfenConditionDialog::ShowError(const FunctionError& e) {
  // Must come first: filling the page calls ShowTypeLabels, which would hide again the fields made
  // visible below.
  SetPage(e.Function);
  // The field at fault is shown whatever the type hides, so that it can be
  // mended (a rotation's T bounds are checked too).
  using F = FunctionField;
  QLineEdit* field = nullptr;
  switch (e.Field) {
    case F::ExpressionX:
      field = memos_[0];
      break;
    case F::ExpressionY:
      field = memos_[1];
      break;
    case F::ExpressionZ:
      field = memos_[2];
      break;
    case F::MinS:
      field = bounds_[0];
      break;
    case F::MaxS:
      field = bounds_[1];
      break;
    case F::MinT:
      field = bounds_[2];
      break;
    case F::MaxT:
      field = bounds_[3];
      break;
  }
  // Both T bounds and their label appear together, so the row reads as a complete range even if
  // only one bound is at fault.
  if (e.Field == F::MinT || e.Field == F::MaxT) {
    bounds_[2]->setVisible(true);
    bounds_[3]->setVisible(true);
    label47_->setVisible(true);
  }
  if (e.Field == F::ExpressionY || e.Field == F::ExpressionZ) {
    for (std::size_t i = 1; i < memos_.size(); ++i) {
      memos_[i]->setVisible(true);
      memoLabels_[i]->setVisible(true);
    }
  }
  platform::MessageBoxes().Show(FunctionErrorMessage(e), ErrorCaption, platform::BoxIcon::Error,
                                platform::BoxButtons::Ok);
  // The focus is set after the message box has closed, as the box takes the focus while it is
  // open.
  if (field) field->setFocus();
}

void QuillfenConditionDialog::OKBtnClick() {
  StorePage();
  // The early returns below leave the dialog open with this result; only accept at the end changes
  // it.
  setResult(QDialog::Rejected);
  QuillfenFields& work = WorkingFields();
  const std::array<double, VariableCount> values = work.VariableValues;
  // Rows count from 1. They are zeroed before the check so that no number from earlier use remains
  // in them.
  for (int row = 1; row <= MaxRow; ++row) FormulaSlot.SetNumber(row, 0.0);
  if (shell::CurrentWindow < 0 || shell::CurrentWindow >= shell::SlotCount()) return;
  shell::MDIrec1& record = shell::Record(shell::CurrentWindow);
  if (!record.Own.HasValue()) record.Own.Set(QuillfenFields{});
  QuillfenFields& window = Fields(record);
  // The check marks letters in the window's real record, not in the working copy, so the old marks
  // are kept to be put back if a fault stops OK.
  const std::array<std::uint8_t, LetterCount> letters = window.UsedLetters;
  window.UsedLetters.fill(0);

  if (const std::optional<FunctionError> error = CheckFunctions(work.FunctionRecords, window)) {
    window.UsedLetters = letters;
    ShowError(*error);
    return;
  }

  // Read from the field once more, so the stored zoom matches what is shown even if eZoomExit has
  // not run since the last change.
  working_.ZoomPercent = ZoomOfField();
  eZoom_->setText(QString::number(working_.ZoomPercent));
  // These two belong to the live window and not to the edited conditions. The copy holds their
  // values from when the dialog was shown, so the current ones are carried across the assignment.
  const std::uint8_t inUse = record.InUse;
  shell::ScreenWindow* const form = record.ScreenForm;
  record = working_;
  record.InUse = inUse;
  record.ScreenForm = form;
  // Fetched anew because the assignment replaced the record's fields; the earlier reference,
  // window, must not be used after it.
  QuillfenFields& stored = Fields(record);
  for (int n = 1; n <= FunctionCount; ++n) {
    // ExpressionX is the expression that each type shows. An empty one clears the flag, but a
    // filled one does not set it, so a hidden function stays hidden.
    if (stored.Function(n).ExpressionX.Empty()) {
      stored.FunctionShown[static_cast<std::size_t>(n - 1)] = 0;
    }
  }
  // Without edits the variables keep their values. After an edit they are zeroed only if the user
  // answers Yes; noQuestion_ skips the question and has the effect of No.
  if (!edited_) {
    stored.VariableValues = values;
  } else if (!noQuestion_ && platform::MessageBoxes().Show(EditedResetQuestion, QuestionCaption,
                                                           platform::BoxIcon::Information,
                                                           platform::BoxButtons::YesNo) ==
                                 platform::BoxResult::Yes) {
    stored.VariableValues.fill(0.0);
  }
  // Cleared only here, so a request to skip the question survives an OK that was stopped by a
  // fault.
  noQuestion_ = false;
  // Runs when the record is complete but before accept, so the dialog is still open during the
  // call.
  if (OnConfirmed) OnConfirmed();
  shell::WindowTable.DocumentModified = true;
  accept();
}

}  // namespace quillfen
