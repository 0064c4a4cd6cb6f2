// The USF reader on small hand-written files: the file header, sounding
// headers, the EM conductivity and transient-EM blocks, and the walk through
// several soundings. Every file is read with LF, CR LF and no final line end,
// and must give the same record and the same messages at the same lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sounding_record.h"
#include "exchange/scratch_record.h"
#include "exchange/usf_data_blocks.h"
#include "exchange/usf_import.h"
#include "exchange/usf_input.h"
#include "exchange/usf_line_parsers.h"
#include "support/record_snapshot.h"
#include "usf_fixtures.h"
#include "usf_test_support.h"

namespace {

using usftest::kAllLineEnds;
using usftest::LineEnds;

std::string Replace1(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

const std::string kHead = "//USF: Universal Sounding Format\n//SOUNDINGS: 3\n//END\n \n";

struct Outcome {
  int status = kUsfFailed;  // of the file header, then of the soundings read
  std::int32_t count = 0;
  SoundingData d;
  std::vector<std::string> shown;
};

class UsfReaderTest : public usftest::ScriptedTest {
 protected:
  // Reads the file text as the import does after its prompt: the file header,
  // then soundings 1 to `number` into a copy of `start`.
  static Outcome Read(const std::string& lf, int number, LineEnds ends = LineEnds::kLf,
                      const SoundingData& start = SoundingData{}) {
    KitScriptBegin();
    AnswerBoxes(40);
    Outcome o;
    o.d = start;
    UsfInput in = UsfInputFromText(usftest::WithLineEnds(lf, ends));
    ReadUsfFileHeader(o.count, in, o.status);
    if (o.status == kUsfOk && number > 0) {
      std::int32_t soundingNumber = 0;
      o.status = ReadUsfSoundings(in, number, o.d, soundingNumber);
    }
    o.shown = Shown();
    return o;
  }
  // Reads in all three line-end forms; the outcomes must agree. Returns the LF one.
  static Outcome ReadAllForms(const std::string& lf, int number, const SoundingData& start = SoundingData{}) {
    const Outcome first = Read(lf, number, LineEnds::kLf, start);
    for (LineEnds e : kAllLineEnds) {
      const Outcome o = Read(lf, number, e, start);
      EXPECT_EQ(o.status, first.status) << usftest::LineEndsName(e);
      EXPECT_EQ(o.count, first.count) << usftest::LineEndsName(e);
      EXPECT_EQ(o.shown, first.shown) << usftest::LineEndsName(e);
      EXPECT_EQ(recordsnap::Changed(recordsnap::Of(first.d), recordsnap::Of(o.d)), "")
          << usftest::LineEndsName(e);
    }
    return first;
  }
  // The file header and the first sounding header alone, in every line-end
  // form (which must agree); the LF outcome.
  static Outcome ReadHeader(const std::string& lf, const SoundingData& start, bool allForms = true) {
    Outcome first;
    for (LineEnds e : kAllLineEnds) {
      if (!allForms && e != LineEnds::kLf) break;
      KitScriptBegin();
      AnswerBoxes(5);
      Outcome o;
      o.d = start;
      UsfInput in = UsfInputFromText(usftest::WithLineEnds(lf, e));
      ReadUsfFileHeader(o.count, in, o.status);
      std::int32_t number = 0;
      ReadUsfSoundingHeader(o.d, in, number, o.status);
      o.shown = Shown();
      if (e == LineEnds::kLf) {
        first = o;
        continue;
      }
      EXPECT_EQ(o.status, first.status) << usftest::LineEndsName(e);
      EXPECT_EQ(o.shown, first.shown) << usftest::LineEndsName(e);
      EXPECT_EQ(recordsnap::Changed(recordsnap::Of(first.d), recordsnap::Of(o.d)), "")
          << usftest::LineEndsName(e);
    }
    return first;
  }
  static std::string At(int line, const std::string& message) { return UsfErrorText(line, message); }
};

TEST_F(UsfReaderTest, FileHeaders) {
  struct Case {
    std::string text;
    int status;
    int count;
    std::vector<std::string> shown;
  };
  const std::string magic = "//USF: Universal Sounding Format";
  const std::vector<Case> cases = {
      {magic + "\n//SOUNDINGS: 3\n//END\n", kUsfOk, 3, {}},
      {magic + "   \n! END of nothing\n\n  SOUNDINGS: 2\n//END\n", kUsfOk, 2, {}},
      {magic + "\t\n//SOUNDINGS: 3\n//END\n", kUsfFailed, 0, {At(1, "File is not USF format")}},
      {"//USF: universal sounding format\n//SOUNDINGS: 3\n//END\n",
       kUsfFailed,
       0,
       {At(1, "File is not USF format")}},
      {"", kUsfFailed, 0, {At(1, "File is not USF format")}},
      {magic + "\n//SOUNDINGS: 3\n",
       kUsfFailed,
       3,
       {At(3, "Premature end of file while reading main header")}},
      {magic + "\n//SOUNDINGS: three\n//END\n", kUsfFailed, 0, {At(2, "Error reading integer value: three")}},
      {magic + "\n//END\n//SOUNDINGS: 3\n", kUsfFailed, 0, {}},  // no SOUNDINGS before END
  };
  for (const Case& c : cases) {
    const Outcome o = ReadAllForms(c.text, 0);
    EXPECT_EQ(o.status, c.status) << c.text;
    EXPECT_EQ(o.count, c.count) << c.text;
    EXPECT_EQ(o.shown, c.shown) << c.text;
  }
}

TEST_F(UsfReaderTest, ASoundingHeaderFillsTheRecordAndSweepOne) {
  const std::string text = kHead +
                           "! a comment first\n"
                           "/LOOP_SIZE: 100.0, 50.0\n"
                           "//ARRAY:   CENTRAL LOOP TEM  \n"
                           "/azimuth: 45\n"
                           "/SOUNDING_NAME: \"North line\"\n"
                           "/LOCATION:\t1e3, 2E3, 7\n"
                           "/COIL_LOCATION: 5, 6\n"
                           "/DATE: 20240115\n"
                           "/DAYTIME: 10.5\n"
                           "/LENGTH_UNITS: feet\n"
                           "/SWEEPS: 7\n"
                           "/VOLTAGE_UNITS: T/SEC\n"
                           "/POINTS: 2\n"
                           "/CURRENT: 10.0\n"
                           "/COIL_SIZE: 100\n"
                           "/FREQUENCY: 25\n"
                           "/RAMP_TIME: 0.00002\n"
                           "/TIME_DELAY: 2.0E-05\n"
                           "/LOOP_TURNS: 3\n"
                           "/END\n";
  SoundingData start;
  start.H.Azimuth = 12.5f;
  start.H.LengthUnits = "(feet)";
  KitScriptBegin();
  UsfInput in = UsfInputFromText(text);
  std::int32_t count = 0, number = 0;
  int status = kUsfFailed;
  ReadUsfFileHeader(count, in, status);
  ASSERT_EQ(status, kUsfOk);
  ReadUsfSoundingHeader(start, in, number, status);
  EXPECT_EQ(status, kUsfOk);
  EXPECT_TRUE(Shown().empty());
  const SoundingDataHeader& h = start.H;
  EXPECT_EQ(h.DataType, "Central Loop TEM");
  EXPECT_EQ(h.Azimuth, 12.5f);  // a lower-case keyword is ignored: the old value stays
  EXPECT_EQ(h.SoundingName, "North line");
  EXPECT_EQ(h.Easting, 1000.0f);
  EXPECT_EQ(h.Northing, 2000.0f);
  EXPECT_EQ(h.Elevation, 7.0f);
  EXPECT_EQ(h.CoilLocation[1], 6.0f);
  EXPECT_EQ(h.LoopSize[1], 50.0f);
  EXPECT_EQ(h.SurveyDate, 20240115);
  EXPECT_EQ(h.SurveyTime, 10.5f);
  EXPECT_EQ(h.LengthUnits, "(m)");  // "feet" in lower case is not FEET
  EXPECT_EQ(h.VoltageUnits, "(nT/sec)");
  EXPECT_EQ(h.PointCount, 2);
  ASSERT_EQ(h.SweepCount, 7);
  ASSERT_EQ(start.KCALC.size(), 7);
  const int colours[] = {2, 4, 6, 8, 10, 2, 4};
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(start.KCALC(k), colours[k - 1]);
    EXPECT_EQ(start.NTURNS(k), k == 1 ? 3 : 1);
  }
  EXPECT_EQ(start.AMPS(1), 10.0f);
  EXPECT_EQ(start.AREA(1), 100.0f);
  EXPECT_EQ(start.FREQ(1), 25.0f);
  EXPECT_FLOAT_EQ(start.RAMP(1), 20.0f);
  EXPECT_EQ(start.TSHIFT(1), 2.0e-5f);
  EXPECT_EQ(in.lineCounter, 24);
}

TEST_F(UsfReaderTest, SoundingHeaderFaultsAndTheEndTest) {
  struct Case {
    std::string body;  // the sounding header lines
    int status;
    std::vector<std::string> shown;
    const char* name;  // SoundingName afterwards
    int sweeps;        // SweepCount afterwards
  };
  const std::vector<Case> cases = {
      // END anywhere ends the header, even inside a value: neither the name nor POINTS is read.
      {"/ARRAY: EM Conductivity Data\n/SOUNDING_NAME: LEGEND\n/POINTS: x\n", kUsfOk, {}, "old", 1},
      {"/POINTS: 3\n/ARRAY: EM Conductivity Data\n/END\n",
       kUsfFailed,
       {At(6, "ARRAY keyword not permitted except for first line in sounding header")},
       "old",
       0},
      {"/COIL_LOCATION: 1 2\n/CURRENT: 5\n/ARRAY: Fixed Loop TEM\n/END\n", kUsfOk, {}, "old", 1},
      {"/ARRAY: Fixed Loop TEM\n/VOLTAGE_UNITS: mV\n/END\n",
       kUsfOk,
       {At(6, "Voltage units not recognized: mV        ")},
       "old",
       1},
      {"/ARRAY: Fixed Loop TEM\n/SWEEPS: 0\n/END\n", kUsfOk, {}, "old", 1},
      {"/ARRAY: Fixed Loop TEM\n/SWEEPS: -4\n/END\n", kUsfOk, {}, "old", 1},
      {"/ARRAY: Fixed Loop TEM\n/POINTS: 2.5\n/END\n",
       kUsfOk,
       {At(6, "Error reading integer value: 2.5")},
       "old",
       1},
      {"/ARRAY: Fixed Loop TEM\n/POINTS: 2\n",
       kUsfFailed,
       {At(6, "end of file while trying to read line")},
       "old",
       0},
  };
  for (const Case& c : cases) {
    SoundingData start;
    start.H.SoundingName = "old";
    const Outcome o = ReadHeader(kHead + c.body, start);
    const SoundingData& d = o.d;
    const int status = o.status;
    EXPECT_EQ(status, c.status) << c.body;
    EXPECT_EQ(o.shown, c.shown) << c.body;
    EXPECT_EQ(d.H.SoundingName, c.name) << c.body;
    EXPECT_EQ(d.H.SweepCount, c.sweeps) << c.body;
    if (c.status == kUsfOk) {
      EXPECT_EQ(d.AMPS.size(), d.H.SweepCount) << c.body;
      EXPECT_EQ(d.KCALC.size(), d.H.SweepCount) << c.body;
    }
  }
}

// A sounding header of 500 bad lines shows one box per kind of fault: the
// first four lines and the count of the rest, once the header has ended.
TEST_F(UsfReaderTest, AFloodOfBadHeaderLinesGivesOneBoxPerKind) {
  std::string body = "/ARRAY: Fixed Loop TEM\n";
  for (int k = 0; k < 500; ++k) body += k % 100 == 50 ? "/VOLTAGE_UNITS: mV\n" : "/AZIMUTH: north\n";
  body += "/SOUNDING_NAME: Flood\n/END\n";
  SoundingData start;
  const Outcome o = ReadHeader(kHead + body, start, false);
  EXPECT_EQ(o.status, kUsfOk);
  EXPECT_EQ(o.d.H.SoundingName, "Flood");
  const std::string real = "Error reading floating point value: NORTH.";
  const std::string units = "Voltage units not recognized: mV        ";
  EXPECT_EQ(o.shown, (std::vector<std::string>{
                         At(6, real) + "\r\n" + At(7, real) + "\r\n" + At(8, real) + "\r\n" + At(9, real) +
                             "\r\nand 491 more",
                         At(56, units) + "\r\n" + At(156, units) + "\r\n" + At(256, units) + "\r\n" +
                             At(356, units) + "\r\nand 1 more",
                     }));
}

TEST_F(UsfReaderTest, AHugeSweepCountGetsOneEntryPerByteLeft) {
  const Outcome o = ReadHeader(kHead + "/ARRAY: Fixed Loop TEM\n/SWEEPS: 2000000000\n/END\n", {}, false);
  EXPECT_EQ(o.status, kUsfOk);
  EXPECT_EQ(o.d.H.SweepCount, 5);  // "/END" and its line end
  EXPECT_EQ(o.d.KCALC.size(), 5);
}

TEST_F(UsfReaderTest, ATemHeaderWithoutSweepsRemakesTheSweepsOfTheRecord) {
  SoundingData start;
  start.H.SweepCount = 2;
  ASSERT_EQ(RemakeUsfSweepArrays(start, 2), 0);
  start.KCALC(1) = 7;
  start.TSHIFT(2) = 9.0f;
  const Outcome o = ReadHeader(kHead + "/ARRAY: Coincident Loop TEM\n/CURRENT: 4\n/END\n", start);
  ASSERT_EQ(o.status, kUsfOk);
  start = o.d;
  EXPECT_EQ(start.H.SweepCount, 2);
  EXPECT_EQ(start.KCALC(1), 2);
  EXPECT_EQ(start.TSHIFT(2), 0.0f);
  EXPECT_EQ(start.AMPS(1), 4.0f);
  EXPECT_EQ(start.NTURNS(1), 1);
}

const std::string kEmHeader =
    "/ARRAY: EM Conductivity Data\n/AZIMUTH: 90\n/POINTS: 3\n/SOUNDING_NAME: \"EM-1\"\n/END\n \n";

TEST_F(UsfReaderTest, EmConductivityBlocks) {
  struct Case {
    std::string block;
    int status;
    int mode;    // SoundingMode afterwards (0: as before)
    int points;  // PointCount afterwards
    std::vector<std::string> shown;
  };
  const std::string end = "/END\n";
  const std::vector<Case> cases = {
      {"INDEX, FREQUENCY, SPACING, HEIGHT, HMD, ERROR_BAR, MASK, VMD, ERROR_BAR, MASK\n"
       "1 14600, 10, 1, 25.5, 5, 1 31.25, 4, 1\n"
       "2 14600, 20, 1, 28.75, 6, 0 35, 3, 1\n"
       "3 14600, 40, 1, 30, 7, 1 36, 2, 0\n" +
           end,
       kUsfOk,
       1,
       3,
       {}},
      {"INDEX FREQUENCY SPACING HEIGHT HMD ERROR_BAR MASK\n1 9800 10 1 25.5 5 1\n2 9800 20 1 28.75 6 0\n"
       "3 9800 40 1 30 7 1\n" +
           end,
       kUsfOk,
       2,
       3,
       {}},
      {"SPACING, VMD, MASK\n10 31.25 1\n20 35 0\n40 36 1\n" + end, kUsfOk, 3, 3, {}},
      // An error bar out of place is reported and its column not read; later columns are.
      {"SPACING, ERROR_BAR, HMD, MASK, FOO\n10 99 25.5 0\n20 99 28.75 1\n40 99 30 1\n" + end,
       kUsfOk,
       2,
       3,
       {At(11, "Error bar does not follow data value or mask"),
        At(11, "Unrecognized data header keyword: FOO")}},
      // An unset role is never "the column before": ERROR_BAR in column 1.
      {"ERROR_BAR, HMD\n5 25.5\n5 28.75\n5 30\n" + end,
       kUsfOk,
       2,
       3,
       {At(11, "Error bar does not follow data value or mask")}},
      // Mask and error bar after HMD in either order; a mask after INDEX belongs to no value.
      {"HMD, MASK, ERROR_BAR, INDEX, MASK\n25.5 0 5 1 1\n28.75 1 6 2 0\n30 1 7 3 0\n" + end,
       kUsfOk,
       2,
       3,
       {At(11, "Mask does not follow data value or error bar")}},
      // An END line among the data lines ends the block: fewer points than POINTS.
      {"FREQUENCY, HMD\n9800 25.5\n9800 28.75\n/END\n",
       kUsfFailed,
       0,
       3,
       {At(14, "POINTS gives 3 but the data block holds 2")}},
      // A data line that does not read stops the block at that line.
      {"FREQUENCY, HMD, MASK\n9800 25.5 1\n9800 abc 1\n9800 30 1\n" + end,
       kUsfFailed,
       0,
       3,
       {At(13, "Error reading floating point value: ABC.")}},
      {"FREQUENCY, HMD, MASK\n9800 25.5 1\n9800 28.75 x\n9800 30 1\n" + end,
       kUsfFailed,
       0,
       3,
       {At(13, "Error reading integer value: x")}},
      {"INDEX, FREQUENCY, HMD\n1 9800 25.5\n2 9800 28.75\n3 9800\n" + end,
       kUsfFailed,
       0,
       3,
       {At(14, "Too few values in data line")}},
      // A blank data line is a point of zeros, masked.
      {"FREQUENCY, HMD, MASK\n9800 25.5 1\n\n9800 30 1\n" + end, kUsfOk, 2, 3, {}},
      {"FREQUENCY, HMD\n9800 25.5\n9800 28.75\n",
       kUsfFailed,
       0,
       3,
       {At(13, "end of file while trying to read line")}},
      {"FREQUENCY, HMD\n9800 25.5\n9800 28.75\n9800 30\n",
       kUsfFailed,
       0,
       3,
       {At(14, "end of file while trying to read line")}},
  };
  for (const Case& c : cases) {
    const Outcome o = ReadAllForms(kHead + kEmHeader + c.block, 1);
    EXPECT_EQ(o.status, c.status) << c.block;
    EXPECT_EQ(o.shown, c.shown) << c.block;
    if (c.status != kUsfOk) continue;
    const SoundingData& d = o.d;
    EXPECT_EQ(d.H.SoundingMode, c.mode) << c.block;
    EXPECT_EQ(d.H.PointCount, c.points) << c.block;
    EXPECT_EQ(d.H.ValueCount, 2);
    EXPECT_EQ(d.H.AbscissaRows, 3);
    EXPECT_EQ(d.TIME.extent1(), c.points);
    EXPECT_EQ(d.VOLTS.extent2(), 2);
    EXPECT_EQ(d.LOGDAT.size(), 2);
    EXPECT_EQ(d.H.Azimuth, 90.0f);
  }
  // The values of the first case, column by column.
  const SoundingData d = Read(kHead + kEmHeader + cases[0].block, 1).d;
  EXPECT_EQ(d.TIME(1, 1), 14600.0f);
  EXPECT_EQ(d.TIME(3, 2), 40.0f);
  EXPECT_EQ(d.TIME(2, 3), 1.0f);
  EXPECT_EQ(d.VOLTS(2, 1), 28.75f);
  EXPECT_EQ(d.VOLTS(1, 2), 31.25f);
  EXPECT_EQ(d.UVOLTS(3, 1), 7.0f);
  EXPECT_EQ(d.UVOLTS(2, 2), 3.0f);
  EXPECT_TRUE(d.LMASK(2, 1) == true);
  EXPECT_TRUE(d.LMASK(3, 2) == true);
  EXPECT_TRUE(d.LMASK(1, 1) == false);
  // The spacing-and-VMD case, and the blank line.
  const SoundingData v = Read(kHead + kEmHeader + cases[2].block, 1).d;
  EXPECT_EQ(v.TIME(2, 2), 20.0f);
  EXPECT_EQ(v.VOLTS(2, 2), 35.0f);
  EXPECT_TRUE(v.LMASK(2, 2) == true);
  const SoundingData b = Read(kHead + kEmHeader + cases[10].block, 1).d;
  EXPECT_EQ(b.VOLTS(2, 1), 0.0f);
  EXPECT_TRUE(b.LMASK(2, 1) == true);
  const SoundingData e = Read(kHead + kEmHeader + cases[3].block, 1).d;
  EXPECT_EQ(e.UVOLTS(1, 1), 0.0f);  // the misplaced error bar was not read
  EXPECT_EQ(e.VOLTS(1, 1), 25.5f);
  EXPECT_TRUE(e.LMASK(1, 1) == true);
  const SoundingData m = Read(kHead + kEmHeader + cases[5].block, 1).d;
  EXPECT_TRUE(m.LMASK(1, 1) == true);  // the mask after INDEX was not read
  EXPECT_TRUE(m.LMASK(2, 1) == false);
  EXPECT_EQ(m.UVOLTS(3, 1), 7.0f);
}

// Two sweeps, three points, as the writer puts them out.
const std::string kTemSounding =
    "/ARRAY: Central Loop TEM    \n/AZIMUTH:       0.0000000\n/COIL_LOCATION:       0.0000000,       "
    "0.0000000\n"
    "/LOOP_SIZE:     100.0000000,     100.0000000\n/COIL_SIZE:     100.0000000\n/CURRENT:      10.0000000\n"
    "/LOOP_TURNS:            1\n/RAMP_TIME:       0.0000000\n/FREQUENCY:      25.0000000\n"
    "/TIME_DELAY:       0.0000000\n/LOCATION:    1000.0000000,    2000.0000000,      55.0000000\n"
    "/POINTS:            3\n/SOUNDING_NAME: \"T12\"\n/LENGTH_UNITS: M\n/SWEEPS:            2\n"
    "/VOLTAGE_UNITS: V/AM2\n/END\n \nINDEX, TIME, VOLTAGE, MASK\n"
    "           1  0.1000000E-03,   0.2500000E-08,            1\n"
    "           2  0.2000000E-03,   0.1100000E-08,            1\n \n/SWEEP_NUMBER:            2\n"
    "/COIL_SIZE:     100.0000000\n/CURRENT:       2.0000000\n/LOOP_TURNS:            1\n"
    "/RAMP_TIME:       0.0000000\n/FREQUENCY:      25.0000000\n/TIME_DELAY:       0.0000000\n/END\n \n"
    "           3  0.1000000E-02,   0.4000000E-09,            0\n/END\n \n";

TEST_F(UsfReaderTest, ATemBlockOfTwoSweeps) {
  const Outcome o = ReadAllForms(kHead + kTemSounding, 1);
  ASSERT_EQ(o.status, kUsfOk);
  EXPECT_TRUE(o.shown.empty());
  const SoundingData& d = o.d;
  EXPECT_EQ(d.H.DataType, "Central Loop TEM");
  EXPECT_EQ(d.H.SoundingName, "T12");
  EXPECT_EQ(d.H.PointCount, 3);
  EXPECT_EQ(d.H.ValueCount, 1);
  EXPECT_EQ(d.H.AbscissaRows, 2);
  EXPECT_EQ(d.H.SweepCount, 2);
  EXPECT_EQ(d.H.VoltageUnits, "(nV/A-m^2)");
  EXPECT_EQ(d.H.Elevation, 55.0f);
  const float times[] = {0.1f, 0.2f, 1.0f}, volts[] = {2.5f, 1.1f, 0.4f};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FLOAT_EQ(d.TIME(i, 1), times[i - 1]);
    EXPECT_FLOAT_EQ(d.VOLTS(i, 1), volts[i - 1]);
    EXPECT_TRUE(d.LMASK(i, 1) == (i == 3));
  }
  EXPECT_EQ(d.NSET(1), 2);
  EXPECT_EQ(d.NSET(2), 3);
  EXPECT_EQ(d.AMPS(1), 10.0f);
  EXPECT_EQ(d.AMPS(2), 2.0f);
  EXPECT_EQ(d.AREA(2), 100.0f);
  EXPECT_EQ(d.FREQ(2), 25.0f);
  EXPECT_EQ(d.KCALC(2), 4);
}

