/*
 * Runs the shell's main window: builds the menus, tool bar, MDI area and status line, and turns
 * commands into changes of window records and redraws. The records sit in a shared table; a figure
 * window carries its slot in Tag(), and CurrentWindow names the slot being edited. Commands find
 * their target through ActiveScreen, change its record and call plot::DrawWindow. The table code
 * reaches this form through Hooks, bound before InitMainWindow and emptied in the destructor. The
 * form also owns the tool window, which it drops and builds again when a new figure window is
 * opened.
 */
#include "shared/shell/Unitmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/InputGate.h"
#include "platform/Services.h"
#include "shared/plot/Draw_g.h"
#include "shared/shell/Apo_info.h"
#include "shared/shell/Browser.h"
#include "shared/shell/FrmScrn.h"
#include "shared/shell/SpinReal.h"

#ifndef ORV_EXPLANATION_SITE
#define ORV_EXPLANATION_SITE ""
#endif

namespace shell {

namespace {

constexpr int ScrollStep = 25;

enum Glyph { GPrint, GCopy, GNew, GUp, GDown, GLeft, GRight, GInfo };

// The tool buttons' pictures, 16 x 16, drawn here rather than shipped.
QIcon MakeGlyph(int kind) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::black);
  switch (kind) {
    case GPrint:
      p.setBrush(Qt::white);
      p.drawRect(4, 1, 8, 6);
      p.setBrush(QColor(192, 192, 192));
      p.drawRect(1, 7, 14, 6);
      p.setBrush(Qt::white);
      p.drawRect(4, 11, 8, 4);
      break;
    case GCopy:
      p.setBrush(Qt::white);
      p.drawRect(1, 1, 8, 10);
      p.drawRect(6, 5, 8, 10);
      break;
    case GNew:
      p.setBrush(Qt::white);
      p.drawRect(1, 2, 14, 12);
      p.fillRect(2, 3, 13, 3, QColor(0, 0, 128));
      break;
    case GUp:
    case GDown:
    case GLeft:
    case GRight: {
      p.setBrush(QColor(0, 0, 128));
      QPolygon arrow;
      if (kind == GUp) arrow << QPoint(8, 2) << QPoint(14, 10) << QPoint(2, 10);
      if (kind == GDown) arrow << QPoint(8, 14) << QPoint(14, 6) << QPoint(2, 6);
      if (kind == GLeft) arrow << QPoint(2, 8) << QPoint(10, 2) << QPoint(10, 14);
      if (kind == GRight) arrow << QPoint(14, 8) << QPoint(6, 2) << QPoint(6, 14);
      p.drawPolygon(arrow);
      break;
    }
    case GInfo:
      p.setBrush(Qt::white);
      p.drawRect(2, 1, 12, 14);
      // Draws three lines of text, at y = 4, 7 and 10; the next step, 13, is past the limit.
      for (int y = 4; y <= 12; y += 3) p.drawLine(4, y, 11, y);
      break;
  }
  return QIcon(pm);
}

// Splits a hint into its tool tip and its status-bar text.
std::pair<QString, QString> SplitHint(const QString& hint) {
  // Only the first bar splits: "A|B|C" gives the tip "A" and the status text "B|C". Without a bar
  // both get the whole hint.
  int bar = hint.indexOf('|');
  if (bar < 0) return {hint, hint};
  return {hint.left(bar), hint.mid(bar + 1)};
}

QFrame* MakeLine(QWidget* parent, const char* name) {
  auto* line = new QFrame(parent);
  line->setObjectName(name);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setFixedHeight(1);
  return line;
}

void ShowMinimalAboutBox(QWidget* parent, const ProgramDescriptor& program) {
  QDialog box(parent);
  box.setWindowTitle(QStringLiteral("バージョン情報"));
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(new QLabel(QString::fromStdString(program.Title), &box));
  layout->addWidget(new QLabel(QString::fromStdString(program.Version), &box));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  layout->addWidget(buttons);
  // exec() runs its own event loop until the box is closed, so the box can live on the stack; its
  // children are destroyed with it.
  box.exec();
}

// Enter in the zoom field takes its value at once and goes no further.
class ZoomKeyFilter : public QObject {
 public:
  // The form is the parent and deletes the filter, so the caller that installs it keeps no
  // pointer.
  ZoomKeyFilter(TMainForm& main) : QObject(&main), main_(main) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        main_.ApplyZoomField();
        return true;
      }
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  TMainForm& main_;
};

}  // namespace

