// The writer: byte-exact header records, the catalogue order and conditions,
// and a write failure part-way.

#include <signal.h>
#include <sys/resource.h>

#include <array>
#include <bit>
#include <tuple>

#include "project_file_test_support.h"
#include "projectfile/project_file_state.h"

namespace {

// One parsed record header: the tag without its padding, the version, the stated payload length
// and the file offset of the payload.
struct RecordSeen {
  std::string tag;
  int version;
  int length;
  std::size_t payloadAt;
};

// Walks the file from byte 8, after the magic. Each header is 20 bytes: the tag in 8 bytes, the
// version at +8, an unread word at +12 and the length at +16. A trailing fragment or a length that
// runs past the end leaves at ≠ size, and the EXPECT then fails.
std::vector<RecordSeen> Records(const Bytes& b) {
  std::vector<RecordSeen> out;
  std::size_t at = 8;
  while (at + 20 <= b.size()) {
    RecordSeen r{std::string(reinterpret_cast<const char*>(&b[at]), 8), IntAt(b, at + 8), IntAt(b, at + 16),
                 at + 20};
    while (!r.tag.empty() && r.tag.back() == ' ') r.tag.pop_back();
    out.push_back(r);
    at += 20 + static_cast<std::size_t>(r.length);
  }
  EXPECT_EQ(at, b.size()) << "records must end exactly at the end of the file";
  return out;
}

void AppendHeader(Bytes& b, std::string_view tag, int version, int length) {
  AppendText(b, tag, 8);
  AppendInt(b, version);
  AppendInt(b, 0);
  AppendInt(b, length);
}

// 20 REALs, 7 INTEGERs, 9 LOGICALs.
void AppendFrame(Bytes& b, std::initializer_list<float> leadingReals, std::array<std::int32_t, 7> ints,
                 std::array<std::int32_t, 9> logicals) {
  // 20 reals, 7 integers and 9 logicals, 4 bytes each, make the 144-byte frame payload. Reals not
  // given are zero, and the logicals use -1 for true.
  int n = 0;
  for (float v : leadingReals) AppendReal(b, v), ++n;
  for (; n < 20; ++n) AppendReal(b, 0.0f);
  for (auto v : ints) AppendInt(b, v);
  for (auto v : logicals) AppendInt(b, v);
}

// The image of the full document up to the last frame record, built by hand.
Bytes ExpectedHeaderRecords() {
  Bytes b;
  // AppendText pads the magic to 8 bytes with spaces.
  AppendText(b, "ZOLT", 8);

  // The pieces below add up to the stated 340 bytes.
  AppendHeader(b, "DATAHEAD", 1, 340);
  AppendText(b, "Site 7", 24);
  AppendText(b, "Schlumberger Array", 20);
  AppendText(b, "Sample Rig", 20);
  for (std::int32_t v : {1, 22, 2, 1}) AppendInt(b, v);  // V, P, R, W
  b.insert(b.end(), 20, 0);
  AppendReal(b, 1234.5f);                        // Easting
  for (int k = 0; k < 7; ++k) AppendReal(b, 0);  // Northing .. CoilLocation
  b.insert(b.end(), 20, 0);
  AppendReal(b, 0);  // DipoleLength
  b.insert(b.end(), 4, 0);
  AppendInt(b, 0);  // TemImportFlag
  b.insert(b.end(), 8, 0);
  AppendInt(b, -1);  // VoltageCurrentData
  AppendInt(b, -1);  // UseMasks
  AppendInt(b, 3);   // ShiftCount
  AppendText(b, "(ohm-m)", 10);
  AppendText(b, "(meters)", 10);
  AppendInt(b, 0);  // SoundingMode
  AppendInt(b, 1);  // FrameCount
  AppendText(b, "", 32);
  AppendText(b, "", 16);
  AppendReal(b, 0);
  AppendText(b, "", 10);
  AppendText(b, "", 10);
  AppendInt(b, 0);
  AppendInt(b, 0);
  b.insert(b.end(), 40, 0);
  AppendInt(b, 1);  // ShiftReference
  AppendInt(b, 2);  // ShiftTarget

  AppendHeader(b, "LAYRHEAD", 1, 36);
  // The four reals are BuildFullDocument's LogMisfit, PercentMisfit, a zero and
  // EquivalenceMaxDepth. The first three logicals are S's three valid flags, all set true.
  for (float v : {0.0312f, 7.5f, 0.0f, 210.0f}) AppendReal(b, v);
  for (std::int32_t v : {-1, -1, -1, 0, 0}) AppendInt(b, v);  // Saved as it stood before the write
  AppendHeader(b, "SMOOHEAD", 1, 36);
  for (int k = 0; k < 4; ++k) AppendReal(b, 0);
  // BuildFullDocument sets only SM's inversion and equivalence flags, so the first logical is 0.
  for (std::int32_t v : {0, -1, -1, 0, 0}) AppendInt(b, v);

  AppendHeader(b, "MODLHEAD", 1, 32);
  // 7 layers, 1 value per layer and 13 parameters, followed by five zero words.
  for (std::int32_t v : {7, 1, 13, 0, 0, 0, 0, 0}) AppendInt(b, v);
  AppendHeader(b, "SMOOMODL", 1, 32);
  for (std::int32_t v : {4, 1, 7, 0, 0, 0, -1, 0}) AppendInt(b, v);

  AppendHeader(b, "MODONDAT", 1, 4);
  AppendInt(b, -1);
  AppendHeader(b, "INVRTPAR", 1, 12);
  AppendReal(b, 0.95f);
  AppendReal(b, 2.5f);
  AppendInt(b, 12);

  AppendHeader(b, "DATAAXS1", 1, 144);
  // The leading reals are OriginX, OriginY, LengthX and LengthY. The integers start with
  // IntervalsX 4, DrawableFrame's IntervalsY 2 and FirstDecadeX -1.
  AppendFrame(b, {1.0f, 1.0f, 1.5f, 1.25f}, {4, 2, -1, 0, 0, 0, 0}, {-1, -1, 0, 0, 0, 0, 0, 0, -1});
  AppendHeader(b, "DATAAXS2", 1, 144);
  AppendFrame(b, {2.0f, 1.0f, 1.5f, 1.25f}, {4, 2, -1, 0, 0, 0, 0}, {-1, -1, 0, 0, 0, 0, 0, 0, -1});
  AppendHeader(b, "MODLAXS1", 1, 144);
  // The fifth integer is MarkerKind, 3 and 4 for the two model frames.
  AppendFrame(b, {1.0f, 4.0f, 2.0f, -0.75f}, {2, 2, 0, 0, 3, 0, 0}, {-1, -1, 0, 0, 0, 0, 0, 0, 0});
  // Only the second model frame carries version 2.
  AppendHeader(b, "MODLAXS2", 2, 144);
  AppendFrame(b, {1.0f, 5.0f, 2.0f, -0.75f}, {2, 2, 0, 0, 4, 0, 0}, {-1, -1, 0, 0, 0, 0, 0, 0, 0});
  return b;
}

using Row = std::tuple<std::string, int, int>;

// The payload offsets are dropped so that the rows compare as tag, version and length.
std::vector<Row> Catalogue(const std::vector<RecordSeen>& seen) {
  std::vector<Row> rows;
  for (const auto& r : seen) rows.emplace_back(r.tag, r.version, r.length);
  return rows;
}

}  // namespace

