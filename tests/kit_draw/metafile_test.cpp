// Graphics files of a drawing: placeable WMF (checked by structure and by
// libwmf's readers), binary CGM (by structure), ASCII DXF R12 (by ezdxf), and
// the safe replacement of the file.

#include <cstdint>
#include <map>

#include "kit/dxf_writer.h"
#include "tests/kit_draw/draw_fixture.h"
#include "tests/kit_draw/file_helpers.h"

namespace {

// A small graph: axes, a dashed line, an exclusive-or line (drawn normally in a
// file), three texts and a filled box, as an export draws them.
int ExportScene(int device, const std::string& path) {
  // The device is chosen before output opens, and a nonzero start status returns at once, so a
  // failed open never draws; FailedWriteLeavesTheFolderAsItWas relies on that status.
  KitHardcopySelect(1, device);
  const int started = KitHardcopyOutput(path);
  if (started != 0) return started;
  // A page of 10 by 8 units. The WMF bounds of 14400 by 11520 at 1440 per inch and the CGM extent
  // of 10000 by 8000 at 1000 per inch are both this page size.
  IGrUnits(0.0f, 0.0f, 10.0f, 8.0f);
  WGrTextFont(102, 1, 0.012f, 0.032f, 2);
  KitLineSettings(2, 10);
  IGrColourN(0);
  KitMoveTo(1.0f, 1.0f);
  KitLineTo(9.0f, 1.0f);
  IGrColourN(11);
  KitMoveTo(1.0f, 1.0f);
  KitLineTo(1.0f, 7.0f);
  IGrColourN(2);
  KitLineSettings(2, 10, 2);
  KitMoveTo(2.0f, 2.0f);
  KitLineTo(3.0f, 3.0f);
  KitLineSettings(2, 10, 0);
  IGrColourN(13);
  // Exclusive-or mode; every file export must still show this as a fourth ordinary line, with four
  // LINETO records, four SVG lines and a plain DXF LINE.
  KitDrawMode("E");
  KitMoveTo(5.0f, 5.0f);
  KitLineTo(6.0f, 6.0f);
  KitDrawMode("N");
  IGrColourN(0);
  // Justify 0, 1 and 2 reach the DXF as halign 0, 1 and 2; the 90-degree angle on the third text
  // reaches it as rotation 90.0.
  KitTextJustify(1, 0.0f);
  KitTextOut(5.0f, 0.5f, "Apparent Resistivity");
  KitTextJustify(2, 0.0f);
  KitTextOut(0.9f, 4.0f, "100");
  KitTextJustify(0, 90.0f);
  KitTextOut(0.3f, 3.0f, "Depth (m)");
  IGrColourN(4);
  // Kind 2 fills the box from (2, 5) to (4, 6); the file should hold it as one polygon, or one
  // SOLID in DXF.
  IGrTrapezium(2.0f, 5.0f, 4.0f, 6.0f, 2.0f, 2);
  // The status of this closing call is returned, so a write that fails only at the end still
  // reaches the test; afterwards KitHardcopyActive is expected to be false.
  return KitHardcopyOutput("S");
}

// Reads an unsigned 16-bit little-endian value with no bounds check, so the caller keeps at + 1
// inside the string; bytes 0x40 0x38 give 14400.
std::uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    (static_cast<unsigned char>(b[at + 1]) << 8));
}
// Two little-endian halves, the low half first.
std::uint32_t Le32(const std::string& b, size_t at) {
  return Le16(b, at) | (std::uint32_t{Le16(b, at + 2)} << 16);
}
// Reads a big-endian value as signed 16-bit, so bytes 0xFF 0xFF give -1; callers that need the raw
// word mask the result with 0xFFFF.
int Be16(const std::string& b, size_t at) {
  return static_cast<std::int16_t>((static_cast<unsigned char>(b[at]) << 8) |
                                   static_cast<unsigned char>(b[at + 1]));
}

// One CGM element: class, element id and its parameter bytes without the padding.
struct CgmElement {
  int cls, id;
  std::string params;
};

