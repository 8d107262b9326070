/*
 * Builds the main window from a program's command table and runs its commands. Menu items, tool
 * buttons and the keys of hidden items reach RunCommand by name, where a program's own handler
 * goes before the shell's. Figure windows live in the MDI area, each tied to a window record by
 * its Tag; commands change the active window's record and then redraw it with plot::DrawWindow.
 * CurrentWindow is shared with the dialogs and the print job, so code that moves it must leave it
 * on the window the user works in. The dialogs are callbacks, checked for being set before they
 * are called.
 */
#include "shared/shell/MainWindow.h"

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

#include "platform/Activation.h"
#include "platform/InputGate.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/Browser.h"
#include "shared/shell/Commands.h"
#include "shared/shell/FigureMouse.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/SpinEdit.h"
#include "shared/shell/ToolWindow.h"

#ifndef ORV_EXPLANATION_SITE
#define ORV_EXPLANATION_SITE ""
#endif

namespace shell {

namespace {

// A separator that would stand at an end of the tool bar or next to
// another, because the buttons between are hidden, is hidden too.
void HideStrayToolSeparators(QToolBar& bar) {
  QAction* pending = nullptr;  // a shown separator after shown buttons
  bool buttonBefore = false;
  for (QAction* a : bar.actions()) {
    if (!a->isVisible()) continue;
    if (a->isSeparator()) {
      // In the order separator, button, separator, separator, button, separator, the first is
      // hidden for want of a button before it, the fourth because the third is still pending, and
      // the last after the loop, as no button follows it.
      if (pending || !buttonBefore) a->setVisible(false);
      if (buttonBefore && !pending) pending = a;
      continue;
    }
    buttonBefore = true;
    pending = nullptr;
  }
  if (pending) pending->setVisible(false);
}

// The distance of one scroll command, in the units of the record's ScrollX and ScrollY.
constexpr int ScrollStep = 25;

// Splits a hint into its tool tip and its status-bar text.
std::pair<QString, QString> SplitHint(const QString& hint) {
  // "Print|Prints the window" gives the tip "Print" and the status text "Prints the window"; a
  // hint without a bar serves as both.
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

// The default about box, used until InstallStandardDialogs replaces the callback. The box lives on
// the stack and deletes its child widgets when exec has returned.
void ShowMinimalAboutBox(QWidget* parent, const ProgramDescriptor& program) {
  QDialog box(parent);
  box.setWindowTitle(QStringLiteral("バージョン情報"));
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(new QLabel(QString::fromStdString(program.Title), &box));
  layout->addWidget(new QLabel(QString::fromStdString(program.Version), &box));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  layout->addWidget(buttons);
  box.exec();
}

// Enter in the zoom field takes its value at once and goes no further.
class ZoomKeyFilter : public QObject {
 public:
  // The filter is a child of the main window, which deletes it, so the reference it keeps does not
  // outlive the window.
  ZoomKeyFilter(MainWindow& main) : QObject(&main), main_(main) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        main_.RunCommand("ApplyZoomField");
        return true;
      }
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  MainWindow& main_;
};

}  // namespace

MainWindow::MainWindow(const ProgramDescriptor& program, std::vector<std::string> arguments)
    : program_(program), arguments_(std::move(arguments)), table_(ProgramCommands(program_)) {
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
  // The stretch of 1 gives the MDI area all the height that the tool bar, the status bar and the
  // two lines leave.
  layout->addWidget(mdiArea_, 1);
  panel1_ = MakeLine(central, "Panel1");
  layout->addWidget(panel1_);
  statusBar_ = new QLabel(central);
  statusBar_->setObjectName("StatusBar");
  statusBar_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  statusBar_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  layout->addWidget(statusBar_);
  setCentralWidget(central);

  RegisterShellHandlers();
  BuildCommands();
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, &MainWindow::OnSubWindowActivated);

  // Defaults that can be replaced later; InstallStandardDialogs puts its own about box in place of
  // this one.
  ExitProgram = [] { QCoreApplication::exit(0); };
  ShowAboutBox = [this] { ShowMinimalAboutBox(this, program_); };

  // The hooks must be set before InitMainWindow, which works through them, and after the widgets
  // and commands that they use have been built.
  BindWindowHooks();
  InitMainWindow(WindowTable);
}

