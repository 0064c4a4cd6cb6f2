// The three MT file readers over small hand-made files: what reaches the
// six-column work record, the messages with their line numbers, and the
// variants that differ from the base file in one line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/edi_import.h"
#include "exchange/emi_import.h"
#include "exchange/mt_mode_choice.h"
#include "exchange/tbl_import.h"
#include "import_fixtures.h"

namespace {

using importtest::LinesOf;

// nothing starts true, matching the readers' return value for "nothing handed on".
struct Outcome {
  bool nothing = true;
  SoundingRecord work;
  EmiExtras extras;
  std::vector<std::string> messages;
};

enum class Format { kEdi, kEmi, kTbl };

// Text goes through LinesOf, and so through a temporary file and the file reader, so line-end
// handling is part of every test. EXPECT is used instead of ASSERT because gtest's ASSERT needs a
// void function.
Outcome Read(Format format, const std::string& text, int sequence = 1) {
  Outcome o;
  EXPECT_EQ(StartMtWorkRecord(o.work, "SITE"), 0);
  const std::vector<std::string> lines = LinesOf(text);
  switch (format) {
    case Format::kEdi:
      o.nothing = ReadEdiLines(lines, sequence, o.work, o.messages);
      break;
    case Format::kEmi:
      o.nothing = ReadEmiLines(lines, o.work, o.extras, o.messages);
      break;
    case Format::kTbl:
      o.nothing = ReadTblLines(lines, o.work, o.messages);
      break;
  }
  return o;
}

// Column c of VOLTS (or UVOLTS) over the work record's points.
std::vector<float> Column(const Outcome& o, int c, bool errors = false) {
  // Rows run from 1 to the point count. Column c is 1..6: rho xy, phase xy, rho yx, phase yx, then
  // the invariant pair.
  std::vector<float> v;
  for (int i = 1; i <= o.work.D.H.PointCount; ++i)
    v.push_back(errors ? o.work.D.UVOLTS(i, c) : o.work.D.VOLTS(i, c));
  return v;
}
std::vector<float> Frequencies(const Outcome& o) {
  std::vector<float> v;
  for (int i = 1; i <= o.work.D.H.PointCount; ++i) v.push_back(o.work.D.TIME(i, 1));
  return v;
}

// The tolerance is 1e-4 of the larger of 1 and the wanted value. The missing marker 1e20f is
// therefore compared with a tolerance of 1e16.
void ExpectNear(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-4f * std::max(1.0f, want[i])) << what << " " << i;
}

// A pattern that is not found fails the test and returns the text unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// ---- The base files ----------------------------------------------------------------------

TEST(EdiReader, OneDataSet) {
  const Outcome o = Read(Format::kEdi, importtest::kSite7Edi);
  EXPECT_FALSE(o.nothing);
  EXPECT_TRUE(o.messages.empty());
  EXPECT_EQ(o.work.D.H.PointCount, 4);
  ExpectNear(Frequencies(o), {100, 10, 1, 0.1f}, "freq");
  ExpectNear(Column(o, 1), {100, 120, 150, 180}, "rho xy");
  ExpectNear(Column(o, 2), {45, 47, 50, 52}, "phase xy");
  // RHOYX's 4th value equals the EMPTY marker 1.0E32, and it arrives as the missing value 1e20f.
  ExpectNear(Column(o, 3), {80, 90, 95, 1e20f}, "rho yx: the empty marker stays missing");
  // The PHSYX mean is (-135 - 133 - 130 - 128) / 4 = -131.5, which is negative, so 180 is added:
  // -135 becomes 45.
  ExpectNear(Column(o, 4), {45, 47, 50, 52}, "phase yx: +180 for a negative mean");
  // Resistivity errors become percent of the resistivity; phase errors stay degrees.
  ExpectNear(Column(o, 1, true), {5, 5, 4.66667f, 5}, "rho xy err");
  ExpectNear(Column(o, 2, true), {1, 1, 1.5f, 2}, "phase xy err");
  // 5 / 80 = 6.25 %, 5 / 90 = 5.55556 %, 6 / 95 = 6.31579 %. The missing resistivity keeps its
  // error missing.
  ExpectNear(Column(o, 3, true), {6.25f, 5.55556f, 6.31579f, 1e20f}, "rho yx err");
  ExpectNear(Column(o, 4, true), {1.2f, 1.1f, 1.6f, 2.1f}, "phase yx err");
  // Six value columns are set, with one data set ending at point 4.
  EXPECT_EQ(o.work.D.H.ValueCount, 6);
  EXPECT_EQ(o.work.D.NSET(1), 4);
  EXPECT_EQ(o.work.D.H.DataType, "MT Data xy, yx, inv.");
}

