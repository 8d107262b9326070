/*
 * Attaches a ScreenHost to each figure window of the shell and routes mouse events, copying and
 * renderer output through it. The host watches the window and its paint box with an event filter,
 * hands mouse events to its zoom box, and gets zoom requests back through the callbacks from
 * BoxWindow. InstallFigureWindows does the binding: first the windows already open, then the
 * creation hook for later ones, the copy commands and the renderer's hooks. HostOf finds a host
 * again from its slot number.
 */
#include "programs/Complex/FrmScrn.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/Round.h"
#include "programs/Complex/Graph.h"
#include "programs/Complex/ZoomAction.h"
#include "shared/plot/Draw_g.h"
#include "shared/shell/Apo_info.h"
#include "shared/shell/FrmScrn.h"
#include "shared/shell/Unitmain.h"

namespace cplane {

QImage ClipboardPicture(const QImage& picture, int W, int H) {
  const int w = std::clamp(W, 0, picture.width());
  const int h = std::clamp(H, 0, picture.height());
  return picture.copy(0, 0, w, h);
}

namespace {

// Takes the buttons held down during the event, not the one that caused it, so several can be set
// together.
MouseState StateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  MouseState s;
  s.Left = buttons & Qt::LeftButton;
  s.Right = buttons & Qt::RightButton;
  s.Middle = buttons & Qt::MiddleButton;
  s.Shift = modifiers & Qt::ShiftModifier;
  s.Ctrl = modifiers & Qt::ControlModifier;
  s.Alt = modifiers & Qt::AltModifier;
  return s;
}

shell::TfrmScreen* WindowOf(int n) {
  if (n < 0 || n >= shell::SlotCount()) return nullptr;
  return dynamic_cast<shell::TfrmScreen*>(shell::Record(n).ScreenForm);
}

void ShowStatus(shell::TMainForm& main, const std::string& text) {
  main.StatusBar()->setText(QString::fromStdString(text));
  main.StatusBar()->repaint();
}

std::string ToolWindowCaption(Program program, int n) {
  if (program == Program::Dunmerrow) return ModelWindowCaption(n);
  // Slots count from 0 and the caption from 1, so slot 0 reads 画面<1>の入力.
  return "画面<" + std::to_string(n + 1) + ">の入力";
}

}  // namespace

// The window is the QObject parent, so Qt deletes the host along with it. box_ comes last because
// BoxWindow reads program_ while the members are being set up.
ScreenHost::ScreenHost(shell::TMainForm& main, shell::TfrmScreen& window, Program program)
    : QObject(&window), main_(main), window_(window), program_(program), box_(BoxWindow()) {
  // HostOf searches by this name; under another one the host would not be found, and its window
  // would be taken for one without a host.
  setObjectName("ScreenHost");
  window_.PaintBox()->installEventFilter(this);
  window_.installEventFilter(this);
  connect(&window_, &QMdiSubWindow::windowStateChanged, this,
          [this](Qt::WindowStates before, Qt::WindowStates now) {
            // Activating a figure window cancels a drag.
            if ((now & Qt::WindowActive) && !(before & Qt::WindowActive)) box_.Cancel();
          });
}

int ScreenHost::Tag() const { return window_.Tag(); }

// Gives the zoom box its access to this window. Each callback looks up the record or the surface
// when it is called, so nothing goes stale when the fields change or the surface is replaced.
ZoomBox::Window ScreenHost::BoxWindow() {
  ZoomBox::Window w;
  w.Frame = [this] {
    const ComplexFields& f = Fields(shell::Record(Tag()));
    return PictureFrame{f.PictureWidth, f.PictureHeight, f.CentreX, f.CentreY, f.HalfWidth};
  };
  w.StoreMouseWorld = [this](Real x, Real y) {
    ComplexFields& f = Fields(Tag());
    f.MouseWorldX = x;
    f.MouseWorldY = y;
  };
  w.MouseWorld = [this](Real& x, Real& y) {
    const ComplexFields& f = Fields(Tag());
    x = f.MouseWorldX;
    y = f.MouseWorldY;
  };
  w.ShowStatus = [this](const std::string& text) { ShowStatus(main_, text); };
  w.Image = [this]() -> QImage* {
    platform::Canvas* c = window_.Surface();
    return c ? c->PixelImage() : nullptr;
  };
  w.Repaint = [this] { window_.PaintBox()->repaint(); };
  w.Zoom = [this](const ZoomRequest& z) { Zoom(z); };
  w.Decimals = program_ == Program::Dunmerrow ? 15 : 17;
  return w;
}

void ScreenHost::ScrollToOrigin() {
  window_.ScrollArea()->verticalScrollBar()->setValue(0);
  window_.ScrollArea()->horizontalScrollBar()->setValue(0);
}

