// Writer of ASCII DXF release 12.

#include "kit/dxf_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "kit/colour_hue.h"

namespace {

// RGB of the colour indices 1..255 (index 0 unused): the nine basic colours, 24
// hues in 15 degree steps at five values, full and half saturation, six greys.
const std::array<int, 256>& IndexColours() {
  // Built once, on the first call, and shared afterwards.
  static const std::array<int, 256> table = [] {
    std::array<int, 256> t{};
    const int basic[10] = {0,        0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                           0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    for (int i = 1; i <= 9; ++i) t[static_cast<size_t>(i)] = basic[i];
    const double values[5] = {255, 204, 153, 127, 76};
    for (int i = 10; i <= 249; ++i) {
      // Ten indices per hue: (i % 10) / 2 picks the value and an odd i halves the saturation.
      // Example i 13: hue 0, value 204, chroma 102 and offset 102 give red 204, green 102 and blue
      // 102.
      const double hue = (i - 10) / 10 * 15.0;
      const double v = values[(i % 10) / 2];
      const double s = (i % 2) ? 0.5 : 1.0;
      const double c = v * s;
      const auto [r, g, b] = KitHueChromaToRgb(hue / 60.0, c);
      const double m = v - c;
      auto ch = [m](double u) { return std::clamp(static_cast<int>(std::lround(u + m)), 0, 255); };
      t[static_cast<size_t>(i)] = (ch(r) << 16) | (ch(g) << 8) | ch(b);
    }
    const int greys[6] = {51, 91, 132, 173, 214, 255};
    // Multiplying by 0x010101 copies the grey into red, green and blue: 51 gives 0x333333.
    for (int i = 0; i < 6; ++i) t[static_cast<size_t>(250 + i)] = greys[i] * 0x010101;
    return t;
  }();
  return table;
}

class DxfOut {
 public:
  // The group code is right-aligned in three columns (0 as two spaces and 0, 10 as one space and
  // 10), then the value, each on its own line.
  void Code(int code, std::string_view value) {
    char buf[8];
    const auto r = std::to_chars(buf, buf + sizeof buf, code);
    const std::string_view c(buf, static_cast<size_t>(r.ptr - buf));
    out_.append(c.size() < 3 ? 3 - c.size() : 0, ' ');
    out_ += c;
    out_ += '\n';
    out_ += value;
    out_ += '\n';
  }
  void Int(int code, int value) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    Code(code, std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
  }
  void Real(int code, double value) {
    // A non-finite number is written as 0; to_chars writes six decimals whatever the locale.
    if (!std::isfinite(value)) value = 0.0;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    Code(code, std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
  }
  void Point(int code, double x, double y) {
    // Point(10, ...) writes codes 10, 20 and 30, and Point(11, ...) writes 11, 21 and 31; the
    // third coordinate is always 0.
    Real(code, x);
    Real(code + 10, y);
    Real(code + 20, 0.0);
  }
  std::string& Text() { return out_; }

 private:
  std::string out_;
};

const char* LineTypeName(int style) {
  switch (style) {
    case 1:
      return "DOT";
    case 2:
      return "DASHED";
    case 3:
      return "DASHDOT";
    default:
      // Style 0 and any unknown style draw continuous lines.
      return "CONTINUOUS";
  }
}

// The opening of a table or of one of its entries: type, name and flags.
void Named(DxfOut& d, const char* type, const char* name, int flags) {
  d.Code(0, type);
  d.Code(2, name);
  d.Int(70, flags);
}

void Tables(DxfOut& d) {
  d.Code(0, "SECTION");
  d.Code(2, "TABLES");
  // Line types; pattern lengths in inches (positive dash, negative gap, 0 a dot).
  struct Pattern {
    const char* name;
    const char* text;
    std::array<double, 4> items;
    int count;
  };
  const Pattern patterns[4] = {{"CONTINUOUS", "Solid line", {0, 0, 0, 0}, 0},
                               {"DOT", ". . . .", {0.0, -0.05, 0, 0}, 2},
                               {"DASHED", "__ __ __", {0.1, -0.05, 0, 0}, 2},
                               {"DASHDOT", "__ . __ .", {0.1, -0.05, 0.0, -0.05}, 4}};
  // The 4 matches the four patterns below.
  Named(d, "TABLE", "LTYPE", 4);
  for (const Pattern& p : patterns) {
    Named(d, "LTYPE", p.name, 0);
    d.Code(3, p.text);
    d.Int(72, 65);
    d.Int(73, p.count);
    double total = 0;
    // The pattern's total length: DASHDOT gives 0.1 + 0.05 + 0 + 0.05 = 0.2.
    for (int i = 0; i < p.count; ++i) total += std::fabs(p.items[static_cast<size_t>(i)]);
    d.Real(40, total);
    for (int i = 0; i < p.count; ++i) d.Real(49, p.items[static_cast<size_t>(i)]);
  }
  d.Code(0, "ENDTAB");
  Named(d, "TABLE", "LAYER", 1);
  // Every entity is placed on this single layer "0".
  Named(d, "LAYER", "0", 0);
  d.Int(62, 7);
  d.Code(6, "CONTINUOUS");
  d.Code(0, "ENDTAB");
  Named(d, "TABLE", "STYLE", 1);
  Named(d, "STYLE", "STANDARD", 0);
  d.Real(40, 0.0);
  d.Real(41, 1.0);
  d.Real(50, 0.0);
  d.Int(71, 0);
  d.Real(42, 0.2);
  d.Code(3, "txt");
  d.Code(4, "");
  d.Code(0, "ENDTAB");
  d.Code(0, "ENDSEC");
}

void Solid(DxfOut& d, int colour, const float* x, const float* y, int n) {
  d.Code(0, "SOLID");
  d.Code(8, "0");
  d.Int(62, colour);
  // Corners in the order 1, 2, 4, 3 of the area (a triangle repeats its third).
  const int order[4] = {0, 1, n == 4 ? 3 : 2, 2};
  for (int k = 0; k < 4; ++k) d.Point(10 + k, x[order[k]], y[order[k]]);
}

void Entity(DxfOut& d, const KitPrimitive& p) {
  const int colour = KitDxfColourIndex(p.rgb);
  switch (p.kind) {
    case KitPrimitiveKind::kLine:
      d.Code(0, "LINE");
      d.Code(8, "0");
      // Style 0 writes no line type, so the line takes the layer's CONTINUOUS.
      if (p.lineStyle != 0) d.Code(6, LineTypeName(p.lineStyle));
      d.Int(62, colour);
      d.Point(10, p.x1, p.y1);
      d.Point(11, p.x2, p.y2);
      break;
    case KitPrimitiveKind::kPolygon: {
      const size_t n = std::min(p.px.size(), p.py.size());
      // Fewer than three usable corners draw nothing.
      if (n < 3) break;
      if (p.fillStyle == 0) {
        // An unfilled polygon becomes one LINE per edge, the last one joining corner n - 1 to
        // corner 0; each edge keeps the polygon's colour and style.
        for (size_t i = 0; i < n; ++i) {
          KitPrimitive edge = p;
          edge.kind = KitPrimitiveKind::kLine;
          edge.x1 = p.px[i];
          edge.y1 = p.py[i];
          edge.x2 = p.px[(i + 1) % n];
          edge.y2 = p.py[(i + 1) % n];
          Entity(d, edge);
        }
      } else if (n <= 4) {
        Solid(d, colour, p.px.data(), p.py.data(), static_cast<int>(n));
      } else {
        // A fan from corner 0: six corners give four triangles, from (0, 1, 2) up to (0, 4, 5).
        for (size_t i = 1; i + 1 < n; ++i) {
          const float x[3] = {p.px[0], p.px[i], p.px[i + 1]};
          const float y[3] = {p.py[0], p.py[i], p.py[i + 1]};
          Solid(d, colour, x, y, 3);
        }
      }
      break;
    }
    case KitPrimitiveKind::kClear: {
      KitPrimitive box;
      if (KitClearAsBox(p, box)) Solid(d, colour, box.px.data(), box.py.data(), 4);
      break;
    }
    case KitPrimitiveKind::kText: {
      std::string text;
      for (char c : p.text) {
        if (static_cast<unsigned char>(c) >= 32) text.push_back(c);  // one line of text
      }
      // Text made only of control characters writes no entity.
      if (text.empty()) break;
      const double height = p.charHeight * kKitCapHeightPerCell;
      d.Code(0, "TEXT");
      d.Code(8, "0");
      d.Int(62, colour);
      d.Point(10, p.x1, p.y1);
      // A height of zero or less falls back to 0.1 page units.
      d.Real(40, height > 0 ? height : 0.1);
      d.Code(1, text);
      if (p.angle != 0.0f) d.Real(50, p.angle);
      if (p.charHeight > 0)
        d.Real(41, std::clamp(p.charWidth / (kKitDigitPerCell * p.charHeight), 0.01f, 100.0f));
      // Justify 1 or 2 adds the alignment and an alignment point equal to the insertion point; 0
      // and any other value keep the default.
      if (p.justify == 1 || p.justify == 2) {
        d.Int(72, p.justify);
        d.Point(11, p.x1, p.y1);
      }
      break;
    }
  }
}

}  // namespace

int KitDxfColourIndex(int rgb) {
  rgb &= 0xFFFFFF;
  // Black maps to 7 rather than to a table entry.
  if (rgb == 0) return 7;
  const auto& t = IndexColours();
  int best = 1;
  long bestDistance = -1;
  // Squared RGB distance to every index but 7; the strict < keeps the lowest index on a tie, so
  // 0xFF0000 returns 1 even though index 10 holds the same colour.
  for (int i = 1; i <= 255; ++i) {
    if (i == 7) continue;  // the foreground colour has no fixed RGB
    const int c = t[static_cast<size_t>(i)];
    const long dr = ((c >> 16) & 255) - ((rgb >> 16) & 255);
    const long dg = ((c >> 8) & 255) - ((rgb >> 8) & 255);
    const long db = (c & 255) - (rgb & 255);
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

std::string KitDxfText(const KitMetafilePage& page) {
  DxfOut d;
  d.Code(0, "SECTION");
  d.Code(2, "HEADER");
  d.Code(9, "$ACADVER");
  d.Code(1, "AC1009");
  d.Code(9, "$DWGCODEPAGE");
  d.Code(3, "ANSI_1252");
  d.Code(9, "$EXTMIN");
  // min and max keep the extents in order even when the page's coordinates run the other way.
  d.Point(10, std::min(page.left, page.right), std::min(page.bottom, page.top));
  d.Code(9, "$EXTMAX");
  d.Point(10, std::max(page.left, page.right), std::max(page.bottom, page.top));
  d.Code(9, "$LIMMIN");
  d.Real(10, std::min(page.left, page.right));
  d.Real(20, std::min(page.bottom, page.top));
  d.Code(9, "$LIMMAX");
  d.Real(10, std::max(page.left, page.right));
  d.Real(20, std::max(page.bottom, page.top));
  d.Code(0, "ENDSEC");
  Tables(d);
  d.Code(0, "SECTION");
  d.Code(2, "ENTITIES");
  for (const KitPrimitive& p : page.items) Entity(d, p);
  d.Code(0, "ENDSEC");
  d.Code(0, "EOF");
  return std::move(d.Text());
}
