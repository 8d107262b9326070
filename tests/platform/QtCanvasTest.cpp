/*
 * Checks the drawing rules of the Qt canvas pixel by pixel: which edges a shape covers, how pens,
 * hatches, text backgrounds and xor behave, and how tall fonts come out. Most tests draw on a
 * canvas that owns its image and read the result back from there. The later ones use a canvas on a
 * foreign painter, where single pixels wait in a layer until they are placed, and an unbound
 * canvas that keeps its state until it is given a painter.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <set>
#include <vector>

#include "platform/Fonts.h"
#include "platform/QtCanvas.h"

using namespace platform;

namespace {

// QRgb holds alpha, red, green and blue from the high byte down. The alpha is ff because pixel()
// returns opaque values for an RGB32 image.
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kGreen = 0xFF00FF00u;

// Works only for a canvas with an image of its own; on a foreign painter Image() is null.
QRgb At(const QtCanvas& c, int x, int y) { return c.Image()->pixel(x, y); }

// Bounding box and count of the pixels that are not white.
struct Painted {
  QRect Box;
  int Count = 0;
};
// The box starts as a null rectangle, and uniting that with a pixel gives just the pixel. Anything
// drawn in white is not seen, so the tests that use this paint in other colours.
Painted PaintedOf(const QtCanvas& c) {
  Painted p;
  const QImage& img = *c.Image();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != kWhite) {
        p.Box |= QRect(x, y, 1, 1);
        ++p.Count;
      }
  return p;
}

PenSpec SolidPen(int width = 1, ColorRef color = Black) {
  return {color, width, PenStyle::Solid, PenMode::Copy};
}

}  // namespace

TEST(QtCanvas, LineLeavesOutItsEndPixelInEveryDirection) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // Horizontal, vertical, shallow and steep lines, each in both directions, then two diagonals.
  const Case cases[] = {{5, 10, 20, 10}, {20, 10, 5, 10}, {10, 5, 10, 25}, {10, 25, 10, 5},
                        {3, 4, 20, 11},  {20, 11, 3, 4},  {4, 3, 11, 20},  {11, 20, 4, 3},
                        {2, 2, 17, 17},  {17, 2, 2, 17}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x1 << "," << k.y1 << " -> " << k.x2 << "," << k.y2);
    QtCanvas c(32, 32);
    c.SetPen(SolidPen());
    c.MoveTo(k.x1, k.y1);
    c.LineTo(k.x2, k.y2);
    EXPECT_EQ(At(c, k.x1, k.y1), kBlack);
    EXPECT_EQ(At(c, k.x2, k.y2), kWhite);
    // One pixel for each step along the longer axis, the end left out: from 3,4 to 20,11 the steps
    // are 17 and 7, so 17 pixels. The pen position still moves to the end point, so that the next
    // LineTo starts there.
    EXPECT_EQ(PaintedOf(c).Count, std::max(std::abs(k.x2 - k.x1), std::abs(k.y2 - k.y1)));
    EXPECT_EQ(c.PenPos(), (DevicePoint{k.x2, k.y2}));
  }
  QtCanvas c(8, 8);
  c.MoveTo(3, 3);
  // Start and end are the same pixel, and the end is left out, so nothing is painted.
  c.LineTo(3, 3);
  EXPECT_EQ(PaintedOf(c).Count, 0);
}

TEST(QtCanvas, FilledShapesLeaveOutRightAndBottomEdge) {
  struct Case {
    bool ellipse;
    PenStyle pen;
    int x1, y1, x2, y2;
  };
  // The corners may come in either order, and a box without an outline must cover the same area as
  // one with it. The last case is an ellipse of a single pixel.
  const Case cases[] = {
      {false, PenStyle::Solid, 0, 0, 4, 4},  {false, PenStyle::Clear, 0, 0, 4, 4},
      {false, PenStyle::Solid, 12, 7, 3, 2}, {false, PenStyle::Clear, 3, 2, 12, 7},
      {true, PenStyle::Solid, 2, 3, 22, 17}, {true, PenStyle::Clear, 2, 3, 22, 17},
      {true, PenStyle::Solid, 5, 5, 6, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << (k.ellipse ? "ellipse " : "rect ") << int(k.pen) << " "
                                    << k.x1 << "," << k.y1 << "," << k.x2 << "," << k.y2);
    QtCanvas c(32, 32);
    c.SetPen({Rgb(255, 0, 0), 1, k.pen, PenMode::Copy});
    c.SetBrush({Black, BrushStyle::Solid});
    if (k.ellipse)
      c.Ellipse(k.x1, k.y1, k.x2, k.y2);
    else
      c.Rectangle(k.x1, k.y1, k.x2, k.y2);
    // A QRect made from two points includes both, hence the - 1. For 12,7,3,2 the corners become
    // 3,2 and 11,6, which is 9 by 5 or 45 pixels.
    const QRect expected(QPoint(std::min(k.x1, k.x2), std::min(k.y1, k.y2)),
                         QPoint(std::max(k.x1, k.x2) - 1, std::max(k.y1, k.y2) - 1));
    EXPECT_EQ(PaintedOf(c).Box, expected);
    // An ellipse touches all four sides of its box but leaves the corners white, so only a
    // rectangle can be counted in full.
    if (!k.ellipse) {
      EXPECT_EQ(PaintedOf(c).Count, expected.width() * expected.height());
    }
  }
}

TEST(QtCanvas, OnePixelOutlineAroundTheFill) {
  QtCanvas c(16, 16);
  c.SetPen(SolidPen(1, Rgb(255, 0, 0)));
  c.SetBrush({Black, BrushStyle::Solid});
  // The right and bottom edges are left out, so the outline runs through column 7 and row 6, and
  // 6,5 is the last pixel of the fill.
  c.Rectangle(2, 2, 8, 7);
  for (int x = 2; x < 8; ++x) EXPECT_EQ(At(c, x, 2), kRed) << x;
  for (int y = 2; y < 7; ++y) EXPECT_EQ(At(c, 7, y), kRed) << y;
  EXPECT_EQ(At(c, 3, 3), kBlack);
  EXPECT_EQ(At(c, 6, 5), kBlack);
}

TEST(QtCanvas, StyledPensDrawSolidWhenWide) {
  struct Case {
    int width;
    bool transparent;
    QRgb gap;  // a pixel of the first gap of a dotted line
  };
  // At width 1 the gap shows the paper when transparent and the red background when opaque. At
  // width 3 the dots are ignored and the gap is black either way.
  const Case cases[] = {{1, true, kWhite}, {1, false, kRed}, {3, false, kBlack}, {3, true, kBlack}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "width " << k.width << " transparent " << k.transparent);
    QtCanvas c(64, 16);
    c.SetPen({Black, k.width, PenStyle::Dot, PenMode::Copy});
    c.SetBackground(Rgb(255, 0, 0), k.transparent);
    c.MoveTo(5, 8);
    c.LineTo(60, 8);
    EXPECT_EQ(At(c, 5, 8), kBlack);
    EXPECT_EQ(At(c, 9, 8), k.gap);
    // The width stands in the loop condition, so the loop does not run at all for the thin pens.
    for (int x = 5; x < 60 && k.width > 1; ++x) ASSERT_EQ(At(c, x, 8), kBlack) << x;
  }
}

TEST(QtCanvas, WidePenHasRoundCaps) {
  QtCanvas c(64, 40);
  // Nine pixels are the axis and four on each side, so the body covers rows 16 to 24. The corner
  // 16,16 is four off in both directions, about 5.7 from the end point and so outside a radius of
  // 4.5.
  c.SetPen(SolidPen(9));
  c.MoveTo(20, 20);
  c.LineTo(40, 20);
  EXPECT_EQ(At(c, 30, 16), kBlack);  // the body, four pixels off the axis
  EXPECT_EQ(At(c, 16, 20), kBlack);  // the cap beyond each end
  EXPECT_EQ(At(c, 44, 20), kBlack);
  EXPECT_EQ(At(c, 16, 16), kWhite);  // a square cap would cover the corners
  EXPECT_EQ(At(c, 44, 24), kWhite);
}

TEST(QtCanvas, HatchIsAlignedToTheDeviceOrigin) {
  QtCanvas c(100, 100);
  c.SetPen({Black, 1, PenStyle::Clear, PenMode::Copy});
  c.SetBrush({Black, BrushStyle::DiagCross});
  c.SetBackground(White, true);
  c.Rectangle(3, 5, 40, 37);
  // The boxes start at different places within the 8 pixel pattern: 46 % 8 is 6, but 5 % 8 is 5. A
  // hatch that started at the corner of each box would be shifted by one row here and fail.
  c.Rectangle(51, 46, 93, 90);
  std::set<QRgb> colours;
  auto check = [&](int x1, int y1, int x2, int y2) {
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) {
        const QRgb v = At(c, x, y);
        // Collected because a box filled with one colour would also pass the comparison below;
        // both colours have to turn up.
        colours.insert(v);
        // the pattern at the origin's own 8x8 cell, drawn in the first box
        ASSERT_EQ(v, At(c, 8 + x % 8, 8 + y % 8)) << x << "," << y;
      }
  };
  check(3, 5, 40, 37);
  check(51, 46, 93, 90);
  EXPECT_EQ(colours, (std::set<QRgb>{kBlack, kWhite}));
}

TEST(QtCanvas, HatchGapsShowTheBackgroundOnlyWhenOpaque) {
  for (bool transparent : {false, true}) {
    SCOPED_TRACE(transparent);
    QtCanvas c(40, 40);
    c.SetPen({Black, 1, PenStyle::Clear, PenMode::Copy});
    // A green ground under the hatch, so that a gap left open shows green and can be told from one
    // filled with the red background.
    c.SetBrush({Rgb(0, 255, 0), BrushStyle::Solid});
    c.Rectangle(0, 0, 40, 40);
    c.SetBrush({Black, BrushStyle::Horizontal});
    c.SetBackground(Rgb(255, 0, 0), transparent);
    c.Rectangle(4, 4, 36, 36);
    std::set<QRgb> colours;
    for (int y = 4; y < 36; ++y)
      for (int x = 4; x < 36; ++x) colours.insert(At(c, x, y));
    EXPECT_EQ(colours, (std::set<QRgb>{kBlack, transparent ? kGreen : kRed}));
  }
}

TEST(QtCanvas, OpaqueTextFillsItsCell) {
  for (bool transparent : {false, true}) {
    SCOPED_TRACE(transparent);
    QtCanvas c(200, 60);
    FontSpec f;
    f.Height = 24;
    c.SetFont(f);
    c.SetBackground(Rgb(255, 0, 0), transparent);
    c.TextOut(10, 10, "..");
    // The cell is exactly as large as the canvas measures the text. The pixels checked below are
    // its last ones and the first ones beyond it.
    const int w = c.TextWidth(".."), h = c.TextHeight("..");
    ASSERT_GT(w, 2);
    // the top corners of the cell lie far from the two dots on the baseline
    EXPECT_EQ(At(c, 10, 10), transparent ? kWhite : kRed);
    EXPECT_EQ(At(c, 10 + w - 1, 10), transparent ? kWhite : kRed);
    EXPECT_EQ(At(c, 10 + w, 10), kWhite);
    EXPECT_EQ(At(c, 10, 10 + h), kWhite);
    EXPECT_EQ(At(c, 9, 10), kWhite);
  }
}

TEST(QtCanvas, PolygonFillsOddEven) {
  QtCanvas c(100, 100);
  c.SetPen({Black, 1, PenStyle::Clear, PenMode::Copy});
  c.SetBrush({Black, BrushStyle::Solid});
  std::vector<DevicePoint> star;
  // The angle starts at the top, since y grows downwards, and moves on by 144 degrees. The first
  // corner is 50,10.
  for (int k = 0; k < 5; ++k) {
    const double a = -M_PI / 2 + k * 4 * M_PI / 5;  // every second corner of a pentagon
    star.push_back(
        {50 + static_cast<int>(40 * std::cos(a)), 50 + static_cast<int>(40 * std::sin(a))});
  }
  c.Polygon(star);
  EXPECT_EQ(At(c, 50, 50), kWhite);  // inside twice: not filled
  EXPECT_EQ(At(c, 50, 20), kBlack);  // the top arm
  EXPECT_EQ(At(c, 5, 5), kWhite);
}

TEST(QtCanvas, XorPenDrawnTwiceRestoresThePicture) {
  QtCanvas c(64, 64);
  c.SetBrush({Rgb(0, 0, 255), BrushStyle::Solid});
  c.Rectangle(10, 10, 40, 30);
  c.SetPen(SolidPen(1, Rgb(0, 128, 0)));
  c.MoveTo(0, 60);
  c.LineTo(60, 0);
  // copy() makes a picture with its own pixels, so later drawing does not reach it.
  const QImage before = c.Image()->copy();
  auto drawXor = [&] {
    c.SetBrush({White, BrushStyle::Clear});
    // Thin and wide pens are both tried, as each must touch a pixel once per call. A pixel painted
    // twice within one shape would cancel itself.
    for (int width : {1, 3}) {
      c.SetPen({Rgb(255, 0, 0), width, PenStyle::Solid, PenMode::Xor});
      c.MoveTo(5, 5 + width);
      c.LineTo(55, 45);
      c.Rectangle(20, 20, 50, 50 - width);
      c.Ellipse(8, 30, 30, 58 - width);
    }
  };
  drawXor();
  EXPECT_NE(*c.Image(), before);
  // The thin line starts here and no other shape covers the pixel, so it is inverted just once:
  // ffffff xor ff0000 is 00ffff.
  EXPECT_EQ(At(c, 5, 6), 0xFF00FFFFu);  // white xor red
  drawXor();
  EXPECT_EQ(*c.Image(), before);
}

TEST(QtCanvas, FontHeightIsTheCellHeight) {
  InstallFontSubstitutions();
  for (const char* name : {"ＭＳ Ｐゴシック", "ＭＳ ゴシック", "ＭＳ 明朝", "System"}) {
    // QFontInfo tells which font is really used, not the one asked for, so this shows whether the
    // substitution worked.
    const QString family = QFontInfo(QtFontOf({name, 16})).family();
    EXPECT_TRUE(family.startsWith("Noto") || family.startsWith("IPA"))
        << name << ": " << family.toStdString();
    for (int height : {12, 16, 21, 40, 83}) {
      QtCanvas c(8, 8);
      FontSpec f;
      f.Name = name;
      f.Height = height;
      c.SetFont(f);
      // One pixel of tolerance, since a font size does not always hit the wanted cell height
      // exactly.
      EXPECT_NEAR(c.TextHeight("確認"), height, 1) << name << " " << height;
    }
  }
}

TEST(QtCanvas, PixelsGoStraightIntoTheImage) {
  QtCanvas c(10, 10);
  ASSERT_EQ(c.PixelImage(), c.Image());
  c.SetPixel(3, 4, Rgb(255, 0, 0));
  // Columns -1 and 10 lie just outside the image and must be dropped. The count of 1 below shows
  // that they did not land in a neighbouring row.
  c.SetPixel(-1, 4, Black);
  c.SetPixel(10, 4, Black);
  EXPECT_EQ(At(c, 3, 4), kRed);
  EXPECT_EQ(PaintedOf(c).Count, 1);
  EXPECT_EQ(c.Image()->format(), QImage::Format_RGB32);

  c.SetPen(SolidPen());
  c.MoveTo(0, 0);
  c.LineTo(5, 0);
  // Qt allows one active painter on an image at a time, so the canvas must have let go of its own
  // by now, although it has just drawn a line.
  QPainter own(c.PixelImage());  // the image is free for a painter of the caller's
  EXPECT_TRUE(own.isActive());
  own.fillRect(0, 9, 10, 1, Qt::black);
  own.end();
  // Goes on from 5,0, where the earlier line ended, so the pen position and the pen have to
  // survive the foreign painter. The last pixel painted is 5,4.
  c.LineTo(5, 5);
  EXPECT_EQ(At(c, 5, 4), kBlack);
  EXPECT_EQ(At(c, 9, 9), kBlack);
}

TEST(QtCanvas, DeviceCanvasPlacesItsPixelLayerInDrawingOrder) {
  QImage device(20, 20, QImage::Format_RGB32);
  device.fill(Qt::white);
  {
    // The painter is declared before the canvas and so destroyed after it. The canvas needs it
    // alive at the end of the block to place its remaining pixels.
    QPainter painter(&device);
    QtCanvas c(painter, 20, 20);
    EXPECT_EQ(c.Image(), nullptr);
    c.SetPixel(1, 1, Rgb(255, 0, 0));
    EXPECT_EQ(device.pixel(1, 1), kWhite);  // held in the layer until placed
    c.Flush();
    EXPECT_EQ(device.pixel(1, 1), kRed);

    QImage* layer = c.PixelImage();
    ASSERT_NE(layer, nullptr);
    // Written straight into memory without a call on the canvas, yet the Rectangle below must
    // still place the layer before it draws. Otherwise the red pixel would end up on top of the
    // black box.
    reinterpret_cast<QRgb*>(layer->scanLine(5))[5] = qRgb(255, 0, 0);
    c.SetPen({Black, 1, PenStyle::Clear, PenMode::Copy});
    c.SetBrush({Black, BrushStyle::Solid});
    c.Rectangle(4, 4, 8, 8);  // after the pixel, so over it
    EXPECT_EQ(device.pixel(5, 5), kBlack);
    c.SetPixel(12, 12, Rgb(0, 255, 0));
  }  // the canvas places what is left when it goes
  EXPECT_EQ(device.pixel(12, 12), kGreen);
  EXPECT_EQ(device.pixel(1, 1), kRed);
}

TEST(QtCanvas, UnboundCanvasKeepsStateAndMeasures) {
  auto c = QtCanvas::Unbound(100, 50);
  FontSpec f;
  f.Height = 30;
  c->SetFont(f);
  c->SetPen(SolidPen(3));
  // Called with a pen and a font already set, so drawing without a target must neither crash nor
  // lose that state.
  c->Rectangle(0, 0, 10, 10);  // nothing to draw on, nothing happens
  EXPECT_EQ(c->PixelImage(), nullptr);
  EXPECT_NEAR(c->TextHeight("確認"), 30, 1);

  QImage device(100, 50, QImage::Format_RGB32);
  device.fill(Qt::white);
  QPainter painter(&device);
  c->Rebind(painter, 100, 50);
  EXPECT_EQ(c->Pen().Width, 3);
  c->MoveTo(10, 10);
  c->LineTo(50, 10);
  // The painter is declared after the canvas and is destroyed first, so the canvas must not hold
  // on to it.
  c->Unbind();
  EXPECT_EQ(device.pixel(30, 10), kBlack);
}

// The diagonal hatches by direction: the back-diagonal lines rise to the
// right (lower left to upper right, as "/"), the forward-diagonal ones fall
// to the right (as "\"); each line is one pixel on every scan line, 8 apart.
TEST(QtCanvas, DiagonalHatchesRunTheirOwnWay) {
  struct Case {
    BrushStyle Style;
    int Rise;  // the step in y of the line's next pixel to the right
  };
  for (const Case& k : {Case{BrushStyle::BDiagonal, -1}, Case{BrushStyle::FDiagonal, 1}}) {
    SCOPED_TRACE(static_cast<int>(k.Style));
    QtCanvas c(40, 40);
    c.SetPen({White, 1, PenStyle::Clear, PenMode::Copy});
    c.SetBackground(White, false);
    c.SetBrush({Black, k.Style});
    c.Rectangle(0, 0, 40, 40);
    // The loops stay one pixel clear of the border, so the neighbours looked at, up to 38 and down
    // to 0, lie inside the 40 pixel box.
    for (int y = 1; y < 38; ++y) {
      int black = 0;
      for (int x = 1; x < 38; ++x) {
        if (At(c, x, y) != kBlack) continue;
        ++black;
        // A black pixel must have a black neighbour one step along its own direction and white
        // ones in the opposite direction and beside it. That tells the two hatches apart and rules
        // out thick lines.
        EXPECT_EQ(At(c, x + 1, y + k.Rise), kBlack) << x << "," << y;
        EXPECT_EQ(At(c, x + 1, y - k.Rise), kWhite) << x << "," << y;
        EXPECT_EQ(At(c, x + 1, y), kWhite) << x << "," << y;
      }
      // One pixel in eight: 37 pixels of a scan line hold 4 or 5.
      EXPECT_TRUE(black == 4 || black == 5) << y << ": " << black;
    }
  }
}
