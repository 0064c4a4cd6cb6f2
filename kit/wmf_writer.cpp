// Writer of placeable Windows metafiles (little-endian 16-bit words).

#include "kit/wmf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Function codes of the records written; each goes into a record's 16-bit function word after its
// 32-bit size.
enum : std::uint16_t {
  kSetBkMode = 0x0102,
  kSetMapMode = 0x0103,
  kSetTextAlign = 0x012E,
  kSelectObject = 0x012D,
  kDeleteObject = 0x01F0,
  kSetTextColor = 0x0209,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kLineTo = 0x0213,
  kMoveTo = 0x0214,
  kCreatePen = 0x02FA,
  kCreateFont = 0x02FB,
  kCreateBrush = 0x02FC,
  kPolygon = 0x0324,
  kTextOut = 0x0521,
};

// Builds the record stream and keeps the object table the way a reader fills it:
// a new object takes the lowest free slot.
class WmfStream {
 public:
  // Appends one record: a size in 16-bit words (3 for the size and function, plus the parameter
  // words, plus the bytes rounded up to whole words), then the parameters; e.g. two words and no
  // bytes give size 5. An odd byte count gets a zero pad byte, so the body always has even length.
  void Record(std::uint16_t function, const std::vector<std::int16_t>& words,
              const std::string& bytes = std::string()) {
    const std::uint32_t size =
        3 + static_cast<std::uint32_t>(words.size()) + static_cast<std::uint32_t>((bytes.size() + 1) / 2);
    Put32(size);
    Put16(function);
    for (std::int16_t w : words) Put16(static_cast<std::uint16_t>(w));
    body_ += bytes;
    if (bytes.size() % 2) body_.push_back('\0');
    maxRecord_ = std::max(maxRecord_, size);
  }
  // A record whose parameters are words, then bytes, then more words (TEXTOUT).
  void RecordText(const std::string& text, std::int16_t y, std::int16_t x) {
    // TEXTOUT's parameters are the length word, the padded text, then y and x; "abc" gives 3 + 1 +
    // 2 + 2 = 8 words.
    const std::uint32_t size = 3 + 1 + static_cast<std::uint32_t>((text.size() + 1) / 2) + 2;
    Put32(size);
    Put16(kTextOut);
    Put16(static_cast<std::uint16_t>(text.size()));
    body_ += text;
    if (text.size() % 2) body_.push_back('\0');
    Put16(static_cast<std::uint16_t>(y));
    Put16(static_cast<std::uint16_t>(x));
    maxRecord_ = std::max(maxRecord_, size);
  }
  // Takes the lowest free slot, as a reader does, so the index returned matches the one the reader
  // assigns; e.g. slots {used, free, used} give 1. Objects() keeps the largest table size ever
  // reached, which the header reports.
  int NewObject() {
    auto it = std::find(used_.begin(), used_.end(), false);
    int index = static_cast<int>(it - used_.begin());
    if (it == used_.end()) {
      used_.push_back(true);
    } else {
      *it = true;
    }
    objects_ = std::max<int>(objects_, static_cast<int>(used_.size()));
    return index;
  }
  // Only marks the slot free; the DELETEOBJECT record is written by the caller.
  void FreeObject(int index) { used_[static_cast<size_t>(index)] = false; }

  // Little-endian: low byte first.
  void Put16(std::uint16_t v) {
    body_.push_back(static_cast<char>(v & 0xFF));
    body_.push_back(static_cast<char>(v >> 8));
  }
  void Put32(std::uint32_t v) {
    Put16(static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(static_cast<std::uint16_t>(v >> 16));
  }
  const std::string& Body() const { return body_; }
  std::uint32_t MaxRecord() const { return maxRecord_; }
  int Objects() const { return objects_; }

 private:
  std::string body_;
  // Starts at 3, the size of a record with no parameters.
  std::uint32_t maxRecord_ = 3;
  std::vector<bool> used_;
  int objects_ = 0;
};

// Rounds, then clamps to the 16-bit range, so 40000.4 becomes 32767 rather than wrapping.
std::int16_t Word(double v) { return static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L)); }