MainWindow::~MainWindow() {
  // The figure windows go first, while the handlers they call still exist.
  disconnect(mdiArea_, nullptr, this, nullptr);
  // The zoom field loses the focus as the window goes and clamps its text:
  // the change must no longer reach this half-destroyed window.
  disconnect(toolZoom_, nullptr, this, nullptr);
  // The tool window was made with a reference to this window, so it goes while the window is still
  // whole.
  toolWindow_.reset();
  // subWindowList returns a copy, so deleting the windows does not disturb the loop. Left to the
  // base class, they would be deleted only after this class's members are gone.
  for (QMdiSubWindow* w : mdiArea_->subWindowList()) delete w;
  // Hooks is global and its functions capture this window, so they are emptied here; this comes
  // last because the figure windows may still call them while they are deleted.
  Hooks = WindowHooks{};
}

void MainWindow::BindWindowHooks() {
  Hooks.CreateWindow = [this](int) -> ScreenWindow* { return CreateFigureWindow(); };
  Hooks.SetCaption = [this](ScreenWindow* w, const std::string& caption) {
    auto* f = dynamic_cast<FigureWindow*>(w);
    if (!f) return;
    // A program's own caption function goes before the caption that is passed in.
    f->setWindowTitle(program_.WindowCaption ? program_.WindowCaption(f->Tag())
                                             : QString::fromStdString(caption));
  };
  Hooks.EnableCommand = [this](std::string_view name, bool enabled) {
    EnableCommand(name, enabled);
  };
  Hooks.WindowCommands = WindowCommandsOf(table_);
  // The zoom field is built apart from the command table, so its name is added by hand.
  Hooks.WindowCommands.push_back("ToolZoom");
  Hooks.FreeSlotCommands = FreeSlotCommandsOf(table_);
  Hooks.SetStatusBarHeight = [this](int h) { statusBar_->setFixedHeight(h); };
  Hooks.PlaceMainWindow = [this](int left, int top, int width, int height) {
    move(left, top);
    resize(width, height);
  };
  Hooks.CannotCreateWindow = [] {
    platform::MessageBoxes().Beep(platform::BoxIcon::Exclamation);
    platform::MessageBoxes().Show("新しいフォームが作成できません", "確　認",
                                  platform::BoxIcon::Exclamation, platform::BoxButtons::Ok);
  };
}

void MainWindow::RegisterShellHandlers() {
  auto on = [this](const char* name, void (MainWindow::*handler)()) {
    // Each member function is wrapped to take the window as its argument, the same way a program's
    // own handlers are called.
    shellHandlers_[name] = [handler](MainWindow& m) { (m.*handler)(); };
  };
  on("FILE_PRINT", &MainWindow::FILE_PRINTClick);
  on("FILE_PrinterSet", &MainWindow::FILE_PrinterSetClick);
  on("FILE_EXIT", &MainWindow::FILE_EXITClick);
  on("ToolInfo", &MainWindow::ToolInfoClick);
  on("EDIT_RESET", &MainWindow::EDIT_RESETClick);
  on("EDIT_COPY", &MainWindow::EDIT_COPYClick);
  on("VIEW_UP", &MainWindow::VIEW_UPClick);
  on("VIEW_DOWN", &MainWindow::VIEW_DOWNClick);
  on("VIEW_LEFT", &MainWindow::VIEW_LEFTClick);
  on("VIEW_RIGHT", &MainWindow::VIEW_RIGHTClick);
  on("VIEW_TOOL", &MainWindow::VIEW_TOOLClick);
  on("VIEW_STATUS", &MainWindow::VIEW_STATUSClick);
  on("VIEW_INPUT", &MainWindow::VIEW_INPUTClick);
  on("WINDOW_NEW", &MainWindow::WINDOW_NEWClick);
  on("WINDOW_ARRANGE", &MainWindow::WINDOW_ARRANGEClick);
  on("WINDOW_ARRANGE2", &MainWindow::WINDOW_ARRANGE2Click);
  on("WINDOW_TILE", &MainWindow::WINDOW_TILEClick);
  on("WINDOW_ICON", &MainWindow::WINDOW_ICONClick);
  on("HELP_INDEX", &MainWindow::HELP_INDEXClick);
  on("HELP_VERSION", &MainWindow::HELP_VERSIONClick);
  // The shell runs these four steps by name too, so that a program can replace them with handlers
  // of its own.
  on("ApplyZoomField", &MainWindow::ApplyZoomField);
  on("CenterAllScrollBars", &MainWindow::CenterAllScrollBars);
  on("FormShow", &MainWindow::FormShow);
  on("NewWindowScrollBars", &MainWindow::NewWindowScrollBars);
}

