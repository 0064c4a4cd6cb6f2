// Writer of binary CGM (big-endian words; parameters padded to an even length).

#include "kit/cgm_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

constexpr size_t kMaxPolylinePoints = 4000;  // keeps every element in one partition

class Params {
 public:
  void I16(int v) {
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -32768, 32767)));
    b_.push_back(static_cast<char>(u >> 8));
    b_.push_back(static_cast<char>(u & 0xFF));
  }
  void Real(double v) {  // fixed point: signed whole part, then 16-bit fraction
    const double whole = std::floor(v);
    I16(static_cast<int>(whole));
    const auto frac = static_cast<std::uint16_t>(std::clamp((v - whole) * 65536.0, 0.0, 65535.0));
    b_.push_back(static_cast<char>(frac >> 8));
    b_.push_back(static_cast<char>(frac & 0xFF));
  }
  void Colour(int rgb) {
    b_.push_back(static_cast<char>((rgb >> 16) & 255));
    b_.push_back(static_cast<char>((rgb >> 8) & 255));
    b_.push_back(static_cast<char>(rgb & 255));
  }
  void String(std::string_view s) {
    if (s.size() < 255) {
      b_.push_back(static_cast<char>(s.size()));
    } else {
      s = s.substr(0, 32767);
      b_.push_back(static_cast<char>(255));
      I16(static_cast<int>(s.size()));
    }
    b_.append(s.data(), s.size());
  }
  const std::string& Bytes() const { return b_; }

 private:
  std::string b_;
};

class CgmStream {
 public:
  void Element(cgm::Code code, const Params& p = Params()) {
    const std::string& b = p.Bytes();
    const int head = (code.cls << 12) | (code.id << 5);
    if (b.size() < 31) {
      Word(head | static_cast<int>(b.size()));
    } else {
      Word(head | 31);
      Word(static_cast<int>(std::min<size_t>(b.size(), 32767)));  // one partition
    }
    out_ += b;
    if (b.size() % 2) out_.push_back('\0');
  }
  std::string& Out() { return out_; }

 private:
  void Word(int w) {
    out_.push_back(static_cast<char>((w >> 8) & 0xFF));
    out_.push_back(static_cast<char>(w & 0xFF));
  }
  std::string out_;
};

class CgmWriter {
 public:
  CgmWriter(const KitMetafilePage& page, int ppu) : page_(page), ppu_(ppu) {}

  std::string Write() {
    Params name;
    name.String("VOSTRANE GRAPHICS");
    s_.Element(cgm::kBeginMetafile, name);
    Params version;
    version.I16(1);
    s_.Element(cgm::kMetafileVersion, version);
    Params description;
    description.String("Sounding graphs");
    s_.Element(cgm::kMetafileDescription, description);
    Params list;
    list.I16(1);
    list.I16(-1);  // the drawing set
    list.I16(0);
    s_.Element(cgm::kMetafileElementList, list);
    Params fonts;
    fonts.String("Courier");
    fonts.String("Helvetica");
    fonts.String("Times-Roman");
    s_.Element(cgm::kFontList, fonts);

    Params picture;
    picture.String("Page 1");
    s_.Element(cgm::kBeginPicture, picture);
    Params scaling;
    scaling.I16(1);  // metric
    scaling.Real(25.4 / ppu_);
    s_.Element(cgm::kScalingMode, scaling);
    Params direct;
    direct.I16(1);
    s_.Element(cgm::kColourSelectionMode, direct);
    Params absolute;
    absolute.I16(0);
    s_.Element(cgm::kLineWidthMode, absolute);
    Params extent;
    extent.I16(0);
    extent.I16(0);
    extent.I16(X(page_.right));
    extent.I16(Y(page_.top));
    s_.Element(cgm::kVdcExtent, extent);
    Params background;
    background.Colour(0xFFFFFF);
    s_.Element(cgm::kBackgroundColour, background);
    s_.Element(cgm::kBeginPictureBody);

    for (const KitPrimitive& p : page_.items) Draw(p);
    FlushPolyline();
    s_.Element(cgm::kEndPicture);
    s_.Element(cgm::kEndMetafile);
    return std::move(s_.Out());
  }

 private:
  int X(float x) const {
    return static_cast<int>(std::lround(std::clamp((x - page_.left) * ppu_, -32768.0f, 32767.0f)));
  }
  int Y(float y) const {
    return static_cast<int>(std::lround(std::clamp((y - page_.bottom) * ppu_, -32768.0f, 32767.0f)));
  }

  void LineAttributes(const KitPrimitive& p) {
    static constexpr int kType[4] = {1, 3, 2, 4};  // solid, dot, dash, dash-dot
    const int type = kType[std::clamp(p.lineStyle, 0, 3)];
    const int width = std::max(1, static_cast<int>(std::lround(p.printWidth / 1000.0 * ppu_)));
    if (type != lineType_) {
      lineType_ = type;
      Params a;
      a.I16(type);
      s_.Element(cgm::kLineType, a);
    }
    if (width != lineWidth_) {
      lineWidth_ = width;
      Params a;
      a.I16(width);
      s_.Element(cgm::kLineWidth, a);
    }
    if (p.rgb != lineRgb_) {
      lineRgb_ = p.rgb;
      Params a;
      a.Colour(p.rgb);
      s_.Element(cgm::kLineColour, a);
    }
  }

  void FlushPolyline() {
    if (run_.size() >= 4) {
      Params points;
      for (int v : run_) points.I16(v);
      s_.Element(cgm::kPolyline, points);
    }
    run_.clear();
  }

