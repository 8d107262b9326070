#include "platform/QtCanvas.h"

#include <QFontMetrics>
#include <QList>
#include <QPaintEngine>
#include <QPolygon>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/Fonts.h"

namespace platform {
namespace {

QColor ToQColor(ColorRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
QRgb ToRgb(ColorRef c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }
QString ToQString(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

bool Thin(const PenSpec& pen) { return pen.Width <= 1; }
bool HasOutline(const PenSpec& pen) { return pen.Style != PenStyle::Clear; }

// On and off runs in pixels of the styled pens; a pen wider than a pixel
// draws solid whatever its style.
std::span<const int> RunsOf(const PenSpec& pen) {
  static constexpr int dash[] = {18, 6};
  static constexpr int dot[] = {3, 3};
  static constexpr int dashDot[] = {9, 6, 3, 6};
  static constexpr int dashDotDot[] = {9, 3, 3, 3, 3, 3};
  if (!Thin(pen)) return {};
  switch (pen.Style) {
    case PenStyle::Dash:
      return dash;
    case PenStyle::Dot:
      return dot;
    case PenStyle::DashDot:
      return dashDot;
    case PenStyle::DashDotDot:
      return dashDotDot;
    default:
      return {};
  }
}

QPainter::CompositionMode CompositionOf(PenMode mode) {
  switch (mode) {
    case PenMode::Xor:
      return QPainter::RasterOp_SourceXorDestination;
    case PenMode::NotXor:
      return QPainter::RasterOp_NotSourceXorDestination;
    default:
      return QPainter::CompositionMode_SourceOver;
  }
}

// Qt's hatches are 8x8 patterns tiled from the brush origin, which stays
// at the device origin.
QBrush QBrushOf(const BrushSpec& b) {
  switch (b.Style) {
    case BrushStyle::Clear:
      return QBrush();
    case BrushStyle::Horizontal:
      return QBrush(ToQColor(b.Color), Qt::HorPattern);
    case BrushStyle::Vertical:
      return QBrush(ToQColor(b.Color), Qt::VerPattern);
    case BrushStyle::FDiagonal:
      return QBrush(ToQColor(b.Color), Qt::FDiagPattern);
    case BrushStyle::BDiagonal:
      return QBrush(ToQColor(b.Color), Qt::BDiagPattern);
    case BrushStyle::Cross:
      return QBrush(ToQColor(b.Color), Qt::CrossPattern);
    case BrushStyle::DiagCross:
      return QBrush(ToQColor(b.Color), Qt::DiagCrossPattern);
    default:
      return QBrush(ToQColor(b.Color));
  }
}

QPen QPenOf(const PenSpec& p) {
  if (!HasOutline(p)) return QPen(Qt::NoPen);
  if (!Thin(p)) return QPen(ToQColor(p.Color), p.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  QPen pen(ToQColor(p.Color), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  const auto runs = RunsOf(p);
  if (!runs.empty()) pen.setDashPattern(QList<qreal>(runs.begin(), runs.end()));
  return pen;
}

void Blend(QRgb& px, QRgb c, PenMode mode) {
  switch (mode) {
    case PenMode::Copy:
      px = c;
      break;
    case PenMode::Xor:
      px ^= c & 0x00FFFFFFu;
      break;
    case PenMode::NotXor:
      px = (~(px ^ c) & 0x00FFFFFFu) | 0xFF000000u;
      break;
  }
}

// Offset after i of n steps along a run of d pixels, to the nearest pixel
// (a half goes away from the start).
int Along(int i, int d, int n) {
  const long long q = (2LL * i * std::abs(d) + n) / (2LL * n);
  return static_cast<int>(d < 0 ? -q : q);
}

// The steps i in [0, n) for which start + i * s (s = +-1) lies in [0, size).
std::pair<int, int> StepsInside(int start, int s, int size, int n) {
  const long long lo = s > 0 ? -static_cast<long long>(start) : 1LL + start - size;
  const long long hi = s > 0 ? static_cast<long long>(size) - start : 1LL + start;
  return {static_cast<int>(std::max(0LL, lo)), static_cast<int>(std::min<long long>(n, hi))};
}

struct LinePaint {
  QRgb on;
  std::optional<QRgb> off;  // the gaps' colour when the background is opaque
  PenMode mode;
  std::span<const int> runs;
};

// A one-pixel line written into the scan lines: the start pixel painted,
// the end pixel left out whatever the direction, the pattern starting
// afresh. Qt's own thin lines leave out the pixel at the larger coordinate
// instead, so they cannot give this rule.
void PlotLine(QImage& img, int x1, int y1, int x2, int y2, const LinePaint& p) {
  const int dx = x2 - x1, dy = y2 - y1;
  const int n = std::max(std::abs(dx), std::abs(dy));
  if (n == 0) return;
  int period = 0;
  for (int r : p.runs) period += r;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const auto [lo, hi] = xMajor ? StepsInside(x1, dx > 0 ? 1 : -1, img.width(), n)
                               : StepsInside(y1, dy > 0 ? 1 : -1, img.height(), n);
  uchar* bits = img.bits();
  const qsizetype stride = img.bytesPerLine();
  for (int i = lo; i < hi; ++i) {
    const int x = x1 + Along(i, dx, n), y = y1 + Along(i, dy, n);
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
    QRgb c = p.on;
    if (period > 0) {
      int pos = i % period;
      std::size_t k = 0;
      while (pos >= p.runs[k]) pos -= p.runs[k++];
      if (k % 2 == 1) {
        if (!p.off) continue;
        c = *p.off;
      }
    }
    Blend(reinterpret_cast<QRgb*>(bits + y * stride)[x], c, p.mode);
  }
}

// The smallest rectangle holding every pixel that is not fully transparent.
QRect PaintedBounds(const QImage& layer) {
  int top = -1, bottom = -1, left = layer.width(), right = -1;
  for (int y = 0; y < layer.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
    int first = 0;
    while (first < layer.width() && row[first] == 0) ++first;
    if (first == layer.width()) continue;
    int last = layer.width() - 1;
    while (row[last] == 0) --last;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

struct QtCanvas::Impl {
  // An image canvas: the picture and the painter kept open on it.
  bool ownsImage = false;
  QImage image;
  QPainter own;

  QPainter* painter = nullptr;  // null while unbound
  bool rasterOps = false;       // the engine can xor

  // A device canvas's pixel layer, placed in one piece by FlushLayer.
  QImage layer;
  bool layerDirty = false;

  // Qt objects of the canvas state, rebuilt when the state differs.
  std::optional<PenSpec> penKey;
  QPen pen;
  std::optional<BrushSpec> brushKey;
  QBrush brush;
  std::optional<FontSpec> fontKey;
  QFont font;
  std::optional<QFontMetrics> metrics;

  void Bind(QPainter& p) {
    painter = &p;
    rasterOps = p.paintEngine() && p.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setBrushOrigin(0, 0);
  }

  // Ready for a primitive: bound, and the pixels collected so far placed
  // first so that drawing order is kept. An image canvas opens its painter
  // here, as PixelImage() closes it so that the caller may paint the image
  // in any way.
  bool Begin() {
    if (ownsImage && !image.isNull() && !own.isActive() && own.begin(&image)) Bind(own);
    if (!painter || !painter->isActive()) return false;
    if (layerDirty) FlushLayer();
    return true;
  }

  void FlushLayer() {
    layerDirty = false;
    const QRect box = PaintedBounds(layer);
    if (box.isEmpty()) return;
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->drawImage(box.topLeft(), layer, box);
    for (int y = box.top(); y <= box.bottom(); ++y)
      std::memset(layer.scanLine(y) + box.left() * 4, 0, static_cast<std::size_t>(box.width()) * 4);
  }

  QImage* Layer(int width, int height) {
    if (layer.isNull() || layer.width() != width || layer.height() != height) {
      layer = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
      if (layer.isNull()) return nullptr;
      layer.fill(0);
    }
    layerDirty = true;
    return &layer;
  }

  const QPen& PenOf(const PenSpec& p) {
    if (penKey != p) {
      pen = QPenOf(p);
      penKey = p;
    }
    return pen;
  }

  const QBrush& BrushOf(const BrushSpec& b) {
    if (brushKey != b) {
      brush = QBrushOf(b);
      brushKey = b;
    }
    return brush;
  }

  const QFontMetrics& MetricsOf(const FontSpec& f) {
    if (fontKey != f) {
      font = QtFontOf(f);
      metrics.emplace(font);
      fontKey = f;
    }
    return *metrics;
  }

  // Painter state for a shape: the pen mode applies to outline and fill.
  void Prepare(const Canvas& c, bool withPen, bool withBrush) {
    painter->setCompositionMode(rasterOps ? CompositionOf(c.Pen().Mode)
                                          : QPainter::CompositionMode_SourceOver);
    if (withPen)
      painter->setPen(PenOf(c.Pen()));
    else
      painter->setPen(Qt::NoPen);
    if (withBrush)
      painter->setBrush(BrushOf(c.Brush()));
    else
      painter->setBrush(Qt::NoBrush);
    painter->setBackgroundMode(c.BackTransparent() ? Qt::TransparentMode : Qt::OpaqueMode);
    painter->setBackground(ToQColor(c.BackColor()));
  }

  void Fill(const Canvas& c, const QRect& r) {
    if (c.Brush().Style == BrushStyle::Clear || r.isEmpty()) return;
    Prepare(c, false, true);
    painter->drawRect(r);
  }

  // A shape too small to have an inside is all outline.
  void FillWithPen(const Canvas& c, const QRect& r) {
    Prepare(c, false, false);
    painter->fillRect(r, ToQColor(c.Pen().Color));
  }

  // One-pixel edges through the points, each without its end pixel.
  void ThinEdges(const Canvas& c, std::span<const QPoint> pts, bool closed) {
    if (!ownsImage) {
      Prepare(c, true, false);
      if (closed)
        painter->drawPolygon(pts.data(), static_cast<int>(pts.size()));
      else
        painter->drawPolyline(pts.data(), static_cast<int>(pts.size()));
      return;
    }
    const PenSpec& p = c.Pen();
    const auto runs = RunsOf(p);
    LinePaint paint{ToRgb(p.Color), std::nullopt, rasterOps ? p.Mode : PenMode::Copy, runs};
    if (!runs.empty() && !c.BackTransparent()) paint.off = ToRgb(c.BackColor());
    const std::size_t edges = closed ? pts.size() : pts.size() - 1;
    for (std::size_t i = 0; i < edges; ++i) {
      const QPoint a = pts[i], b = pts[(i + 1) % pts.size()];
      PlotLine(image, a.x(), a.y(), b.x(), b.y(), paint);
    }
  }
};

QtCanvas::QtCanvas(int width, int height)
    : d_(std::make_unique<Impl>()), width_(width), height_(height) {
  d_->ownsImage = true;
  if (width <= 0 || height <= 0) return;
  d_->image = QImage(width, height, QImage::Format_RGB32);
  if (d_->image.isNull()) return;
  d_->image.fill(Qt::white);
}

QtCanvas::QtCanvas(QPainter& painter, int width, int height)
    : d_(std::make_unique<Impl>()), width_(width), height_(height) {
  d_->Bind(painter);
}

QtCanvas::QtCanvas(UnboundTag, int width, int height)
    : d_(std::make_unique<Impl>()), width_(width), height_(height) {}

std::unique_ptr<QtCanvas> QtCanvas::Unbound(int width, int height) {
  return std::unique_ptr<QtCanvas>(new QtCanvas(UnboundTag{}, width, height));
}

QtCanvas::~QtCanvas() { Flush(); }

const QImage* QtCanvas::Image() const { return d_->ownsImage ? &d_->image : nullptr; }

void QtCanvas::Flush() {
  DrawPendingLine();
  if (d_->layerDirty && d_->painter && d_->painter->isActive()) d_->FlushLayer();
}

void QtCanvas::Rebind(QPainter& painter, int width, int height) {
  Unbind();
  d_->Bind(painter);
  width_ = width;
  height_ = height;
}

void QtCanvas::Unbind() {
  Flush();
  d_->layerDirty = false;
  if (d_->ownsImage) {
    d_->own.end();
    d_->image = QImage();
    d_->ownsImage = false;
  }
  d_->painter = nullptr;
}

void QtCanvas::DrawLine(int x1, int y1, int x2, int y2) {
  if (!HasOutline(Pen()) || !d_->Begin()) return;
  if (Thin(Pen())) {
    const QPoint ends[] = {{x1, y1}, {x2, y2}};
    d_->ThinEdges(*this, ends, false);
    return;
  }
  d_->Prepare(*this, true, false);
  d_->painter->drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
}

// Fills sample pixel centres, so a fill of (x1, y1, w, h) covers exactly
// x1 .. x2 - 1; wide outlines are centred on the pixel centres of the
// border, one-pixel outlines run along the border pixels themselves.
void QtCanvas::DrawRectangle(int x1, int y1, int x2, int y2) {
  if (!d_->Begin()) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int w = x2 - x1, h = y2 - y1;
  if (w == 0 || h == 0) return;
  if (!HasOutline(Pen())) {
    d_->Fill(*this, QRect(x1, y1, w, h));
  } else if (!Thin(Pen())) {
    d_->Fill(*this, QRect(x1, y1, w, h));
    d_->Prepare(*this, true, false);
    d_->painter->drawRect(QRectF(x1 + 0.5, y1 + 0.5, w - 1, h - 1));
  } else if (w <= 2 || h <= 2) {
    d_->FillWithPen(*this, QRect(x1, y1, w, h));
  } else {
    d_->Fill(*this, QRect(x1 + 1, y1 + 1, w - 2, h - 2));
    const QPoint corners[] = {{x1, y1}, {x2 - 1, y1}, {x2 - 1, y2 - 1}, {x1, y2 - 1}};
    d_->ThinEdges(*this, corners, true);
  }
}

void QtCanvas::DrawEllipse(int x1, int y1, int x2, int y2) {
  if (!d_->Begin()) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int w = x2 - x1, h = y2 - y1;
  if (w == 0 || h == 0) return;
  const bool fill = Brush().Style != BrushStyle::Clear;
  if (!HasOutline(Pen())) {
    if (!fill) return;
    d_->Prepare(*this, false, true);
    d_->painter->drawEllipse(QRectF(x1, y1, w, h));
  } else if (Thin(Pen()) && (w <= 2 || h <= 2)) {
    d_->FillWithPen(*this, QRect(x1, y1, w, h));
  } else {
    // Through the centres of the outermost pixels: Qt's thin curves take
    // the pixel below a point, which keeps the outline inside the box.
    d_->Prepare(*this, true, fill);
    d_->painter->drawEllipse(QRectF(x1 + 0.5, y1 + 0.5, w - 1, h - 1));
  }
}

void QtCanvas::DrawPolygon(std::span<const DevicePoint> points) {
  if (points.size() < 2 || !d_->Begin()) return;
  QPolygon poly;
  poly.reserve(static_cast<qsizetype>(points.size()));
  for (const DevicePoint& p : points) poly << QPoint(p.X, p.Y);
  if (Brush().Style != BrushStyle::Clear) {
    d_->Prepare(*this, false, true);
    d_->painter->drawPolygon(poly, Qt::OddEvenFill);
  }
  if (!HasOutline(Pen())) return;
  if (Thin(Pen())) {
    d_->ThinEdges(*this, std::span<const QPoint>(poly.constData(), points.size()), true);
    return;
  }
  d_->Prepare(*this, true, false);
  d_->painter->drawPolygon(QPolygonF(poly).translated(0.5, 0.5), Qt::OddEvenFill);
}

void QtCanvas::DrawText(int x, int y, std::string_view text) {
  if (text.empty() || !d_->Begin()) return;
  const QFontMetrics& fm = d_->MetricsOf(Font());
  const QString s = ToQString(text);
  QPainter& p = *d_->painter;
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setBackgroundMode(Qt::TransparentMode);
  if (!BackTransparent())
    p.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), ToQColor(BackColor()));
  p.setFont(d_->font);
  p.setPen(ToQColor(Font().Color));
  p.drawText(QPoint(x, y + fm.ascent()), s);
}

int QtCanvas::TextWidth(std::string_view text) {
  return d_->MetricsOf(Font()).horizontalAdvance(ToQString(text));
}

int QtCanvas::TextHeight(std::string_view) { return d_->MetricsOf(Font()).height(); }

void QtCanvas::DrawPixel(int x, int y, ColorRef color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  QImage* target = nullptr;
  if (d_->ownsImage)
    target = d_->image.isNull() ? nullptr : &d_->image;
  else if (d_->painter)
    target = d_->Layer(width_, height_);
  if (!target) return;
  reinterpret_cast<QRgb*>(target->scanLine(y))[x] = ToRgb(color);
}

void QtCanvas::PlaceImage(int x, int y, const QImage& image) {
  if (image.isNull() || !d_->Begin()) return;
  d_->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  d_->painter->drawImage(QPoint(x, y), image);
}

QImage* QtCanvas::PixelSurface() {
  if (d_->ownsImage) {
    if (d_->own.isActive()) d_->own.end();
    return d_->image.isNull() ? nullptr : &d_->image;
  }
  if (!d_->painter || width_ <= 0 || height_ <= 0) return nullptr;
  return d_->Layer(width_, height_);
}

}  // namespace platform