// Goes straight to the shell's handler. A program's handler that extends a standard command needs
// this way, because RunCommand with the same name would only call that handler again.
bool MainWindow::RunShellCommand(std::string_view name) {
  auto it = shellHandlers_.find(name);
  if (it == shellHandlers_.end()) return false;
  it->second(*this);
  return true;
}

// A program's entry with an empty function counts as none, and the shell's handler runs. False
// means that neither side knows the name.
bool MainWindow::RunCommand(std::string_view name) {
  auto own = program_.Handlers.find(name);
  if (own != program_.Handlers.end() && own->second) {
    own->second(*this);
    return true;
  }
  return RunShellCommand(name);
}

QAction* MainWindow::MakeAction(const CommandSpec& c) {
  auto* a = new QAction(c.Caption, this);
  a->setObjectName(QString::fromStdString(c.Name));
  if (!c.Shortcut.isEmpty()) a->setShortcut(c.Shortcut);
  if (c.Checkable) {
    a->setCheckable(true);
    // Checkable commands start checked; VIEW_TOOLClick and VIEW_STATUSClick later set the mark
    // from what is really shown. setChecked does not emit triggered, so setting the mark does not
    // run the command again.
    a->setChecked(true);
  }
  // Runs lets one command stand in for another: a tool button whose Runs is "FILE_PRINT" does what
  // the menu item does. The name is captured by value because the connection outlives this call.
  const std::string runs = c.Runs.empty() ? c.Name : c.Runs;
  connect(a, &QAction::triggered, this, [this, runs] { RunCommand(runs); });
  commands_[c.Name] = a;
  return a;
}

void MainWindow::BuildCommands() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  // Items and separators find their menu here by name, so a menu must stand before them in the
  // table. An item that finds none goes straight onto the menu bar, and such a separator is
  // dropped.
  std::map<std::string, QMenu*, std::less<>> menus;
  for (const CommandSpec& c : table_) {
    using K = CommandSpec::Kind;
    switch (c.What) {
      case K::Menu: {
        QMenu* m = bar->addMenu(c.Caption);
        m->setObjectName(QString::fromStdString(c.Name));
        m->menuAction()->setObjectName(QString::fromStdString(c.Name));
        m->menuAction()->setVisible(c.Visible);
        menus[c.Name] = m;
        if (c.Name == "mWINDOW") {
          windowMenu_ = m;
          // The list of open windows is made afresh each time the menu opens, so nothing has to
          // update it when windows come and go.
          connect(m, &QMenu::aboutToShow, this, &MainWindow::FillWindowMenu);
        }
        break;
      }
      case K::Separator: {
        auto it = menus.find(c.Menu);
        if (it == menus.end()) break;
        QAction* sep = it->second->addSeparator();
        sep->setObjectName(QString::fromStdString(c.Name));
        sep->setVisible(c.Visible);
        break;
      }
      case K::Item: {
        QAction* a = MakeAction(c);
        if (!c.Hint.isEmpty()) a->setStatusTip(c.Hint);
        auto it = menus.find(c.Menu);
        if (it != menus.end())
          it->second->addAction(a);
        else
          bar->addAction(a);
        a->setVisible(c.Visible);
        if (!c.Visible && !c.Shortcut.isEmpty()) {
          // A hidden item's own shortcut is inert; its key is bound to the window.
          auto* key = new QShortcut(c.Shortcut, this);
          key->setObjectName(QString::fromStdString(c.Name + "Key"));
          // The key triggers the action itself, so it runs the same command as the item would.
          connect(key, &QShortcut::activated, a, &QAction::trigger);
        }
        break;
      }
      case K::ToolButton: {
        auto [tip, status] = SplitHint(c.Hint);
        QAction* a = MakeAction(c);
        // MakeAction has set the caption as the text; a tool button shows the tip part of its hint
        // instead.
        a->setText(tip);
        a->setToolTip(tip);
        if (!status.isEmpty()) a->setStatusTip(status);
        if (c.Icon) a->setIcon(c.Icon());
        toolBar_->addAction(a);
        // The tool bar makes the button when the action is added, so it can be asked for only
        // after addAction.
        if (QWidget* button = toolBar_->widgetForAction(a)) button->setFixedSize(24, 22);
        a->setVisible(c.Visible);
        break;
      }
      case K::ToolSeparator:
        toolBar_->addSeparator()->setVisible(c.Visible);
        break;
    }
  }
  // The field comes after the buttons of the table. Stray separators are looked for only then, so
  // that one standing between the last button and a shown field is kept.
  BuildZoomField();
  HideStrayToolSeparators(*toolBar_);
}

