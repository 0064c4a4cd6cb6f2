// Rendering of one primitive through QPainter, shared by the window images and
// the printer. Text: one scale for both character sizes (the smaller of the
// axes' pixel scales), so text keeps its shape in any window; the character
// cell height of a font is its ascent plus descent; the character width is the
// advance of a digit, reached by stretching the font horizontally; the point is
// on the baseline. Column text (printed tables) is placed run by run on a grid
// of digit widths.

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QPolygonF>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "kit/qt/draw_internal.h"
#include "kit/qt/text_conversion.h"

namespace kitdraw {
namespace {

constexpr int kReferencePixels = 1000;  // font size used for size-independent metrics

QString FamilyName(int family) {
  switch (family) {
    case 101:
      return QStringLiteral("DejaVu Sans Mono");
    case 103:
      return QStringLiteral("DejaVu Serif");
    default:
      return QStringLiteral("DejaVu Sans");
  }
}

QFont BaseFont(int family, int style) {
  QFont f(FamilyName(family));
  f.setItalic(style == 2 || style == 4);
  f.setBold(style == 3 || style == 4);
  f.setKerning(false);
  return f;
}

struct FontShape {
  double cellPerEm = 1.164;   // (ascent + descent) / em
  QFont reference;            // at kReferencePixels, unhinted
  double digitAdvance = 1.0;  // at kReferencePixels
};

// Fonts at the pixel sizes in use, with the advance of a digit on the device.
struct SizedFont {
  QFont font;
  double digit = 0;
};
using SizedKey = std::tuple<int, int, int, bool, int>;  // family, style, pixels, screen, dpi

// The font caches go with the application object: fonts must not outlive it.
struct FontCaches {
  std::map<std::pair<int, int>, FontShape> shapes;
  std::map<SizedKey, SizedFont> sized;
};
FontCaches& Caches() {
  static FontCaches* caches = [] {
    qAddPostRoutine([] {
      Caches().shapes.clear();
      Caches().sized.clear();
    });
    return new FontCaches();
  }();
  return *caches;
}

const FontShape& Shape(int family, int style) {
  auto& cache = Caches().shapes;
  const auto key = std::make_pair(family, style);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  FontShape shape;
  shape.reference = BaseFont(family, style);
  shape.reference.setPixelSize(kReferencePixels);
  shape.reference.setHintingPreference(QFont::PreferNoHinting);
  const QFontMetricsF fm(shape.reference);
  if (fm.ascent() + fm.descent() > 0) shape.cellPerEm = (fm.ascent() + fm.descent()) / kReferencePixels;
  const double digit = fm.horizontalAdvance(QLatin1Char('0'));
  if (digit > 0) shape.digitAdvance = digit;
  return cache.emplace(key, shape).first->second;
}

const SizedFont& FontAt(int family, int style, int pixelSize, bool screen, QPaintDevice* device) {
  auto& cache = Caches().sized;
  const SizedKey key{family, style, pixelSize, screen, device ? device->logicalDpiY() : 0};
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  if (cache.size() > 256) cache.clear();
  SizedFont f;
  f.font = BaseFont(family, style);
  f.font.setPixelSize(pixelSize);
  if (screen) f.font.setStyleStrategy(QFont::NoAntialias);
  f.digit = QFontMetricsF(f.font, device).horizontalAdvance(QLatin1Char('0'));
  return cache.emplace(key, f).first->second;
}

Qt::PenStyle PenStyleOf(int style) {
  switch (style) {
    case 1:
      return Qt::DotLine;
    case 2:
      return Qt::DashLine;
    case 3:
      return Qt::DashDotLine;
    default:
      return Qt::SolidLine;
  }
}

void SetMode(QPainter& painter, const KitPrimitive& p, const DeviceMap& map) {
  const auto mode = (map.screen && p.xorMode) ? QPainter::RasterOp_SourceXorDestination
                                              : QPainter::CompositionMode_SourceOver;
  if (painter.compositionMode() != mode) painter.setCompositionMode(mode);
}

QColor ColourOf(const KitPrimitive& p, const DeviceMap& map) {
  return QColor::fromRgb(static_cast<QRgb>((map.screen && p.xorMode) ? XorSourceRgb(p.rgb) : p.rgb));
}

QPoint ScreenPoint(const DeviceMap& map, float x, float y) {
  return QPoint(static_cast<int>(std::lround(std::clamp(map.X(x), -1e6, 1e6))),
                static_cast<int>(std::lround(std::clamp(map.Y(y), -1e6, 1e6))));
}

}  // namespace

int XorSourceRgb(int rgb) {
  // On the white page an XOR line shows in its own colour; white, which would XOR
  // to nothing, inverts instead.
  const int source = (rgb ^ 0xFFFFFF) & 0xFFFFFF;
  return source == 0 ? 0xFFFFFF : source;
}

DeviceMap ScreenMap(const Units& u, int widthPixels, int heightPixels) {
  DeviceMap map;
  map.left = u.left;
  map.top = u.top;
  map.sx = widthPixels / (static_cast<double>(u.right) - u.left);
  map.sy = heightPixels / (static_cast<double>(u.top) - u.bottom);
  map.screen = true;
  return map;
}

void ApplyLinePen(QPainter& painter, const KitPrimitive& p, const DeviceMap& map) {
  QPen pen(ColourOf(p, map));
  pen.setStyle(PenStyleOf(p.lineStyle));
  if (map.screen) {
    pen.setWidth(p.screenWidth <= 1 ? 0 : p.screenWidth);
    pen.setCapStyle(p.screenWidth <= 1 ? Qt::SquareCap : Qt::RoundCap);
  } else {
    pen.setWidthF(p.printWidth / 1000.0 * map.pixelsPerInch);
    pen.setCapStyle(Qt::RoundCap);
  }
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  SetMode(painter, p, map);
}

void RenderText(QPainter& painter, const KitPrimitive& p, const DeviceMap& map) {
  // One scale for both character sizes, the smaller of the two axes': text keeps
  // its shape, and never outgrows the room laid out for it, whatever the aspect
  // of the window; positions still follow each axis's own scale.
  const double scale = std::min(std::fabs(map.sx), std::fabs(map.sy));
  const double cellPixels = std::fabs(p.charHeight) * scale;
  const double widthPixels = std::fabs(p.charWidth) * scale;
  if (!(cellPixels >= 1.0) || !(widthPixels > 0.0) || cellPixels > 1e5) return;
  const FontShape& shape = Shape(p.family, p.fontStyle);
  const int pixelSize = std::max(1, static_cast<int>(std::lround(cellPixels / shape.cellPerEm)));
  const SizedFont& sized = FontAt(p.family, p.fontStyle, pixelSize, map.screen, painter.device());
  if (!(sized.digit > 0)) return;
  const QString text = kitqt::ToQ(p.text);
  const QFontMetricsF fm(sized.font, painter.device());
  const double advance = p.justify == 0 ? 0.0 : fm.horizontalAdvance(text);
  const double offset = p.justify == 1 ? -advance / 2.0 : (p.justify == 2 ? -advance : 0.0);
  QPointF at(map.X(p.x1), map.Y(p.y1));
  if (map.screen) at = ScreenPoint(map, p.x1, p.y1);
  // Baseline through the point, turned by the angle, stretched to the character width.
  QTransform t;
  t.translate(at.x(), at.y());
  if (p.angle != 0.0f) t.rotate(-p.angle);
  t.scale(widthPixels / sized.digit, 1.0);
  painter.setFont(sized.font);
  painter.setPen(ColourOf(p, map));
  SetMode(painter, p, map);
  painter.setTransform(t);
  if (p.digitColumns) {
    // Each run of non-blank characters ends where it would end if every
    // character were one digit wide: numbers, and the asterisks of a field too
    // narrow for its value, end at the right of their field.
    const double cell = sized.digit;
    const qsizetype n = text.size();
    const double width = cell * static_cast<double>(n);
    const double start = p.justify == 1 ? -width / 2.0 : (p.justify == 2 ? -width : 0.0);
    const double blank = fm.horizontalAdvance(QLatin1Char(' '));
    double previousEnd = -1e300;
    qsizetype i = 0;
    while (i < n) {
      while (i < n && text[i] == QLatin1Char(' ')) ++i;
      const qsizetype first = i;
      while (i < n && text[i] != QLatin1Char(' ')) ++i;
      if (i == first) break;
      const QString run = text.mid(first, i - first);
      const double runAdvance = fm.horizontalAdvance(run);
      // Wide letters in prose would run into the word before: never closer than a blank.
      const double runX = std::max(start + cell * static_cast<double>(i) - runAdvance, previousEnd + blank);
      painter.drawText(QPointF(runX, 0.0), run);
      previousEnd = runX + runAdvance;
    }
  } else {
    painter.drawText(QPointF(offset, 0.0), text);
  }
  painter.resetTransform();
}

void RenderPrimitive(QPainter& painter, const KitPrimitive& p, const DeviceMap& map) {
  switch (p.kind) {
    case KitPrimitiveKind::kLine:
      ApplyLinePen(painter, p, map);
      if (map.screen) {
        painter.drawLine(ScreenPoint(map, p.x1, p.y1), ScreenPoint(map, p.x2, p.y2));
      } else {
        painter.drawLine(QPointF(map.X(p.x1), map.Y(p.y1)), QPointF(map.X(p.x2), map.Y(p.y2)));
      }
      break;
    case KitPrimitiveKind::kPolygon: {
      if (p.fillStyle == 0) {
        ApplyLinePen(painter, p, map);
      } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ColourOf(p, map));
        SetMode(painter, p, map);
      }
      const size_t n = std::min(p.px.size(), p.py.size());
      if (map.screen) {
        QPolygon poly;
        for (size_t i = 0; i < n; ++i) poly << ScreenPoint(map, p.px[i], p.py[i]);
        painter.drawPolygon(poly);
      } else {
        QPolygonF poly;
        for (size_t i = 0; i < n; ++i) poly << QPointF(map.X(p.px[i]), map.Y(p.py[i]));
        painter.drawPolygon(poly);
      }
      break;
    }
    case KitPrimitiveKind::kClear: {
      if (!map.screen && (p.rgb & 0xFFFFFF) == 0xFFFFFF) break;  // paper is white already
      const QRectF r(QPointF(map.X(p.x1), map.Y(p.y2)), QPointF(map.X(p.x2), map.Y(p.y1)));
      painter.setCompositionMode(map.screen ? QPainter::CompositionMode_Source
                                            : QPainter::CompositionMode_SourceOver);
      painter.fillRect(r.normalized(), QColor::fromRgb(static_cast<QRgb>(p.rgb)));
      break;
    }
    case KitPrimitiveKind::kText:
      RenderText(painter, p, map);
      break;
  }
}

double TextLengthInDigits(int family, int style, std::string_view text) {
  if (text.empty()) return 0.0;
  const FontShape& shape = Shape(family, style);
  const QFontMetricsF fm(shape.reference);
  const QString s = kitqt::ToQ(text);
  return fm.horizontalAdvance(s) / shape.digitAdvance;
}

}  // namespace kitdraw