  void Draw(const KitPrimitive& p) {
    if (p.kind != KitPrimitiveKind::kLine) FlushPolyline();
    switch (p.kind) {
      case KitPrimitiveKind::kLine: {
        const int x1 = X(p.x1), y1 = Y(p.y1), x2 = X(p.x2), y2 = Y(p.y2);
        const bool joins =
            !run_.empty() && run_[run_.size() - 2] == x1 && run_.back() == y1 && p.rgb == lineRgb_ &&
            run_.size() / 2 < kMaxPolylinePoints &&
            std::lround(p.printWidth / 1000.0 * ppu_) == std::lround(runWidth_ / 1000.0 * ppu_) &&
            p.lineStyle == runStyle_;
        if (!joins) {
          FlushPolyline();
          LineAttributes(p);
          runWidth_ = p.printWidth;
          runStyle_ = p.lineStyle;
          run_ = {x1, y1};
        }
        run_.push_back(x2);
        run_.push_back(y2);
        break;
      }
      case KitPrimitiveKind::kPolygon: {
        const int style = p.fillStyle == 0 ? 4 : 1;  // empty (edge only) or solid
        if (style != interior_) {
          interior_ = style;
          Params a;
          a.I16(style);
          s_.Element(cgm::kInteriorStyle, a);
        }
        if (p.rgb != fillRgb_) {
          fillRgb_ = p.rgb;
          Params a;
          a.Colour(p.rgb);
          s_.Element(cgm::kFillColour, a);
        }
        Params points;
        const size_t n = std::min(p.px.size(), p.py.size());
        for (size_t i = 0; i < n; ++i) {
          points.I16(X(p.px[i]));
          points.I16(Y(p.py[i]));
        }
        s_.Element(cgm::kPolygon, points);
        if (p.fillStyle == 0) {  // the outline in the line attributes
          LineAttributes(p);
          Params outline = points;
          outline.I16(X(p.px[0]));
          outline.I16(Y(p.py[0]));
          s_.Element(cgm::kPolyline, outline);
        }
        break;
      }
      case KitPrimitiveKind::kClear: {
        if ((p.rgb & 0xFFFFFF) == 0xFFFFFF) break;
        KitPrimitive box = p;
        box.kind = KitPrimitiveKind::kPolygon;
        box.fillStyle = 4;
        box.px = {p.x1, p.x2, p.x2, p.x1};
        box.py = {p.y1, p.y1, p.y2, p.y2};
        Draw(box);
        break;
      }
      case KitPrimitiveKind::kText:
        DrawText(p);
        break;
    }
  }

  void DrawText(const KitPrimitive& p) {
    const int font = p.family == 101 ? 1 : (p.family == 103 ? 3 : 2);
    if (font != font_) {
      font_ = font;
      Params a;
      a.I16(font);
      s_.Element(cgm::kTextFontIndex, a);
    }
    if (p.rgb != textRgb_) {
      textRgb_ = p.rgb;
      Params a;
      a.Colour(p.rgb);
      s_.Element(cgm::kTextColour, a);
    }
    const int height = std::max(1, static_cast<int>(std::lround(p.charHeight * kKitCapHeightPerCell * ppu_)));
    if (height != height_) {
      height_ = height;
      Params a;
      a.I16(height);
      s_.Element(cgm::kCharHeight, a);
    }
    const double expansion =
        p.charHeight > 0 ? p.charWidth / (kKitDigitPerCell * static_cast<double>(p.charHeight)) : 1.0;
    if (std::fabs(expansion - expansion_) > 1e-4) {
      expansion_ = expansion;
      Params a;
      a.Real(std::clamp(expansion, 0.01, 100.0));
      s_.Element(cgm::kCharExpansion, a);
    }
    if (p.angle != angle_) {
      angle_ = p.angle;
      const double rad = p.angle * 3.14159265358979323846 / 180.0;
      const double len = 1000.0;
      Params a;
      a.I16(static_cast<int>(std::lround(-std::sin(rad) * len)));  // up vector
      a.I16(static_cast<int>(std::lround(std::cos(rad) * len)));
      a.I16(static_cast<int>(std::lround(std::cos(rad) * len)));  // base vector
      a.I16(static_cast<int>(std::lround(std::sin(rad) * len)));
      s_.Element(cgm::kCharOrientation, a);
    }
    if (p.justify != justify_) {
      justify_ = p.justify;
      Params a;
      a.I16(std::clamp(p.justify, 0, 2) + 1);  // left, centre, right
      a.I16(4);                                // baseline
      a.Real(0.0);
      a.Real(0.0);
      s_.Element(cgm::kTextAlignment, a);
    }
    Params t;
    t.I16(X(p.x1));
    t.I16(Y(p.y1));
    t.I16(1);  // final
    t.String(p.text);
    s_.Element(cgm::kText, t);
  }

  const KitMetafilePage& page_;
  const int ppu_;
  CgmStream s_;
  std::vector<int> run_;
  int runWidth_ = 0, runStyle_ = 0;
  int lineType_ = -1, lineWidth_ = -1, lineRgb_ = -1;
  int interior_ = -1, fillRgb_ = -1;
  int font_ = -1, textRgb_ = -1, height_ = -1, justify_ = -1;
  double expansion_ = 1.0;
  float angle_ = 0.0f;
};

}  // namespace

int KitCgmUnitsPerInch(const KitMetafilePage& page) {
  const double extent = std::max(std::fabs(page.right - page.left), std::fabs(page.top - page.bottom));
  if (!(extent > 0)) return 1000;
  return static_cast<int>(std::clamp(std::floor(32000.0 / extent), 1.0, 1000.0));
}

std::string KitCgmBytes(const KitMetafilePage& page) {
  return CgmWriter(page, KitCgmUnitsPerInch(page)).Write();
}