TEST(EmiReader, XyAndYxSections) {
  const Outcome o = Read(Format::kEmi, importtest::kSite12Emi);
  EXPECT_FALSE(o.nothing);
  EXPECT_TRUE(o.messages.empty());
  EXPECT_EQ(o.work.D.H.PointCount, 3);
  ExpectNear(Frequencies(o), {100, 10, 1}, "freq");
  ExpectNear(Column(o, 1), {120, 150, 200}, "rho xy");
  // RHOERR 0.05, 0.06, 0.05 are fractions and are multiplied by 100.
  ExpectNear(Column(o, 1, true), {5, 6, 5}, "rho xy err: fraction x 100");
  ExpectNear(Column(o, 2), {45, 50, 55}, "phase xy");
  ExpectNear(Column(o, 2, true), {1.2f, 1.0f, 1.5f}, "phase xy err as read");
  ExpectNear(Column(o, 3), {80, 90, 95}, "rho yx");
  // The ZYX phases -135, -130, -125 have mean -130; adding 180 gives 45, 50, 55.
  ExpectNear(Column(o, 4), {45, 50, 55}, "phase yx: mean -130 gets +180");
  EXPECT_TRUE(o.extras.rotationRead);
  EXPECT_EQ(o.extras.rotationLabel, "30");
  EXPECT_TRUE(o.extras.staticRead);
  EXPECT_EQ(o.extras.staticShift, 1.5f);
  EXPECT_FALSE(o.extras.invariantRead);
  // One flag per xy point, taken from the FLAG column as written.
  EXPECT_EQ(o.extras.xyFlags, (std::vector<int>{0, 1, 0}));
}

TEST(TblReader, ValueAndErrorSections) {
  const Outcome o = Read(Format::kTbl, importtest::kSiteATbl);
  EXPECT_FALSE(o.nothing);
  EXPECT_TRUE(o.messages.empty());
  EXPECT_EQ(o.work.D.H.PointCount, 3);
  ExpectNear(Frequencies(o), {100, 10, 1}, "freq");
  ExpectNear(Column(o, 1), {120, 150, 200}, "rho xy");
  ExpectNear(Column(o, 3), {80, 90, 95}, "rho yx");
  ExpectNear(Column(o, 2), {45, 50, 55}, "phase xy");
  ExpectNear(Column(o, 4), {45, 50, 55}, "phase yx");
  // Error fractions 0.05, 0.04, 0.06 times 100.
  ExpectNear(Column(o, 1, true), {5, 4, 6}, "rho xy err");
  ExpectNear(Column(o, 3, true), {5, 5, 7}, "rho yx err");
  ExpectNear(Column(o, 2, true), {1.2f, 1.0f, 1.5f}, "phase xy err");
  ExpectNear(Column(o, 4, true), {1.3f, 1.1f, 1.6f}, "phase yx err");
}

// Each base file gives the same record and messages with CR LF ends and without its final line end.
TEST(MtReaders, LineEndsDoNotMatter) {
  // Each entry is read as given and as three line-end variants. Everything the reader produces
  // must match the first reading.
  const std::vector<std::pair<Format, std::string>> files = {
      {Format::kEdi, importtest::kSite7Edi},
      {Format::kEmi, importtest::kSite12Emi},
      {Format::kTbl, importtest::kSiteATbl},
      // A damaged one, so the line numbers of messages are compared too.
      {Format::kTbl, Replace(importtest::kSiteATbl, "1.0    0.06  0.07  1.5  1.6\n", "")},
  };
  // Each variant is compared field by field against the reading of the unchanged text.
  for (const auto& [format, text] : files) {
    const Outcome base = Read(format, text);
    for (const std::string& variant : {importtest::WithCrLf(text), importtest::WithoutFinalLineEnd(text),
                                       importtest::WithoutFinalLineEnd(importtest::WithCrLf(text))}) {
      const Outcome o = Read(format, variant);
      EXPECT_EQ(o.nothing, base.nothing);
      EXPECT_EQ(o.messages, base.messages);
      ASSERT_EQ(o.work.D.H.PointCount, base.work.D.H.PointCount);
      EXPECT_EQ(Frequencies(o), Frequencies(base));
      for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(Column(o, c), Column(base, c));
        EXPECT_EQ(Column(o, c, true), Column(base, c, true));
      }
    }
  }
}