TMainForm::TMainForm(const ProgramDescriptor& program) : program_(program) {
  setObjectName("MainForm");
  setWindowTitle(
      QString::fromStdString(program_.MainCaption.empty() ? program_.Title : program_.MainCaption));
  QFont f(QStringLiteral("ＭＳ ゴシック"));
  f.setPixelSize(13);
  setFont(f);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The order of the addWidget calls is the order on screen, from top to bottom: line, tool bar,
  // figure area, line, status text.
  panel2_ = MakeLine(central, "Panel2");
  layout->addWidget(panel2_);
  toolBar_ = new QToolBar(central);
  toolBar_->setObjectName("ToolBar1");
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setIconSize(QSize(16, 16));
  toolBar_->setContentsMargins(4, 0, 0, 0);
  layout->addWidget(toolBar_);
  mdiArea_ = new QMdiArea(central);
  mdiArea_->setObjectName("MDIClient");
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The stretch of 1 gives the figure area the height that the other rows leave over.
  layout->addWidget(mdiArea_, 1);
  panel1_ = MakeLine(central, "Panel1");
  layout->addWidget(panel1_);
  statusBar_ = new QLabel(central);
  statusBar_->setObjectName("StatusBar");
  statusBar_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  statusBar_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  layout->addWidget(statusBar_);
  setCentralWidget(central);

  BuildMenus();
  BuildToolBar();
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TMainForm::OnSubWindowActivated);

  // Defaults for the two commands; a program may put its own function in their place, and the
  // click handlers test for an empty one.
  ExitProgram = [] { QCoreApplication::exit(0); };
  AboutBox = [this] { ShowMinimalAboutBox(this, program_); };

  // The hooks use the command table and the status line, so these are built first. InitMainWindow
  // comes last, so that any hook it calls is already bound.
  BindWindowHooks();
  InitMainWindow(WindowTable);
}

TMainForm::~TMainForm() {
  // The figure windows go first, while the handlers they call still exist.
  disconnect(mdiArea_, nullptr, this, nullptr);
  // The tool window keeps a reference to this form, so it goes while the form is still whole.
  apoInfo_.reset();
  // subWindowList returns a copy, so deleting the windows does not disturb the loop.
  for (QMdiSubWindow* w : mdiArea_->subWindowList()) delete w;
  // The hooks capture this; emptying them keeps the table code from calling into a form that is
  // gone.
  Hooks = WindowHooks{};
}

void TMainForm::BindWindowHooks() {
  Hooks.CreateWindow = [this](int) -> ScreenWindow* { return CreateFigureWindow(); };
  Hooks.SetCaption = [](ScreenWindow* w, const std::string& caption) {
    // A ScreenWindow of another class, or a null pointer, fails the cast and is left alone.
    if (auto* f = dynamic_cast<TfrmScreen*>(w)) f->setWindowTitle(QString::fromStdString(caption));
  };
  Hooks.EnableCommand = [this](std::string_view name, bool enabled) {
    EnableCommand(name, enabled);
  };
  Hooks.SetStatusBarHeight = [this](int h) { statusBar_->setFixedHeight(h); };
  Hooks.PlaceMainWindow = [this](int left, int top, int width, int height) {
    move(left, top);
    resize(width, height);
  };
}

QAction* TMainForm::AddAction(QMenu* menu, const char* name, const QString& caption,
                              const QString& hint, void (TMainForm::*handler)(),
                              const QKeySequence& shortcut) {
  // The form is the parent even when a menu shows the action, so one made with a null menu, such
  // as a tool button's, has an owner too.
  auto* a = new QAction(caption, this);
  a->setObjectName(name);
  if (!hint.isEmpty()) a->setStatusTip(hint);
  if (!shortcut.isEmpty()) a->setShortcut(shortcut);
  if (handler) connect(a, &QAction::triggered, this, handler);
  if (menu) menu->addAction(a);
  // Command and EnableCommand look the action up by this name. A second action with the same name
  // would replace the first in the table.
  commands_[name] = a;
  return a;
}

void TMainForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  auto menu = [&](const char* name, const QString& caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(name);
    // The menu and the action that opens it both carry the name. Neither goes into commands_, so
    // EnableCommand cannot reach a whole menu.
    m->menuAction()->setObjectName(name);
    return m;
  };
  auto separator = [&](QMenu* m, const char* name) { m->addSeparator()->setObjectName(name); };

  QMenu* file = menu("mFILE", QStringLiteral("ファイル(&F)"));
  AddAction(file, "FILE_PRINT", QStringLiteral("印刷(&P)..."), QStringLiteral("画面を印刷する"),
            &TMainForm::FILE_PRINTClick, QKeySequence(Qt::CTRL | Qt::Key_P));
  AddAction(file, "FILE_PrinterSet", QStringLiteral("ﾌﾟﾘﾝﾀの設定(&R)..."),
            QStringLiteral("プリンタを設定する"), &TMainForm::FILE_PrinterSetClick);
  separator(file, "N1");
  AddAction(file, "FILE_EXIT", QStringLiteral("終了(&X)"),
            QStringLiteral("アプリケーションを終了する"), &TMainForm::FILE_EXITClick);

  QMenu* edit = menu("mEDIT", QStringLiteral("編集(&E)"));
  AddAction(edit, "EDIT_INPUT", QStringLiteral("条件の入力(&I)..."), {}, &TMainForm::ToolInfoClick,
            QKeySequence(Qt::CTRL | Qt::Key_I));
  AddAction(edit, "EDIT_RESET", QStringLiteral("初期値に戻す(&R)"), {},
            &TMainForm::EDIT_RESETClick);
  separator(edit, "N3");
  AddAction(edit, "EDIT_COPY", QStringLiteral("コピー(&C)"),
            QStringLiteral("画面をクリップボードにコピーする"), &TMainForm::EDIT_COPYClick,
            QKeySequence(Qt::CTRL | Qt::Key_C));

  QMenu* view = menu("mVIEW", QStringLiteral("表示(&V)"));
  AddAction(view, "VIEW_UP", QStringLiteral("画面を上へ(&U)"), QStringLiteral("画面を上へ移動する"),
            &TMainForm::VIEW_UPClick, QKeySequence(Qt::CTRL | Qt::Key_U));
  AddAction(view, "VIEW_DOWN", QStringLiteral("画面を下へ(&D)"),
            QStringLiteral("画面を下へ移動する"), &TMainForm::VIEW_DOWNClick,
            QKeySequence(Qt::CTRL | Qt::Key_D));
  AddAction(view, "VIEW_LEFT", QStringLiteral("画面を左へ(&L)"),
            QStringLiteral("画面を左へ移動する"), &TMainForm::VIEW_LEFTClick,
            QKeySequence(Qt::CTRL | Qt::Key_L));
  AddAction(view, "VIEW_RIGHT", QStringLiteral("画面を右へ(&R)"),
            QStringLiteral("画面を右へ移動する"), &TMainForm::VIEW_RIGHTClick,
            QKeySequence(Qt::CTRL | Qt::Key_R));
  separator(view, "N2");
  for (QAction* a : {AddAction(view, "VIEW_TOOL", QStringLiteral("ツールバー(&T)"), {},
                               &TMainForm::VIEW_TOOLClick),
                     AddAction(view, "VIEW_STATUS", QStringLiteral("ステータスバー(&S)"), {},
                               &TMainForm::VIEW_STATUSClick)}) {
    // Both start checked because both bars start visible; the handlers later set the mark from the
    // bar's own state.
    a->setCheckable(true);
    a->setChecked(true);
  }

  windowMenu_ = menu("mWINDOW", QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"));
  AddAction(windowMenu_, "VIEW_INPUT", QStringLiteral("入力ｳｨﾝﾄﾞｳを開く(&O)"), {},
            &TMainForm::VIEW_INPUTClick)
      ->setVisible(false);
  AddAction(windowMenu_, "WINDOW_NEW", QStringLiteral("新しいｳｨﾝﾄﾞｳを開く(&N)"),
            QStringLiteral("新しいウィンドウを開く"), &TMainForm::WINDOW_NEWClick);
  AddAction(windowMenu_, "WINDOW_ARRANGE", QStringLiteral("横に並べて表示(&T)"),
            QStringLiteral("子ウィンドウを横に並べて表示する"), &TMainForm::WINDOW_ARRANGEClick);
  AddAction(windowMenu_, "WINDOW_ARRANGE2", QStringLiteral("縦に並べて表示(&V)"),
            QStringLiteral("子ウィンドウを縦に並べて表示する"), &TMainForm::WINDOW_ARRANGE2Click);
  AddAction(windowMenu_, "WINDOW_TILE", QStringLiteral("重ねて表示(&C)"),
            QStringLiteral("子ウィンドウを重ねて表示する"), &TMainForm::WINDOW_TILEClick);
  AddAction(windowMenu_, "WINDOW_ICON", QStringLiteral("ｱｲｺﾝを並べて表示(&A)"),
            QStringLiteral("アイコンを横に並べて表示する"), &TMainForm::WINDOW_ICONClick)
      ->setVisible(false);
  // The list of open windows is built anew at each opening of the menu, so opening or closing a
  // figure window needs no update here.
  connect(windowMenu_, &QMenu::aboutToShow, this, &TMainForm::FillWindowMenu);

  QAction* problem = AddAction(nullptr, "mProbrem", QStringLiteral("課題(&K)"), {},
                               &TMainForm::HELP_INDEXClick, QKeySequence(Qt::CTRL | Qt::Key_K));
  bar->addAction(problem);
  problem->setVisible(false);
  // A hidden item's own shortcut is inert; its key is bound to the window.
  auto* problemKey = new QShortcut(problem->shortcut(), this);
  problemKey->setObjectName("mProbremKey");
  connect(problemKey, &QShortcut::activated, problem, &QAction::trigger);

  QMenu* help = menu("mHELP", QStringLiteral("ヘルプ(&H)"));
  AddAction(help, "HELP_INDEX", QStringLiteral("解説(&C)"), {}, &TMainForm::HELP_INDEXClick,
            QKeySequence(Qt::Key_F1));
  separator(help, "N4");
  AddAction(help, "HELP_VERSION", QStringLiteral("バージョン情報(&A)"), {},
            &TMainForm::HELP_VERSIONClick);
}