// Splits a binary CGM into its elements; false when a length runs past the end.
bool ParseCgm(const std::string& b, std::vector<CgmElement>& out) {
  size_t at = 0;
  while (at + 2 <= b.size()) {
    // The header word holds the class in bits 15 to 12, the id in bits 11 to 5 and a short length
    // in bits 4 to 0. For example 0x0022 gives class 0, id 1 and 2 bytes, which is BEGIN METAFILE.
    const int head = Be16(b, at) & 0xFFFF;
    at += 2;
    size_t len = static_cast<size_t>(head & 31);
    // A length of 31 marks the long form, whose next word carries the length in its low 15 bits.
    // The top bit of that word is masked off and not followed.
    if (len == 31) {
      if (at + 2 > b.size()) return false;
      len = static_cast<size_t>(Be16(b, at) & 0x7FFF);
      at += 2;
    }
    if (at + len > b.size()) return false;
    out.push_back({head >> 12, (head >> 5) & 0x7F, b.substr(at, len)});
    // Parameters are padded to an even count, so the next header is word-aligned.
    at += len + (len % 2);
  }
  // A stray last byte ends the loop short of the end, so it returns false.
  return at == b.size();
}

}  // namespace

class Metafile : public DrawTest {
 protected:
  void TearDown() override {
    // Selects the printer again, so a later test does not inherit a file device.
    KitHardcopySelect(1, kKitDevicePrinter);
    DrawTest::TearDown();
  }
  ScratchDir dir_{"metafile"};
};

TEST_F(Metafile, WmfHasAPlaceableHeaderAndConsistentRecords) {
  const std::string path = dir_.File("graph.wmf");
  ASSERT_EQ(ExportScene(kKitDeviceWmf, path), 0) << KitHardcopyError();
  EXPECT_FALSE(KitHardcopyActive());
  const std::string b = ReadAll(path);
  ASSERT_GT(b.size(), 40u);
  // The placeable header starts with its fixed four-byte key, stored little-endian.
  EXPECT_EQ(Le32(b, 0), 0x9AC6CDD7u);
  EXPECT_EQ(Le16(b, 10), 14400);  // 10 x 8 inches at 1440 per inch
  EXPECT_EQ(Le16(b, 12), 11520);
  EXPECT_EQ(Le16(b, 14), 1440);
  // The header checksum is the XOR of its first ten 16-bit words, bytes 0 to 19.
  std::uint16_t sum = 0;
  for (size_t i = 0; i < 20; i += 2) sum ^= Le16(b, i);
  EXPECT_EQ(Le16(b, 20), sum);
  // Standard header at byte 22: type 1, a 9-word header, and at byte 28 the file size in words
  // counted from there. The file size excludes the 22-byte placeable header, hence the
  // subtraction.
  EXPECT_EQ(Le16(b, 22), 1);
  EXPECT_EQ(Le16(b, 24), 9);
  EXPECT_EQ(Le32(b, 28) * 2, b.size() - 22);
  // The largest record in words, read from the header; no record may exceed it.
  const std::uint32_t maxRecord = Le32(b, 34);
  std::map<int, int> count;
  size_t at = 40;
  std::uint32_t size = 0;
  int function = -1;
  // Each record starts with its size in words and a 16-bit function number, so the walk steps size
  // * 2 bytes. A size under 3 cannot hold those 6 bytes and would stall or corrupt the walk.
  while (at + 6 <= b.size()) {
    size = Le32(b, at);
    function = Le16(b, at + 4);
    ASSERT_GE(size, 3u);
    ASSERT_LE(size, maxRecord);
    ++count[function];
    at += size * 2;
  }
  EXPECT_EQ(at, b.size());
  EXPECT_EQ(function, 0) << "ends with the EOF record";
  EXPECT_EQ(count[0x0213], 4);  // LINETO
  EXPECT_EQ(count[0x0521], 3);  // TEXTOUT
  EXPECT_EQ(count[0x0324], 1);  // POLYGON
  // Object selections minus font and brush creations must equal pen creations, so selections match
  // creations of the three kinds.
  EXPECT_EQ(count[0x02FA], count[0x012D] - count[0x02FB] - count[0x02FC]) << "each object selected";
}