// ---- EDI ------------------------------------------------------------------------------------

TEST(EdiReader, DataSetsAndSequenceNumbers) {
  // A second data set after the first: sequence number 2 reads its blocks.
  std::string two = importtest::kSite7Edi;
  // With >END removed, 23 lines remain; the 10 appended lines make 33.
  two = Replace(two, ">END\n", "");
  two +=
      ">FREQ //2\n 50.0 5.0\n>RHOXY //2\n 11 12\n>PHSXY //2\n 31 32\n>RHOYX //2\n 13 14\n>PHSYX //2\n 33 "
      "34\n";
  const Outcome second = Read(Format::kEdi, two, 2);
  EXPECT_FALSE(second.nothing);
  ExpectNear(Frequencies(second), {50, 5}, "freq");
  ExpectNear(Column(second, 1), {11, 12}, "rho xy");
  ExpectNear(Column(second, 4), {33, 34}, "phase yx");
  // The second set has no .ERR blocks, so every error is the missing value.
  ExpectNear(Column(second, 1, true), {1e20f, 1e20f}, "no error block: missing");
  // A sequence number beyond the data sets: the end of the file, one past the last line.
  for (int sequence : {3, 0}) {
    const Outcome none = Read(Format::kEdi, two, sequence);
    EXPECT_TRUE(none.nothing);
    EXPECT_EQ(none.messages, std::vector<std::string>{"PREMATURE END OF FILE AT LINE   34"});
  }
}

// The file has ZXYR, ZXYI and ZYXR blocks but no RHOXY block, and the message says exactly that
// instead of naming the end of the file.
TEST(EdiReader, AFileOfImpedancesOnlySaysSo) {
  const std::string z =
      ">HEAD\n  EMPTY=1.0E32\n>FREQ //2\n 10.0 1.0\n>ZXYR ROT=ZROT //2\n 1.5 2.5\n>ZXYI ROT=ZROT //2\n"
      " 0.5 0.7\n>ZYXR //2\n -1.5 -2.5\n>END\n";
  const Outcome o = Read(Format::kEdi, z);
  EXPECT_TRUE(o.nothing);
  EXPECT_EQ(o.messages,
            std::vector<std::string>{
                "IMPEDANCE BLOCKS ONLY: NO APPARENT-RESISTIVITY BLOCKS (>RHOXY ...) IN THIS FILE"});
  // Without impedance blocks the end of the file is named as before.
  const Outcome bare = Read(Format::kEdi, ">HEAD\n>FREQ //2\n 10.0 1.0\n>END\n");
  EXPECT_EQ(bare.messages, std::vector<std::string>{"PREMATURE END OF FILE AT LINE    5"});
}

// An error that overflows single precision once in percent of its resistivity
// is refused at the line it stands on; the point keeps no error.
TEST(EdiReader, AnErrorBeyondSinglePrecisionInPercentIsRefusedAtItsLine) {
  std::string text =
      Replace(importtest::kSite7Edi, "  100.0  120.0  150.0  180.0\n", "  100.0  1.0E-30  150.0  180.0\n");
  text = Replace(text, "  5.0  6.0  7.0  9.0\n", "  5.0  1.0E9  7.0  9.0\n");
  const Outcome o = Read(Format::kEdi, text);
  EXPECT_FALSE(o.nothing);
  EXPECT_EQ(o.messages, std::vector<std::string>{"READ ERROR AT LINE    11;:1.0E9"});
  ExpectNear(Column(o, 1, true), {5, 1e20f, 4.66667f, 5}, "rho xy error");
}

// Each case replaces `from` with `to` in the base EDI file and states the outcome, the messages,
// and column 1 with its errors.
struct EdiCase {
  const char* what;
  const char* from;
  const char* to;
  bool nothing;
  std::vector<std::string> messages;
  std::vector<float> rhoXy;  // column 1 after the reading
  std::vector<float> rhoXyErr;
};