const std::string kTemHeader3 =
    "/ARRAY: Fixed Loop TEM\n/POINTS: 30\n/SWEEPS: 3\n/VOLTAGE_UNITS: V/AMP\n/TIME_DELAY: 2.0E-05\n/END\n";
const std::string kTemHeader2 =
    "/ARRAY: Fixed Loop TEM\n/POINTS: 25\n/SWEEPS: 2\n/VOLTAGE_UNITS: V/AMP\n/TIME_DELAY: 2.0E-05\n/END\n";

std::string DataLines(int first, int last) {
  std::string s;
  for (int j = first; j <= last; ++j) s += std::to_string(j) + " 1.0E-04 2.5E-09 1\n";
  return s;
}

TEST_F(UsfReaderTest, TemBlocksSweepsUnitsAndStops) {
  const std::string cols = "INDEX TIME VOLTAGE MASK\n";
  // Two sweeps of 10 and 15 points.
  Outcome o = ReadAllForms(kHead + kTemHeader2 + cols + DataLines(1, 10) +
                               "/SWEEP_NUMBER: 2\n/CURRENT: 3\n/END\n" + DataLines(11, 25) + "/END\n",
                           1);
  ASSERT_EQ(o.status, kUsfOk);
  EXPECT_EQ(o.d.H.PointCount, 25);
  EXPECT_EQ(o.d.NSET(1), 10);
  EXPECT_EQ(o.d.NSET(2), 25);
  EXPECT_EQ(o.d.AMPS(2), 3.0f);
  EXPECT_EQ(o.d.TSHIFT(2), 2.0e-5f);          // sweep 1's settings start every sweep
  EXPECT_FLOAT_EQ(o.d.TIME(1, 1), 0.12f);     // (1.0E-04 + 2.0E-05) s in ms
  EXPECT_FLOAT_EQ(o.d.VOLTS(1, 1), 0.0025f);  // V/AMP: times 1,000,000
  EXPECT_TRUE(o.shown.empty());

  // More data lines than POINTS: the block stops there and is passed over to
  // its END line, so the next sounding is read as it should be.
  const std::string small = "/ARRAY: Fixed Loop TEM\n/POINTS: 2\n/SWEEPS: 1\n/VOLTAGE_UNITS: V/AM2\n/END\n";
  o = ReadAllForms(kHead + small + cols + DataLines(1, 3) + "/SWEEP_NUMBER: 2\n/CURRENT: 3\n/END\n" +
                       DataLines(4, 4) + "/END\n" + kEmHeader + "FREQUENCY, HMD\n1 2\n3 4\n5 6\n/END\n",
                   2);
  EXPECT_EQ(o.status, kUsfOk);
  EXPECT_EQ(o.shown, std::vector<std::string>{At(13, "Attempt to read beyond allocated data")});
  EXPECT_EQ(o.d.H.DataType, "EM Conductivity Data");
  EXPECT_EQ(o.d.H.PointCount, 3);
  EXPECT_EQ(o.d.VOLTS(3, 1), 6.0f);

  // A SWEEP_NUMBER beyond SWEEPS ends the block; that sounding can still be chosen.
  o = ReadAllForms(kHead + small + cols + DataLines(1, 1) + "/SWEEP_NUMBER: 2\n/CURRENT: 3\n/END\n" +
                       DataLines(2, 2) + "/END\n",
                   1);
  EXPECT_EQ(o.status, kUsfOk);
  EXPECT_EQ(o.shown, std::vector<std::string>{At(12, "SWEEP_NUMBER beyond SWEEPS")});
  EXPECT_EQ(o.d.H.PointCount, 1);
  EXPECT_EQ(o.d.NSET(1), 1);

  // Six column keywords: five are read; WIDTH and ERROR_BAR land in their arrays.
  const std::string one = Replace1(small, "/POINTS: 2", "/POINTS: 1");
  o = ReadAllForms(
      kHead + one + "TIME WIDTH VOLTAGE ERROR_BAR MASK INDEX\n1.0E-04 5.0E-05 2.5E-09 4 0 1\n/END\n", 1);
  EXPECT_EQ(o.status, kUsfOk);
  EXPECT_TRUE(o.shown.empty());
  EXPECT_EQ(o.d.H.PointCount, 1);
  EXPECT_FLOAT_EQ(o.d.TIME(1, 2), 5.0e-5f);
  EXPECT_EQ(o.d.UVOLTS(1, 1), 4.0f);
  EXPECT_TRUE(o.d.LMASK(1, 1) == true);

  // A voltage label the reader does not know is reported once per block; factor 1.
  SoundingData start;
  start.H.VoltageUnits = "(mV)";
  o = ReadAllForms(kHead + "/ARRAY: Fixed Loop TEM\n/POINTS: 3\n/END\n" + cols + DataLines(1, 3) + "/END\n",
                   1, start);
  EXPECT_EQ(o.status, kUsfOk);
  EXPECT_EQ(o.shown, std::vector<std::string>{At(9, "Voltage units not recognized: (mV)      ")});
  EXPECT_FLOAT_EQ(o.d.VOLTS(3, 1), 2.5e-9f);

  // Masks and error bars out of place; MASK in column 1 follows no unset role.
  o = ReadAllForms(kHead + one + "MASK TIME ERROR_BAR VOLTAGE MASK\n0 1.0E-04 4 2.5E-09 0\n/END\n", 1);
  EXPECT_EQ(o.status, kUsfOk);
  EXPECT_EQ(o.shown, (std::vector<std::string>{At(10, "Mask does not follow data value or error bar"),
                                               At(10, "Error bar does not follow data value or mask")}));
  EXPECT_EQ(o.d.UVOLTS(1, 1), 0.0f);
  EXPECT_TRUE(o.d.LMASK(1, 1) == true);  // the mask after VOLTAGE

  // No data line at all: nothing to import.
  o = ReadAllForms(kHead + small + cols + "! none\n/END\n", 1);
  EXPECT_EQ(o.status, kUsfFailed);
  EXPECT_EQ(o.shown,
            std::vector<std::string>{At(12, "Cannot read data unles there is a positive number of values")});

  // End of file inside a sweep header.
  o = ReadAllForms(kHead + kTemHeader3 + cols + DataLines(1, 2) + "/SWEEP_NUMBER: 2\n/CURRENT: 3\n", 1);
  EXPECT_EQ(o.status, kUsfFailed);
  EXPECT_EQ(o.shown, std::vector<std::string>{At(15, "end of file while trying to read line")});
}