TEST_F(Metafile, WmfIsReadByLibwmf) {
  REQUIRE_TOOL(HaveProgram("/usr/bin/wmf2gd") && HaveProgram("/usr/bin/wmf2svg"), "libwmf's readers");
  const std::string path = dir_.File("graph.wmf");
  ASSERT_EQ(ExportScene(kKitDeviceWmf, path), 0) << KitHardcopyError();
  // libwmf looks for the standard Type 1 fonts; a font map points their names at
  // the DejaVu fonts that are installed.
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
  std::string fontmap;
  const char* names[][2] = {{"Helvetica", "DejaVuSans"},    {"Helvetica-Bold", "DejaVuSans-Bold"},
                            {"Times-Roman", "DejaVuSerif"}, {"Times-Bold", "DejaVuSerif-Bold"},
                            {"Courier", "DejaVuSansMono"},  {"Symbol", "DejaVuSans"}};
  // Each entry maps a font name to a file path, one per line.
  for (const auto& n : names) fontmap += "/" + std::string(n[0]) + " (" + dejavu + n[1] + ".ttf) ;\n";
  WriteAll(dir_.File("Fontmap"), fontmap);
  const std::string options = "--wmf-gs-fontmap='" + dir_.File("Fontmap") + "' ";
  std::string out;
  EXPECT_EQ(RunCommand("/usr/bin/wmf2gd " + options + "-t png -o '" + dir_.File("graph.png") + "' '" + path +
                           "' 2>&1",
                       out),
            0)
      << out;
  EXPECT_EQ(ReadAll(dir_.File("graph.png")).substr(0, 4), "\x89PNG");
  ASSERT_EQ(
      RunCommand("/usr/bin/wmf2svg " + options + "-o '" + dir_.File("graph.svg") + "' '" + path + "' 2>&1",
                 out),
      0)
      << out;
  const std::string svg = ReadAll(dir_.File("graph.svg"));
  auto count = [&svg](const std::string& what) {
    int n = 0;
    for (size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) ++n;
    return n;
  };
  // The exclusive-or line counts among the four lines. Only the axis drawn with colour 11 is red.
  EXPECT_EQ(count("<line "), 4);
  EXPECT_EQ(count("<polygon "), 1);
  EXPECT_EQ(count("stroke:red"), 1);
  EXPECT_EQ(count(">Apparent Resistivity</text>"), 1);
  EXPECT_EQ(count(">Depth (m)</text>"), 1);
  EXPECT_EQ(count(">100</text>"), 1);
}

TEST_F(Metafile, CgmElementsInOrder) {
  const std::string path = dir_.File("graph.cgm");
  ASSERT_EQ(ExportScene(kKitDeviceCgm, path), 0) << KitHardcopyError();
  std::vector<CgmElement> e;
  ASSERT_TRUE(ParseCgm(ReadAll(path), e));
  ASSERT_GE(e.size(), 10u);
  EXPECT_EQ(e.front().cls, 0);
  EXPECT_EQ(e.front().id, 1);  // BEGIN METAFILE
  EXPECT_EQ(e.back().cls, 0);
  EXPECT_EQ(e.back().id, 2);  // END METAFILE
  std::map<std::pair<int, int>, int> count;
  std::vector<std::string> texts;
  for (const CgmElement& x : e) {
    ++count[{x.cls, x.id}];
    // The parameters hold two corner points of 16-bit integers; bytes 4 and 6 are the far corner.
    if (x.cls == 2 && x.id == 6) {  // VDC EXTENT: 1000 per inch
      ASSERT_EQ(x.params.size(), 8u);
      EXPECT_EQ(Be16(x.params, 4), 10000);
      EXPECT_EQ(Be16(x.params, 6), 8000);
    }
    // Bytes 0 to 3 are the point, bytes 4 and 5 the final flag, which must be 1, and byte 6 a
    // one-byte string length with the characters from byte 7.
    if (x.cls == 4 && x.id == 4) {  // TEXT: point, final flag, string
      const size_t n = static_cast<unsigned char>(x.params[6]);
      EXPECT_EQ(Be16(x.params, 4), 1);
      texts.push_back(x.params.substr(7, n));
    }
    if (x.cls == 4 && x.id == 1) {
      // Each point is two 16-bit coordinates, 4 bytes.
      EXPECT_EQ(x.params.size() % 4, 0u);
    }
  }
  EXPECT_EQ(count[std::make_pair(0, 3)], 1);  // BEGIN PICTURE
  EXPECT_EQ(count[std::make_pair(0, 4)], 1);  // BEGIN PICTURE BODY
  EXPECT_EQ(count[std::make_pair(0, 5)], 1);  // END PICTURE
  EXPECT_EQ(count[std::make_pair(4, 1)], 4);  // POLYLINE
  EXPECT_EQ(count[std::make_pair(4, 7)], 1);  // POLYGON
  EXPECT_EQ(texts, (std::vector<std::string>{"Apparent Resistivity", "100", "Depth (m)"}));
}