TEST(EdiReader, OneLineChanged) {
  // clang-format off
  const std::vector<EdiCase> cases = {
      {"a short block ended by a blank line",
       "  100.0  120.0  150.0  180.0\n", "  100.0  120.0\n\n", false,
       {"INSUFFICIENT DATA POINTS TO FILL ARRAY"}, {100, 120, 1e20f, 1e20f}, {5, 5, 1e20f, 1e20f}},
      {"a short block ended by the next header, which is read",
       "  100.0  120.0  150.0  180.0\n", "  100.0  120.0  150.0\n", false,
       {"INSUFFICIENT DATA POINTS TO FILL ARRAY"}, {100, 120, 150, 1e20f}, {5, 5, 4.66667f, 1e20f}},
      {"values past column 80 are read",
       "  100.0  120.0  150.0  180.0\n",
       "                                                                            100.0       120.0 150.0 180.0\n",
       false, {}, {100, 120, 150, 180}, {5, 5, 4.66667f, 5}},
      {"a lower-case keyword is passed over",
       ">RHOXY ROT=ZROT //4\n", ">rhoxy ROT=ZROT //4\n", false,
       {}, {1e20f, 1e20f, 1e20f, 1e20f}, {1e20f, 1e20f, 1e20f, 1e20f}},
      {"the count joined to the keyword is passed over",
       ">RHOXY ROT=ZROT //4\n", ">RHOXY//4\n", false,
       {}, {1e20f, 1e20f, 1e20f, 1e20f}, {1e20f, 1e20f, 1e20f, 1e20f}},
      {"a blank after // changes nothing",
       ">FREQ //4\n", ">FREQ // 4\n", false, {}, {100, 120, 150, 180}, {5, 5, 4.66667f, 5}},
      {"a bad value word ends the block",
       "  100.0  120.0  150.0  180.0\n", "  100.0  12x0  150.0  180.0\n", false,
       {"READ ERROR AT LINE     9;:12x0"}, {100, 1e20f, 1e20f, 1e20f}, {5, 1e20f, 1e20f, 1e20f}},
      {"an unreadable empty marker",
       "  EMPTY=1.0E32\n", "  EMPTY=XX\n", true, {"READ ERROR AT LINE    3; XX"}, {}, {}},
      {"a frequency count of 0",
       ">FREQ //4\n", ">FREQ //0\n", true,
       {"NUMBER OF DATA POINTS MUST BE POSITIVE:;    6", "NO FREQUENCY BLOCK FOUND FOR THIS DATA SET"}, {}, {}},
      {"a huge count is refused at its line",
       ">FREQ //4\n", ">FREQ //5000\n", true,
       {"NUMBER OF DATA POINTS ABOVE 1000, BLOCK SKIPPED:;    6", "NO FREQUENCY BLOCK FOUND FOR THIS DATA SET"}, {}, {}},
      {"more frequencies than values: the smaller count",
       ">FREQ //4\n  1.000E+02  1.000E+01  1.000E+00  1.000E-01\n",
       ">FREQ //5\n  1.000E+02  1.000E+01  1.000E+00  1.000E-01 0.01\n", false,
       {"NUMBER OF FREQUENCIES DIFFERS FROM NUMBER OF DATA VALUES"}, {100, 120, 150, 180}, {5, 5, 4.66667f, 5}},
      {"a frequency of 0 drops its row, and says so",
       "  1.000E+02  1.000E+01  1.000E+00  1.000E-01\n", "  1.000E+02  0.0  1.000E+00  1.000E-01\n", false,
       {"1 point skipped: Frequency must be positive"}, {100, 150, 180}, {5, 4.66667f, 5}},
  };
  // clang-format on
  for (const EdiCase& c : cases) {
    // Each case starts again from the unchanged base file.
    const Outcome o = Read(Format::kEdi, Replace(importtest::kSite7Edi, c.from, c.to));
    EXPECT_EQ(o.nothing, c.nothing) << c.what;
    EXPECT_EQ(o.messages, c.messages) << c.what;
    // Refused files have no columns to compare.
    if (c.nothing) continue;
    ExpectNear(Column(o, 1), c.rhoXy, c.what);
    ExpectNear(Column(o, 1, true), c.rhoXyErr, c.what);
  }
}