void MainWindow::BuildZoomField() {
  toolZoom_ = new IntSpinEdit(toolBar_);
  toolZoom_->setObjectName("ToolZoom");
  toolZoom_->SetMinValue(10);
  toolZoom_->SetMaxValue(500);
  toolZoom_->SetIncrement(10);
  // Three characters are enough for the largest value, 500.
  toolZoom_->SetMaxLength(3);
  toolZoom_->setFixedWidth(50);
  QPalette pal = toolZoom_->palette();
  pal.setColor(QPalette::Base, Qt::white);
  toolZoom_->setPalette(pal);
  QFont f(QStringLiteral("ＭＳ ゴシック"));
  f.setPixelSize(13);
  toolZoom_->setFont(f);
  toolZoom_->installEventFilter(new ZoomKeyFilter(*this));
  // Connected after the limits are set, so the setup above runs no command. From here on the zoom
  // follows the typing: for 150, the "1" is passed over by ApplyZoomField, then 15 and 150 are
  // each drawn. With no window open, nothing is run.
  connect(toolZoom_, &QLineEdit::textChanged, this, [this] {
    if (!mdiArea_->subWindowList().isEmpty()) RunCommand("ApplyZoomField");
  });
  QAction* field = toolBar_->addWidget(toolZoom_);
  const auto& hidden = program_.HiddenCommands;
  // A widget in a tool bar is shown and hidden through its action; hiding the widget itself does
  // not work there.
  if (std::find(hidden.begin(), hidden.end(), "ToolZoom") != hidden.end()) field->setVisible(false);
  commands_["ToolZoom"] = toolZoom_;
}

// Null for an unknown name, and also for "ToolZoom", whose entry is a widget and not an action.
QAction* MainWindow::Command(std::string_view name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : qobject_cast<QAction*>(it->second);
}

void MainWindow::EnableCommand(std::string_view name, bool enabled) {
  auto it = commands_.find(name);
  // Unknown names are passed over, so a caller may name a command that this program's table does
  // not have.
  if (it == commands_.end()) return;
  if (auto* a = qobject_cast<QAction*>(it->second))
    a->setEnabled(enabled);
  else if (auto* w = qobject_cast<QWidget*>(it->second))
    w->setEnabled(enabled);
}

bool MainWindow::event(QEvent* e) {
  // Qt sends the hints of menu items and tool buttons as status tip events. They are taken here
  // because the status bar is a plain label, which QMainWindow would not fill.
  if (e->type() == QEvent::StatusTip) {
    ShowHintInStatusBar(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }
  return QMainWindow::event(e);
}

void MainWindow::ShowHintInStatusBar(const QString& hint) { statusBar_->setText(hint); }

FigureWindow* MainWindow::CreateFigureWindow() {
  auto window = std::make_unique<FigureWindow>(*this, nullptr);
  FigureWindow* w = window.get();
  // The mouse handling is in place before the window is shown and can receive events.
  w->SetMouse(MakeFigureMouse(program_, *w));
  mdiArea_->addSubWindow(window.release());  // the area owns its windows
  w->show();
  mdiArea_->setActiveSubWindow(w);
  return w;
}

FigureWindow* MainWindow::ActiveScreen() const {
  // The current window is still known while a dialog or another window outside the area is active,
  // when activeSubWindow would give null.
  QMdiSubWindow* w = mdiArea_->currentSubWindow();
  if (!w) w = mdiArea_->activeSubWindow();
  auto* screen = qobject_cast<FigureWindow*>(w);
  // A window counts only while its record points back to it; one that its record has let go of is
  // passed over.
  if (screen && Record(screen->Tag()).ScreenForm == screen) return screen;
  // A closing window leaves no current one behind: take the newest open.
  const auto list = mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder);
  // This order ends with the window activated last, so the list is walked backwards.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    auto* s = qobject_cast<FigureWindow*>(*it);
    if (s && Record(s->Tag()).ScreenForm == s) return s;
  }
  return nullptr;
}

int MainWindow::ActiveSlot() const {
  const FigureWindow* active = ActiveScreen();
  return active ? active->Tag() : -1;
}

