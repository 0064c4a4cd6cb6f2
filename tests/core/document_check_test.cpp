/*
 * Tests DocumentInconsistency against the start-up document changed one way per case. Each case
 * builds a fresh Document, applies its change, and compares the returned text, where an empty
 * expected text means the document must stay consistent. The first test needs the whole message to
 * match, for the shapes commands index by: the abscissa rows and values a data type needs, shift
 * segment starts, and values per layer. The second test matches only the message's leading words,
 * so the details after them may change.
 */
#include "core/document_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/data_array_fit.h"

namespace {

// Builds the start-up sounding in s and sm, then has sm share s's data part, so each case starts
// consistent, as "the start-up sounding" case checks.
struct Document {
  SoundingRecord s, sm;
  Document() {
    EXPECT_EQ(BuildDefaultSounding(s, sm), 0);
    CopyDataPartToSmooth(s, sm);
  }
};

// The start-up sounding's points reshaped to `type` with `rows` abscissa rows
// and `values` values (no voltage and current columns off DC data), the
// arrays fitted to the counts and SM sharing them.
void Reshape(Document& d, const char* type, int rows, int values) {
  SoundingDataHeader& h = d.s.D.H;
  h.DataType = type;
  // Non-DC types drop the voltage and current flag, which the check rejects on them ("voltage and
  // current on MT data").
  if (!IsDcType(h.DataType)) h.VoltageCurrentData = false;
  h.AbscissaRows = rows;
  h.ValueCount = values;
  // The order is: fit the arrays to the new counts, reallocate both records' synthetics for the
  // new header, then re-share. Skipping the last step leaves SM on the old data, which the check
  // reports in place of the shape under test.
  ASSERT_EQ(FitDataArraysToCounts(d.s.D), 0);
  ASSERT_EQ(AllocateSynthetics(d.s, h), 0);
  ASSERT_EQ(AllocateSynthetics(d.sm, h), 0);
  CopyDataPartToSmooth(d.s, d.sm);
}

// Segment boundaries at `starts` (their factors 1).
void SetSegments(Document& d, std::initializer_list<int> starts) {
  SoundingData& data = d.s.D;
  // The count is set before fitting so that ShiftSegmentStarts and ShiftFactors hold one entry per
  // start; they are indexed from 1.
  data.H.ShiftCount = static_cast<int>(starts.size());
  ASSERT_EQ(FitDataArraysToCounts(data), 0);
  int j = 0;
  for (int start : starts) {
    data.ShiftSegmentStarts(++j) = start;
    data.ShiftFactors(j) = 1.0f;
  }
  CopyDataPartToSmooth(d.s, d.sm);
}

// S's model as `layers` layers of `perLayer` values, its arrays fitted.
void SetModelShape(LayerModel& m, int layers, int perLayer) {
  m.LayerCount = layers;
  m.ValuesPerLayer = perLayer;
  ASSERT_EQ(AllocateModelArrays(m), 0);
  // Uses the ParameterCount the model holds after allocation, filling every parameter.
  for (int k = 1; k <= m.ParameterCount; ++k) m.PAR(k) = 10.0f;
}

// What the commands index every point, segment and layer by: each shape they
// cannot read is named with the word and what the type needs.
TEST(DocumentCheck, EachShapeACommandIndexesByIsNamed) {
  // Each case holds a label shown on failure, the change, and the expected text.
  struct Case {
    const char* what;
    std::function<void(Document&)> change;
    const char* message;  // "" when still consistent
  };
  const Case cases[] = {
      {"points without an abscissa", [](Document& d) { Reshape(d, "Schlumberger Array", 0, 1); },
       "ABSCISSAROWS IS 0, Schlumberger Array NEEDS 1"},
      {"MT points without an abscissa", [](Document& d) { Reshape(d, "Magnetotelluric Data", 0, 2); },
       "ABSCISSAROWS IS 0, Magnetotelluric Data NEEDS 1"},
      {"TEM gates without a value", [](Document& d) { Reshape(d, "Central Loop TEM", 1, 0); },
       "VALUECOUNT IS 0, Central Loop TEM NEEDS 1"},
      {"coil points without a height", [](Document& d) { Reshape(d, "Vertical Coaxial", 2, 2); },
       "ABSCISSAROWS IS 2, Vertical Coaxial NEEDS 3"},
      {"EM conductivity points of one dipole", [](Document& d) { Reshape(d, "EM Conductivity Data", 3, 1); },
       "VALUECOUNT IS 1, EM Conductivity Data NEEDS 2"},
      {"coil points of three rows and two values",
       [](Document& d) { Reshape(d, "Horizontal Coplanar", 3, 2); }, ""},
      {"a TEM sounding with gate widths", [](Document& d) { Reshape(d, "Central Loop TEM", 2, 1); }, ""},
      {"no points, no rows",
       [](Document& d) {
         d.s.D.H.PointCount = 0;
         // NSET(1) follows the point count down to 0, since NSET(1) must equal it (compare "NSET
         // short of the points": 21 against 22).
         d.s.D.NSET(1) = 0;
         Reshape(d, "Wenner Array", 0, 1);
       },
       ""},
      {"segments as the spacing restarts",
       [](Document& d) {
         // The starts rise strictly and stay within the 22 points, so they are consistent; a start
         // at 22 is also accepted.
         SetSegments(d, {7, 14, 21});
       },
       ""},
      {"a segment at the last point", [](Document& d) { SetSegments(d, {22}); }, ""},
      {"a segment start of 0",
       [](Document& d) {
         // A start below 1 is rejected. The message gives the start's index, its value, the start
         // before it (0 for the first) and the point count.
         SetSegments(d, {0, 7});
       },
       "SHIFT SEGMENT START 1 IS 0 AFTER 0 WITH 22 POINTS"},
      {"a segment start past the points (the bits of a factor)",
       [](Document& d) {
         SetSegments(d, {7, 1062380875});
       },
       "SHIFT SEGMENT START 2 IS 1062380875 AFTER 7 WITH 22 POINTS"},
      {"a segment start twice",
       [](Document& d) {
         // Starts must rise strictly, so a repeated start fails like a falling one.
         SetSegments(d, {7, 7});
       },
       "SHIFT SEGMENT START 2 IS 7 AFTER 7 WITH 22 POINTS"},
      {"segment starts falling",
       [](Document& d) {
         SetSegments(d, {14, 7});
       },
       "SHIFT SEGMENT START 2 IS 7 AFTER 14 WITH 22 POINTS"},
      {"a layered model of three values a layer", [](Document& d) { SetModelShape(d.s.M, 3, 3); },
       "S MODEL HAS 3 VALUES PER LAYER, NOT 1 OR 2"},
      {"a smooth model of no values a layer", [](Document& d) { SetModelShape(d.sm.M, 4, 0); },
       "SM MODEL HAS 0 VALUES PER LAYER, NOT 1 OR 2"},
      {"an IP model on DC data", [](Document& d) { SetModelShape(d.s.M, 3, 2); }, ""},
      {"an IP model on MT data",
       [](Document& d) {
         Reshape(d, "Magnetotelluric Data", 1, 2);
         SetModelShape(d.s.M, 3, 2);
       },
       "S MODEL HAS IP VALUES, Magnetotelluric Data NEEDS 1 VALUE PER LAYER"},
      {"an IP smooth model on EM conductivity data",
       [](Document& d) {
         Reshape(d, "EM Conductivity Data", 3, 2);
         SetModelShape(d.sm.M, 2, 2);
       },
       "SM MODEL HAS IP VALUES, EM Conductivity Data NEEDS 1 VALUE PER LAYER"},
  };
  // A fresh Document per case keeps one case's change from reaching the next.
  for (const Case& c : cases) {
    Document d;
    c.change(d);
    const std::string found = DocumentInconsistency(d.s, d.sm);
    if (*c.message == '\0') {
      EXPECT_EQ(found, "") << c.what;
    } else {
      EXPECT_EQ(found, c.message) << c.what;
    }
  }
}

// Each broken invariant is named by the first words of the message; the
// start-up document and the cases a command may leave are consistent.
TEST(DocumentCheck, EachInvariantIsNamed) {
  struct Case {
    const char* what;
    std::function<void(Document&)> change;
    const char* message;  // "" when still consistent
  };
  const Case cases[] = {
      {"the start-up sounding", [](Document&) {}, ""},
      {"voltage and current columns the counts no longer name",
       [](Document& d) {
         // The flag is cleared without refitting, so VOLTS keeps its 3 columns (1 value plus
         // voltage and current) where the counts now need 1. Re-sharing first ensures the shape
         // fault is the one reported.
         d.s.D.H.VoltageCurrentData = false;
         CopyDataPartToSmooth(d.s, d.sm);
       },
       "VOLTS IS 22 X 3, THE COUNTS NEED 22 X 1"},
      {"a second abscissa row the counts do not name",
       [](Document& d) {
         // With 1 abscissa row, TIME must be 22 x 1, but it is still 22 x 2.
         d.s.D.H.AbscissaRows = 1;
         CopyDataPartToSmooth(d.s, d.sm);
       },
       "TIME IS 22 X 2, THE COUNTS NEED 22 X 1"},
      {"a per-sweep entry past the sweep count",
       [](Document& d) {
         // Per-sweep arrays must match the sweep count exactly: 3 entries against 1 fail, as does
         // KCALC with 0.
         d.s.D.AMPS.allocate(3);
         CopyDataPartToSmooth(d.s, d.sm);
       },
       "AMPS HAS 3 ENTRIES, SWEEPCOUNT NEEDS 1"},
      {"an empty TEM sweep, its arrays fitted to the counts",
       [](Document& d) {
         d.s.D.H.DataType = "Central Loop TEM";
         d.s.D.H.VoltageCurrentData = false;
         d.s.D.H.SweepCount = 3;
         ASSERT_EQ(FitDataArraysToCounts(d.s.D), 0);
         // An NSET may repeat the one before it (an empty second sweep), and the last NSET equals
         // the 22 points, so the document stays consistent.
         d.s.D.NSET(1) = d.s.D.NSET(2) = 10;
         d.s.D.NSET(3) = 22;
         CopyDataPartToSmooth(d.s, d.sm);
       },
       ""},
      {"voltage and current without their columns",
       [](Document& d) {
         // VOLTS is cut to one column while the flag still claims voltage and current.
         d.s.D.VOLTS.allocate(22, 1);
         CopyDataPartToSmooth(d.s, d.sm);
       },
       "VOLTS IS 22 X 1, THE COUNTS NEED 22 X 3"},
      {"voltage and current on MT data",
       [](Document& d) {
         // SM is re-shared so that the header difference is not reported before the flag on MT
         // data.
         d.s.D.H.DataType = "Magnetotelluric Data";
         CopyDataPartToSmooth(d.s, d.sm);
       },
       "VOLTAGECURRENTDATA IS TRUE FOR Magnetotelluric Data"},
      {"fewer points than the count", [](Document& d) { d.s.D.H.PointCount = 23; }, "TIME IS 22 X 2"},
      {"a negative count", [](Document& d) { d.s.D.H.SweepCount = -1; }, "A NEGATIVE COUNT"},
      {"NSET beyond the points",
       [](Document& d) {
         // Every point array, the mask and both synthetics go to 0 rows while keeping their
         // columns, so only the NSET fault remains: 3 lies past the previous end, 0, with 0
         // points.
         d.s.D.NSET(1) = 3;
         d.s.D.H.PointCount = 0;
         for (auto* a : {&d.s.D.TIME, &d.s.D.VOLTS, &d.s.D.UVOLTS}) a->allocate(0, a->extent2());
         d.s.D.LMASK.allocate(0, 1);
         d.s.SVOLT.allocate(0, 1);
         d.sm.SVOLT.allocate(0, 1);
         CopyDataPartToSmooth(d.s, d.sm);
       },
       "NSET(1) IS 3 AFTER 0 WITH 0 POINTS"},
      {"NSET short of the points", [](Document& d) { d.s.D.NSET(1) = 21; },
       "NSET(1) IS 21, NOT THE POINT COUNT 22"},
      {"synthetics of the old extents", [](Document& d) { d.sm.SVOLT.allocate(3, 1); }, "SM SVOLT IS 3 X 1"},
      {"a per-sweep array too short", [](Document& d) { d.s.D.KCALC.allocate(0); }, "KCALC HAS 0 ENTRIES"},
      {"a model count that does not fit", [](Document& d) { d.s.M.ParameterCount = 12; }, "S MODEL HAS 12"},
      {"equivalence results claimed but absent", [](Document& d) { d.s.EquivalenceValid = true; },
       "S EQUIVA HAS 0 ENTRIES"},
      {"SM left on the old data",
       [](Document& d) {
         // The copy gives S new TIME storage while SM still views the old one.
         d.s.D.TIME = FArray<float>(d.s.D.TIME);  // a copy: new storage
       },
       "SM DOES NOT SHARE S'S DATA ARRAYS"},
      {"SM on another data type", [](Document& d) { d.s.D.H.DataType = "Wenner Array"; },
       "SM'S DATA HEADER DIFFERS FROM S'S IN DATATYPE"},
  };
  for (const Case& c : cases) {
    Document d;
    c.change(d);
    const std::string found = DocumentInconsistency(d.s, d.sm);
    if (*c.message == '\0') {
      EXPECT_EQ(found, "") << c.what;
    } else {
      // rfind(prefix, 0) returns 0 only when found begins with the expected words; on failure the
      // whole found text is printed.
      EXPECT_EQ(found.rfind(c.message, 0), 0u) << c.what << ": " << found;
    }
  }
}

}  // namespace