TEST(EdiReader, PhaseColumnWithPositiveMeanIsLeftAlone) {
  // Mean of 45, -10, 50, 52 is 34.25, positive, so no phase is shifted.
  const Outcome o = Read(Format::kEdi, Replace(importtest::kSite7Edi, "  45.0  47.0  50.0  52.0\n",
                                               "  45.0  -10.0  50.0  52.0\n"));
  ExpectNear(Column(o, 2), {45, -10, 50, 52}, "phase xy");
}

// ---- EMI ------------------------------------------------------------------------------------

TEST(EmiReader, PhaseRule) {
  // One xy point per case: its phase is the section's mean.
  const std::vector<std::pair<float, float>> cases = {{-120, 60}, {-90, 0}, {-30, 60}, {0, 0}, {20, 20}};
  // The expected values are the shown pairs: -120 becomes 60, -90 becomes 0, -30 becomes 60, while
  // 0 and 20 stay as they are.
  for (const auto& [phase, want] : cases) {
    // A single nine-field xy line with the phase in the fifth field; std::to_string writes six
    // decimals, e.g. "-120.000000".
    const std::string text = "ZXY MODE\n 10.0 100.0 0 0.05 " + std::to_string(phase) + " 0 1.0 0 0\n";
    const Outcome o = Read(Format::kEmi, text);
    ASSERT_FALSE(o.nothing) << phase;
    EXPECT_FLOAT_EQ(o.work.D.VOLTS(1, 2), want) << phase;
  }
}

// points is the point count expected after reading, and phaseXy is column 2.
struct EmiCase {
  const char* what;
  std::string text;
  bool nothing;
  std::vector<std::string> messages;
  int points;
  std::vector<float> phaseXy;
};

// "ILLEGAL DATA VALUE " + the word in 20 characters + ";AT LINE " + the line in 4.
std::string Illegal(std::string word, int line) {
  // resize pads with blanks and cuts a longer word to 20. Illegal("0.0", 2) gives "ILLEGAL DATA
  // VALUE 0.0" + 17 blanks + ";AT LINE    2".
  word.resize(20, ' ');
  std::string number = std::to_string(line);
  number.insert(0, 4 - number.size(), ' ');
  return "ILLEGAL DATA VALUE " + word + ";AT LINE " + number;
}