TEST_F(ProjectFileTest, HeaderRecordsOfTheFullDocumentAreByteExact) {
  Document d;
  BuildFullDocument(d);
  ASSERT_EQ(WriteDocument(d, "full.ZTB"), 0);
  const Bytes file = ReadAll(Path("full.ZTB"));
  const Bytes expected = ExpectedHeaderRecords();
  ASSERT_GE(file.size(), expected.size());
  // Only the prefix up to MODLAXS2 is byte-exact; the records after it are checked by catalogue.
  EXPECT_EQ(Bytes(file.begin(), file.begin() + static_cast<long>(expected.size())), expected);
  // A successful write marks S saved and takes the sounding name as the last file name.
  EXPECT_TRUE(static_cast<bool>(d.S.Saved));
  EXPECT_EQ(d.lastFileName, "Site 7");
}

TEST_F(ProjectFileTest, FullDocumentWritesEveryRecordInCatalogueOrder) {
  Document d;
  BuildFullDocument(d);
  ASSERT_EQ(WriteDocument(d, "full.ZTB"), 0);
  const Bytes file = ReadAll(Path("full.ZTB"));
  const auto seen = Records(file);
  // P 22, V 1, R 2, W 1, K 3; S: N 13, L 7; SM: N 7, L 4.
  const std::vector<Row> expected = {
      {"DATAHEAD", 1, 340}, {"LAYRHEAD", 1, 36},  {"SMOOHEAD", 1, 36},   {"MODLHEAD", 1, 32},
      {"SMOOMODL", 1, 32},  {"MODONDAT", 1, 4},   {"INVRTPAR", 1, 12},   {"DATAAXS1", 1, 144},
      {"DATAAXS2", 1, 144}, {"MODLAXS1", 1, 144}, {"MODLAXS2", 2, 144},  {"LOGDAT", 1, 4},
      {"KCALC", 1, 4},      {"NSET", 1, 4},       {"AMPS", 1, 4},        {"NTURNS", 1, 4},
      {"RAMP", 1, 4},       {"FREQ", 1, 4},       {"AREA", 1, 4},        {"TSHIFT", 1, 4},
      {"TIME", 1, 176},     {"VOLTS", 1, 88},     {"VOLTAGE", 1, 88},    {"CURRENT", 1, 88},
      {"SHIFTS", 1, 24},    {"LMASK", 1, 88},     {"UVOLTS", 1, 88},     {"S%SVOLT", 1, 88},
      {"S%M%PAR", 1, 52},   {"S%M%PARU", 1, 52},  {"S%M%PARD", 1, 52},   {"S%M%LMTP", 1, 52},
      {"S%M%LFIX", 1, 52},  {"S%RESOLV", 1, 364}, {"S%EQUIVA", 1, 1352}, {"S%PARMIN", 1, 52},
      {"S%PARMAX", 1, 52},  {"S%ERER", 1, 104},   {"S%ZNMIN", 1, 28},    {"S%ZNMAX", 1, 28},
      {"SM%SVOLT", 1, 88},  {"SM%M%PAR", 1, 28},  {"SM%M%PRU", 1, 28},   {"SM%M%PRD", 1, 28},
      {"SM%M%LMT", 1, 28},  {"SM%M%LFX", 1, 28},  {"SM%RESLV", 1, 112},  {"SM%EQUVA", 1, 392},
      {"SM%PARMN", 1, 28},  {"SM%PARMX", 1, 28},  {"SM%ERER", 1, 56},    {"SM%ZNMIN", 1, 16},
      {"SM%ZNMAX", 1, 16},  {"ENDFILE", 1, 0},
  };
  // Lengths follow the counts at 4 bytes per element: TIME 22·2·4 = 176; VOLTS 22·4 = 88; SHIFTS 3
  // factors + 3 starts = 24; S%EQUIVA 26·13·4 = 1352.
  EXPECT_EQ(Catalogue(seen), expected);

  // VOLTAGE is column 2 (the voltages), CURRENT column 3; SHIFTS the factors, then the starts.
  for (const auto& r : seen) {
    if (r.tag == "VOLTAGE") {
      EXPECT_EQ(IntAt(file, r.payloadAt), std::bit_cast<std::int32_t>(72.0f));
      // Offset 4·21 is the 22nd element, the last point.
      EXPECT_EQ(IntAt(file, r.payloadAt + 4 * 21), std::bit_cast<std::int32_t>(0.09f));
    }
    if (r.tag == "CURRENT") {
      EXPECT_EQ(IntAt(file, r.payloadAt), std::bit_cast<std::int32_t>(28.0f));
      EXPECT_EQ(IntAt(file, r.payloadAt + 4 * 21), std::bit_cast<std::int32_t>(104.0f));
    }
    if (r.tag == "SHIFTS") {
      // The factors occupy bytes 0, 4 and 8, and the starts bytes 12, 16 and 20. The third start
      // is 1 + 7·2 = 15.
      EXPECT_EQ(IntAt(file, r.payloadAt + 8), std::bit_cast<std::int32_t>(1.0f + 0.1f * 3.0f));
      EXPECT_EQ(IntAt(file, r.payloadAt + 12), 1);
      EXPECT_EQ(IntAt(file, r.payloadAt + 20), 15);
    }
    if (r.tag == "LMASK") {
      // Byte 16 is element 5, the mask that BuildFullDocument set.
      EXPECT_EQ(IntAt(file, r.payloadAt + 16), -1);
    }
  }
}

