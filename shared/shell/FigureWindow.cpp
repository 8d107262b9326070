/*
 * Shows a record's off-screen picture in a scrollable child window and passes mouse events on it
 * to a replaceable mouse object. Drawing code paints into the canvas returned by Surface;
 * BlitScreen then asks the paint box to repaint from that image. CurrentWindow picks the record
 * slot at construction, and the slot is held until the window closes or is destroyed. Closing
 * first stops painting, then releases slot and canvas, and only then updates the main window.
 */
#include "shared/shell/FigureWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <algorithm>

#include "platform/QtCanvas.h"
#include "platform/Round.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/Program.h"

namespace shell {

// Buttons other than left, right and middle are dropped, so Empty() is true when only a side
// button is held.
ShiftState ShiftState::From(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  ShiftState s;
  s.Shift = modifiers & Qt::ShiftModifier;
  s.Alt = modifiers & Qt::AltModifier;
  s.Ctrl = modifiers & Qt::ControlModifier;
  s.Left = buttons & Qt::LeftButton;
  s.Right = buttons & Qt::RightButton;
  s.Middle = buttons & Qt::MiddleButton;
  return s;
}

namespace {

// The mapping is rebuilt from the record on each call, so no cached copy can go stale when the
// record changes.
plot::DrawingMapping ScreenMapping(const MDIrec1& r) {
  return plot::MappingOf(r, 1.0, plot::UnitPixels(), FullScreenWidth, FullScreenHeight);
}

}  // namespace

double ScreenToWorldX(const MDIrec1& r, double x) { return ScreenMapping(r).WorldX(x); }

double ScreenToWorldY(const MDIrec1& r, double y) { return ScreenMapping(r).WorldY(y); }

// Points are tried in index order and the first within reach wins, even if a later one is nearer.
// PointCount itself is included as an index.
int HitTestPoint(const MDIrec1& r, double x, double y) {
  int last = std::min(r.PointCount, MaxControlPoints - 1);
  for (int i = 0; i <= last; ++i) {
    const WorldPoint& p = r.ControlPoints[static_cast<std::size_t>(i)];
    double dx = x - p.X, dy = y - p.Y;
    // The squared distance is compared, which avoids a root: at ZoomPercent 100 the limit is 0.02,
    // a radius of about 0.14 units; at 200 it is 0.01, a radius of 0.1.
    if (dx * dx + dy * dy < 2.0 / r.ZoomPercent) return i;
  }
  return -1;
}

// For example 1.23 gives 6.15, then 6, then 1.2; the tie 0.5 gives 2.5, then 2, then 0.4.
double SnapToFifth(double v) { return platform::Round(5 * v) / 5.0; }

// The paint box: shows the picture and hands the mouse to the window.
class FigureWindow::PaintBoxWidget : public QWidget {
 public:
  PaintBoxWidget(FigureWindow& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    setObjectName("picDraw");
    // Without tracking, moves would arrive only while a button is held, and Move could not react
    // to hovering.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    const QImage* image = owner_.Picture();
    if (!owner_.PaintReady() || !image) return;
    QPainter p(this);
    // Source and target are the same rectangle, so the picture is shown unscaled and only the
    // exposed part is copied.
    p.drawImage(e->rect(), *image, e->rect());
  }
  void mousePressEvent(QMouseEvent* e) override {
    owner_.picDrawMouseDown(e->button(), ShiftState::From(e->buttons(), e->modifiers()),
                            platform::Round(e->position().x()), platform::Round(e->position().y()));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    owner_.picDrawMouseMove(ShiftState::From(e->buttons(), e->modifiers()),
                            platform::Round(e->position().x()), platform::Round(e->position().y()));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // On release, Qt's buttons() no longer contains the released button, so only the button
    // argument tells which one it was.
    owner_.picDrawMouseUp(e->button(), ShiftState::From(e->buttons(), e->modifiers()),
                          platform::Round(e->position().x()), platform::Round(e->position().y()));
  }

