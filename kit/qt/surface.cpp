// The window images and the screen back end of the drawing: each window handle
// has one opaque RGB32 image with a painter kept open on it (antialiasing off)
// for areas and text; lines are set pixel by pixel (draw_raster.h).
//
// Exclusive-or lines of one pen are gathered into one figure while they follow on
// from each other: a move elsewhere, a change of draw mode or pen, another
// primitive or a read of the image ends it. The figure then toggles each of its
// pixels exactly once, so a rubber box keeps its corners and wide lines their
// joins, and drawing the same figure again (even in the same mode) restores every
// pixel.

#include "kit/qt/surface.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "kit/kit_draw.h"
#include "kit/qt/draw_internal.h"
#include "kit/qt/draw_raster.h"

namespace {

struct Surface {
  QImage image;
  QPointer<QWidget> widget;
  std::unique_ptr<QPainter> painter;
  bool updateRequested = false;
  // The pending exclusive-or figure: its XOR value and the pixels it covers
  // (indices into the image; `mark` flags them so that each is listed once).
  bool pending = false;
  std::uint32_t xorValue = 0;
  int width = 1, style = 0;
  std::vector<std::uint8_t> mark;
  std::vector<int> touched;
};

std::map<int, Surface>& Surfaces() {
  static std::map<int, Surface>* surfaces = [] {
    // Painters and images go with the application object, not at exit.
    qAddPostRoutine([] { Surfaces().clear(); });
    return new std::map<int, Surface>();
  }();
  return *surfaces;
}

void EndPainter(Surface& s) {
  if (s.painter) {
    s.painter->end();
    s.painter.reset();
  }
}

QPainter& PainterOf(Surface& s) {
  if (!s.painter) {
    s.painter = std::make_unique<QPainter>(&s.image);
    s.painter->setRenderHint(QPainter::Antialiasing, false);
    s.painter->setRenderHint(QPainter::TextAntialiasing, false);
  }
  return *s.painter;
}

kitdraw::DeviceMap MapOf(int handle, const Surface& s) {
  return kitdraw::ScreenMap(kitdraw::UnitsOf(handle), s.image.width(), s.image.height());
}

void RequestUpdate(Surface& s) {
  if (s.updateRequested) return;
  s.updateRequested = true;
  if (s.widget) s.widget->update();
}

void FlushPending(Surface& s) {
  if (!s.pending) return;
  s.pending = false;
  std::uint32_t* bits = reinterpret_cast<std::uint32_t*>(s.image.bits());
  for (int index : s.touched) {
    bits[index] ^= s.xorValue;
    s.mark[static_cast<size_t>(index)] = 0;
  }
  s.touched.clear();
}

QPoint Device(const kitdraw::DeviceMap& map, float x, float y) {
  return QPoint(static_cast<int>(std::lround(std::clamp(map.X(x), -1e6, 1e6))),
                static_cast<int>(std::lround(std::clamp(map.Y(y), -1e6, 1e6))));
}

void DrawLine(int handle, Surface& s, const KitPrimitive& p) {
  const kitdraw::DeviceMap map = MapOf(handle, s);
  const QPoint a = Device(map, p.x1, p.y1);
  const QPoint b = Device(map, p.x2, p.y2);
  const int w = s.image.width(), h = s.image.height();
  if (p.xorMode) {
    const std::uint32_t value = static_cast<std::uint32_t>(kitdraw::XorSourceRgb(p.rgb));
    if (s.pending && (value != s.xorValue || p.screenWidth != s.width || p.lineStyle != s.style)) {
      FlushPending(s);
    }
    if (!s.pending) {
      s.pending = true;
      s.xorValue = value;
      s.width = p.screenWidth;
      s.style = p.lineStyle;
      s.mark.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    }
    kitdraw::RasterLine(a.x(), a.y(), b.x(), b.y(), p.screenWidth, p.lineStyle, w, h, [&s, w](int x, int y) {
      const int index = y * w + x;
      if (!s.mark[static_cast<size_t>(index)]) {
        s.mark[static_cast<size_t>(index)] = 1;
        s.touched.push_back(index);
      }
    });
    return;
  }
  FlushPending(s);
  std::uint32_t* bits = reinterpret_cast<std::uint32_t*>(s.image.bits());
  const std::uint32_t value = 0xFF000000u | static_cast<std::uint32_t>(p.rgb & 0xFFFFFF);
  kitdraw::RasterLine(a.x(), a.y(), b.x(), b.y(), p.screenWidth, p.lineStyle, w, h,
                      [bits, w, value](int x, int y) { bits[y * w + x] = value; });
}

}  // namespace

QImage& KitSurfaceImage(int handle) {
  Surface& s = Surfaces()[handle];
  FlushPending(s);
  s.updateRequested = false;
  return s.image;
}

void KitSurfaceResize(int handle, int widthPixels, int heightPixels) {
  Surface& s = Surfaces()[handle];
  EndPainter(s);
  s.updateRequested = false;
  s.pending = false;
  s.touched.clear();
  s.mark.clear();
  if (widthPixels <= 0 || heightPixels <= 0) {
    s.image = QImage();
    return;
  }
  s.image = QImage(widthPixels, heightPixels, QImage::Format_RGB32);
  s.image.fill(Qt::white);
}

void KitSurfaceSetWidget(int handle, QWidget* widget) {
  Surface& s = Surfaces()[handle];
  s.widget = widget;
  s.updateRequested = false;
  if (widget) widget->update();
}

void KitSurfaceUpdate(int handle) {
  Surface& s = Surfaces()[handle];
  if (s.widget) s.widget->update();
}

int KitImageWidth(int handle) { return KitSurfaceImage(handle).width(); }

int KitImageHeight(int handle) { return KitSurfaceImage(handle).height(); }

int KitImagePixel(int handle, int x, int y) {
  const QImage& image = KitSurfaceImage(handle);
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return -1;
  return static_cast<int>(image.pixel(x, y) & 0xFFFFFF);
}

std::vector<int> KitImagePixels(int handle) {
  const QImage& image = KitSurfaceImage(handle);
  std::vector<int> out;
  out.reserve(static_cast<size_t>(image.width()) * static_cast<size_t>(std::max(0, image.height())));
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) out.push_back(static_cast<int>(row[x] & 0xFFFFFF));
  }
  return out;
}

namespace kitdraw {

void ScreenDraw(int handle, const KitPrimitive& p) {
  Surface& s = Surfaces()[handle];
  if (s.image.isNull()) return;
  if (p.kind == KitPrimitiveKind::kLine) {
    DrawLine(handle, s, p);
  } else {
    FlushPending(s);
    RenderPrimitive(PainterOf(s), p, MapOf(handle, s));
  }
  RequestUpdate(s);
}

void ScreenMove(int handle, float x0, float y0, float x, float y) {
  auto it = Surfaces().find(handle);
  if (it == Surfaces().end() || !it->second.pending) return;
  Surface& s = it->second;
  const DeviceMap map = MapOf(handle, s);
  if ((x0 == x && y0 == y) || Device(map, x0, y0) != Device(map, x, y)) FlushPending(s);
}

void ScreenFlushAll() {
  for (auto& entry : Surfaces()) FlushPending(entry.second);
}

}  // namespace kitdraw