TEST_F(Metafile, DxfIsReadByEzdxf) {
  std::string out;
  REQUIRE_TOOL(RunCommand("/usr/bin/python3 -c 'import ezdxf' 2>&1", out) == 0, "ezdxf");
  const std::string path = dir_.File("graph.dxf");
  ASSERT_EQ(ExportScene(kKitDeviceDxf, path), 0) << KitHardcopyError();
  const std::string script = dir_.File("read.py");
  WriteAll(
      script,
      "import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "print('version', doc.dxfversion, 'errors', len(doc.audit().errors))\n"
      "for e in doc.modelspace():\n"
      "    t = e.dxftype()\n"
      "    if t == 'LINE':\n"
      "        s, f = e.dxf.start, e.dxf.end\n"
      "        print('LINE %d %.3f %.3f %.3f %.3f %s' % (e.dxf.color, s.x, s.y, f.x, f.y, e.dxf.linetype))\n"
      "    elif t == 'TEXT':\n"
      "        print('TEXT %d %s|%d %.1f' % (e.dxf.color, e.dxf.text, e.dxf.halign, e.dxf.rotation))\n"
      "    else:\n"
      "        print(t, e.dxf.color)\n");
  ASSERT_EQ(RunCommand("/usr/bin/python3 '" + script + "' '" + path + "' 2>&1", out), 0) << out;
  // AC1009 is the R12 version code. The colours follow the pens: 7 black, 1 red, 216 for colour
  // 2's 0x7F007F, 251 for colour 13's 0x545454 and 5 for the blue box, as in
  // ColourIndicesOfThePenColours.
  const char* expected[] = {"version AC1009 errors 0",
                            "LINE 7 1.000 1.000 9.000 1.000 BYLAYER",
                            "LINE 1 1.000 1.000 1.000 7.000 BYLAYER",
                            "LINE 216 2.000 2.000 3.000 3.000 DASHED",
                            "LINE 251 5.000 5.000 6.000 6.000 BYLAYER",
                            "TEXT 7 Apparent Resistivity|1 0.0",
                            "TEXT 7 100|2 0.0",
                            "TEXT 7 Depth (m)|0 90.0",
                            "SOLID 5"};
  std::string expect;
  for (const char* line : expected) expect += std::string(line) + "\n";
  EXPECT_EQ(out, expect);
}

TEST_F(Metafile, ColourIndicesOfThePenColours) {
  struct Case {
    int rgb, index;
  };
  // Black maps to 7 and white to 255, not to one shared entry.
  const Case cases[] = {{0x000000, 7},   {0xFFFFFF, 255}, {0xFF0000, 1},  {0x0000FF, 5},  {0x00FFFF, 4},
                        {0x7F007F, 216}, {0x007F7F, 136}, {0x7F7F00, 56}, {0x545454, 251}};
  for (const Case& c : cases) EXPECT_EQ(KitDxfColourIndex(c.rgb), c.index) << std::hex << c.rgb;
}

TEST_F(Metafile, ExistingFileIsReplacedWhole) {
  const std::string path = dir_.File("graph.dxf");
  WriteAll(path, "old drawing");
  ASSERT_EQ(ExportScene(kKitDeviceDxf, path), 0) << KitHardcopyError();
  const std::string text = ReadAll(path);
  // The file starts with group code 0 and SECTION and ends with 0 and EOF, so none of the old text
  // survives at either end.
  EXPECT_EQ(text.substr(0, 12), "  0\nSECTION\n");
  EXPECT_EQ(text.substr(text.size() - 8), "  0\nEOF\n");
  // The only entry is graph.dxf, so any temporary file the writer used has been removed or renamed
  // into place.
  EXPECT_EQ(dir_.Entries(), 1) << "no temporary file left";
}

TEST_F(Metafile, FailedWriteLeavesTheFolderAsItWas) {
  const std::string blocked = dir_.File("taken.cgm");
  // A directory at the target path makes the write fail; its contents must survive, and it stays
  // the folder's only entry.
  std::filesystem::create_directory(blocked);  // a folder where the file should go
  WriteAll(blocked + "/inside", "keep");
  EXPECT_NE(ExportScene(kKitDeviceCgm, blocked), 0);
  EXPECT_FALSE(KitHardcopyError().empty());
  EXPECT_FALSE(KitHardcopyActive());
  EXPECT_EQ(ReadAll(blocked + "/inside"), "keep");
  EXPECT_EQ(dir_.Entries(), 1);
  // The parent folder does not exist, so the open fails; a name of only spaces also counts as no
  // file.
  EXPECT_NE(ExportScene(kKitDeviceWmf, dir_.File("missing/graph.wmf")), 0);
  EXPECT_NE(ExportScene(kKitDeviceWmf, "   "), 0) << "no file name";
}