TEST_F(ProjectFileTest, PlainDocumentLeavesOutTheConditionalRecords) {
  Document d;
  BuildPlainDocument(d);
  d.S.D.H.VoltageCurrentData = false;
  d.S.M.LayerCount = 0;  // a sounding with no layers still writes every "always" record
  d.S.M.ParameterCount = 0;
  ASSERT_EQ(WriteDocument(d, "plain.ZTB"), 0);
  std::vector<std::string> tags;
  for (const auto& r : Records(ReadAll(Path("plain.ZTB")))) tags.push_back(r.tag);
  const std::vector<std::string> expected = {
      "DATAHEAD", "LAYRHEAD", "SMOOHEAD", "MODLHEAD", "SMOOMODL", "MODONDAT", "INVRTPAR", "DATAAXS1",
      "DATAAXS2", "MODLAXS1", "MODLAXS2", "LOGDAT",   "KCALC",    "NSET",     "AMPS",     "NTURNS",
      "RAMP",     "FREQ",     "AREA",     "TSHIFT",   "TIME",     "VOLTS",    "LMASK",    "UVOLTS",
      "S%SVOLT",  "S%M%PAR",  "S%M%PARU", "S%M%PARD", "S%M%LMTP", "S%M%LFIX", "ENDFILE"};
  // Compared with the full catalogue, VOLTAGE, CURRENT, SHIFTS, S's result records and every SM%
  // record are gone.
  EXPECT_EQ(tags, expected);
}

