// The flat imports without their dialogs: the shapes they leave in the
// record, the values of each data kind, and a record left whole on failure.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "exchange/flat_data_imports.h"
#include "exchange/flat_model_import.h"
#include "exchange/flat_resistivity_import.h"
#include "exchange/well_log_import.h"
#include "flat_test_support.h"
#include "forward/forward_state.h"
#include "forward/maxmin_fixed_record.h"
#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "support/record_snapshot.h"

namespace {

using flattest::Columns;
using flattest::DataConsistent;
using flattest::DefaultSounding;
using recordsnap::Changed;

// Every test runs inside a kit script session. TearDown fails the test if any queued answer is
// left unused, so an answer may be queued only when the import is expected to show that box.
class FlatImportTest : public ::testing::Test {
 protected:
  void SetUp() override { KitScriptBegin(); }
  void TearDown() override {
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    KitScriptEnd();
  }
};

struct Shape {
  int points, values, frames, rows, voltsColumns, sweeps;
  std::vector<bool> logdat;
};

// Checks the header counts against the extents of TIME, VOLTS, UVOLTS, SVOLT, LMASK and LOGDAT. It
// then checks that SVOLT is all zero and LMASK all FALSE, since a new import leaves no synthetic
// values and no masks.
void ExpectShape(const SoundingRecord& s, const Shape& e) {
  const SoundingDataHeader& h = s.D.H;
  EXPECT_EQ(h.PointCount, e.points);
  EXPECT_EQ(h.ValueCount, e.values);
  EXPECT_EQ(h.FrameCount, e.frames);
  EXPECT_EQ(h.AbscissaRows, e.rows);
  EXPECT_EQ(h.SweepCount, e.sweeps);
  // TIME is points by abscissa rows. VOLTS may have more columns than there are values, because
  // voltage, current and IP can sit beside the resistivity.
  EXPECT_EQ(s.D.TIME.extent1(), e.points);
  EXPECT_EQ(s.D.TIME.extent2(), e.rows);
  EXPECT_EQ(s.D.VOLTS.extent2(), e.voltsColumns);
  EXPECT_EQ(s.D.UVOLTS.extent2(), e.values);  // no errors of voltage and current
  EXPECT_EQ(s.SVOLT.extent1(), e.points);
  EXPECT_EQ(s.SVOLT.extent2(), e.values);
  EXPECT_EQ(s.D.LMASK.extent2(), e.values);
  // LOGDAT holds one flag per value, compared in order with the 1-based loop below.
  ASSERT_EQ(s.D.LOGDAT.size(), static_cast<int>(e.logdat.size()));
  for (int j = 1; j <= s.D.LOGDAT.size(); ++j)
    EXPECT_EQ(static_cast<bool>(s.D.LOGDAT(j)), e.logdat[j - 1]) << j;
  for (int i = 1; i <= s.SVOLT.size(); ++i) EXPECT_EQ(s.SVOLT(i), 0.0f);
  for (int i = 1; i <= s.D.LMASK.size(); ++i) EXPECT_FALSE(static_cast<bool>(s.D.LMASK(i)));
  EXPECT_TRUE(DataConsistent(s));
}

TEST_F(FlatImportTest, ResistivityWithMnVoltageCurrentAndIp) {
  SoundingRecord s = DefaultSounding();  // Schlumberger, voltage and current
  // AB/2, MN, IP, V, I; the heading is skipped because its words are not numbers.
  const char* text =
      "AB/2 MN IP V I\n"
      "1 0.5 3.5 5 1\n"
      "2 0.5 4.0 2 0\n"  // no current: no apparent resistivity, skipped
      "3,0.5,4.5,1,2\n";
  // In matching order (spacing, voltage, MN, current, IP) this gives spacing column 1, voltage 4,
  // MN 2, current 5 and IP 3. The heading and the zero-current row are skipped, leaving the second
  // and fourth lines as points.
  const Logical st = FlatResistivityFromText(text, Columns({1, 4, 2, 5, 3}), "site12", 0.0f, s);
  ASSERT_FALSE(static_cast<bool>(st));
  // Two points and two values (resistivity and IP), two frames, two abscissa rows (AB/2 and MN),
  // four VOLTS columns, one sweep. Only the resistivity is logarithmic.
  ExpectShape(s, {2, 2, 2, 2, 4, 1, {true, false}});
  EXPECT_EQ(s.D.H.SoundingName.trimmed(), "site12");
  // NSET(1) is the last point of the first sweep.
  EXPECT_EQ(s.D.NSET(1), 2);
  // G = (4 L^2 - MN^2) / (8 MN), W = 6.2832 V/I.
  EXPECT_FLOAT_EQ(s.D.VOLTS(1, 1), 0.9375f * 6.2832f * 5.0f);
  EXPECT_FLOAT_EQ(s.D.VOLTS(2, 1), 8.9375f * 6.2832f * 0.5f);
  // The stated IP, voltage and current are kept unchanged in VOLTS columns 2, 3 and 4.
  EXPECT_EQ(s.D.VOLTS(1, 2), 3.5f);
  EXPECT_EQ(s.D.VOLTS(1, 3), 5.0f);
  EXPECT_EQ(s.D.VOLTS(1, 4), 1.0f);
  EXPECT_EQ(s.D.TIME(2, 2), 0.5f);
}

// Voltage and current data whose file states each point's apparent
// resistivity, as ASCII Data File heads its columns: the resistivity column
// named beside the chosen voltage and current is taken as it stands, in a
// heading above the first row in force too; one that names the voltage or
// current elsewhere, or that comes after the first point, leaves the
// resistivity formed from the readings. An empty stated value masks the point;
// one not above 0 skips its row. Columns: AB/2 2, MN 3, voltage 5, current 6.
TEST_F(FlatImportTest, VoltageCurrentDataTakesTheResistivityItsFileNames) {
  const char* heading = "NUMBER AB/2 MN RESISTIVITY VOLTAGE CURRENT\n";
  const std::string rows = "1 10 1 500 150 50\n2 20 1 700 60 40\n";
  // G / 2 pi = (4 L^2 - MN^2) / (8 MN), times 6.2832 V/I.
  const float formed[2] = {49.875f * (3.0f * 6.2832f), 199.875f * (1.5f * 6.2832f)};
  const struct {
    const char* what;
    std::string text;
    // The first row in force, as given to Columns; 2 puts row 1, the lower-case heading, above it.
    int firstRow;
    float rho1, rho2;
  } cases[] = {
      {"the export's heading", std::string("DATASET: x\n") + heading + rows, 0, 500.0f, 700.0f},
      {"lower case, above the first row in force",
       std::string("number ab/2 mn resistivity voltage current\n") + rows, 2, 500.0f, 700.0f},
      {"no heading", rows, 0, formed[0], formed[1]},
      {"voltage named elsewhere", "NUMBER AB/2 MN VOLTAGE RESISTIVITY CURRENT\n" + rows, 0, formed[0],
       formed[1]},
      {"heading after the first point", "1 10 1 500 150 50\n" + std::string(heading) + "2 20 1 700 60 40\n",
       0, formed[0], formed[1]},
      {"an empty value stated", heading + std::string("1 10 1 1.000000E+20 150 50\n2 20 1 700 60 40\n"), 0,
       kEmptyValue, 700.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SoundingRecord s = DefaultSounding();  // Schlumberger, voltage and current
    // Spacing column 2, voltage 5, MN 3, current 6, matching the heading's AB/2, VOLTAGE, MN and
    // CURRENT.
    ASSERT_FALSE(
        static_cast<bool>(FlatResistivityFromText(c.text, Columns({2, 5, 3, 6}, c.firstRow), "v", 0, s)));
    ASSERT_EQ(s.D.H.PointCount, 2);
    EXPECT_FLOAT_EQ(s.D.VOLTS(1, 1), c.rho1);
    EXPECT_FLOAT_EQ(s.D.VOLTS(2, 1), c.rho2);
    // Whichever resistivity is taken, voltage and current stay in VOLTS columns 2 and 3.
    EXPECT_EQ(s.D.VOLTS(1, 2), 150.0f);
    EXPECT_EQ(s.D.VOLTS(2, 3), 40.0f);
    // Only a stated empty value masks the first point.
    EXPECT_EQ(static_cast<bool>(s.D.LMASK(1, 1)), c.rho1 == kEmptyValue);
  }
  SoundingRecord s = DefaultSounding();
  // A source built directly from the text exposes the reasons recorded for skipped rows.
  FlatRowSource src;
  const std::string text = heading + std::string("1 10 1 -5 150 50\n") + rows;
  FlatRowSourceFromText(text, "v", src);
  ASSERT_FALSE(static_cast<bool>(FlatResistivityFromSource(src, Columns({2, 5, 3, 6}), "v", 0, s)));
  EXPECT_EQ(s.D.H.PointCount, 2);
  // Two reasons are recorded. One is the heading row, which holds no number; the other is row 2,
  // whose stated resistivity -5 is not above 0. Rows 3 and 4 give the two points.
  ASSERT_EQ(src.reasons.size(), 2u);
  EXPECT_EQ(src.reasons[1].rule, "Apparent resistivity must be positive");
  EXPECT_EQ(src.reasons[1].firstRow, 2);
}

TEST_F(FlatImportTest, ResistivitySegmentsAreFoundAndDipoleLengthTakenOnSuccess) {
  SoundingRecord s = DefaultSounding();
  // Without voltage and current, the chosen column holds the apparent resistivity itself.
  s.D.H.VoltageCurrentData = false;
  // Two segments: the spacing restarts with a larger MN.
  const char* text = "1 0.5 10\n2 0.5 20\n4 0.5 40\n2 2 22\n4 2 44\n8 2 80\n";
  // Spacing column 1, resistivity 3, MN 2, no current.
  ASSERT_FALSE(static_cast<bool>(FlatResistivityFromText(text, Columns({1, 3, 2, 0}), "seg", 0.0f, s)));
  ExpectShape(s, {6, 1, 1, 2, 1, 1, {true}});
  // One shift for the single boundary between the two MN segments.
  EXPECT_EQ(s.D.H.ShiftCount, 1);

  SoundingRecord d = DefaultSounding();
  d.D.H.DataType = "Dipole-Dipole Array";
  d.D.H.VoltageCurrentData = false;
  // The dipole length argument 25 is stored in the header of a dipole-dipole record once the
  // import succeeds.
  ASSERT_FALSE(static_cast<bool>(FlatResistivityFromText("1 50\n", Columns({1, 2, 0, 0}), "dd", 25.0f, d)));
  EXPECT_EQ(d.D.H.DipoleLength, 25.0f);
  ExpectShape(d, {1, 1, 1, 1, 1, 1, {true}});
}

// A file that gives no point (headings only, bytes that are no text, a column
// beyond every row, a column below 1) is refused and changes nothing, for
// every data kind; the source tells the import that no row was taken.
TEST_F(FlatImportTest, NoUsablePointRefusesTheFileAndKeepsTheSounding) {
  // Control bytes, high bytes, an escape sequence and an embedded NUL, none of which forms a
  // number in column 2.
  const char junkBytes[] =
      "\x01\xff\xfe"
      "7\x00zz\x80\n\x7f\x1b[0m\n";
  // Built with an explicit length, since constructing from the array alone would stop at the NUL
  // and drop the rest.
  const std::string junk(junkBytes, sizeof junkBytes - 1);
  struct File {
    const char* what;
    std::string text;
    // Written into index 1 of the kind's column choice, the second column in matching order.
    int column;  // replaces the second chosen column
  } const files[] = {
      {"headings only", "DATASET: x\nNUMBER AB/2 RHO\n", 2},
      {"binary junk", junk, 2},
      {"column beyond every row", "1 2 3\n4 5 6\n", 9},
      {"column of -3", "1 2 3\n4 5 6\n", -3},
  };
  using Import = std::function<Logical(FlatRowSource&, FlatColumnChoice, SoundingRecord&)>;
  struct Kind {
    const char* type;
    FlatColumnChoice choice;
    Import run;
  } const kinds[] = {
      {"Wenner Array", Columns({1, 2, 0, 0}),
       [](FlatRowSource& src, FlatColumnChoice ch, SoundingRecord& s) {
         return FlatResistivityFromSource(src, ch, "x", 0, s);
       }},
      {"Schlumberger Array", Columns({1, 2, 0, 3}),  // voltage and current: the current column too
       [](FlatRowSource& src, FlatColumnChoice ch, SoundingRecord& s) {
         return FlatResistivityFromSource(src, ch, "x", 0, s);
       }},
      {"Horizontal Coplanar", Columns({1, 2, 3}),
       [](FlatRowSource& src, FlatColumnChoice ch, SoundingRecord& s) {
         return FlatMaxMinFromSource(src, ch, "x", s);
       }},
      {"EM Conductivity Data", Columns({1, 0, 0, 2, 0}),
       [](FlatRowSource& src, FlatColumnChoice ch, SoundingRecord& s) {
         // The EM choice keeps its dipole column at index 3. The column under test, written to
         // index 1 by the loop, is moved there and index 1 is cleared, so the file's column
         // decides whether a dipole value exists.
         ch.column[3] = ch.column[1];
         ch.column[1] = 0;
         return FlatEmConductivityFromSource(src, ch, "x", s);
       }},
      {"Magnetotelluric Data", Columns({1, 2, 3, 0, 0}),
       [](FlatRowSource& src, FlatColumnChoice ch, SoundingRecord& s) {
         return FlatMtFromSource(src, ch, false, "x", s);
       }},
      {"Central Loop TEM", Columns({1, 2}),
       [](FlatRowSource& src, FlatColumnChoice ch, SoundingRecord& s) {
         return FlatTemFromSource(src, ch, 2, "x", s);
       }},
  };
  for (const Kind& k : kinds) {
    for (const File& f : files) {
      SCOPED_TRACE(std::string(k.type) + ", " + f.what);
      SoundingRecord s = DefaultSounding();
      s.D.H.DataType = k.type;
      // Only the Schlumberger kind reads voltage and current, which is why its choice includes
      // current column 3.
      s.D.H.VoltageCurrentData = std::string(k.type) == "Schlumberger Array";
      const recordsnap::Snapshot before = recordsnap::Of(s);
      FlatColumnChoice ch = k.choice;
      ch.column[1] = f.column;
      FlatRowSource src;
      FlatRowSourceFromText(f.text, "x.dat", src);
      // Each kind must refuse every file, report no point taken on the source, and leave the
      // snapshot identical.
      EXPECT_TRUE(static_cast<bool>(k.run(src, ch, s)));
      EXPECT_EQ(src.points, 0);
      EXPECT_EQ(Changed(before, recordsnap::Of(s)), "");
    }
  }
  // A current column below 1 reads no point from voltage and current data.
  SoundingRecord s = DefaultSounding();
  const recordsnap::Snapshot before = recordsnap::Of(s);
  // A current column of -3 with voltage and current data is refused, and the record is unchanged.
  EXPECT_TRUE(static_cast<bool>(FlatResistivityFromText("1 2 3\n", Columns({1, 2, 0, -3}), "x", 0, s)));
  EXPECT_EQ(Changed(before, recordsnap::Of(s)), "");
}

// Rows that are examined and not taken are counted for the message.
TEST_F(FlatImportTest, SkippedRowsAreCounted) {
  SoundingRecord s = DefaultSounding();
  s.D.H.VoltageCurrentData = false;
  FlatRowSource src;
  // Rows in order: heading, blank, "1 10", "2 x", "3", "4 40". The heading, the non-number and the
  // short row are skipped (3). The blank line is neither taken nor counted, and "1 10" and "4 40"
  // give the two points.
  const std::string text = "AB/2 RHO\n\n1 10\n2 x\n3\n4 40\n";  // heading, non-number, short row
  FlatRowSourceFromText(text, "x.dat", src);
  ASSERT_FALSE(static_cast<bool>(FlatResistivityFromSource(src, Columns({1, 2, 0, 0}), "x", 0, s)));
  EXPECT_EQ(src.points, 2);
  EXPECT_EQ(src.skipped, 3);
}

// A row that gives a value a sounding cannot hold, by the data editors'
// rules, is skipped and named in the one message; MT, MaxMin and EM values,
// TEM voltages and IP values are taken as they are. Each file holds a good
// row, then the row under test.
TEST_F(FlatImportTest, RowsASoundingCannotHoldAreSkippedUnderTheirRule) {
  using Import = std::function<Logical(FlatRowSource&, const FlatColumnChoice&, SoundingRecord&)>;
  const Import dc = [](FlatRowSource& src, const FlatColumnChoice& ch, SoundingRecord& s) {
    return FlatResistivityFromSource(src, ch, "x", 0.0f, s);
  };
  const Import maxmin = [](FlatRowSource& src, const FlatColumnChoice& ch, SoundingRecord& s) {
    return FlatMaxMinFromSource(src, ch, "x", s);
  };
  const Import em = [](FlatRowSource& src, const FlatColumnChoice& ch, SoundingRecord& s) {
    return FlatEmConductivityFromSource(src, ch, "x", s);
  };
  const Import mt = [](FlatRowSource& src, const FlatColumnChoice& ch, SoundingRecord& s) {
    return FlatMtFromSource(src, ch, false, "x", s);
  };
  const Import tem = [](FlatRowSource& src, const FlatColumnChoice& ch, SoundingRecord& s) {
    return FlatTemFromSource(src, ch, 2, "x", s);
  };
  struct Case {
    const char* what;
    const char* type;
    bool vi;
    int mode;  // MaxMin: 1 frequency, 2 spacing, 3 height sounding
    FlatColumnChoice columns;
    // A reference to one of the named functions above, which outlive the cases array.
    const Import& run;
    const char* text;
    const char* rule;  // "": the second row is taken
  };
  // rhoMn reads spacing 1, resistivity 3 and MN 2. viMn has voltage in column 3 and current in
  // column 4. coils reads frequency, spacing, height, HMD and VMD in order.
  const FlatColumnChoice rho = Columns({1, 2, 0, 0}), rhoMn = Columns({1, 3, 2, 0}),
                         viMn = Columns({1, 3, 2, 4}), coils = Columns({1, 2, 3, 4, 5});
  // Each pair of rows shows the limits. MN 10 at AB/2 3 breaks the rule because 10 is not below 6,
  // while 5.99 passes. V/I of 1e-30 / 1e30 falls below single precision and so is not positive.
  const Case cases[] = {
      {"apparent resistivity -999", "Wenner Array", false, 0, rho, dc, "1 100\n2 -999\n",
       "Apparent resistivity must be positive"},
      {"apparent resistivity 0", "Wenner Array", false, 0, rho, dc, "1 100\n2 0\n",
       "Apparent resistivity must be positive"},
      {"AB/2 0", "Schlumberger Array", false, 0, rhoMn, dc, "1 0.5 100\n0 0.5 90\n", "AB/2 must be positive"},
      {"MN negative", "Schlumberger Array", false, 0, rhoMn, dc, "1 0.5 100\n2 -0.5 90\n",
       "MN must be positive"},
      {"MN 10 at AB/2 3", "Schlumberger Array", false, 0, rhoMn, dc, "1 0.5 100\n3 10 33.7\n",
       "MN must be less than twice AB/2"},
      {"MN of twice AB/2, with IP", "Schlumberger Array", false, 0, Columns({1, 3, 2, 0, 4}), dc,
       "1 0.5 100 5\n3 6 33.7 5\n", "MN must be less than twice AB/2"},
      {"MN just below twice AB/2", "Schlumberger Array", false, 0, rhoMn, dc, "1 0.5 100\n3 5.99 33.7\n", ""},
      {"Wenner with an MN column: no MN rule", "Wenner Array", false, 0, rhoMn, dc, "1 0.5 100\n3 10 33.7\n",
       ""},
      {"n 0", "Dipole-Dipole Array", false, 0, rho, dc, "1 100\n0 90\n", "\"n\" must be positive"},
      {"IP values as they are", "Wenner Array", false, 0, Columns({1, 2, 0, 0, 3}), dc, "1 100 5\n2 90 -7\n",
       ""},
      {"voltage 0", "Schlumberger Array", true, 0, viMn, dc, "10 1 100 5\n20 1 0 5\n",
       "Voltage must be positive"},
      {"current negative", "Schlumberger Array", true, 0, viMn, dc, "10 1 100 5\n20 1 100 -5\n",
       "Current must be positive"},
      {"MN of twice AB/2: no geometric factor", "Schlumberger Array", true, 0, viMn, dc,
       "10 1 100 5\n20 40 100 5\n", "MN must be less than twice AB/2"},
      {"apparent resistivity from V and I below single precision", "Wenner Array", true, 0,
       Columns({1, 2, 0, 3}), dc, "10 100 5\n1e-7 1e-30 1e10\n",
       "The computed apparent resistivity is not positive"},
      {"V/I below single precision", "Wenner Array", true, 0, Columns({1, 2, 0, 3}), dc,
       "10 100 5\n10 1e-30 1e30\n",
       "The computed apparent resistivity is not positive"},  // 1e20 is no current
      {"MaxMin frequency 0", "Horizontal Coplanar", false, 1, Columns({1, 2, 3}), maxmin,
       "100 -3 4\n0 -1 2\n", "Frequency must be positive"},
      {"MaxMin spacing -5", "Horizontal Coplanar", false, 2, Columns({1, 2, 3}), maxmin, "25 -3 4\n-5 -1 2\n",
       "Spacing must be positive"},
      {"MaxMin height below 0", "Vertical Coaxial", false, 3, Columns({1, 2, 3}), maxmin, "1 -3 4\n-1 -1 2\n",
       "Height must not be negative"},
      {"MaxMin values as they are", "Horizontal Coplanar", false, 1, Columns({1, 2, 3}), maxmin,
       "100 -3 4\n400 0 -2\n", ""},
      {"EM frequency 0", "EM Conductivity Data", false, 0, coils, em, "9800 10 1 30 40\n0 10 1 30 40\n",
       "Frequency must be positive"},
      {"EM spacing 0", "EM Conductivity Data", false, 0, coils, em, "9800 10 1 30 40\n9800 0 1 30 40\n",
       "Spacing must be positive"},
      {"EM height -1", "EM Conductivity Data", false, 0, coils, em, "9800 10 1 30 40\n9800 10 -1 30 40\n",
       "Height must not be negative"},
      {"EM height 0 and negative values", "EM Conductivity Data", false, 0, coils, em,
       "9800 10 1 30 40\n9800 20 0 -30 -40\n", ""},
      {"MT values as they are", "Magnetotelluric Data", false, 0, Columns({1, 2, 3, 0, 0}), mt,
       "100 50 45\n10 -5 0\n", ""},
      {"MT frequency -5", "Magnetotelluric Data", false, 0, Columns({1, 2, 3, 0, 0}), mt,
       "100 50 45\n-5 60 40\n", "Frequency must be positive"},
      {"TEM time 0", "Central Loop TEM", false, 0, Columns({1, 2}), tem, "0.1 250\n0 110\n",
       "Time must be positive"},
      {"TEM negative voltage", "Central Loop TEM", false, 0, Columns({1, 2}), tem, "0.1 250\n0.2 -2.509e-6\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundingRecord s = DefaultSounding();
    s.D.H.DataType = c.type;
    s.D.H.VoltageCurrentData = c.vi;
    s.D.H.SoundingMode = c.mode;
    // The global fixed MaxMin parameters are set on every case, since the MaxMin import reads
    // them.
    MaxMinFixedParameters = {.Height = 1.0f, .Spacing = 50.0f, .Frequency = 880.0f};
    const std::size_t boxes = KitScriptMessageBoxes().size();
    // A message box is expected only when the second row breaks a rule. Queuing no answer
    // otherwise lets TearDown catch a box that should not have been shown.
    if (*c.rule) KitScriptAnswerMessageBox(kKitAnswerOk);
    FlatRowSource src;
    FlatRowSourceFromText(c.text, "x.dat", src);
    // RunFlatImport runs the import and shows the one skipped-rows message. A false Logical means
    // points were taken.
    ASSERT_FALSE(static_cast<bool>(RunFlatImport(src, c.columns, [&] { return c.run(src, c.columns, s); })));
    // The first row is always good, so a broken rule leaves one point and no rule leaves two.
    EXPECT_EQ(s.D.H.PointCount, *c.rule ? 1 : 2);
    if (*c.rule) {
      ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
      // The message gives the count of skipped rows, then the rule and the file row, with the
      // parts separated by CR LF.
      EXPECT_EQ(KitScriptMessageBoxes().back().message,
                "1 row skipped:\r\n" + std::string(c.rule) + " (row 2)");
    } else {
      EXPECT_EQ(KitScriptMessageBoxes().size(), boxes);
    }
  }
}

// The one message counts the rows of each rule, headings among them (rows
// without a number, alone too); a file whose rows all break rules, or whose columns cannot make a point
// (voltage and current of a Schlumberger array without MN), reads nothing, says why and changes nothing.
TEST_F(FlatImportTest, TheSkippedRowsMessageNamesEachRuleAndAFileOfNoneSaysWhy) {
  struct Case {
    const char* what;
    bool vi;
    FlatColumnChoice columns;
    const char* text;
    int points;  // 0: nothing imported
    const char* message;
  };
  // Row numbers count every line of the file, blank ones too. In the blank-line case rows 1, 2 and
  // 4 are skipped around blank row 3, so no range can be written and the count with its first row
  // is given instead. In "rules and headings" the heading (row 1) and the short row "4" (row 5)
  // both lack a number.
  const Case cases[] = {
      {"headings alone", false, Columns({1, 2, 0, 0}), "AB/2 RHO\n1 100\n2 90\n", 2,
       "1 row skipped:\r\nNo number in a chosen column (row 1)"},
      {"eight heading lines", false, Columns({1, 2, 0, 0}),
       "TEM-FAST 48\nSITE 7\nDATE x\nLOOP 50\nCURRENT 4 A\nSTACKS 13\n# gates\nAB/2 RHO\n1 100\n2 90\n", 2,
       "8 rows skipped:\r\nNo number in a chosen column (rows 1-8)"},
      {"headings parted by a blank line", false, Columns({1, 2, 0, 0}),
       "SITE 7\nDATE x\n\nAB/2 RHO\n1 100\n2 90\n", 2,
       "3 rows skipped:\r\nNo number in a chosen column (3 rows, first at row 1)"},
      {"rules and headings", false, Columns({1, 2, 0, 0}), "AB/2 RHO\n1 100\n2 0\n3 -999\n4\n5 80\n0 90\n", 2,
       "5 rows skipped:\r\n"
       "No number in a chosen column (2 rows, first at row 1)\r\n"
       "Apparent resistivity must be positive (rows 3-4)\r\n"
       "AB/2 must be positive (row 7)"},
      {"every row breaks a rule", false, Columns({1, 2, 0, 0}), "1 0\n2 -999\n", 0,
       "No data points read from x.dat with columns 1, 2\r\n"
       "Apparent resistivity must be positive (rows 1-2)"},
      {"voltage and current without MN", true, Columns({1, 2, 0, 3}), "10 100 5\n20 100 5\n", 0,
       "No data points read from x.dat: voltage and current of a Schlumberger array need the MN column"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundingRecord s = DefaultSounding();  // Schlumberger
    s.D.H.VoltageCurrentData = c.vi;
    const recordsnap::Snapshot before = recordsnap::Of(s);
    // Every case shows a message, so one OK answer is queued before each run.
    KitScriptAnswerMessageBox(kKitAnswerOk);
    FlatRowSource src;
    FlatRowSourceFromText(c.text, "x.dat", src);
    const Logical st = RunFlatImport(src, c.columns,
                                     [&] { return FlatResistivityFromSource(src, c.columns, "x", 0.0f, s); });
    // The Logical is true exactly when nothing was imported. In that case the record must be
    // unchanged; otherwise it must hold the expected count.
    EXPECT_EQ(static_cast<bool>(st), c.points == 0);
    if (c.points == 0) {
      EXPECT_EQ(Changed(before, recordsnap::Of(s)), "");
    } else {
      EXPECT_EQ(s.D.H.PointCount, c.points);
    }
    ASSERT_FALSE(KitScriptMessageBoxes().empty());
    EXPECT_EQ(KitScriptMessageBoxes().back().message, c.message);
  }
}

TEST_F(FlatImportTest, MaxMinFillsTheFixedRowsAndTheSoundingModesRow) {
  SoundingRecord s = DefaultSounding();
  s.D.H.DataType = "Horizontal Coplanar";
  s.D.H.SoundingMode = 2;  // spacing sounding
  s.D.H.VoltageCurrentData = false;
  MaxMinFixedParameters = {.Height = 1.5f, .Spacing = 50.0f, .Frequency = 880.0f};
  // In this mode column 1 is the spacing. The fourth number on each row is not chosen and is
  // ignored.
  ASSERT_FALSE(static_cast<bool>(FlatMaxMinFromText("25 -3 4 9\n100 -1 2 8\n", Columns({1, 2, 3}), "mm", s)));
  // Three abscissa rows (frequency, spacing, height) and two values (in-phase and quadrature),
  // neither of them logarithmic.
  ExpectShape(s, {2, 2, 1, 3, 2, 1, {false, false}});
  // The fixed frequency 880 fills row 1 and the fixed height 1.5 fills row 3 of every point, while
  // the file fills the spacing row.
  EXPECT_EQ(s.D.TIME(1, 1), 880.0f);
  EXPECT_EQ(s.D.TIME(2, 2), 100.0f);
  EXPECT_EQ(s.D.TIME(2, 3), 1.5f);
  EXPECT_EQ(s.D.VOLTS(1, 1), -3.0f);
  EXPECT_EQ(s.D.VOLTS(2, 2), 2.0f);
}

TEST_F(FlatImportTest, EmConductivityModeFollowsTheDipoleColumns) {
  struct Case {
    int hmd, vmd, mode;
  };
  // Both dipole columns give mode 1, only HMD gives mode 2, and only VMD gives mode 3.
  for (const Case c : {Case{4, 5, 1}, Case{4, 0, 2}, Case{0, 5, 3}}) {
    SoundingRecord s = DefaultSounding();
    s.D.H.DataType = "EM Conductivity Data";
    ASSERT_FALSE(static_cast<bool>(
        FlatEmConductivityFromText("9800 10 1 30 40\n", Columns({1, 2, 3, c.hmd, c.vmd}), "em", s)));
    ExpectShape(s, {1, 2, 1, 3, 2, 1, {true, true}});
    EXPECT_EQ(s.D.H.SoundingMode, c.mode);
    EXPECT_FALSE(static_cast<bool>(s.D.H.VoltageCurrentData));
    EXPECT_EQ(s.D.TIME(1, 1), 9800.0f);
    EXPECT_EQ(s.D.TIME(1, 3), 1.0f);
    // A dipole without a column leaves its VOLTS column at 0.
    EXPECT_EQ(s.D.VOLTS(1, 1), c.hmd ? 30.0f : 0.0f);
    EXPECT_EQ(s.D.VOLTS(1, 2), c.vmd ? 40.0f : 0.0f);
  }
  SoundingRecord s = DefaultSounding();
  const recordsnap::Snapshot before = recordsnap::Of(s);
  // With neither dipole column chosen no value exists, so the file is refused and nothing changes.
  EXPECT_TRUE(
      static_cast<bool>(FlatEmConductivityFromText("1 2 3 4 5\n", Columns({1, 2, 3, 0, 0}), "em", s)));
  EXPECT_EQ(Changed(before, recordsnap::Of(s)), "");
}

TEST_F(FlatImportTest, MtErrorsPeriodsAndSecondMisfit) {
  const char* text =
      "FREQ(Hz),RHO,PHASE,RHOERR,UNUSED,PHERR\n"
      "100,120.0,45.0,5.0,0,1.2\n"
      "10,150.0,50.0,6.0,0,1.0\n"
      "1,200.0,55.0\n"  // taken without errors
      "0.5,210\n"       // short before the phase: skipped
      "0,1,2,3,4,5\n";  // a frequency of 0: skipped
  SoundingRecord s = DefaultSounding();
  s.D.H.DataType = "Magnetotelluric Data";
  // Frequency 1, resistivity 2, phase 3, resistivity error 4, phase error 6; column 5 is never
  // read.
  ASSERT_FALSE(static_cast<bool>(FlatMtFromText(text, Columns({1, 2, 3, 4, 6}), false, "mt", s)));
  ExpectShape(s, {3, 2, 2, 1, 2, 1, {true, false}});
  // Error columns were chosen, so the second misfit is switched on.
  EXPECT_TRUE(static_cast<bool>(s.UseSecondMisfit));
  EXPECT_EQ(s.D.UVOLTS(1, 1), 5.0f);
  EXPECT_EQ(s.D.UVOLTS(2, 2), 1.0f);
  // The row that stops short of its error columns gets errors of 0.
  EXPECT_EQ(s.D.UVOLTS(3, 1), 0.0f);
  EXPECT_EQ(s.D.UVOLTS(3, 2), 0.0f);
  EXPECT_EQ(s.D.VOLTS(3, 2), 55.0f);

  SoundingRecord p = DefaultSounding();
  ASSERT_FALSE(
      static_cast<bool>(FlatMtFromText("0.01 100 45\n0 1 2\n", Columns({1, 2, 3, 0, 0}), true, "mt", p)));
  EXPECT_EQ(p.D.H.PointCount, 1);
  EXPECT_FLOAT_EQ(p.D.TIME(1, 1), 100.0f);
  // With no error columns chosen, the second misfit stays off.
  EXPECT_FALSE(static_cast<bool>(p.UseSecondMisfit));
}

TEST_F(FlatImportTest, TemSweepsFromFallingTimesUnitsAndPenColours) {
  SoundingRecord s = DefaultSounding();
  s.D.H.DataType = "Central Loop TEM";
  // Earlier sweep values (zero turns, 7 A) are set so the checks below can show the import
  // discards them.
  s.D.NTURNS.allocate(1);
  s.D.NTURNS(1) = 0;
  s.D.AMPS.allocate(1);
  s.D.AMPS(1) = 7.0f;
  s.D.H.SweepCount = 1;
  const char* text = "1 0.1 250\n2 0.2 110\n3 0.4 40\n4 0.4 35\n5 0.1 260\n6 0.2 115\n";
  // Times come from column 2 and voltages from column 3. Unit code 3 multiplies seconds by 1000.
  ASSERT_FALSE(static_cast<bool>(FlatTemFromText(text, Columns({2, 3}), 3, "tem", s)));
  // The times 0.1, 0.2, 0.4, 0.4, 0.1, 0.2 make two sweeps, because only the fall from 0.4 to 0.1
  // at point 5 starts a sweep.
  ExpectShape(s, {6, 1, 1, 2, 1, 2, {true}});
  EXPECT_EQ(s.D.NSET(1), 4);  // equal times do not start a sweep
  EXPECT_EQ(s.D.NSET(2), 6);
  EXPECT_EQ(s.D.KCALC(1), 2);
  EXPECT_EQ(s.D.KCALC(2), 4);
  EXPECT_FLOAT_EQ(s.D.TIME(1, 1), 100.0f);  // seconds to ms
  EXPECT_EQ(s.D.TIME(1, 2), 0.0f);
  // Each per-sweep array is resized to the new sweep count.
  for (const FArray<float>* a : {&s.D.AMPS, &s.D.RAMP, &s.D.FREQ, &s.D.AREA, &s.D.TSHIFT})
    EXPECT_EQ(a->size(), 2);
  // Nothing of the sounding before: the TEM editor that follows takes the sweep values.
  for (int j = 1; j <= 2; ++j) {
    EXPECT_EQ(s.D.AMPS(j), 0.0f);
    EXPECT_EQ(s.D.NTURNS(j), 1);
  }

  std::string seven;
  // Times 1 and 2 repeated seven times: each fall from 2 to 1 starts a sweep, giving seven sweeps
  // of two points.
  for (int j = 0; j < 7; ++j) seven += "1 5\n2 4\n";
  SoundingRecord t = DefaultSounding();
  ASSERT_FALSE(static_cast<bool>(FlatTemFromText(seven, Columns({1, 2}), 1, "tem", t)));
  EXPECT_EQ(t.D.H.SweepCount, 7);
  EXPECT_EQ(t.D.KCALC(7), 0);
  // The last sweep ends on point 14.
  EXPECT_EQ(t.D.NSET(7), 14);
  EXPECT_FLOAT_EQ(t.D.TIME(1, 1), 0.001f);  // micro seconds to ms
}

TEST_F(FlatImportTest, ModelRowsFullShortDepthOrderAndHalfSpace) {
  // The model export's own text. The data set and heading lines hold no layer number and are
  // passed over, and the row after the half-space is not read.
  const char* exported =
      "        DATASET: site12                   NORTH:      5000.00 EAST:      3000.00 ELEVATION:       "
      "100.00\n"
      "        LAYER  RESISTIVITY    THICKNESS        DEPTH    ELEVATION   LONG. COND.  T. RESIST.\n"
      "            1        100.0         10.0         10.0         90.0          0.1       1000.0\n"
      "            2         10.0         20.0         30.0         70.0          2.0        200.0\n"
      "            3       1000.0\n"
      "            4         55.0         55.0         55.0         55.0\n";  // after the half-space: not
                                                                              // read
  struct Case {
    const char* what;
    const char* text;
    int distance;
    bool depths;
    std::vector<float> par;
  };
  // Parameters hold the resistivities first, then the thicknesses or depths, so {100, 10, 1000,
  // 10, 20} is three layers with thicknesses 10 and 20. In the equal-depth case row 3 repeats
  // depth 9, so it becomes the half-space (70) and row 4 is not read. In the dash case the dash
  // makes row 2 the half-space.
  const Case cases[] = {
      {"thickness", exported, 3, false, {100, 10, 1000, 10, 20}},
      {"depth", exported, 4, true, {100, 10, 1000, 10, 30}},
      {"two layers", "1 50 5\n2 500\n", 3, false, {50, 500, 5}},
      {"equal depth ends the model", "1 50 5\n2 60 9\n3 70 9\n4 80 12\n", 3, true, {50, 60, 70, 5, 9}},
      {"a dash as thickness ends the model", "1 50 5\n2 60 -\n3 70 9\n", 3, false, {50, 60, 5}},
  };
  for (const Case& c : cases) {
    SoundingRecord s = DefaultSounding();
    // Only the fields under "D." are kept, to show that the model import leaves the data
    // untouched.
    const recordsnap::Snapshot data = recordsnap::Only(recordsnap::Of(s), "D.");
    ASSERT_FALSE(static_cast<bool>(FlatModelFromText(c.text, Columns({c.distance, 2, 0}), c.depths, "m", s)))
        << c.what;
    // The layer count follows from the parameter count: (5 + 1) / 2 = 3.
    EXPECT_EQ(s.M.LayerCount, static_cast<int>((c.par.size() + 1) / 2)) << c.what;
    EXPECT_EQ(s.M.ParameterCount, static_cast<int>(c.par.size())) << c.what;
    ASSERT_EQ(s.M.PAR.size(), static_cast<int>(c.par.size())) << c.what;
    for (int i = 1; i <= s.M.PAR.size(); ++i) EXPECT_FLOAT_EQ(s.M.PAR(i), c.par[i - 1]) << c.what << " " << i;
    EXPECT_EQ(static_cast<bool>(s.M.DepthsGiven), c.depths);
    // PARU is sized with the parameters.
    EXPECT_EQ(s.M.PARU.size(), s.M.ParameterCount);
    EXPECT_EQ(Changed(data, recordsnap::Only(recordsnap::Of(s), "D.")), "") << "the data stay";
  }
  // A resistivity/IP model needs the IP column in every full row.
  SoundingRecord ip = DefaultSounding();
  ip.M.ValuesPerLayer = 2;
  // Distance column 4, resistivity 2, IP 3, so "1 100 5 10" gives resistivity 100, IP 5 and
  // thickness 10.
  ASSERT_FALSE(static_cast<bool>(
      FlatModelFromText("1 100 5 10\n2 200 6 20\n3 300\n", Columns({4, 2, 3}), false, "m", ip)));
  ASSERT_EQ(ip.M.LayerCount, 3);
  // Eight parameters: three resistivities, three IP values, then two thicknesses. PAR(4) is the
  // first IP, PAR(6) the half-space's IP and PAR(8) the second thickness.
  EXPECT_EQ(ip.M.ParameterCount, 8);
  EXPECT_EQ(ip.M.PAR(4), 5.0f);
  EXPECT_EQ(ip.M.PAR(6), 0.0f);  // the half-space row has no IP word
  EXPECT_EQ(ip.M.PAR(8), 20.0f);
}

// A model file with a value a model cannot hold (the model editor's rule) is
// refused whole with one message naming the file's row; IP values and the
// unused distance of the half-space row take any value.
TEST_F(FlatImportTest, AModelValueAModelCannotHoldRefusesTheFile) {
  struct Case {
    const char* what;
    const char* type;
    int valuesPerLayer;
    bool depths;
    const char* text;
    const char* fault;  // "": imported
  };
  const Case cases[] = {
      {"resistivity 0", "Schlumberger Array", 1, false, "1 100 10\n2 0 20\n3 1000\n",
       "Resistivity must be positive (row 2)"},
      {"resistivity -5", "Schlumberger Array", 1, false, "1 -5 10\n2 100\n",
       "Resistivity must be positive (row 1)"},
      {"half-space -5", "Schlumberger Array", 1, false, "1 100 10\n2 -5\n",
       "Resistivity must be positive (row 2)"},
      {"conductivity 0", "EM Conductivity Data", 1, false, "1 0 10\n2 100\n",
       "Conductivity must be positive (row 1)"},
      {"thickness 0 after a heading", "Schlumberger Array", 1, false, "LAYER RHO THICK\n1 100 0\n2 1000\n",
       "Thickness must be positive (row 2)"},
      {"depth -5", "Schlumberger Array", 1, true, "1 100 -5\n2 1000\n", "Depth must be positive (row 1)"},
      {"a resistivity word that is no number", "Schlumberger Array", 1, false, "1 100 10\n2 abc 20\n3 1000\n",
       "Resistivity is not a number (row 2)"},
      {"IP values -5 and 0", "Schlumberger Array", 2, false, "1 100 10 -5\n2 1000 20 0\n3 50\n", ""},
      {"the half-space row's distance", "Schlumberger Array", 1, false, "1 100 10\n2 1000 -5\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundingRecord s = DefaultSounding();
    s.D.H.DataType = c.type;
    s.M.ValuesPerLayer = c.valuesPerLayer;
    const recordsnap::Snapshot before = recordsnap::Of(s);
    const std::size_t boxes = KitScriptMessageBoxes().size();
    if (*c.fault) KitScriptAnswerMessageBox(kKitAnswerOk);
    // Distance column 3, resistivity 2, IP 4. Refusals name the file's row with headings counted,
    // so the zero thickness after a heading is reported on row 2.
    const Logical st = FlatModelFromText(c.text, Columns({3, 2, 4}), c.depths, "site.mdl", s);
    // Refused exactly when a fault is expected. A refused file leaves the record unchanged, and
    // one message names the row.
    EXPECT_EQ(static_cast<bool>(st), *c.fault != 0);
    if (*c.fault) {
      EXPECT_EQ(Changed(before, recordsnap::Of(s)), "");
      ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
      EXPECT_EQ(KitScriptMessageBoxes().back().message,
                "No model read from site.mdl: " + std::string(c.fault));
    } else {
      EXPECT_EQ(KitScriptMessageBoxes().size(), boxes);
      EXPECT_GE(s.M.LayerCount, 2);
    }
  }
}

TEST_F(FlatImportTest, NoLayerOrFewerThanTwoSamplesChangesNothing) {
  SoundingRecord s = DefaultSounding();
  const recordsnap::Snapshot before = recordsnap::Of(s);
  KitScriptAnswerMessageBox(kKitAnswerOk);
  // A heading alone holds no layer, so the file is refused with its own message and the record is
  // unchanged.
  EXPECT_TRUE(static_cast<bool>(FlatModelFromText("LAYER RHO\n", Columns({3, 2, 0}), false, "empty.mdl", s)));
  EXPECT_EQ(Changed(before, recordsnap::Of(s)), "");
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_EQ(KitScriptMessageBoxes()[0].message, "No layers read from empty.mdl");

  WellLogRecord w;
  // A two-sample log is read first, so the refusal below has a log to leave in place.
  ASSERT_FALSE(static_cast<bool>(FlatWellLogFromText("1 x 5\n2 x 6\n", Columns({1, 3}), false, "old", w)));
  const recordsnap::Snapshot log = recordsnap::Of(w);
  KitScriptAnswerMessageBox(kKitAnswerOk);
  // One sample is not enough for a log, so the earlier log stays as it was.
  EXPECT_TRUE(static_cast<bool>(FlatWellLogFromText("10 x 5\n", Columns({1, 3}), false, "one", w)));
  EXPECT_EQ(Changed(log, recordsnap::Of(w)), "");
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "Fewer than two samples read from one");
}

TEST_F(FlatImportTest, WellLogSkipsNonPositiveResistivitiesAndSumsTheSteps) {
  WellLogRecord w;
  const char* text =
      "DEPTH  GAMMA  RES\n"
      "0.010  55     50.0\n"
      "0.015  57     -4\n"  // skipped
      "0.020  60     100.0\n"
      "0.030  58     0.0\n"  // skipped
      "--     1      20\n"   // no depth: the log ends here
      "0.040  58     10.0\n";
  // true scales depths by 1000, so 0.010 becomes 10. Depth is in column 1 and resistivity in
  // column 3; the gamma column is not read.
  ASSERT_FALSE(static_cast<bool>(FlatWellLogFromText(text, Columns({1, 3}), true, "well7", w)));
  EXPECT_EQ(w.WellName.trimmed(), "well7");
  // The rows with -4 and 0.0 are skipped and the "--" row ends the log, so only depths 0.010 and
  // 0.020 remain.
  ASSERT_EQ(w.SampleCount, 2);
  EXPECT_FLOAT_EQ(w.WellDepth(1), 10.0f);
  EXPECT_FLOAT_EQ(w.WellDepth(2), 20.0f);
  EXPECT_EQ(w.CumulativeConductance(1), 0.0f);
  // The step from 10 to 20 m at 100 ohm-m adds 10 / 100 = 0.1 to the conductance and 10 x 100 =
  // 1000 to the resistance; the first sample starts both at 0.
  EXPECT_FLOAT_EQ(w.CumulativeConductance(2), 0.1f);
  EXPECT_FLOAT_EQ(w.CumulativeResistance(2), 1000.0f);
  // Two boundaries, at the first sample and at the last.
  EXPECT_EQ(w.SegmentCount, 2);
  EXPECT_EQ(w.SegmentCapacity, 100);
  EXPECT_EQ(w.SegmentBoundaries(1), 1);
  EXPECT_EQ(w.SegmentBoundaries(2), 2);
  EXPECT_TRUE(WellLogConsistent(w));

  std::string many;
  // 500 rows with depths taken as given (false). The second boundary stays on the last sample.
  for (int i = 1; i <= 500; ++i) many += std::to_string(i) + " 1 " + std::to_string(10 + i % 7) + "\n";
  ASSERT_FALSE(static_cast<bool>(FlatWellLogFromText(many, Columns({1, 3}), false, "w", w)));
  EXPECT_EQ(w.SampleCount, 500);
  EXPECT_EQ(w.SegmentBoundaries(2), 500);
}

// A value that overflows single precision once scaled to the record's unit
// skips its row as a word that does not convert would: gate times in seconds
// to ms, apparent resistivity from voltage and current, well-log depths x 1000
// and running conductance. No stored value is infinite.
TEST_F(FlatImportTest, RowsThatOverflowOnceScaledAreSkipped) {
  SoundingRecord tem = DefaultSounding();
  // Unit 3 turns 3e36 s into 3e39 ms, which is beyond float range, so row 2 is skipped. Row 3's
  // 0.4 s becomes point 2 at 400 ms.
  ASSERT_FALSE(
      static_cast<bool>(FlatTemFromText("1 0.1 250\n2 3e36 110\n3 0.4 40\n", Columns({2, 3}), 3, "t", tem)));
  ASSERT_EQ(tem.D.H.PointCount, 2);
  EXPECT_FLOAT_EQ(tem.D.TIME(2, 1), 400.0f);

  SoundingRecord vi = DefaultSounding();  // Schlumberger, voltage and current
  ASSERT_TRUE(static_cast<bool>(vi.D.H.VoltageCurrentData));
  // Row 2's V/I = 3e38 / 1e-3 overflows, so point 2 comes from row 3 at AB/2 40.
  ASSERT_FALSE(static_cast<bool>(FlatResistivityFromText("10 1 100 5\n20 1 3e38 1e-3\n40 1 50 5\n",
                                                         Columns({1, 3, 2, 4}), "vi", 0.0f, vi)));
  ASSERT_EQ(vi.D.H.PointCount, 2);
  EXPECT_EQ(vi.D.TIME(2, 1), 40.0f);
  for (int i = 1; i <= 2; ++i) EXPECT_TRUE(std::isfinite(vi.D.VOLTS(i, 1)) && vi.D.VOLTS(i, 1) > 0.0f) << i;

  WellLogRecord w;
  ASSERT_FALSE(static_cast<bool>(
      FlatWellLogFromText("1 10\n2 2e-38\n3 20\n4e36 5\n5 30\n", Columns({1, 2}), true, "w", w)));
  ASSERT_EQ(w.SampleCount, 2);  // the tiny resistivity skipped; the huge depth ends the log
  EXPECT_FLOAT_EQ(w.WellDepth(2), 3000.0f);
  EXPECT_FLOAT_EQ(w.CumulativeConductance(2), 100.0f);
  EXPECT_TRUE(WellLogConsistent(w));
}

}  // namespace