QAction* TMainForm::AddToolButton(const char* name, const QString& hint,
                                  void (TMainForm::*handler)(), int glyph) {
  auto [tip, status] = SplitHint(hint);
  // The short tip serves as the action's caption and the longer text as its status tip. The null
  // menu leaves the action to the tool bar.
  QAction* a = AddAction(nullptr, name, tip, status, handler);
  a->setToolTip(tip);
  a->setIcon(MakeGlyph(glyph));
  toolBar_->addAction(a);
  // The button widget exists only once the action is in the tool bar, so its size is set after
  // addAction.
  if (QWidget* button = toolBar_->widgetForAction(a)) button->setFixedSize(24, 22);
  return a;
}

void TMainForm::BuildToolBar() {
  AddToolButton("ToolPrint", QStringLiteral("画面の印刷|画面を印刷する"),
                &TMainForm::FILE_PRINTClick, GPrint);
  toolBar_->addSeparator();
  AddToolButton("ToolCopy", QStringLiteral("画面のコピー|クリップボードに画面をコピーする"),
                &TMainForm::EDIT_COPYClick, GCopy);
  AddToolButton("ToolWindowNew", QStringLiteral("画面を開く|新しいウィンドウを開く"),
                &TMainForm::WINDOW_NEWClick, GNew);
  toolBar_->addSeparator();
  AddToolButton("ToolUp", QStringLiteral("上へ移動|画面を上へ移動する"), &TMainForm::VIEW_UPClick,
                GUp);
  AddToolButton("ToolDown", QStringLiteral("下へ移動|画面を下へ移動する"),
                &TMainForm::VIEW_DOWNClick, GDown);
  AddToolButton("ToolLeft", QStringLiteral("左へ移動|画面を左へ移動する"),
                &TMainForm::VIEW_LEFTClick, GLeft);
  AddToolButton("ToolRight", QStringLiteral("右へ移動|画面を右へ移動する"),
                &TMainForm::VIEW_RIGHTClick, GRight);
  toolBar_->addSeparator();
  AddToolButton("ToolInfo", QStringLiteral("条件の入力|図形を描く条件を入力する"),
                &TMainForm::ToolInfoClick, GInfo);
  toolBar_->addSeparator();

  toolZoom_ = new TSpinEdit(toolBar_);
  toolZoom_->setObjectName("ToolZoom");
  toolZoom_->SetMinValue(10);
  toolZoom_->SetMaxValue(500);
  toolZoom_->SetIncrement(10);
  toolZoom_->SetMaxLength(3);
  toolZoom_->setFixedWidth(50);
  QPalette pal = toolZoom_->palette();
  pal.setColor(QPalette::Base, Qt::white);
  toolZoom_->setPalette(pal);
  QFont f(QStringLiteral("ＭＳ ゴシック"));
  f.setPixelSize(13);
  toolZoom_->setFont(f);
  toolZoom_->installEventFilter(new ZoomKeyFilter(*this));
  // textChanged also fires for text set by the program, so SetZoomField passes through here as
  // well. Nothing is applied while the area holds no figure window.
  connect(toolZoom_, &QLineEdit::textChanged, this, [this] {
    if (!mdiArea_->subWindowList().isEmpty()) ApplyZoomField();
  });
  toolBar_->addWidget(toolZoom_);
  // The field is a widget, not an action: EnableCommand can switch it, while Command returns null
  // for its name.
  commands_["ToolZoom"] = toolZoom_;
}