void MainWindow::OnSubWindowActivated(QMdiSubWindow* w) {
  // Qt also emits this signal with null when no window is active any more; the cast then gives
  // null and nothing is done.
  if (auto* screen = qobject_cast<FigureWindow*>(w)) {
    if (Record(screen->Tag()).ScreenForm == screen) screen->FormActivate();
  }
}

void MainWindow::CreateToolWindow() {
  if (toolWindow_) return;  // one at a time
  if (program_.CreateToolWindow)
    toolWindow_ = program_.CreateToolWindow(*this);
  else
    toolWindow_ = std::make_unique<ToolWindow>(*this, QSize(175, 165));
  // A print job disables the tool window that exists when it starts, so one made during the job
  // must be disabled here. The end of the job enables whichever there is.
  if (plot::PrintJobRunning()) toolWindow_->setEnabled(false);
}

// The result is non-null only when a tool window was made by this call; an existing one gives null
// as well, so the caller shows only a new one.
ToolWindow* MainWindow::EnsureToolWindow() {
  if (toolWindow_ || !AnyWindowOpen()) return nullptr;
  CreateToolWindow();
  if (toolWindow_) toolWindow_->setWindowTitle(ToolWindowCaption(program_, CurrentWindow));
  return toolWindow_.get();
}

void MainWindow::DestroyToolWindow() {
  if (!toolWindow_) return;
  toolWindow_->CloseByShell();
  toolWindow_.reset();
}

void MainWindow::RefreshToolWindow() {
  // A hidden tool window may fall behind, since VIEW_INPUTClick refreshes it when it is shown
  // again.
  if (toolWindow_ && toolWindow_->isVisible()) toolWindow_->Refresh();
}

void MainWindow::VIEW_INPUTClick() {
  if (!toolWindow_) return;
  toolWindow_->show();
  toolWindow_->Refresh();
}

void MainWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // A window gets a show event each time it is shown, but the start must run only once. The first
  // figure window is laid out before the program opens its arguments.
  if (!shown_) {
    shown_ = true;
    RunCommand("FormShow");
    if (program_.OpenArguments) program_.OpenArguments(*this, arguments_);
  }
}

void MainWindow::FormShow() {
  // The layout is worked out now so that the MDI area has its real size before the first window is
  // maximised in it and its scroll bars are centred.
  if (QLayout* l = layout()) l->activate();
  FigureWindow* first = nullptr;
  if (SlotCount() > 0) first = dynamic_cast<FigureWindow*>(Record(0).ScreenForm);
  if (first) {
    first->showMaximized();
    first->CenterScrollBars();
  }
  if (FigureWindow* active = ActiveScreen()) plot::DrawWindow(active->Tag());
  VIEW_INPUTClick();
}

void MainWindow::closeEvent(QCloseEvent* e) {
  // The program may keep the window open (a document not yet saved).
  if (program_.CanClose && !program_.CanClose(*this)) {
    e->ignore();
    return;
  }
  // The tool window goes only after the program has agreed, so a refused close leaves it as it
  // was.
  DestroyToolWindow();
  e->accept();
  if (Closed) Closed();
}

bool MainWindow::RunConditionDialog(int slot) {
  // The dialog finds its window through CurrentWindow, which stays on this slot afterwards.
  // Without a dialog the answer counts as accepted.
  CurrentWindow = slot;
  bool ok = ShowConditionDialog ? ShowConditionDialog() : true;
  RefreshToolWindow();
  return ok;
}

