#include "core/document_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/data_array_fit.h"

namespace {

struct Document {
  SoundingRecord s, sm;
  Document() {
    EXPECT_EQ(BuildDefaultSounding(s, sm), 0);
    CopyDataPartToSmooth(s, sm);
  }
};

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
         d.s.D.H.VoltageCurrentData = false;
         CopyDataPartToSmooth(d.s, d.sm);
       },
       "VOLTS IS 22 X 3, THE COUNTS NEED 22 X 1"},
      {"a second abscissa row the counts do not name",
       [](Document& d) {
         d.s.D.H.AbscissaRows = 1;
         CopyDataPartToSmooth(d.s, d.sm);
       },
       "TIME IS 22 X 2, THE COUNTS NEED 22 X 1"},
      {"a per-sweep entry past the sweep count",
       [](Document& d) {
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
         d.s.D.NSET(1) = d.s.D.NSET(2) = 10;
         d.s.D.NSET(3) = 22;
         CopyDataPartToSmooth(d.s, d.sm);
       },
       ""},
      {"voltage and current without their columns",
       [](Document& d) {
         d.s.D.VOLTS.allocate(22, 1);
         CopyDataPartToSmooth(d.s, d.sm);
       },
       "VOLTS IS 22 X 1, THE COUNTS NEED 22 X 3"},
      {"voltage and current on MT data",
       [](Document& d) {
         d.s.D.H.DataType = "Magnetotelluric Data";
         CopyDataPartToSmooth(d.s, d.sm);
       },
       "VOLTAGECURRENTDATA IS TRUE FOR Magnetotelluric Data"},
      {"fewer points than the count", [](Document& d) { d.s.D.H.PointCount = 23; }, "TIME IS 22 X 2"},
      {"a negative count", [](Document& d) { d.s.D.H.SweepCount = -1; }, "A NEGATIVE COUNT"},
      {"NSET beyond the points",
       [](Document& d) {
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
      EXPECT_EQ(found.rfind(c.message, 0), 0u) << c.what << ": " << found;
    }
  }
}

}  // namespace