// A header count the block does not reach, a data line that does not read
// (named by its line in the file), and voltages beyond single precision once
// scaled to the record's units: the sounding is not taken, with one message.
// (A gate time beyond single precision in ms is a gate skipped under the TEM
// editor's rule, as one of 0 is.)
TEST_F(UsfReaderTest, TemBlocksThatDoNotReadWhole) {
  const std::string cols = "INDEX TIME VOLTAGE MASK\n";
  const std::string sweep2 = "/SWEEP_NUMBER: 2\n/CURRENT: 3\n/END\n";
  auto header = [](const std::string& points, const std::string& sweeps) {
    return "/ARRAY: Fixed Loop TEM\n/POINTS: " + points + "\n/SWEEPS: " + sweeps +
           "\n/VOLTAGE_UNITS: V/AM2\n/END\n";
  };
  // Line numbers: 4 lines of file header, 5 of sounding header, the column line 10.
  const std::string two = cols + DataLines(1, 10) + sweep2 + DataLines(11, 25) + "/END\n";  // END: line 39
  std::string junk = cols + DataLines(1, 30);
  junk.insert(junk.find("\n21 ") + 1, "garbage\n");  // line 31, among the data lines
  struct Case {
    const char* what;
    std::string sounding;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"fewer sweeps than SWEEPS", header("25", "3") + two,
       At(39, "SWEEPS gives 3 but the data block holds 2")},
      {"a huge SWEEPS", header("25", "2000000000") + two,
       At(39, "SWEEPS gives 2000000000 but the data block holds 2")},
      {"fewer points than POINTS", header("30", "2") + two,
       At(39, "POINTS gives 30 but the data block holds 25")},
      {"both counts short: the sweeps are named", header("30", "3") + two,
       At(39, "SWEEPS gives 3 but the data block holds 2")},
      {"a junk line among the data lines", header("30", "1") + junk + "/END\n",
       At(31, "Too few values in data line")},
      {"a word that does not read", header("3", "1") + cols + "1 1.0E-04 2.5E-09 1\n2 2.0E-04 2.5X-09 1\n",
       At(12, "Error reading floating point value: 2.5X-09")},
      {"a voltage beyond single precision in nV/A-m^2",
       header("2", "1") + cols + "1 1.0E-04 2.5E30 1\n2 2.0E-04 1.1E-09 1\n/END\n",
       At(11, "Error reading floating point value: 2.5E30")},
      {"a mask that does not read", header("2", "1") + cols + "1 1.0E-04 2.5E-09 yes\n",
       At(11, "Error reading integer value: yes")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (LineEnds e : kAllLineEnds) {
      const Outcome o = Read(kHead + c.sounding, 1, e);
      EXPECT_EQ(o.status, kUsfFailed) << usftest::LineEndsName(e);
      EXPECT_EQ(o.shown, std::vector<std::string>{c.message}) << usftest::LineEndsName(e);
    }
  }
  // The same junk line in sounding 1 ends the reading: sounding 2 is not read.
  const Outcome o = ReadAllForms(
      kHead + header("30", "1") + junk + "/END\n" + kEmHeader + "FREQUENCY, HMD\n1 2\n3 4\n5 6\n/END\n", 2);
  EXPECT_EQ(o.status, kUsfFailed);
  EXPECT_EQ(o.shown, std::vector<std::string>{At(31, "Too few values in data line")});
}