QAction* TMainForm::Command(std::string_view name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : qobject_cast<QAction*>(it->second);
}

void TMainForm::EnableCommand(std::string_view name, bool enabled) {
  auto it = commands_.find(name);
  if (it == commands_.end()) return;
  if (auto* a = qobject_cast<QAction*>(it->second))
    a->setEnabled(enabled);
  else if (auto* w = qobject_cast<QWidget*>(it->second))
    w->setEnabled(enabled);
}

bool TMainForm::event(QEvent* e) {
  if (e->type() == QEvent::StatusTip) {
    // Qt sends this event when the pointer enters or leaves a command. The base class would look
    // for a QStatusBar, but this form shows the hint in a label. An empty tip clears it.
    ShowHintInStatusBar(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }
  return QMainWindow::event(e);
}

void TMainForm::ShowHintInStatusBar(const QString& hint) { statusBar_->setText(hint); }

TfrmScreen* TMainForm::CreateFigureWindow() {
  // The unique_ptr holds the window until the area takes it over; w stays usable after the
  // release.
  auto window = std::make_unique<TfrmScreen>(*this, nullptr);
  TfrmScreen* w = window.get();
  mdiArea_->addSubWindow(window.release());  // the area owns its windows
  w->show();
  mdiArea_->setActiveSubWindow(w);
  return w;
}

TfrmScreen* TMainForm::ActiveScreen() const {
  // The current window is kept even while the application is in the background, where
  // activeSubWindow gives null.
  QMdiSubWindow* w = mdiArea_->currentSubWindow();
  if (!w) w = mdiArea_->activeSubWindow();
  auto* screen = qobject_cast<TfrmScreen*>(w);
  // The slot must point back to the same window. A window whose record has been cleared or given
  // to another is not accepted as a target.
  if (screen && Record(screen->Tag()).ScreenForm == screen) return screen;
  // A closing window leaves no current one behind: take the newest open.
  const auto list = mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder);
  // The history ends with the window that was activated last, so the walk goes backwards from
  // there.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    auto* s = qobject_cast<TfrmScreen*>(*it);
    if (s && Record(s->Tag()).ScreenForm == s) return s;
  }
  return nullptr;
}

void TMainForm::OnSubWindowActivated(QMdiSubWindow* w) {
  if (auto* screen = qobject_cast<TfrmScreen*>(w)) {
    // The signal can come from inside CreateFigureWindow, before its caller has received the new
    // pointer; such a window is passed over here. A null w, sent when no window is active, fails
    // the cast above.
    if (Record(screen->Tag()).ScreenForm == screen) screen->FormActivate();
  }
}

void TMainForm::CreateToolWindow() {
  if (apoInfo_) return;  // one at a time
  if (program_.CreateToolWindow)
    apoInfo_ = program_.CreateToolWindow(*this);
  else
    apoInfo_ = std::make_unique<TApoInfo>(*this, QSize(175, 165));
  // A tool window made during a print job must start disabled like the rest; RunPrintJob enables
  // whichever one exists when the job ends.
  if (plot::PrintJobRunning()) apoInfo_->setEnabled(false);
}

void TMainForm::DestroyToolWindow() {
  if (!apoInfo_) return;
  // The tool window refuses an ordinary close, so it is told to close by the shell before it is
  // deleted.
  apoInfo_->CloseByShell();
  apoInfo_.reset();
}

void TMainForm::RefreshToolWindow() {
  // A hidden tool window is skipped without loss, since VIEW_INPUTClick refills it when it is
  // shown.
  if (apoInfo_ && apoInfo_->isVisible()) apoInfo_->Refresh();
}

void TMainForm::VIEW_INPUTClick() {
  if (!apoInfo_) return;
  apoInfo_->show();
  apoInfo_->Refresh();
}

