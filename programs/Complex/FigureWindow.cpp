/*
 * Links the shell's figure windows to the zoom box and the renderer. Mouse events enter ZoomMouse,
 * are turned into a MouseState and go to the box, which reads and updates its window through the
 * callbacks made in BoxWindow. A zoom request comes back through Zoom, which gives ZoomWindow the
 * shell actions it may run. In the other direction, InstallRenderHooks lets the renderer show
 * status and pictures. Windows are looked up by slot number at each use, and a slot without one is
 * passed over.
 */
#include "programs/Complex/FigureWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>

#include "programs/Complex/ComplexProgram.h"
#include "programs/Complex/Figure.h"
#include "programs/Complex/ZoomAction.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/ToolWindow.h"

namespace cplane {

// Sizes are held within the picture: a W of 800 on a picture 640 wide copies 640 columns, and a
// negative one counts as 0.
QImage ClipboardPicture(const QImage& picture, int W, int H) {
  const int w = std::clamp(W, 0, picture.width());
  const int h = std::clamp(H, 0, picture.height());
  return picture.copy(0, 0, w, h);
}

namespace {

MouseState StateOf(const shell::ShiftState& s) {
  MouseState m;
  m.Left = s.Left;
  m.Right = s.Right;
  m.Middle = s.Middle;
  m.Shift = s.Shift;
  m.Ctrl = s.Ctrl;
  m.Alt = s.Alt;
  return m;
}

void ShowStatusNow(QLabel* bar, const std::string& text) {
  if (!bar) return;
  bar->setText(QString::fromStdString(text));
  // Painted at once, because the renderer works inside one long call and a posted update would
  // wait until control returns to the event loop.
  bar->repaint();
}

}  // namespace

// Null for a slot out of range, an empty slot or a form of another class, so callers need only
// this one test.
shell::FigureWindow* WindowOf(int n) {
  if (n < 0 || n >= shell::SlotCount()) return nullptr;
  return dynamic_cast<shell::FigureWindow*>(shell::Record(n).ScreenForm);
}

ZoomMouse* ZoomMouseOf(int n) {
  shell::FigureWindow* w = WindowOf(n);
  return w ? dynamic_cast<ZoomMouse*>(w->Mouse()) : nullptr;
}

void ScrollToOrigin(int n) {
  shell::FigureWindow* w = WindowOf(n);
  if (!w) return;
  w->ScrollArea()->verticalScrollBar()->setValue(0);
  w->ScrollArea()->horizontalScrollBar()->setValue(0);
}

void ResetAllScrollBars() {
  for (int n = 0; n < shell::SlotCount(); ++n)
    if (shell::Record(n).InUse == 1) ScrollToOrigin(n);
}

void CopyScreenToClipboard(int n) {
  shell::FigureWindow* w = WindowOf(n);
  platform::Canvas* c = w ? w->Surface() : nullptr;
  const QImage* picture = c ? c->PixelImage() : nullptr;
  // Tested before the clipboard is cleared, so without a picture its old contents stay.
  if (!picture) return;
  const ComplexFields& f = Fields(shell::Record(n));
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setImage(ClipboardPicture(*picture, f.PictureWidth, f.PictureHeight));
}

// box_ is built last because BoxWindow reads program_ at once. Its callbacks keep this pointer, so
// the object must stay where it was made.
ZoomMouse::ZoomMouse(shell::FigureWindow& window, Program program)
    : window_(window), program_(program), box_(BoxWindow()) {}

ZoomBox::Window ZoomMouse::BoxWindow() {
  ZoomBox::Window w;
  // The fields are read at each call and not stored here, so the box sees a size or centre that
  // was changed since the mouse was made.
  w.Frame = [this] {
    const ComplexFields& f = Fields(shell::Record(window_.Tag()));
    return PictureFrame{f.PictureWidth, f.PictureHeight, f.CentreX, f.CentreY, f.HalfWidth};
  };
  w.StoreMouseWorld = [this](Real x, Real y) {
    ComplexFields& f = Fields(window_.Tag());
    f.MouseWorldX = x;
    f.MouseWorldY = y;
  };
  w.MouseWorld = [this](Real& x, Real& y) {
    const ComplexFields& f = Fields(window_.Tag());
    x = f.MouseWorldX;
    y = f.MouseWorldY;
  };
  w.ShowStatus = [this](const std::string& text) {
    window_.Main().ShowHintInStatusBar(QString::fromStdString(text));
  };
  w.Image = [this]() -> QImage* {
    platform::Canvas* c = window_.Surface();
    return c ? c->PixelImage() : nullptr;
  };
  w.Repaint = [this] { window_.PaintBox()->repaint(); };
  w.Zoom = [this](const ZoomRequest& z) { Zoom(z); };
  w.Decimals = program_ == Program::Dunmerrow ? 15 : 17;
  return w;
}

void ZoomMouse::Down(shell::FigureWindow& w, Qt::MouseButton, shell::ShiftState shift, int x,
                     int y) {
  const int tag = w.Tag();
  if (tag < 0 || tag >= shell::SlotCount()) return;
  // A press activates its window first (which ends any drag); then the
  // press may start one.
  if (QMdiArea* area = w.mdiArea(); area && area->activeSubWindow() != &w)
    area->setActiveSubWindow(&w);
  const MouseState s = StateOf(shift);
  // The box has first claim on a press. Only one it declines, with the right button alone, goes on
  // to the condition dialog.
  if (box_.MouseDown(s, x, y) || !s.OnlyRight()) return;
  shell::CurrentWindow = tag;
  // Draws only if the dialog reports true, while the zoom field is set either way. Both use
  // CurrentWindow as it stands after the dialog, not the tag saved before it.
  if (w.Main().RunConditionDialog(tag)) plot::DrawWindow(shell::CurrentWindow);
  w.Main().SetZoomField(shell::Record(shell::CurrentWindow).ZoomPercent);
}

void ZoomMouse::Move(shell::FigureWindow& w, shell::ShiftState shift, int x, int y) {
  if (w.Tag() < 0 || w.Tag() >= shell::SlotCount()) return;
  box_.MouseMove(StateOf(shift), x, y);
}

void ZoomMouse::Up(shell::FigureWindow& w, Qt::MouseButton, shell::ShiftState, int, int) {
  if (w.Tag() < 0 || w.Tag() >= shell::SlotCount()) return;
  box_.MouseUp();
}

// Fills in the steps that ZoomWindow may call. They capture the main window or take a slot number,
// but not this object, so none of them depends on the mouse that started the zoom.
void ZoomMouse::Zoom(const ZoomRequest& z) {
  ZoomActions a;
  shell::MainWindowLink& main = window_.Main();
  a.CloseToolWindow = [&main] { main.DestroyToolWindow(); };
  a.CreateWindow = [] { return shell::CreateScreenWindow(); };
  a.ScrollToOrigin = [](int n) { ScrollToOrigin(n); };
  a.ShowConditionDialog = [&main] { return main.RunConditionDialog(shell::CurrentWindow); };
  a.CloseWindow = [](int n) {
    if (shell::FigureWindow* w = WindowOf(n)) w->close();
  };
  a.ActivateWindow = [](int n) {
    shell::FigureWindow* w = WindowOf(n);
    if (QMdiArea* area = w ? w->mdiArea() : nullptr) area->setActiveSubWindow(w);
  };
  a.DrawWindow = [](int n) { plot::DrawWindow(n); };
  // The cast is made once, while the action is built; if the main window is of another class, the
  // action does nothing.
  a.EnsureToolWindow = [form = qobject_cast<shell::MainWindow*>(main.Window())] {
    if (!form) return;
    if (shell::ToolWindow* t = form->EnsureToolWindow()) t->show();
  };
  a.RefreshToolWindow = [&main] { main.RefreshToolWindow(); };
  ZoomWindow(window_.Tag(), z, a);
}

// The hooks are global, so a later call replaces these. The label is captured as a pointer and
// must live as long as the hook. EscapePressed is not set here; while it is empty the renderer
// asks plot::EscapePressed.
void InstallRenderHooks(shell::MainWindow& main) {
  QLabel* bar = main.StatusBar();
  Hooks.ShowStatus = [bar](const std::string& text) { ShowStatusNow(bar, text); };
  Hooks.RefreshPicture = [](int n) {
    if (shell::FigureWindow* w = WindowOf(n)) w->PaintBox()->repaint();
  };
  Hooks.PictureRedrawn = [](int n) {
    if (ZoomMouse* m = ZoomMouseOf(n)) m->PictureRedrawn();
  };
}

}  // namespace cplane