// A voltage label without a factor (here the record's own, the header giving
// none) is named only when its block is kept: a block that fails shows its
// own message alone; one cut short by POINTS is kept and shows both.
TEST_F(UsfReaderTest, AnUnknownVoltageLabelIsNamedOnlyForABlockThatIsKept) {
  const std::string cols = "INDEX TIME VOLTAGE MASK\n";
  auto header = [](const char* points) {
    return std::string("/ARRAY: Fixed Loop TEM\n/POINTS: ") + points + "\n/SWEEPS: 1\n/END\n";
  };
  // Line numbers: 4 lines of file header, 4 of sounding header, the column line 9.
  struct Case {
    const char* what;
    std::string sounding;
    int status;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"the first data line does not read",
       header("2") + cols + "1 1.0E-04 2.5X-09 1\n" + DataLines(2, 2),
       kUsfFailed,
       {At(10, "Error reading floating point value: 2.5X-09")}},
      {"a later data line does not read",
       header("3") + cols + DataLines(1, 1) + "2 2.0E-04\n" + DataLines(3, 3),
       kUsfFailed,
       {At(11, "Too few values in data line")}},
      {"fewer points than POINTS",
       header("4") + cols + DataLines(1, 3) + "/END\n",
       kUsfFailed,
       {At(13, "POINTS gives 4 but the data block holds 3")}},
      {"the file ends inside the block",
       header("3") + cols + DataLines(1, 3),
       kUsfFailed,
       {At(12, "end of file while trying to read line")}},
      {"more data lines than POINTS",
       header("2") + cols + DataLines(1, 3) + "/END\n",
       kUsfOk,
       {At(10, "Voltage units not recognized: (mV)      "), At(12, "Attempt to read beyond allocated data")}},
  };
  SoundingData start;
  start.H.VoltageUnits = "(mV)";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = ReadAllForms(kHead + c.sounding, 1, start);
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.shown, c.shown);
  }
}