void TMainForm::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Show events come again whenever the form is hidden and shown; the flag limits the start-up
  // work to the first one.
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TMainForm::FormShow() {
  // Forces the layout now, so that the figure area has its real size before the first window is
  // maximised in it.
  if (QLayout* l = layout()) l->activate();
  TfrmScreen* first = nullptr;
  // Record(0) is read only when the table has a slot.
  if (SlotCount() > 0) first = dynamic_cast<TfrmScreen*>(Record(0).ScreenForm);
  if (first) {
    first->showMaximized();
    first->CenterScrollBars();
  }
  if (TfrmScreen* active = ActiveScreen()) plot::DrawWindow(active->Tag());
  VIEW_INPUTClick();
}

void TMainForm::closeEvent(QCloseEvent* e) {
  DestroyToolWindow();
  e->accept();
  // Called last, after the tool window is gone and the event accepted.
  if (Closed) Closed();
}

bool TMainForm::RunConditionDialog(int slot) {
  // The dialog function takes no argument and so learns the slot from CurrentWindow, which keeps
  // this value afterwards. Without a dialog the answer counts as OK. The tool window is refreshed
  // after a cancel too.
  CurrentWindow = slot;
  bool ok = ConditionDialog ? ConditionDialog() : true;
  RefreshToolWindow();
  return ok;
}

void TMainForm::RunPrintJob(int first, int last, int copies, int zoomPercent) {
  // repaint draws at once, before the job occupies the program, where update would only queue the
  // drawing.
  repaint();
  // Both windows are disabled until the job ends, however it ends; a change
  // in the tool window would otherwise be drawn onto the printer.
  struct Disable {
    TMainForm& m;
    explicit Disable(TMainForm& main) : m(main) {
      m.setEnabled(false);
      if (m.apoInfo_) m.apoInfo_->setEnabled(false);
    }
    ~Disable() {
      m.setEnabled(true);
      // The pointer is read again here, so a tool window that was created or destroyed during the
      // job is handled correctly.
      if (m.apoInfo_) m.apoInfo_->setEnabled(true);
    }
  } disable(*this);
  if (ShowPrintProgress) ShowPrintProgress();
  struct CloseProgress {
    std::function<void()>& close;
    ~CloseProgress() {
      if (close) close();
    }
  } closeProgress{ClosePrintProgress};
  // The job walks the table through CurrentWindow; the tool window and the
  // commands after it must still edit the window that is current to the user.
  struct KeepCurrent {
    int was = CurrentWindow;
    ~KeepCurrent() { CurrentWindow = was; }
  } keepCurrent;
  platform::InputGate::BusyScope busy;
  // On the way out the scopes end in reverse order: busy ends, CurrentWindow is restored, the
  // progress display closes, and the windows are enabled last.
  plot::PrintWindows(first, last, copies, zoomPercent, true, true);
}

// If the text differs, textChanged leads to ApplyZoomField, which stores the number in the active
// window's record and redraws it. Setting the same text again does nothing.
void TMainForm::SetZoomField(int percent) { toolZoom_->setText(QString::number(percent)); }

void TMainForm::ApplyZoomField() {
  auto v = TextToInteger(toolZoom_->text().toStdString());
  // Typing "150" passes through "1", which is ignored, then "15", which is applied at once, and
  // then "150". An empty field gives no number and is ignored as well.
  if (!v || *v < 10) return;  // still being typed
  TfrmScreen* active = ActiveScreen();
  if (!active) return;
  Record(active->Tag()).ZoomPercent = *v;
  plot::DrawWindow(active->Tag());
}

void TMainForm::ShowZoomOfActive() {
  if (TfrmScreen* active = ActiveScreen()) SetZoomField(Record(active->Tag()).ZoomPercent);
}

void TMainForm::CenterAllScrollBars() {
  for (int i = 0; i < SlotCount(); ++i) {
    const MDIrec1& r = Record(i);
    // Both tests matter: a slot can be out of use, or have no window to centre.
    if (r.InUse == 1 && r.ScreenForm) {
      if (auto* f = dynamic_cast<TfrmScreen*>(r.ScreenForm)) f->CenterScrollBars();
    }
  }
}

// ---------------------------------------------------------------------------
// Commands

void TMainForm::FILE_PRINTClick() {
  // Supplied by the program; while it is empty the command does nothing. The next two commands
  // follow the same pattern.
  if (FilePrint) FilePrint();
}