// Lo and Hi split a 32-bit value into two words, low first, as the records store a COLORREF.
std::int16_t Lo(std::uint32_t v) { return static_cast<std::int16_t>(v & 0xFFFF); }
std::int16_t Hi(std::uint32_t v) { return static_cast<std::int16_t>(v >> 16); }

// COLORREF: 0x00BBGGRR.
std::uint32_t ColorRef(int rgb) {
  // For 0x112233 (r 0x11, g 0x22, b 0x33) this gives 0x00332211.
  const std::uint32_t r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
  return r | (g << 8) | (b << 16);
}

class WmfWriter {
 public:
  WmfWriter(const KitMetafilePage& page, int unitsPerInch) : page_(page), ppu_(unitsPerInch) {}

  std::string Write() {
    // Page size in logical units; an 8.5 by 11 inch page at 1440 per inch gives 12240 by 15840.
    const std::int16_t w = Word(std::fabs(page_.right - page_.left) * ppu_);
    const std::int16_t h = Word(std::fabs(page_.top - page_.bottom) * ppu_);
    s_.Record(kSetMapMode, {8});  // MM_ANISOTROPIC
    s_.Record(kSetWindowOrg, {0, 0});
    // Record parameters are stored in reverse, so the extent goes height first.
    s_.Record(kSetWindowExt, {h, w});
    s_.Record(kSetBkMode, {1, 0});  // TRANSPARENT
    for (const KitPrimitive& p : page_.items) Draw(p);
    // The end record (function 0) must come last; it counts toward the size and largest record.
    s_.Record(0x0000, {});  // EOF

    std::string out;
    auto put16 = [&out](std::uint16_t v) {
      out.push_back(static_cast<char>(v & 0xFF));
      out.push_back(static_cast<char>(v >> 8));
    };
    // Placeable header; its checksum is the XOR of its first ten words.
    const std::uint16_t head[10] = {0xCDD7,
                                    0x9AC6,
                                    0,
                                    0,
                                    0,
                                    static_cast<std::uint16_t>(w),
                                    static_cast<std::uint16_t>(h),
                                    static_cast<std::uint16_t>(ppu_),
                                    0,
                                    0};
    // The ten words are the two key words, a handle of 0, the bounding box (left 0, top 0, right
    // w, bottom h), the units per inch and a reserved zero.
    std::uint16_t sum = 0;
    for (std::uint16_t v : head) {
      put16(v);
      sum ^= v;
    }
    put16(sum);
    // The metafile's size in words counts its nine header words plus the body; the body is even,
    // so the halving loses nothing.
    const std::uint32_t words = 9 + static_cast<std::uint32_t>(s_.Body().size() / 2);
    put16(1);       // memory metafile
    put16(9);       // header words
    put16(0x0300);  // version
    put16(static_cast<std::uint16_t>(words & 0xFFFF));
    put16(static_cast<std::uint16_t>(words >> 16));
    // Object table size: the most slots in use at once, from NewObject.
    put16(static_cast<std::uint16_t>(s_.Objects()));
    put16(static_cast<std::uint16_t>(s_.MaxRecord() & 0xFFFF));
    put16(static_cast<std::uint16_t>(s_.MaxRecord() >> 16));
    put16(0);
    out += s_.Body();
    return out;
  }

 private:
  // X measures from the page's left edge; Y measures down from the top, so a point 1 inch below
  // the top at 1440 units maps to y 1440.
  std::int16_t X(float x) const { return Word((x - page_.left) * static_cast<double>(ppu_)); }
  std::int16_t Y(float y) const { return Word((page_.top - y) * static_cast<double>(ppu_)); }