// A ramp time beyond single precision in microseconds is refused like a value
// that does not read: reported at its line, the ramp keeps its value.
TEST_F(UsfReaderTest, ARampTimeThatOverflowsInMicrosecondsIsRefused) {
  const Outcome o = ReadAllForms(
      kHead +
          "/ARRAY: Fixed Loop TEM\n/POINTS: 2\n/SWEEPS: 2\n/RAMP_TIME: 1e33\n/VOLTAGE_UNITS: V/AM2\n"
          "/END\n"
          "INDEX TIME VOLTAGE MASK\n1 1.0E-04 2.5E-09 1\n/SWEEP_NUMBER: 2\n"
          "/RAMP_TIME: 4e32\n/END\n2 1.0E-04 2.5E-09 1\n/END\n",
      1);
  EXPECT_EQ(o.status, kUsfOk);
  EXPECT_EQ(o.shown, (std::vector<std::string>{At(8, "Error reading floating point value: 1.E33"),
                                               At(14, "Error reading floating point value: 4.E32")}));
  EXPECT_EQ(o.d.RAMP(1), 0.0f);
  EXPECT_EQ(o.d.RAMP(2), 0.0f);
}

TEST_F(UsfReaderTest, ASweepHeaderEndsAtAnyLineHoldingEndCommentsIncluded) {
  SoundingData d;
  ASSERT_EQ(RemakeUsfSweepArrays(d, 2), 0);
  UsfInput in =
      UsfInputFromText("\n/RAMP_TIME: 0.00002\n/LOOP_TURNS: 4\n/CURRENT: 3\n! the END of it\n/CURRENT: 9\n");
  int status = kUsfFailed;
  ReadUsfSweepHeader(2, d, in, status);
  EXPECT_EQ(status, kUsfOk);
  EXPECT_EQ(d.AMPS(2), 3.0f);
  EXPECT_FLOAT_EQ(d.RAMP(2), 20.0f);
  EXPECT_EQ(d.NTURNS(2), 4);
  EXPECT_EQ(in.lineCounter, 5);
  EXPECT_EQ(d.AMPS(1), 0.0f);
}