TEST_F(ProjectFileTest, SavingTwiceDiffersOnlyInTheSavedWord) {
  Document d;
  BuildFullDocument(d);
  ASSERT_EQ(WriteDocument(d, "a.ZTB"), 0);
  ASSERT_EQ(WriteDocument(d, "b.ZTB"), 0);
  Bytes first = ReadAll(Path("a.ZTB"));
  const Bytes second = ReadAll(Path("b.ZTB"));
  ASSERT_EQ(first.size(), second.size());
  // 8 magic bytes, then 360 for DATAHEAD (20 + 340), then LAYRHEAD's 20-byte header, then 28 bytes
  // of 4 reals and 3 logicals: 416.
  const std::size_t savedWord = 8 + 360 + 20 + 28;  // LAYRHEAD payload, byte 28
  EXPECT_EQ(IntAt(first, savedWord), 0);
  EXPECT_EQ(IntAt(second, savedWord), -1);
  // After the Saved word is patched the files are equal, so no other byte depends on it.
  PutIntAt(first, savedWord, -1);
  EXPECT_EQ(first, second);
}

TEST_F(ProjectFileTest, FullDiskDuringTimeStopsWritingWithTheMessage) {
  Document d;
  BuildPlainDocument(d);
  // Magic, the header and frame records, nine one-sweep records, TIME's header.
  constexpr long kTimePayload = 8 + 360 + 2 * 56 + 2 * 52 + 24 + 32 + 4 * 164 + 9 * 24 + 20;
  // The sum is 8 + 360 + 112 + 104 + 24 + 32 + 656 + 216 + 20. The nine one-sweep records are
  // LOGDAT and eight per-sweep records, each 20 + 4 bytes.
  ASSERT_EQ(kTimePayload, 1532);
  const int h = CreateBinaryFile(Path("full-disk.ZTB"));
  ASSERT_GE(h, 0);

  ResetProjectFileState();  // the writer alone: no command named a file
  ExpectBoxes(1);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // SIGXFSZ is ignored so that a write past the limit returns short instead of killing the test
  // process. The old handler and the old limit are restored right after the write.
  auto* previous = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = old;
  // A limit of 1632 bytes leaves room for 100 of TIME's 176 payload bytes.
  limited.rlim_cur = kTimePayload + 100;
  ::setrlimit(RLIMIT_FSIZE, &limited);
  const int st =
      WriteProjectFile(h, d.S, d.SM, d.dataFrames, d.modelFrames, d.control, d.modelOnData, d.lastFileName);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, previous);
  CloseBinary(h);

  // The status is the shortfall: 176 − 100 = 76.
  EXPECT_EQ(st, 76);  // 176 bytes asked, 100 written
  EXPECT_EQ(
      Shown(),
      std::vector<std::string>{
          "WRITE ERROR AT BYTE     1632:       76\r\nTHE FILE IS TOO LARGE FOR THE USER'S FILE SIZE LIMIT"});
  // A failed write leaves Saved and the last file name as they were.
  EXPECT_FALSE(static_cast<bool>(d.S.Saved));
  EXPECT_EQ(d.lastFileName, "untouched");
  EXPECT_EQ(ReadAll(Path("full-disk.ZTB")).size(), 1632u);
}

TEST_F(ProjectFileTest, ArrayShorterThanItsCountIsAWriteErrorNotAnOverrun) {
  Document d;
  BuildPlainDocument(d);
  // UVOLTS gets 3 × 1 elements while the header asks for 22 × 1.
  d.S.D.UVOLTS.allocate(3, 1);  // the header still says 22 points
  ExpectBoxes(1);
  EXPECT_NE(WriteDocument(d, "short.ZTB"), 0);
  ASSERT_EQ(Shown().size(), 1u);
  // rfind with position 0 tests whether the message starts with the prefix.
  EXPECT_EQ(Shown()[0].rfind("WRITE ERROR AT BYTE ", 0), 0u);
  EXPECT_FALSE(static_cast<bool>(d.S.Saved));
}