  // Order matters: the new object is created and selected before the old one is deleted, so the
  // old slot is still taken when the new index is chosen and the two never share a slot. A pen in
  // slot 0 replaced goes to slot 1 and frees 0, so alternating replacements keep the table at two.
  void Select(int& slot, std::uint16_t create, const std::vector<std::int16_t>& words,
              const std::string& bytes = std::string()) {
    s_.Record(create, words, bytes);
    const int index = s_.NewObject();
    s_.Record(kSelectObject, {static_cast<std::int16_t>(index)});
    if (slot >= 0) {
      s_.Record(kDeleteObject, {static_cast<std::int16_t>(slot)});
      s_.FreeObject(slot);
    }
    slot = index;
  }

  void UsePen(int style, int width, int rgb) {
    // pen_ < 0 forces a pen on first use; later, an identical style, width and colour writes
    // nothing.
    if (pen_ >= 0 && style == penStyle_ && width == penWidth_ && rgb == penRgb_) return;
    penStyle_ = style;
    penWidth_ = width;
    penRgb_ = rgb;
    const std::uint32_t c = ColorRef(rgb);
    Select(pen_, kCreatePen,
           {static_cast<std::int16_t>(style), static_cast<std::int16_t>(width), 0, Lo(c), Hi(c)});
  }

  void UseBrush(bool hollow, int rgb) {
    // Any hollow brush matches another, whatever its colour; solid brushes must match in colour
    // too.
    if (brush_ >= 0 && hollow == brushHollow_ && (hollow || rgb == brushRgb_)) return;
    brushHollow_ = hollow;
    brushRgb_ = rgb;
    const std::uint32_t c = ColorRef(rgb);
    Select(brush_, kCreateBrush, {static_cast<std::int16_t>(hollow ? 1 : 0), Lo(c), Hi(c), 0});
  }

  void UseLinePen(const KitPrimitive& p) {
    // lineStyle is clamped to 0..3 before mapping, so 7 draws as dash-dot.
    static constexpr int kStyle[4] = {0, 2, 1, 3};  // solid, dot, dash, dash-dot
    UsePen(kStyle[std::clamp(p.lineStyle, 0, 3)], KitLineWidthUnits(p.printWidth, ppu_), p.rgb);
  }

  void Draw(const KitPrimitive& p) {
    switch (p.kind) {
      case KitPrimitiveKind::kLine: {
        UseLinePen(p);
        const std::int16_t x1 = X(p.x1), y1 = Y(p.y1), x2 = X(p.x2), y2 = Y(p.y2);
        // A MOVETO is written only when the segment does not start at the current position, so
        // joined segments become one MOVETO followed by LINETOs.
        if (!havePos_ || x1 != posX_ || y1 != posY_) s_.Record(kMoveTo, {y1, x1});
        s_.Record(kLineTo, {y2, x2});
        havePos_ = true;
        posX_ = x2;
        posY_ = y2;
        break;
      }
      case KitPrimitiveKind::kPolygon: {
        // Style 0 draws an outline with a hollow brush; any other fills with the line colour and
        // no outline.
        if (p.fillStyle == 0) {
          UseLinePen(p);
          UseBrush(true, 0);
        } else {
          UsePen(5, 0, 0);  // PS_NULL
          UseBrush(false, p.rgb);
        }
        std::vector<std::int16_t> words;
        // Only as many points as both coordinate lists hold; the count word precedes the x, y
        // pairs.
        const size_t n = std::min(p.px.size(), p.py.size());
        words.push_back(static_cast<std::int16_t>(n));
        for (size_t i = 0; i < n; ++i) {
          words.push_back(X(p.px[i]));
          words.push_back(Y(p.py[i]));
        }
        s_.Record(kPolygon, words);
        break;
      }
      case KitPrimitiveKind::kClear: {
        KitPrimitive box;
        // A clear item is drawn as the box KitClearAsBox gives, and is skipped when it gives none.
        if (KitClearAsBox(p, box)) Draw(box);
        break;
      }
      case KitPrimitiveKind::kText:
        DrawText(p);
        break;
    }
  }