TEST_F(UsfReaderTest, SoundingsAreReadInTurnUpToTheChosenOne) {
  const std::string em1 =
      "/ARRAY: EM Conductivity Data\n/AZIMUTH: 33\n/POINTS: 1\n/SOUNDING_NAME: one\n/END\nFREQUENCY HMD\n1 "
      "2\n/END\n";
  const std::string res =
      "/ARRAY: Schlumberger Array\n/POINTS: 2\n/SOUNDING_NAME: two\n/END\n \nINDEX, SPACING, RESISTIVITY\n"
      "1 1.0, 10.0\n2 2.0, 20.0\n/END\n \n";
  const std::string em3 =
      "/ARRAY: EM Conductivity Data\n/SOUNDING_NAME: three\n/POINTS: 2\n/END\nFREQUENCY HMD\n1 5\n3 "
      "7\n/END\n";
  Outcome o = ReadAllForms(kHead + em1 + res + em3, 3);
  ASSERT_EQ(o.status, kUsfOk);
  EXPECT_TRUE(o.shown.empty());
  EXPECT_EQ(o.d.H.SoundingName, "three");
  EXPECT_EQ(o.d.H.Azimuth, 0.0f);  // only sounding 1 gave it: not sounding 3's
  EXPECT_EQ(o.d.H.PointCount, 2);
  EXPECT_EQ(o.d.VOLTS(2, 1), 7.0f);

  // A sounding without points: its block is reported and passed over.
  o = ReadAllForms(kHead + Replace1(em1, "/POINTS: 1", "/POINTS: 0") + em3, 2);
  EXPECT_EQ(o.status, kUsfOk);
  EXPECT_EQ(o.shown,
            std::vector<std::string>{At(9, "Cannot read data unles there is a positive number of values")});
  EXPECT_EQ(o.d.H.SoundingName, "three");

  // The chosen sounding is of a type the reader has no data block for.
  KitScriptBegin();
  AnswerBoxes(1);
  UsfInput in = UsfInputFromText(kHead + em1 + res + em3);
  std::int32_t count = 0, number = 0;
  int status = kUsfFailed;
  ReadUsfFileHeader(count, in, status);
  SoundingData d;
  EXPECT_EQ(ReadUsfSoundings(in, 2, d, number), kUsfFailed);
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_EQ(KitScriptMessageBoxes()[0].message,
            "USF data of this type cannot be imported: Schlumberger Array");
  EXPECT_EQ(KitScriptMessageBoxes()[0].title, "Vostrane Library Message");
}

