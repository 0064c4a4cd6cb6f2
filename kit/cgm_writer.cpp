// Writer of binary CGM (big-endian words; parameters padded to an even length).

#include "kit/cgm_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace {

// 4000 points of two 2-byte coordinates are 16000 bytes, well under the 32767 a single element can
// hold.
constexpr size_t kMaxPolylinePoints = 4000;  // keeps every element in one partition

// Collects an element's parameter bytes, high byte first; CgmStream::Element adds the header and
// the padding.
class Params {
 public:
  void I16(int v) {
    // Clamped to 16 bits, then stored as two's complement: -1 becomes FF FF, and 40000 is clamped
    // to 7F FF.
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -32768, 32767)));
    b_.push_back(static_cast<char>(u >> 8));
    b_.push_back(static_cast<char>(u & 0xFF));
  }
  // Example: -0.25 has whole part -1 and fraction 0.75 * 65536 = 49152; 0.0254 gives 0 and 1664.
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
    // Under 255 bytes the length takes one byte; longer strings get the marker 255 and a 16-bit
    // length, cut at 32767 bytes.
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
  // Header word: class in bits 12-15, id in bits 5-11 and the byte count in the low five bits, so
  // POLYLINE {4, 1} with 8 bytes gives 0x4028; a count of 31 or more writes 31 and puts the count
  // in a second word.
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
    // An odd byte count is padded with a zero so that the next element starts on an even byte.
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

  // The metafile descriptor, then one picture whose body holds every primitive; the bytes are
  // moved out at the end, so a writer serves a single Write.
  std::string Write() {
    Strings(cgm::kBeginMetafile, {"VOSTRANE GRAPHICS"});
    Words(cgm::kMetafileVersion, {1});
    Strings(cgm::kMetafileDescription, {"Sounding graphs"});
    Words(cgm::kMetafileElementList, {1, -1, 0});  // one entry: the drawing set
    Strings(cgm::kFontList, {"Courier", "Helvetica", "Times-Roman"});

    Strings(cgm::kBeginPicture, {"Page 1"});
    Params scaling;
    scaling.I16(1);  // metric
    // Millimetres per VDC unit: 25.4 / 1000 = 0.0254 at 1000 units per inch.
    scaling.Real(25.4 / ppu_);
    s_.Element(cgm::kScalingMode, scaling);
    Words(cgm::kColourSelectionMode, {1});  // direct
    Words(cgm::kLineWidthMode, {0});        // absolute
    // VDC run from 0 at the page's left and bottom to its right and top, in units.
    Words(cgm::kVdcExtent, {0, 0, X(page_.right), Y(page_.top)});
    Params background;
    background.Colour(0xFFFFFF);
    s_.Element(cgm::kBackgroundColour, background);
    s_.Element(cgm::kBeginPictureBody);

    for (const KitPrimitive& p : page_.items) Draw(p);
    // A run of lines still pending after the last primitive is written here.
    FlushPolyline();
    s_.Element(cgm::kEndPicture);
    s_.Element(cgm::kEndMetafile);
    return std::move(s_.Out());
  }

 private:
  // Page units from the left edge times units per inch, clamped to the 16-bit range: 8.5 inches
  // from the left at 1000 per inch give 8500.
  int X(float x) const {
    return static_cast<int>(std::lround(std::clamp((x - page_.left) * ppu_, -32768.0f, 32767.0f)));
  }
  int Y(float y) const {
    return static_cast<int>(std::lround(std::clamp((y - page_.bottom) * ppu_, -32768.0f, 32767.0f)));
  }

  // An element of 16-bit integer parameters.
  void Words(cgm::Code code, std::initializer_list<int> words) {
    Params a;
    for (int w : words) a.I16(w);
    s_.Element(code, a);
  }
  // An element of string parameters.
  void Strings(cgm::Code code, std::initializer_list<std::string_view> texts) {
    Params a;
    for (std::string_view t : texts) a.String(t);
    s_.Element(code, a);
  }
  // An attribute of one integer, written only when it differs from `current`.
  void Attribute(cgm::Code code, int& current, int value) {
    // The caches start at -1, so the first use of an attribute writes it.
    if (value == current) return;
    current = value;
    Words(code, {value});
  }
  void ColourAttribute(cgm::Code code, int& current, int rgb) {
    if (rgb == current) return;
    current = rgb;
    Params a;
    a.Colour(rgb);
    s_.Element(code, a);
  }

  void LineAttributes(const KitPrimitive& p) {
    static constexpr int kType[4] = {1, 3, 2, 4};  // solid, dot, dash, dash-dot
    Attribute(cgm::kLineType, lineType_, kType[std::clamp(p.lineStyle, 0, 3)]);
    Attribute(cgm::kLineWidth, lineWidth_, KitLineWidthUnits(p.printWidth, ppu_));
    ColourAttribute(cgm::kLineColour, lineRgb_, p.rgb);
  }

  void FlushPolyline() {
    // Fewer than two points (four numbers) write nothing.
    if (run_.size() >= 4) {
      Params points;
      for (int v : run_) points.I16(v);
      s_.Element(cgm::kPolyline, points);
    }
    run_.clear();
  }

  void Draw(const KitPrimitive& p) {
    // Any other primitive ends the pending run first, so elements keep the drawing order.
    if (p.kind != KitPrimitiveKind::kLine) FlushPolyline();
    switch (p.kind) {
      case KitPrimitiveKind::kLine: {
        const int x1 = X(p.x1), y1 = Y(p.y1), x2 = X(p.x2), y2 = Y(p.y2);
        // A line extends the run only when it starts at the run's last point, matches its colour,
        // its style and its width rounded to units, and the run is below kMaxPolylinePoints;
        // otherwise a new run starts with fresh attributes.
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
        Attribute(cgm::kInteriorStyle, interior_, p.fillStyle == 0 ? 4 : 1);  // empty (edge only) or solid
        ColourAttribute(cgm::kFillColour, fillRgb_, p.rgb);
        Params points;
        const size_t n = std::min(p.px.size(), p.py.size());
        for (size_t i = 0; i < n; ++i) {
          points.I16(X(p.px[i]));
          points.I16(Y(p.py[i]));
        }
        s_.Element(cgm::kPolygon, points);
        if (p.fillStyle == 0) {  // the outline in the line attributes
          LineAttributes(p);
          // The outline copies the polygon's points and repeats the first one to close the shape.
          Params outline = points;
          outline.I16(X(p.px[0]));
          outline.I16(Y(p.py[0]));
          s_.Element(cgm::kPolyline, outline);
        }
        break;
      }
      case KitPrimitiveKind::kClear: {
        KitPrimitive box;
        // Drawn as the box KitClearAsBox makes, when it makes one.
        if (KitClearAsBox(p, box)) Draw(box);
        break;
      }
      case KitPrimitiveKind::kText:
        DrawText(p);
        break;
    }
  }

  void DrawText(const KitPrimitive& p) {
    // Family 101 selects the first font listed in Write, 103 the third, and any other the second.
    Attribute(cgm::kTextFontIndex, font_, p.family == 101 ? 1 : (p.family == 103 ? 3 : 2));
    ColourAttribute(cgm::kTextColour, textRgb_, p.rgb);
    Attribute(cgm::kCharHeight, height_,
              std::max(1, static_cast<int>(std::lround(p.charHeight * kKitCapHeightPerCell * ppu_))));
    // Expansion compares charWidth with kKitDigitPerCell times charHeight; a zero or negative
    // height keeps 1.0. Changes under 1e-4 write nothing.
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
      // Angle 90 gives up vector (-1000, 0) and base vector (0, 1000); angle_ starts at 0, so
      // unrotated text writes no orientation until another angle has been used.
      const int upX = static_cast<int>(std::lround(-std::sin(rad) * 1000.0));
      const int cosine = static_cast<int>(std::lround(std::cos(rad) * 1000.0));
      const int sine = static_cast<int>(std::lround(std::sin(rad) * 1000.0));
      Words(cgm::kCharOrientation, {upX, cosine, cosine, sine});  // up vector, then base vector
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

  // Held by reference: the page must outlive the writer.
  const KitMetafilePage& page_;
  const int ppu_;
  CgmStream s_;
  std::vector<int> run_;
  // Width and style of the pending run, compared against each new line.
  int runWidth_ = 0, runStyle_ = 0;
  int lineType_ = -1, lineWidth_ = -1, lineRgb_ = -1;
  int interior_ = -1, fillRgb_ = -1;
  int font_ = -1, textRgb_ = -1, height_ = -1, justify_ = -1;
  double expansion_ = 1.0;
  float angle_ = 0.0f;
};

}  // namespace

int KitCgmUnitsPerInch(const KitMetafilePage& page) { return KitMetafileUnitsPerInch(page, 1000); }

std::string KitCgmBytes(const KitMetafilePage& page) {
  return CgmWriter(page, KitCgmUnitsPerInch(page)).Write();
}
