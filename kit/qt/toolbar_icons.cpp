// Toolbar pictograms laid out on 24 x 24 and drawn at 16 and 24 pixels: simple line pictures in the
// spirit of the program's graphs (staircases for models, curves for data).

#include "kit/qt/toolbar_icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <functional>
#include <map>

namespace kitqt {

namespace {

// Shared colours: a dark ink for outlines and letters, red for staircases, green for curves and
// arrows, and an off-white paper fill.
const QColor kInk(30, 30, 80);
const QColor kModel(200, 40, 40);
const QColor kData(20, 110, 40);
const QColor kPaper(250, 250, 245);

using Painter = std::function<void(QPainter&)>;

// Draws `text` bold and centred in `box`, leaving that font and pen `c` on the painter for what
// follows. Sizes and boxes are in the 24-unit layout, so the font shrinks with the painter's
// scale: 11 pixels come out near 7 on a 16-pixel icon.
void Letter(QPainter& p, const QString& text, const QRectF& box, int pixels, const QColor& c = kInk) {
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(pixels);
  p.setFont(f);
  p.setPen(c);
  p.drawText(box, Qt::AlignCenter, text);
}

// A six-point step line from (4, 3) down to (7, 21), shifted by (dx, dy); dx 4 moves its vertical
// steps to x 8 and 15. It leaves a 2-unit pen of colour `c` set.
void Staircase(QPainter& p, const QColor& c, qreal dx = 0, qreal dy = 0) {
  p.setPen(QPen(c, 2));
  const QPolygonF steps({{4 + dx, 3 + dy},
                         {4 + dx, 8 + dy},
                         {11 + dx, 8 + dy},
                         {11 + dx, 14 + dy},
                         {7 + dx, 14 + dy},
                         {7 + dx, 21 + dy}});
  p.drawPolyline(steps);
}

// An S-shaped cubic from (3, 18) to (21, 6) with a 2-unit pen; drawPath also fills with the
// painter's brush, and each caller draws it before any brush is set.
void Curve(QPainter& p, const QColor& c) {
  p.setPen(QPen(c, 2));
  QPainterPath path({3, 18});
  path.cubicTo(8, 2, 14, 24, 21, 6);
  p.drawPath(path);
}

// A page with its top-right corner cut off from (15, 2) to (20, 7), filled with paper; the brush
// is cleared afterwards so shapes drawn later on the page are not filled.
void Page(QPainter& p) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(kPaper);
  p.drawPolygon(QPolygonF({{5, 2}, {15, 2}, {20, 7}, {20, 22}, {5, 22}}));
  p.setBrush(Qt::NoBrush);
}

// A lens circle 13 units across with a handle to the bottom-right corner, and `sign` centred in
// the lens.
void Magnifier(QPainter& p, const QString& sign) {
  p.setPen(QPen(kInk, 2));
  p.drawEllipse(QRectF(3, 3, 13, 13));
  p.drawLine(QPointF(14, 14), QPointF(21, 21));
  Letter(p, sign, QRectF(3, 3, 13, 13), 11);
}

// Name-to-drawing table, built on first use and kept; each function draws in 24 x 24 units on a
// fresh painter, so the pens and brushes it sets never reach another picture.
const std::map<QString, Painter>& Painters() {
  static const std::map<QString, Painter> painters = {
      {"new",
       [](QPainter& p) {
         Page(p);
         Letter(p, "+", QRectF(5, 7, 15, 15), 14, kData);
       }},
      {"model",
       [](QPainter& p) {
         Page(p);
         Staircase(p, kModel, 4, 0);
       }},
      {"open",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1));
         p.setBrush(QColor(240, 200, 90));
         p.drawPolygon(QPolygonF({{2, 6}, {9, 6}, {11, 8}, {21, 8}, {21, 20}, {2, 20}}));
       }},
      {"import",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1));
         p.drawRect(QRectF(3, 11, 18, 10));
         p.setPen(QPen(kData, 2));
         p.drawLine(QPointF(12, 2), QPointF(12, 15));
         p.drawPolyline(QPolygonF({{8, 11}, {12, 15}, {16, 11}}));
       }},
      {"save",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1));
         p.setBrush(QColor(90, 110, 190));
         p.drawRect(QRectF(3, 3, 18, 18));
         p.setBrush(kPaper);
         // Label and shutter are paper rectangles drawn after the blue body, so they sit in front
         // of it.
         p.drawRect(QRectF(7, 3, 10, 7));
         p.drawRect(QRectF(6, 14, 12, 7));
       }},
      {"print",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1));
         p.setBrush(kPaper);
         p.drawRect(QRectF(7, 2, 10, 8));
         p.setBrush(QColor(170, 170, 180));
         p.drawRect(QRectF(2, 9, 20, 9));
         p.setBrush(kPaper);
         // The output sheet is drawn after the grey body, so its top part covers the body's lower
         // edge.
         p.drawRect(QRectF(7, 14, 10, 8));
       }},
      {"editdata",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1));
         p.setBrush(kPaper);
         p.drawRect(QRectF(2, 3, 20, 18));
         for (qreal y : {8.0, 13.0, 18.0}) p.drawLine(QPointF(2, y), QPointF(22, y));
         p.drawLine(QPointF(9, 3), QPointF(9, 21));
       }},
      {"editmodel",
       [](QPainter& p) {
         Staircase(p, kModel);
         p.setPen(QPen(kInk, 2));
         p.drawLine(QPointF(13, 21), QPointF(21, 13));
       }},
      {"zoom", [](QPainter& p) { Magnifier(p, "+"); }},
      {"unzoom", [](QPainter& p) { Magnifier(p, "-"); }},
      {"layered", [](QPainter& p) { Staircase(p, kModel, 4, 0); }},
      {"smooth",
       [](QPainter& p) {
         p.setPen(QPen(QColor(40, 80, 200), 2));
         QPainterPath path({6, 2});
         path.cubicTo(20, 8, 2, 14, 14, 22);
         p.drawPath(path);
       }},
      {"equivalence",
       [](QPainter& p) {
         // The two pale staircases go first, so the red one between them is drawn on top.
         Staircase(p, QColor(150, 150, 200), 4, 0);
         Staircase(p, QColor(150, 150, 200), 8, 1);
         Staircase(p, kModel, 6, 0);
       }},
      {"modelondata",
       [](QPainter& p) {
         Curve(p, kData);
         Staircase(p, kModel, 6, 0);
       }},
      {"properties",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 2));
         for (qreal y : {6.0, 12.0, 18.0}) p.drawLine(QPointF(3, y), QPointF(21, y));
         // The paper-filled knobs come after the lines, so each hides the stretch of line it sits
         // on.
         p.setBrush(kPaper);
         p.setPen(QPen(kInk, 1));
         p.drawRect(QRectF(13, 3, 4, 6));
         p.drawRect(QRectF(6, 9, 4, 6));
         p.drawRect(QRectF(15, 15, 4, 6));
       }},
      {"forward",
       [](QPainter& p) {
         Staircase(p, kModel);
         p.setPen(QPen(kData, 2));
         p.drawLine(QPointF(12, 12), QPointF(21, 12));
         p.drawPolyline(QPolygonF({{17, 8}, {21, 12}, {17, 16}}));
       }},
      {"single",
       [](QPainter& p) {
         Curve(p, QColor(170, 200, 170));
         Letter(p, "1", QRectF(0, 0, 24, 24), 16);
       }},
      {"multiple",
       [](QPainter& p) {
         Curve(p, QColor(170, 200, 170));
         Letter(p, "n", QRectF(0, 0, 24, 24), 17);
       }},
      {"analyze",
       [](QPainter& p) {
         Staircase(p, QColor(150, 150, 200), 6, 1);
         Letter(p, QString(QChar(0x00B1)), QRectF(0, 0, 24, 24), 16);
       }},
      {"estlayered",
       [](QPainter& p) {
         Staircase(p, kModel);
         Letter(p, "E", QRectF(11, 2, 12, 12), 11);
       }},
      {"estsmooth",
       [](QPainter& p) {
         Curve(p, QColor(40, 80, 200));
         Letter(p, "E", QRectF(11, 12, 12, 12), 11);
       }},
      {"help",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1));
         p.setBrush(QColor(255, 240, 150));
         p.drawEllipse(QRectF(2, 2, 20, 20));
         Letter(p, "?", QRectF(2, 2, 20, 20), 16);
       }},
      {"bostick",
       [](QPainter& p) {
         Curve(p, QColor(200, 120, 20));
         Letter(p, "B", QRectF(12, 12, 12, 12), 11);
       }},
      {"niblett",
       [](QPainter& p) {
         Curve(p, QColor(120, 20, 200));
         Letter(p, "N", QRectF(12, 12, 12, 12), 11);
       }},
      {"redline",
       [](QPainter& p) {
         p.setPen(QPen(QColor(220, 0, 0), 2));
         p.drawLine(QPointF(2, 12), QPointF(22, 12));
         p.drawLine(QPointF(12, 2), QPointF(12, 22));
       }},
      {"voltage",
       [](QPainter& p) {
         p.setPen(QPen(kData, 2));
         QPainterPath path({3, 3});
         path.quadTo(5, 20, 21, 20);
         p.drawPath(path);
         Letter(p, "V", QRectF(11, 2, 12, 12), 11);
       }},
      {"lineartime",
       [](QPainter& p) {
         p.setPen(QPen(kInk, 1));
         p.drawLine(QPointF(2, 20), QPointF(22, 20));
         for (qreal x : {5.0, 10.0, 15.0, 20.0}) p.drawLine(QPointF(x, 17), QPointF(x, 20));
         Letter(p, "t", QRectF(0, 0, 24, 16), 14);
       }},
  };
  return painters;
}

}  // namespace

QIcon ToolbarPictogram(const QString& name) {
  const auto it = Painters().find(name);
  if (it == Painters().end()) return QIcon();
  // Drawn at each size the toolbar may ask for (the pictures are laid out on 24 x 24),
  // so the 16-pixel buttons get lines drawn for them rather than a shrunken image.
  QIcon icon;
  for (const int size : {16, 24}) {
    QPixmap pm(size, size);
    // A new pixmap's contents are undefined, so it is cleared to transparent before drawing.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Scale 16/24 maps the layout's far edge 24 to pixel 16, and a 2-unit pen to about 1.3 pixels.
    p.scale(size / 24.0, size / 24.0);
    it->second(p);
    // The painter is ended before the pixmap goes to the icon, which keeps one image per size and
    // picks by the size asked for.
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

}  // namespace kitqt