// The main window and the program are copied to locals so that the actions capture those and not
// this host, whose window may be closed while they are still in use.
void ScreenHost::Zoom(const ZoomRequest& z) {
  ZoomActions a;
  shell::TMainForm& main = main_;
  const Program program = program_;
  a.CloseToolWindow = [&main] { main.DestroyToolWindow(); };
  a.CreateWindow = [] { return shell::CreateScreenWindow(); };
  a.ScrollToOrigin = [](int n) {
    if (ScreenHost* h = HostOf(n)) h->ScrollToOrigin();
  };
  a.ConditionDialog = [&main] { return main.RunConditionDialog(shell::CurrentWindow); };
  a.CloseWindow = [](int n) {
    if (shell::TfrmScreen* w = WindowOf(n)) w->close();
  };
  a.DrawWindow = [](int n) { plot::DrawWindow(n); };
  a.EnsureToolWindow = [&main, program] {
    // A tool window that already exists is left as it is, caption included; only a new one is
    // titled and shown.
    if (main.ApoInfo()) return;
    main.CreateToolWindow();
    if (shell::TApoInfo* t = main.ApoInfo()) {
      t->setWindowTitle(QString::fromStdString(ToolWindowCaption(program, shell::CurrentWindow)));
      t->show();
    }
  };
  a.RefreshToolWindow = [&main] { main.RefreshToolWindow(); };
  ZoomWindow(Tag(), z, a);
}

void ScreenHost::CopyScreenToClipboard() {
  platform::Canvas* c = window_.Surface();
  const QImage* picture = c ? c->PixelImage() : nullptr;
  // Leaves before the clipboard is cleared, so a window without a picture does not wipe it.
  if (!picture) return;
  const ComplexFields& f = Fields(shell::Record(Tag()));
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setImage(ClipboardPicture(*picture, f.PictureWidth, f.PictureHeight));
}

// Returning true keeps an event from the watched object. The window's own events are passed on in
// every case; for the paint box the answer depends on the event and on the zoom box.
bool ScreenHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    if (event->type() == QEvent::Show) {
      // The computed picture lies at the top left: show that corner, after
      // the shell has placed the bars.
      QMetaObject::invokeMethod(
          this, [this] { ScrollToOrigin(); }, Qt::QueuedConnection);
    }
    return false;
  }
  // The callbacks use the tag to reach a record, so events from a window without a valid slot pass
  // by untouched.
  if (Tag() < 0 || Tag() >= shell::SlotCount()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      // A press activates its window first (which ends any drag), as the
      // shell's own handler would have; then the press may start a drag.
      if (main_.MdiArea()->activeSubWindow() != &window_)
        main_.MdiArea()->setActiveSubWindow(&window_);
      // A press the zoom box declines goes on to the paint box's own handling.
      return box_.MouseDown(StateOf(e->buttons(), e->modifiers()),
                            platform::Round(e->position().x()), platform::Round(e->position().y()));
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      box_.MouseMove(StateOf(e->buttons(), e->modifiers()), platform::Round(e->position().x()),
                     platform::Round(e->position().y()));
      return true;
    }
    case QEvent::MouseButtonRelease: {
      // Read before MouseUp, which may end the drag. The release is kept back only if it belonged
      // to a drag.
      const bool dragging = box_.Dragging();
      box_.MouseUp();
      return dragging;
    }
    default:
      return false;
  }
}

// Searches only the window's direct children, which is where the constructor puts the host.
ScreenHost* HostOf(int n) {
  shell::TfrmScreen* w = WindowOf(n);
  return w ? w->findChild<ScreenHost*>(QStringLiteral("ScreenHost"), Qt::FindDirectChildrenOnly)
           : nullptr;
}

// Meant to be called once: a second call would wrap the creation hook again and give each new
// window two hosts. The main window is captured by reference and must outlive the hooks.
void InstallFigureWindows(shell::TMainForm& main, Program program) {
  for (int n = 0; n < shell::SlotCount(); ++n)
    if (shell::TfrmScreen* w = WindowOf(n); w && !HostOf(n)) new ScreenHost(main, *w, program);
  // The earlier hook is copied before it is replaced, so the new one can call it without calling
  // itself. If it was empty, no window is made and null is returned.
  auto create = shell::Hooks.CreateWindow;
  shell::Hooks.CreateWindow = [&main, program, create](int slot) -> shell::ScreenWindow* {
    shell::ScreenWindow* made = create ? create(slot) : nullptr;
    if (auto* w = dynamic_cast<shell::TfrmScreen*>(made)) new ScreenHost(main, *w, program);
    return made;
  };
  // The copy commands take the computed picture, not the whole surface.
  for (const char* name : {"EDIT_COPY", "ToolCopy"}) {
    if (QAction* a = main.Command(name)) {
      // Removes the main window's own handlers for the command first; otherwise one trigger would
      // copy twice, the second time from the other handler. A command that does not exist is
      // skipped.
      QObject::disconnect(a, &QAction::triggered, &main, nullptr);
      QObject::connect(a, &QAction::triggered, &main, [&main] {
        if (shell::TfrmScreen* w = main.ActiveScreen())
          if (ScreenHost* h = HostOf(w->Tag())) h->CopyScreenToClipboard();
      });
    }
  }
  Hooks.ShowStatus = [&main](const std::string& text) { ShowStatus(main, text); };
  Hooks.RefreshPicture = [](int n) {
    if (shell::TfrmScreen* w = WindowOf(n)) w->PaintBox()->repaint();
  };
  // Forgets the box on the old picture; a window without a host has none to forget.
  Hooks.PictureRedrawn = [](int n) {
    if (ScreenHost* h = HostOf(n)) h->PictureRedrawn();
  };
}

}  // namespace cplane