void TMainForm::FILE_PrinterSetClick() {
  if (PrinterSetup) PrinterSetup();
}

void TMainForm::FILE_EXITClick() {
  if (ExitProgram) ExitProgram();
}

void TMainForm::ToolInfoClick() {
  TfrmScreen* active = ActiveScreen();
  if (!active) return;
  // The answer is not used: the figure is redrawn and the zoom field filled again after a cancel
  // as well. CurrentWindow now names the active slot.
  RunConditionDialog(active->Tag());
  update();
  plot::DrawWindow(CurrentWindow);
  SetZoomField(Record(CurrentWindow).ZoomPercent);
}

void TMainForm::EDIT_RESETClick() {
  TfrmScreen* active = ActiveScreen();
  if (!active) return;
  platform::BoxResult answer =
      platform::MessageBoxes().Show("現在の画面を初期値に戻してよいですか？", "確認",
                                    platform::BoxIcon::Question, platform::BoxButtons::YesNo);
  // Any answer other than Yes leaves the record as it is.
  if (answer != platform::BoxResult::Yes) return;
  InitWindowRecord(WindowTable, active->Tag(), false);
  SetZoomField(Record(active->Tag()).ZoomPercent);
  // When the zoom after the reset equals the number already shown, setText sends no signal, and
  // this call is what redraws the figure.
  ApplyZoomField();
  if (apoInfo_) {
    // Filling the controls sets off their change handlers. With the flag off they do not store
    // values back into the record while only some controls are filled.
    apoInfo_->SetReady(false);
    apoInfo_->Refresh();
    apoInfo_->SetReady(true);
  }
}

void TMainForm::EDIT_COPYClick() {
  if (TfrmScreen* active = ActiveScreen()) active->CopyScreenToClipboard();
}

void TMainForm::Scroll(int dx, int dy) {
  TfrmScreen* active = ActiveScreen();
  if (!active) return;
  MDIrec1& r = Record(active->Tag());
  // The limit applies in the direction of travel. With OriginX 100 and ScrollX -90, a step of -25
  // gives max(-115, -100) = -100. An axis whose step is 0 keeps its value.
  if (dx < 0) r.ScrollX = std::max(r.ScrollX + dx, -r.OriginX);
  if (dx > 0) r.ScrollX = std::min(r.ScrollX + dx, r.OriginX);
  if (dy < 0) r.ScrollY = std::max(r.ScrollY + dy, -r.OriginY);
  if (dy > 0) r.ScrollY = std::min(r.ScrollY + dy, r.OriginY);
  plot::DrawWindow(active->Tag());
}

void TMainForm::VIEW_UPClick() { Scroll(0, -ScrollStep); }
void TMainForm::VIEW_DOWNClick() { Scroll(0, ScrollStep); }
void TMainForm::VIEW_LEFTClick() { Scroll(-ScrollStep, 0); }
void TMainForm::VIEW_RIGHTClick() { Scroll(ScrollStep, 0); }

void TMainForm::VIEW_TOOLClick() {
  // isVisibleTo asks about the bar's own state, so the answer does not depend on whether the form
  // itself is on screen.
  bool visible = !toolBar_->isVisibleTo(this);
  toolBar_->setVisible(visible);
  panel2_->setVisible(visible);
  // The click has already flipped the mark, so it is set again from the real state. setChecked
  // does not emit triggered, so this handler is not entered again.
  Command("VIEW_TOOL")->setChecked(visible);
}

void TMainForm::VIEW_STATUSClick() {
  bool visible = !statusBar_->isVisibleTo(this);
  statusBar_->setVisible(visible);
  panel1_->setVisible(visible);
  Command("VIEW_STATUS")->setChecked(visible);
}

void TMainForm::WINDOW_NEWClick() {
  // The tool window belongs to the window edited so far, so it is dropped here and built again
  // further down for the slot that is current by then.
  DestroyToolWindow();
  if (!CreateScreenWindow()) return;
  ShowZoomOfActive();
  // CreateFigureWindow has made the new window the active one, so ActiveScreen finds it.
  TfrmScreen* created = ActiveScreen();
  if (created) {
    CurrentWindow = created->Tag();
    created->CenterScrollBars();
  }
  if (RunConditionDialog(CurrentWindow)) {
    update();
    plot::DrawWindow(CurrentWindow);
  } else {
    // A cancelled dialog takes the new window away again, and CurrentWindow moves to a window that
    // is still open. If there is none, it keeps its value.
    if (created) created->close();
    if (TfrmScreen* active = ActiveScreen()) CurrentWindow = active->Tag();
    update();
  }
  // After a cancel of the sole window none is open, and no tool window is made.
  if (!apoInfo_ && AnyWindowOpen()) {
    CreateToolWindow();
    // Slots count from 0 and captions from 1, so slot 0 is shown as 1.
    apoInfo_->setWindowTitle(
        QString::fromStdString("画面<" + std::to_string(CurrentWindow + 1) + ">の入力"));
    VIEW_INPUTClick();
  }
  SetZoomField(Record(CurrentWindow).ZoomPercent);
}