void MainWindow::RunPrintJob(int first, int last, int copies, int zoomPercent) {
  // Paints at once, before the windows are disabled and the job begins.
  repaint();
  // Both windows are disabled until the job ends, however it ends; a change
  // in the tool window would otherwise be drawn onto the printer.
  // Afterwards the caret is back where it was.
  const platform::ReturnActivation back;
  // The local objects of this method undo their work in reverse order, also when the job throws:
  // the busy state ends, CurrentWindow is restored, the progress closes, the windows are enabled,
  // and the activation comes back last. Keep their order when adding to them.
  struct Disable {
    MainWindow& m;
    // Disabling takes the caret out of a window; each gets its own back.
    QPointer<QWidget> mainFocus, toolFocus;
    explicit Disable(MainWindow& main)
        : m(main),
          mainFocus(main.focusWidget()),
          toolFocus(main.toolWindow_ ? main.toolWindow_->focusWidget() : nullptr) {
      m.setEnabled(false);
      if (m.toolWindow_) m.toolWindow_->setEnabled(false);
    }
    ~Disable() {
      m.setEnabled(true);
      if (m.toolWindow_) m.toolWindow_->setEnabled(true);
      // Focus is given back only after both windows are enabled, as a disabled widget cannot take
      // it. The pointers turn null if a widget was deleted during the job.
      for (QWidget* w : {mainFocus.data(), toolFocus.data()})
        if (w) w->setFocus(Qt::ActiveWindowFocusReason);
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
  plot::PrintWindows(first, last, copies, zoomPercent, true, true);
}

// Asks whether the bar would show along with the main window, so the answer is also right before
// the window itself is shown.
bool MainWindow::ToolBarShowing() const { return toolBar_->isVisibleTo(this); }

int MainWindow::StatusBarHeight() const { return statusBar_ ? statusBar_->height() : 0; }

// A changed text emits textChanged, so this also runs ApplyZoomField on the active window when one
// is open. Setting the text that is already there does nothing.
void MainWindow::SetZoomField(int percent) { toolZoom_->setText(QString::number(percent)); }

void MainWindow::ApplyZoomField() {
  auto v = TextToInteger(toolZoom_->text().toStdString());
  if (!v || *v < 10) return;  // still being typed
  FigureWindow* active = ActiveScreen();
  if (!active) return;
  Record(active->Tag()).ZoomPercent = *v;
  plot::DrawWindow(active->Tag());
}

void MainWindow::ShowZoomOfActive() {
  if (FigureWindow* active = ActiveScreen()) SetZoomField(Record(active->Tag()).ZoomPercent);
}

void MainWindow::CenterAllScrollBars() {
  for (int i = 0; i < SlotCount(); ++i) {
    const MDIrec1& r = Record(i);
    // A slot of the table need not hold an open window, so both the mark and the pointer are
    // checked.
    if (r.InUse == 1 && r.ScreenForm) {
      if (auto* f = dynamic_cast<FigureWindow*>(r.ScreenForm)) f->CenterScrollBars();
    }
  }
}

// ---------------------------------------------------------------------------
// Commands

void MainWindow::FILE_PRINTClick() {
  if (FilePrint) FilePrint();
}

void MainWindow::FILE_PrinterSetClick() {
  if (PrinterSetup) PrinterSetup();
}

void MainWindow::FILE_EXITClick() {
  if (ExitProgram) ExitProgram();
}

void MainWindow::ToolInfoClick() {
  FigureWindow* active = ActiveScreen();
  if (!active) return;
  // The answer is not used: the window is redrawn and the zoom field set after a cancel too.
  RunConditionDialog(active->Tag());
  update();
  plot::DrawWindow(CurrentWindow);
  SetZoomField(Record(CurrentWindow).ZoomPercent);
}

void MainWindow::EDIT_RESETClick() {
  FigureWindow* active = ActiveScreen();
  if (!active) return;
  platform::BoxResult answer =
      platform::MessageBoxes().Show("現在の画面を初期値に戻してよいですか？", "確認",
                                    platform::BoxIcon::Question, platform::BoxButtons::YesNo);
  if (answer != platform::BoxResult::Yes) return;
  InitWindowRecord(WindowTable, active->Tag(), false);
  SetZoomField(Record(active->Tag()).ZoomPercent);
  // When the field already showed the initial zoom, setting it emitted no change, so the redraw is
  // asked for here.
  RunCommand("ApplyZoomField");
  if (toolWindow_) {
    toolWindow_->SetReady(false);
    toolWindow_->Refresh();
    toolWindow_->SetReady(true);
  }
}

void MainWindow::EDIT_COPYClick() {
  if (FigureWindow* active = ActiveScreen()) active->CopyScreenToClipboard();
}

// Moves the active window's view and keeps each offset between minus and plus its origin. With
// OriginX 200, a step of 25 from 190 stops at 200, and a step of -25 from -190 stops at -200. An
// axis whose step is 0 is left alone.
void MainWindow::Scroll(int dx, int dy) {
  FigureWindow* active = ActiveScreen();
  if (!active) return;
  MDIrec1& r = Record(active->Tag());
  if (dx < 0) r.ScrollX = std::max(r.ScrollX + dx, -r.OriginX);
  if (dx > 0) r.ScrollX = std::min(r.ScrollX + dx, r.OriginX);
  if (dy < 0) r.ScrollY = std::max(r.ScrollY + dy, -r.OriginY);
  if (dy > 0) r.ScrollY = std::min(r.ScrollY + dy, r.OriginY);
  plot::DrawWindow(active->Tag());
}

void MainWindow::VIEW_UPClick() { Scroll(0, -ScrollStep); }
void MainWindow::VIEW_DOWNClick() { Scroll(0, ScrollStep); }
void MainWindow::VIEW_LEFTClick() { Scroll(-ScrollStep, 0); }
void MainWindow::VIEW_RIGHTClick() { Scroll(ScrollStep, 0); }

void MainWindow::VIEW_TOOLClick() {
  // Taken relative to this window, so the switch is right even while the main window itself is
  // hidden. The line above the tool bar goes with the bar.
  bool visible = !toolBar_->isVisibleTo(this);
  toolBar_->setVisible(visible);
  panel2_->setVisible(visible);
  // The state may be changed without the menu item, and a program's table may lack it, so the mark
  // is set from the new state and only if the action exists.
  if (QAction* a = Command("VIEW_TOOL")) a->setChecked(visible);
}

void MainWindow::VIEW_STATUSClick() {
  bool visible = !statusBar_->isVisibleTo(this);
  statusBar_->setVisible(visible);
  panel1_->setVisible(visible);
  if (QAction* a = Command("VIEW_STATUS")) a->setChecked(visible);
}

void MainWindow::WINDOW_NEWClick() {
  // The window the user worked in: a cancelled new window may hand back to it.
  const QPointer<FigureWindow> before = ActiveScreen();
  // The tool window is made anew at the end, with the caption of the window that is then current.
  DestroyToolWindow();
  if (!CreateScreenWindow()) return;
  ShowZoomOfActive();
  FigureWindow* created = ActiveScreen();
  if (created) {
    // CurrentWindow must name the new window before the condition dialog runs and edits that slot.
    CurrentWindow = created->Tag();
    RunCommand("NewWindowScrollBars");
  }
  if (RunConditionDialog(CurrentWindow)) {
    update();
    plot::DrawWindow(CurrentWindow);
  } else {
    // The new window is closed first, so that the choice of the next current window no longer
    // finds it open.
    if (created) created->close();
    MakeCurrent(WindowAfterNewWindowCancel(before));
    update();
  }
  if (EnsureToolWindow()) VIEW_INPUTClick();
  // After the only window was cancelled, CurrentWindow is -1 and there is no record to read.
  if (IsOpenWindow(CurrentWindow)) SetZoomField(Record(CurrentWindow).ZoomPercent);
}

FigureWindow* MainWindow::WindowAfterNewWindowCancel(FigureWindow* before) const {
  switch (program_.AfterNewWindowCancel) {
    case WindowAfterCancel::ActiveWindow:
      // The workspace activates a window of its own choosing when the new
      // one closes; the user's is the one that was active before.
      if (before && IsOpenWindow(before->Tag()) && Record(before->Tag()).ScreenForm == before)
        return before;
      return ActiveScreen();
    case WindowAfterCancel::FirstOpenWindow:
      // A negative slot means that no window is open.
      if (const int first = FirstOpenWindow(); first >= 0)
        return dynamic_cast<FigureWindow*>(Record(first).ScreenForm);
      return nullptr;
  }
  return nullptr;
}

void MainWindow::MakeCurrent(FigureWindow* window) {
  if (!window) {
    // With no window left, -1 stands for none; code that reads a record by CurrentWindow has to
    // check it first, as WINDOW_NEWClick does.
    CurrentWindow = -1;
    return;
  }
  // Active too, for the scroll and zoom commands follow the active window.
  CurrentWindow = window->Tag();
  mdiArea_->setActiveSubWindow(window);
}

void MainWindow::NewWindowScrollBars() {
  if (FigureWindow* created = ActiveScreen()) created->CenterScrollBars();
}

void MainWindow::Tile(Qt::Orientation orientation) {
  QList<QMdiSubWindow*> windows;
  const auto list = mdiArea_->subWindowList(QMdiArea::StackingOrder);
  // The stacking order ends with the topmost window, so walking it backwards gives that window the
  // first place, at the top or at the left.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if ((*it)->isVisible() && !(*it)->isMinimized()) windows.append(*it);
  if (windows.isEmpty()) return;
  const QRect area = mdiArea_->viewport()->rect();
  const int n = static_cast<int>(windows.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* w = windows[i];
    // A maximised window is restored first, so that it takes the place set below.
    if (w->isMaximized()) w->showNormal();
    QRect r;
    if (orientation == Qt::Horizontal) {
      // One above the other, each as wide as the area.
      int h = area.height() / n;
      // The last window takes what the division leaves over: a height of 500 for three windows
      // gives 166, 166 and 168.
      r = QRect(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
    } else {
      int wd = area.width() / n;
      r = QRect(i * wd, 0, i == n - 1 ? area.width() - i * wd : wd, area.height());
    }
    w->setGeometry(r);
  }
}

void MainWindow::WINDOW_ARRANGEClick() {
  Tile(Qt::Horizontal);
  // Tiling has changed the window sizes, so the scroll bars are centred again; by name, so a
  // program can do it its own way.
  RunCommand("CenterAllScrollBars");
}

void MainWindow::WINDOW_ARRANGE2Click() {
  Tile(Qt::Vertical);
  RunCommand("CenterAllScrollBars");
}

void MainWindow::WINDOW_TILEClick() {
  for (QMdiSubWindow* w : mdiArea_->subWindowList())
    if (w->isMaximized()) w->showNormal();
  mdiArea_->cascadeSubWindows();
  RunCommand("CenterAllScrollBars");
}

void MainWindow::WINDOW_ICONClick() {
  // Figure windows cannot be minimised, so there are no icons to arrange.
}

void MainWindow::FillWindowMenu() {
  // Only entries marked here on an earlier opening are removed; the menu's fixed items stay. The
  // loop runs over a copy of the list, so removing is allowed, and deletion waits until control is
  // back in the event loop.
  for (QAction* a : windowMenu_->actions())
    if (a->property("windowEntry").toBool()) {
      windowMenu_->removeAction(a);
      a->deleteLater();
    }
  const auto list = mdiArea_->subWindowList();
  if (list.isEmpty()) return;
  QAction* sep = windowMenu_->addSeparator();
  sep->setProperty("windowEntry", true);
  int k = 1;
  for (QMdiSubWindow* w : list) {
    QAction* a = windowMenu_->addAction(WindowMenuEntry(k++, w->windowTitle()));
    a->setProperty("windowEntry", true);
    a->setCheckable(true);
    a->setChecked(w == mdiArea_->currentSubWindow());
    // The window may be closed before the entry is chosen; the guarded pointer is then null and
    // the entry does nothing.
    QPointer<QMdiSubWindow> target(w);
    connect(a, &QAction::triggered, this, [this, target] {
      if (target) mdiArea_->setActiveSubWindow(target);
    });
  }
}

void MainWindow::HELP_INDEXClick() {
  std::string address = ExplanationAddress(ORV_EXPLANATION_SITE, ProgramFolder, program_.WebPage);
  if (!Browser().Open(address)) {
    platform::MessageBoxes().Show("Web Browser dose not Exist.", program_.Title,
                                  platform::BoxIcon::Error, platform::BoxButtons::Ok);
  }
}

void MainWindow::HELP_VERSIONClick() {
  if (ShowAboutBox) ShowAboutBox();
}

ShellDialogs& InstallStandardDialogs(MainWindow& main, DialogOptions options) {
  // The callbacks below keep a reference to this object and are themselves held by the main
  // window, its owner.
  auto& dialogs = *new ShellDialogs(main, std::move(options));  // owned by the main window
  const ProgramDescriptor& program = main.Program();
  if (program.MakeConditionDialog) dialogs.UseConditions(program.MakeConditionDialog(main));
  if (program.MakePrintDialog) dialogs.UsePrintRange(program.MakePrintDialog(main));
  main.FilePrint = [&dialogs] { dialogs.FILE_PRINTClick(); };
  main.PrinterSetup = [&dialogs] { dialogs.ShowPrinterSetup(); };
  // CurrentWindow is read at the time of the call, after RunConditionDialog has set it to the slot
  // to edit.
  main.ShowConditionDialog = [&dialogs] { return dialogs.Conditions().Run(CurrentWindow); };
  main.ShowAboutBox = [&dialogs] { dialogs.ShowAboutBox(); };
  main.ShowPrintProgress = [&dialogs] { dialogs.ShowProgress(); };
  main.ClosePrintProgress = [&dialogs] { dialogs.CloseProgress(); };
  return dialogs;
}

}  // namespace shell