TEST(EmiReader, Sections) {
  // Lower-case keyword and tab-separated fields; phases of -30 come out as 60.
  const std::string xy = "zxy mode\n\t10.0\t100.0 0 0.05 -30 0 1.0 0 1\n 1.0 110.0 0 0.05 -30 0 1.0 0 0\n";
  // clang-format off
  const std::vector<EmiCase> cases = {
      {"lower case and tabs", xy, false, {}, 2, {60, 60}},
      {"a ZYX MODE line right after ZXY MODE belongs to the skipped lines",
       "ZXY MODE\nZYX MODE\n 10.0 100.0 0 0.05 30 0 1.0 0 0\n", false, {}, 1, {30}},
      {"COHERENCIES ends the reading",
       xy + "COHERENCIES\nZYX MODE\n 10.0 100.0 0 0.05 30 0 1.0 0 0\n", false, {}, 2, {60, 60}},
      {"an illegal frequency on the first data line",
       "ZXY MODE\n 0.0 100.0 0 0.05 30 0 1.0 0 0\n", true,
       {Illegal("0.0", 2)}, 0, {}},
      {"an illegal resistivity later closes the section",
       xy + " 0.1 -5 0 0.05 30 0 1.0 0 0\n", false,
       {Illegal("-5", 4)}, 2, {60, 60}},
      {"a continued section is shifted once",
       "ZXY MODE\n 10 100 0 0.05 -30 0 1 0 0\n 1 -1 0 0 0 0 0 0 0\nZXY MODE\n 1 100 0 0.05 -30 0 1 0 0\n", false,
       {Illegal("-1", 3)}, 2, {60, 60}},
      {"a minus sign standing apart joins its number",
       "ZXY MODE\n 10.0 100.0 0 0.05 - 30 0 1.0 0 0\n", false, {}, 1, {60}},
      {"counts that differ: one message, the first count",
       xy + "ZYX MODE\n 10.0 100.0 0 0.05 30 0 1.0 0 0\n", false,
       {"ALL DATA SETS, XY, YX, INV., MUST HAVE SAME;NUMBER OF POINTS AND SAME FREQUENCIES"}, 2, {60, 60}},
      {"a repeated xy section is refused: the first one and its count stay",
       xy + "ZYX MODE\n 10.0 100.0 0 0.05 30 0 1.0 0 0\n 1.0 100.0 0 0.05 30 0 1.0 0 0\n"
            "zxy mode\n 10.0 100.0 0 0.05 40 0 1.0 0 0\n",
       false, {"DUPLICATE XY DATA FOUND"}, 2, {60, 60}},
      {"a refused section ends at the next mode keyword",
       xy + "ZYX MODE\n 10.0 100.0 0 0.05 30 0 1.0 0 0\n 1.0 100.0 0 0.05 30 0 1.0 0 0\n"
            "ZXY MODE\n 10.0 100.0 0 0.05 40 0 1.0 0 0\nZYX MODE\n 10.0 100.0 0 0.05 40 0 1.0 0 0\n"
            "ZINV. MODE\n 10.0 100.0 0 0.05 50 0 1.0 0 0\n 1.0 100.0 0 0.05 50 0 1.0 0 0\n",
       false, {"DUPLICATE XY DATA FOUND", "DUPLICATE YX DATA FOUND"}, 2, {60, 60}},
      {"an error beyond single precision in percent",
       "ZXY MODE\n 10.0 100.0 0 3e37 30 0 1.0 0 0\n", true, {Illegal("3E37", 2)}, 0, {}},
      {"no mode section", "ROTATION: 30\nSOMETHING ELSE\n", true,
       {"NO MODE SECTION (ZXY MODE, ZYX MODE OR ZINV. MODE) FOUND IN THIS FILE"}, 0, {}},
      {"an empty file", "", true,
       {"NO MODE SECTION (ZXY MODE, ZYX MODE OR ZINV. MODE) FOUND IN THIS FILE"}, 0, {}},
      {"a mode section without a data line", "ZXY MODE\nFREQ RHO\n", true,
       {"NO DATA POINTS FOUND IN THE MODE SECTIONS OF THIS FILE"}, 0, {}},
  };
  // clang-format on
  for (const EmiCase& c : cases) {
    // Each case's text is read as a whole file; there is no base text here.
    const Outcome o = Read(Format::kEmi, c.text);
    EXPECT_EQ(o.nothing, c.nothing) << c.what;
    EXPECT_EQ(o.messages, c.messages) << c.what;
    // Point count and phases are compared only when something was read.
    if (c.nothing) continue;
    EXPECT_EQ(o.work.D.H.PointCount, c.points) << c.what;
    ExpectNear(Column(o, 2), c.phaseXy, c.what);
  }
}

TEST(EmiReader, InvariantSectionAndRotationLines) {
  std::string text = importtest::kSite12Emi;
  // Swaps the TIPPER block for an invariant section with one point per frequency of the other
  // sections.
  text = Replace(text, "TIPPER\n 100.0  0.1  0.2\n",
                 "ZINV. MODE\n 100.0 99.0 0 0.02 44.0 0 1.0 0\n 10.0 118.0 0 0.02 49.0 0 1.0 0\n"
                 " 1.0 142.0 0 0.02 54.0 0 1.0 0\n");
  text = Replace(text, "ROTATION: 30\n", "ROTATION 30\n");
  text = Replace(text, "STATIC: 1.5\n", "STATIC: X\n");
  const Outcome o = Read(Format::kEmi, text);
  EXPECT_FALSE(o.nothing);
  EXPECT_TRUE(o.extras.invariantRead);
  // Invariant values are taken as written; RHOERR 0.02 becomes 2 %.
  ExpectNear(Column(o, 5), {99, 118, 142}, "rho inv as read");
  ExpectNear(Column(o, 5, true), {2, 2, 2}, "rho inv err");
  ExpectNear(Column(o, 6), {44, 49, 54}, "phase inv");
  EXPECT_FALSE(o.extras.rotationRead);  // no ":" on the line
  EXPECT_FALSE(o.extras.staticRead);    // not a number: no message either
  EXPECT_TRUE(o.messages.empty());
}

// ---- TBL ------------------------------------------------------------------------------------

struct TblCase {
  // from/to replace one piece of the base TBL file, and phaseXy is the expected column 2.
  const char* what;
  const char* from;
  const char* to;
  bool nothing;
  std::vector<std::string> messages;
  std::vector<float> phaseXy;
};