// Each sounding of a file starts from what the first one started from (the
// header and sweeps of a new sounding): a word that only an earlier sounding's
// header set never reaches the chosen one, which reads as it does alone in a
// file; a word both set is the chosen one's.
TEST_F(UsfReaderTest, AnEarlierSoundingLeavesNothingOnTheChosenOne) {
  using recordsnap::Value;
  const std::string gates = "INDEX TIME VOLTAGE MASK\n1 1.0E-04 2.5E-09 1\n2 2.0E-04 1.1E-09 1\n";
  const auto tem = [&](const std::string& lines) {
    return "/ARRAY: Central Loop TEM\n/POINTS: 2\n" + lines + "/END\n" + gates + "/END\n";
  };
  const std::string twoSweeps = "/ARRAY: Central Loop TEM\n/POINTS: 3\n/SWEEPS: 2\n/END\n" + gates +
                                "/SWEEP_NUMBER: 2\n/CURRENT: 3\n/RAMP_TIME: 0.00004\n/LOOP_TURNS: 2\n/END\n" +
                                "3 4.0E-04 4.0E-10 1\n/END\n";
  const std::string em = "/ARRAY: EM Conductivity Data\n/POINTS: 1\n/END\nFREQUENCY HMD\n9800 25\n/END\n";
  using Word = std::string (*)(const SoundingData&);
  const Word location = [](const SoundingData& d) {
    return Value(d.H.Easting) + " " + Value(d.H.Northing) + " " + Value(d.H.Elevation);
  };
  const Word sweeps = [](const SoundingData& d) {
    std::string s = std::to_string(d.H.SweepCount) + ":";
    for (int k = 1; k <= d.AMPS.size(); ++k)
      s += " " + Value(d.AMPS(k)) + "/" + Value(d.RAMP(k)) + "/" + std::to_string(d.NTURNS(k));
    return s;
  };
  const Word volts = [](const SoundingData& d) { return Value(d.VOLTS(1, 1)); };
  struct Case {
    const char* what;
    std::string first, second;
    Word word;  // the word the case is about
  };
  const std::vector<Case> cases = {
      {"location", tem("/LOCATION: 1000 2000 55\n"), tem(""), location},
      {"azimuth", tem("/AZIMUTH: 45\n"), tem(""), [](const SoundingData& d) { return Value(d.H.Azimuth); }},
      {"survey date", tem("/DATE: 20240115\n"), tem(""),
       [](const SoundingData& d) { return std::to_string(d.H.SurveyDate); }},
      {"time of day", tem("/DAYTIME: 10.5\n"), tem(""),
       [](const SoundingData& d) { return Value(d.H.SurveyTime); }},
      {"loop size", tem("/LOOP_SIZE: 100 50\n"), tem(""),
       [](const SoundingData& d) { return Value(d.H.LoopSize[0]) + " " + Value(d.H.LoopSize[1]); }},
      {"coil location", tem("/COIL_LOCATION: 5 6\n"), tem(""),
       [](const SoundingData& d) { return Value(d.H.CoilLocation[0]) + " " + Value(d.H.CoilLocation[1]); }},
      {"name", tem("/SOUNDING_NAME: one\n"), tem(""),
       [](const SoundingData& d) { return d.H.SoundingName.str(); }},
      {"length units", tem("/LENGTH_UNITS: FEET\n"), tem(""),
       [](const SoundingData& d) { return d.H.LengthUnits.str(); }},
      {"voltage units", tem("/VOLTAGE_UNITS: V/AMP\n"), tem(""), volts},
      {"sweep-1 settings", tem("/CURRENT: 10\n/RAMP_TIME: 0.00002\n/LOOP_TURNS: 3\n"), tem(""), sweeps},
      {"sweep count and later sweeps", twoSweeps, tem(""), sweeps},
      {"sweeps of a TEM sounding under an EM one", twoSweeps, em, sweeps},
      {"dipole mode of an EM sounding under a TEM one", em, tem(""),
       [](const SoundingData& d) { return std::to_string(d.H.SoundingMode); }},
      {"location given by both", tem("/LOCATION: 1000 2000 55\n"), tem("/LOCATION: 3000 4000 7\n"), location},
      {"voltage units given by both", tem("/VOLTAGE_UNITS: V/AMP\n"), tem("/VOLTAGE_UNITS: T/SEC\n"), volts},
      {"sweeps given by both", twoSweeps, Replace1(twoSweeps, "/CURRENT: 3", "/CURRENT: 5"), sweeps},
  };
  // The scratch the import reads into, made over an open sounding whose
  // measurement words are all set.
  SoundingRecord open;
  open.D = usftest::TemSweeps();
  SoundingData start;
  ASSERT_EQ(StartNewSoundingScratch(open, DataTypeName(), start), 0);
  const std::string one = "//USF: Universal Sounding Format\n//SOUNDINGS: 1\n//END\n";
  const std::string two = "//USF: Universal Sounding Format\n//SOUNDINGS: 2\n//END\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome first = Read(one + c.first, 1, LineEnds::kLf, start);
    const Outcome alone = Read(one + c.second, 1, LineEnds::kLf, start);
    const Outcome after = ReadAllForms(two + c.first + c.second, 2, start);
    ASSERT_EQ(first.status, kUsfOk);
    ASSERT_EQ(alone.status, kUsfOk);
    ASSERT_EQ(after.status, kUsfOk);
    EXPECT_NE(c.word(first.d), c.word(alone.d));  // the case can show a word carried over
    EXPECT_EQ(c.word(after.d), c.word(alone.d));
    EXPECT_EQ(recordsnap::Changed(recordsnap::Of(alone.d), recordsnap::Of(after.d)), "");
  }
}

}  // namespace