 private:
  FigureWindow& owner_;
};

// CurrentWindow must already name the slot to take, because the tag is copied from it here. The
// scroll area is created before the paint box, which needs it as parent.
FigureWindow::FigureWindow(MainWindowLink& main, QWidget* parent)
    : QMdiSubWindow(parent, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      main_(main),
      tag_(CurrentWindow),
      scroll_(new QScrollArea(this)),
      picDraw_(new PaintBoxWidget(*this, scroll_)) {
  setObjectName("frmScreen");
  setAttribute(Qt::WA_DeleteOnClose);
  QFont f(QStringLiteral("ＭＳ ゴシック"));
  f.setPixelSize(16);
  setFont(f);

  picDraw_->setGeometry(0, 0, FullScreenWidth, FullScreenHeight);
  picDraw_->setFixedSize(FullScreenWidth, FullScreenHeight);
  scroll_->setWidget(picDraw_);
  scroll_->setWidgetResizable(false);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setWidget(scroll_);
  resize(FullScreenWidth * 2 / 3, FullScreenHeight * 2 / 3);

  screenBitmap_ = std::make_unique<platform::QtCanvas>(FullScreenWidth, FullScreenHeight);

  MDIrec1& r = Record(tag_);
  r.InUse = 1;
  r.ScreenForm = this;
  EnableWindowCommands(true);
}

FigureWindow::~FigureWindow() { ClearSlot(); }

void FigureWindow::ClearSlot() {
  // Runs on closing and again on destruction. The ScreenForm test keeps the second run from
  // freeing a slot that another window has taken meanwhile.
  if (tag_ >= 0 && tag_ < SlotCount() && Record(tag_).ScreenForm == this) {
    Record(tag_).InUse = 0;
    Record(tag_).ScreenForm = nullptr;
  }
}

QWidget* FigureWindow::PaintBox() const { return picDraw_; }

// The window keeps ownership; the result is null once a close has been accepted.
platform::Canvas* FigureWindow::Surface() { return screenBitmap_.get(); }

bool FigureWindow::IsShowing() const { return isVisible() && screenBitmap_ != nullptr; }

const QImage* FigureWindow::Picture() const {
  return screenBitmap_ ? screenBitmap_->Image() : nullptr;
}

void FigureWindow::BlitScreen() {
  if (paintReady_) picDraw_->update();
}

void FigureWindow::CopyScreenToClipboard() {
  const QImage* image = Picture();
  if (!image) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  // A deep copy, so later drawing on the canvas cannot alter what the clipboard holds.
  clipboard->setImage(image->copy());
}

void FigureWindow::CenterScrollBars() {
  // Lay the window out first, so that the bars know the visible size.
  if (QLayout* l = layout()) l->activate();
  QSize client = scroll_->viewport()->size();
  // A picture 900 high in a 600 high viewport scrolls to 150; a negative result is clamped by the
  // scroll bar.
  scroll_->verticalScrollBar()->setValue((picDraw_->height() - client.height()) / 2);
  scroll_->horizontalScrollBar()->setValue((picDraw_->width() - client.width()) / 2);
}

void FigureWindow::showEvent(QShowEvent* e) {
  QMdiSubWindow::showEvent(e);
  // Centring happens on the first show only, so hiding and showing again keeps the user's scroll
  // position.
  if (!shownOnce_) {
    shownOnce_ = true;
    CenterScrollBars();
  }
}

void FigureWindow::FormActivate() {
  CurrentWindow = tag_;
  if (mouse_) mouse_->Reset();
  if (main_.ToolBarShowing()) main_.SetZoomField(Record(tag_).ZoomPercent);
  main_.RefreshToolWindow();
}

void FigureWindow::closeEvent(QCloseEvent* e) {
  // The program may keep the window open (a change it could not save).
  if (const auto& ask = main_.Program().CanCloseWindow; ask && !ask(*this)) {
    e->ignore();
    return;
  }
  // From here paint events and BlitScreen do nothing; this is undone below if the base class
  // refuses the close.
  paintReady_ = false;
  QMdiSubWindow::closeEvent(e);
  if (!e->isAccepted()) {
    paintReady_ = true;
    return;
  }
  // The slot is released before AnyWindowOpen is asked, so that this window no longer occupies it.
  ClearSlot();
  screenBitmap_.reset();
  if (AnyWindowOpen()) {
    EnableWindowCommands(true);
  } else {
    EnableWindowCommands(false);
    main_.DestroyToolWindow();
  }
  // The callback gets a window that still has its tag but no longer has a slot or picture.
  if (const auto& closed = main_.Program().WindowClosed) closed(*this);
}

void FigureWindow::SetHint(const std::string& text) {
  // Repeated calls with the same text, as during mouse moves, leave tooltip and status bar alone.
  if (text == hint_) return;
  hint_ = text;
  QString t = QString::fromStdString(text);
  picDraw_->setToolTip(t);
  main_.ShowHintInStatusBar(t);
}

void FigureWindow::OpenConditions() {
  // Made current first, because the redraw and zoom field below go by CurrentWindow. Both follow
  // however the dialog ended.
  CurrentWindow = tag_;
  main_.RunConditionDialog(tag_);
  update();
  plot::DrawWindow(CurrentWindow);
  main_.SetZoomField(Record(CurrentWindow).ZoomPercent);
}

void FigureWindow::picDrawMouseDown(Qt::MouseButton button, ShiftState shift, int x, int y) {
  if (mouse_) mouse_->Down(*this, button, shift, x, y);
}

void FigureWindow::picDrawMouseMove(ShiftState shift, int x, int y) {
  if (mouse_ && tag_ < SlotCount()) mouse_->Move(*this, shift, x, y);
}

void FigureWindow::picDrawMouseUp(Qt::MouseButton button, ShiftState shift, int x, int y) {
  if (mouse_) mouse_->Up(*this, button, shift, x, y);
}

}  // namespace shell