TEST(TblReader, PhaseRule) {
  // Every xy phase equal, so the mean is that phase.
  const std::vector<std::pair<const char*, float>> cases = {
      {"-120", 60}, {"-45", 45}, {"-90", 0}, {"0", 0}, {"30", 30}};
  // The same rows serve as values and as errors, since the second N= section is read as errors.
  for (const auto& [phase, want] : cases) {
    const std::string p = phase;
    const std::string values =
        "100.0 120.0 80.0 " + p + " 40\n10.0 150.0 90.0 " + p + " 40\n1.0 200.0 95.0 " + p + " 40\n";
    // Every phase yx of 40 has a positive mean, so column 4 keeps 40. The expected xy phases: -120
    // becomes 60, -45 becomes 45, -90 becomes 0, while 0 and 30 stay.
    const Outcome o = Read(Format::kTbl, "N= 3\n" + values + "N= 3\n" + values);
    ASSERT_FALSE(o.nothing) << phase;
    ExpectNear(Column(o, 2), {want, want, want}, phase);
    ExpectNear(Column(o, 4), {40, 40, 40}, phase);
  }
}

TEST(TblReader, OneLineChanged) {
  // clang-format off
  const std::vector<TblCase> cases = {
      {"lower-case n= opens a section", "N= 3\nFREQ  ERHOXY", "n= 3\nFREQ  ERHOXY", false, {}, {45, 50, 55}},
      {"one error line missing", "1.0    0.06  0.07  1.5  1.6\n", "", true,
       {"PREMATURE END OF FILE AT LINE   11"}, {}},
      {"N=3 joined: no count, any number of error lines", "N= 3\nFREQ  ERHOXY", "N=3\nFREQ  ERHOXY", false, {},
       {45, 50, 55}},
      {"a shorter error section: the smaller count", "1.0    0.06  0.07  1.5  1.6\n", "", false, {}, {45, 50}},
      {"a third N= line ends the reading", "1.0    0.06  0.07  1.5  1.6\n",
       "1.0    0.06  0.07  1.5  1.6\nN= 1\n1.0 2.0\n", false, {}, {45, 50, 55}},
      {"a value line with three numbers has phases 0", "1.0    200.0  95.0  55.0  -125.0", "1.0    200.0  95.0", false, {}, {45, 50, 0}},
      {"no N= line at all", "N= 3\n", "", true, {"PREMATURE END OF FILE AT LINE   11"}, {}},
      {"a huge expected count", "N= 3\nFREQ  ERHOXY", "N= 9999\nFREQ  ERHOXY", true,
       {"PREMATURE END OF FILE AT LINE   12"}, {}},
      {"an error beyond single precision in percent", "10.0   0.04  0.05  1.0  1.1\n",
       "10.0   0.04  5e36  1.0  1.1\n", true, {Illegal("5E36", 10)}, {}},
      // A line that begins with a frequency is a point: skipped, it would put
      // every later error (or value) on the next frequency.
      {"an error line with a word that does not read", "10.0   0.04  0.05  1.0  1.1\n",
       "10.0   0.04  0.05  1.O  1.1\n", true, {Illegal("1.O", 10)}, {}},
      {"a value line with a word that does not read", "10.0   150.0  90.0  50.0  -130.0\n",
       "10.0   150.0  9o.0  50.0  -130.0\n", true, {Illegal("9O.0", 5)}, {}},
      {"a heading line among the errors is passed over", "10.0   0.04  0.05  1.0  1.1\n",
       "(fractions)\n10.0   0.04  0.05  1.0  1.1\n", false, {}, {45, 50, 55}},
  };
  // clang-format on
  for (const TblCase& c : cases) {
    std::string text = importtest::kSiteATbl;
    // This case also needs the error count lowered to 2, which a single from/to replacement cannot
    // express, so it is matched by its name.
    if (std::string(c.what) == "a shorter error section: the smaller count") {
      text = Replace(text, "N= 3\nFREQ  ERHOXY", "N= 2\nFREQ  ERHOXY");
    }
    // The expected words in messages appear in upper case: "9o.0" is reported as "9O.0".
    const Outcome o = Read(Format::kTbl, Replace(text, c.from, c.to));
    EXPECT_EQ(o.nothing, c.nothing) << c.what;
    EXPECT_EQ(o.messages, c.messages) << c.what;
    // Only column 2 is compared, and only for files that were read.
    if (!c.nothing) ExpectNear(Column(o, 2), c.phaseXy, c.what);
  }
}

}  // namespace