  void DrawText(const KitPrimitive& p) {
    // Heights and widths are at least 1 unit.
    const int height = std::max(1, static_cast<int>(std::lround(p.charHeight * ppu_)));
    const int width = std::max(1, static_cast<int>(std::lround(p.charWidth * ppu_)));
    // Tenths of a degree, wrapped by %: 370 degrees gives 3700 % 3600 = 100; negative angles stay
    // negative.
    const int escapement = static_cast<int>(std::lround(p.angle * 10.0)) % 3600;
    // A font record is written only when one of these five attributes differs from the selected
    // font.
    if (font_ < 0 || height != fontHeight_ || width != fontWidth_ || escapement != fontAngle_ ||
        p.family != fontFamily_ || p.fontStyle != fontStyle_) {
      fontHeight_ = height;
      fontWidth_ = width;
      fontAngle_ = escapement;
      fontFamily_ = p.family;
      fontStyle_ = p.fontStyle;
      const bool bold = p.fontStyle == 3 || p.fontStyle == 4;
      const bool italic = p.fontStyle == 2 || p.fontStyle == 4;
      const int pitchFamily = p.family == 101 ? 0x31 : (p.family == 103 ? 0x12 : 0x22);
      std::string face(32, '\0');
      const char* name = KitMetafileFaceName(p.family);
      // At most 31 name bytes in a 32-byte zeroed field, so the face name always ends in a zero.
      std::memcpy(face.data(), name, std::min<size_t>(31, std::strlen(name)));
      // Height > 0: the cell height (ascent + descent), as the kit defines it.
      Select(font_, kCreateFont,
             {static_cast<std::int16_t>(height), static_cast<std::int16_t>(width),
              static_cast<std::int16_t>(escapement), static_cast<std::int16_t>(escapement),
              static_cast<std::int16_t>(bold ? 700 : 400), static_cast<std::int16_t>(italic ? 1 : 0),
              0,                                             // strike-out 0, charset 0 (ANSI)
              0,                                             // output and clip precision
              static_cast<std::int16_t>(pitchFamily << 8)},  // quality 0, pitch and family
             face);
    }
    // textRgb_ and align_ start at -1, so the first text sets both.
    if (textRgb_ != p.rgb) {
      textRgb_ = p.rgb;
      const std::uint32_t c = ColorRef(p.rgb);
      s_.Record(kSetTextColor, {Lo(c), Hi(c)});
    }
    if (align_ != p.justify) {
      align_ = p.justify;
      static constexpr std::int16_t kAlign[3] = {0, 6, 2};  // left, centre, right
      s_.Record(kSetTextAlign, {static_cast<std::int16_t>(kAlign[std::clamp(p.justify, 0, 2)] | 24), 0});
    }
    // y comes before x, matching the order of TEXTOUT's trailing words.
    s_.RecordText(p.text, Y(p.y1), X(p.x1));
  }

  const KitMetafilePage& page_;
  const int ppu_;
  WmfStream s_;
  // Slot of the selected pen, brush and font, -1 before any; the fields after them cache what each
  // holds.
  int pen_ = -1, brush_ = -1, font_ = -1;
  int penStyle_ = 0, penWidth_ = 0, penRgb_ = 0;
  bool brushHollow_ = false;
  int brushRgb_ = 0;
  int fontHeight_ = 0, fontWidth_ = 0, fontAngle_ = 0, fontFamily_ = 0, fontStyle_ = 0;
  int textRgb_ = -1, align_ = -1;
  // Current position after the last LINETO; only lines set it.
  bool havePos_ = false;
  std::int16_t posX_ = 0, posY_ = 0;
};

}  // namespace

int KitWmfUnitsPerInch(const KitMetafilePage& page) { return KitMetafileUnitsPerInch(page, 1440); }

std::string KitWmfBytes(const KitMetafilePage& page) {
  // A fresh writer per call, with page_ referring to `page` for the call's length.
  return WmfWriter(page, KitWmfUnitsPerInch(page)).Write();
}