void TMainForm::Tile(Qt::Orientation orientation) {
  QList<QMdiSubWindow*> windows;
  const auto list = mdiArea_->subWindowList(QMdiArea::StackingOrder);
  // Stacking order runs from bottom to top; walked backwards, it gives the topmost window the
  // first place.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->isVisible() && !(*it)->isMinimized()) windows.append(*it);
  if (windows.isEmpty()) return;
  const QRect area = mdiArea_->viewport()->rect();
  const int n = static_cast<int>(windows.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* w = windows[i];
    // A maximised window is restored first, so that the geometry set below applies to its normal
    // state.
    if (w->isMaximized()) w->showNormal();
    QRect r;
    if (orientation == Qt::Horizontal) {
      // One above the other, each as wide as the area.
      int h = area.height() / n;
      // The last window takes the remainder of the division. A height of 400 for three windows
      // gives 133, 133 and 400 - 266 = 134, so no strip is left at the bottom.
      r = QRect(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
    } else {
      int wd = area.width() / n;
      r = QRect(i * wd, 0, i == n - 1 ? area.width() - i * wd : wd, area.height());
    }
    w->setGeometry(r);
  }
}

void TMainForm::WINDOW_ARRANGEClick() {
  Tile(Qt::Horizontal);
  // The windows have new sizes, so their scroll bars are centred again.
  CenterAllScrollBars();
}

void TMainForm::WINDOW_ARRANGE2Click() {
  Tile(Qt::Vertical);
  CenterAllScrollBars();
}

void TMainForm::WINDOW_TILEClick() {
  for (QMdiSubWindow* w : mdiArea_->subWindowList())
    if (w->isMaximized()) w->showNormal();
  mdiArea_->cascadeSubWindows();
  CenterAllScrollBars();
}

void TMainForm::WINDOW_ICONClick() {
  // Figure windows cannot be minimised, so there are no icons to arrange.
}

void TMainForm::FillWindowMenu() {
  // actions() returns a copy, so entries can be removed inside the loop. The property marks the
  // ones added here and spares the fixed commands.
  for (QAction* a : windowMenu_->actions())
    if (a->property("windowEntry").toBool()) {
      windowMenu_->removeAction(a);
      // Deleted later rather than now, in case the action is still in the middle of sending a
      // signal.
      a->deleteLater();
    }
  const auto list = mdiArea_->subWindowList();
  if (list.isEmpty()) return;
  QAction* sep = windowMenu_->addSeparator();
  sep->setProperty("windowEntry", true);
  int k = 1;
  for (QMdiSubWindow* w : list) {
    // The number is the entry's mnemonic: the first window can be chosen with 1. From the tenth
    // on, the first digit repeats an earlier key.
    QAction* a = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(k++).arg(w->windowTitle()));
    a->setProperty("windowEntry", true);
    a->setCheckable(true);
    a->setChecked(w == mdiArea_->currentSubWindow());
    // The pointer becomes null if the window is deleted while its entry still exists, and the
    // click then does nothing.
    QPointer<QMdiSubWindow> target(w);
    connect(a, &QAction::triggered, this, [this, target] {
      if (target) mdiArea_->setActiveSubWindow(target);
    });
  }
}

void TMainForm::HELP_INDEXClick() {
  std::string address = ExplanationAddress(ORV_EXPLANATION_SITE, ProgramFolder, program_.WebPage);
  // A false result means that no page was opened, and the user is told so in a message box.
  if (!Browser().Open(address)) {
    platform::MessageBoxes().Show("Web Browser dose not Exist.", program_.Title,
                                  platform::BoxIcon::Error, platform::BoxButtons::Ok);
  }
}

void TMainForm::HELP_VERSIONClick() {
  if (AboutBox) AboutBox();
}

}  // namespace shell
