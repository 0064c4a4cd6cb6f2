// The empty value 1e20 in a flat file, as the flat export writes an empty
// point (1.000000E+20) or spelled otherwise: every flat data import keeps the
// point empty and masked, and computes nothing from it (no apparent
// resistivity from an empty voltage, current, spacing or MN, no frequency from
// an empty period, no gate time in ms from an empty one).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "exchange/flat_data_imports.h"
#include "exchange/flat_resistivity_import.h"
#include "flat_test_support.h"
#include "forward/forward_state.h"
#include "forward/maxmin_fixed_record.h"
#include "kit/kit_script.h"

namespace {

using flattest::Columns;
using flattest::DataConsistent;
using flattest::DefaultSounding;

// An element of TIME ('T') or VOLTS ('V') and what it must hold.
struct Cell {
  // 'T' picks D.TIME and any other letter picks D.VOLTS. Point and column are the 1-based indices
  // used to read that array, and value is compared within float tolerance, so a kE cell demands
  // the empty value as stored.
  char array;
  int point, column;
  float value;
};

// One import to run: its three-row text, the call that runs it, the elements it must leave and the
// LMASK pairs that must be set. The empty placeholder sits in the second row of every text, so the
// checks centre on point 2.
struct EmptyCase {
  const char* what;
  // Three rows; "E" stands for the empty value's spelling.
  std::string text;
  // Returns the import's Logical, and a true value is read as refusal. Each import function first
  // replaces the record with a newly built sounding, so the record passed in may be
  // default-constructed.
  std::function<Logical(const std::string&, SoundingRecord&)> import;
  std::vector<Cell> cells;
  // Checked against every element of LMASK, so a mask on the IP column (2, 2) must be listed
  // whenever a case expects it.
  std::vector<std::pair<int, int>> masked;  // (point, column); every other mask FALSE
  // Compared with SweepCount. Every case keeps the default, so an empty TEM time must not split
  // the points into a second sweep.
  int sweeps = 1;
};

// Starts from the shared default sounding and sets only the array type and the voltage-and-current
// flag, the two header fields these cases vary.
SoundingRecord Sounding(const char* type, bool vi) {
  SoundingRecord s = DefaultSounding();
  s.D.H.DataType = type;
  s.D.H.VoltageCurrentData = vi;
  return s;
}

std::function<Logical(const std::string&, SoundingRecord&)> Resistivity(const char* type, bool vi,
                                                                        FlatColumnChoice columns) {
  // Captures type, flag and columns by value, so the returned function stays usable after
  // Resistivity returns. Each call rebuilds the sounding and passes the name "site" and a dipole
  // length of 0.
  return [=](const std::string& text, SoundingRecord& s) {
    s = Sounding(type, vi);
    return FlatResistivityFromText(text, columns, "site", 0.0f, s);
  };
}

constexpr float kE = kEmptyValue;

std::vector<EmptyCase> Cases() {
  // Resistivity columns in matching order: spacing, V or rho, MN, I, IP.
  const auto schlumbergerVi = Resistivity("Schlumberger Array", true, Columns({1, 3, 2, 4}));
  // Spacing 1, voltage 2, MN 0 (none chosen), current 3, IP 4. With IP, VOLTS holds apparent
  // resistivity, IP, voltage and current in that order, which is why IP is checked at column 2 and
  // current at column 4.
  const auto wennerViIp = Resistivity("Wenner Array", true, Columns({1, 2, 0, 3, 4}));
  return {
      {"Schlumberger voltage and current both empty (the export's row)",
       "1 0.5 5 1\n2 1 E E\n3 0.5 1 2\n",
       schlumbergerVi,
       {{'T', 2, 1, 2.0f}, {'T', 2, 2, 1.0f}, {'V', 2, 1, kE}, {'V', 2, 2, kE}, {'V', 2, 3, kE}},
       {{2, 1}}},
      {"Schlumberger voltage empty",
       "1 0.5 5 1\n2 1 E 4\n3 0.5 1 2\n",
       schlumbergerVi,
       {{'V', 2, 1, kE}, {'V', 2, 2, kE}, {'V', 2, 3, 4.0f}},
       {{2, 1}}},
      {"Schlumberger current empty",
       "1 0.5 5 1\n2 1 3 E\n3 0.5 1 2\n",
       schlumbergerVi,
       {{'V', 2, 1, kE}, {'V', 2, 2, 3.0f}, {'V', 2, 3, kE}},
       {{2, 1}}},
      {"Schlumberger MN empty: no MN rule, no apparent resistivity",
       "1 0.5 5 1\n2 E 3 1\n3 0.5 1 2\n",
       schlumbergerVi,
       {{'T', 2, 2, kE}, {'V', 2, 1, kE}, {'V', 2, 2, 3.0f}},
       {{2, 1}}},
      {"Wenner spacing empty, with IP: no apparent resistivity from it",
       "1 5 1 7\n E 3 1 8\n3 1 2 9\n",
       wennerViIp,
       {{'T', 2, 1, kE}, {'V', 2, 1, kE}, {'V', 2, 2, 8.0f}, {'V', 2, 3, 3.0f}},
       {{2, 1}, {2, 2}}},
      {"Wenner voltage empty, with IP: both values masked, IP kept",
       "1 5 1 7\n2 E 1 8\n3 1 2 9\n",
       wennerViIp,
       {{'V', 2, 1, kE}, {'V', 2, 2, 8.0f}, {'V', 2, 3, kE}, {'V', 2, 4, 1.0f}},
       {{2, 1}, {2, 2}}},
      {"Wenner IP value empty: only it masked",
       "1 5 1 7\n2 3 1 E\n3 1 2 9\n",
       wennerViIp,
       {{'V', 2, 2, kE}, {'V', 2, 3, 3.0f}},
       {{2, 2}}},
      {"Schlumberger apparent resistivity empty",
       "1 0.5 50\n2 1 E\n3 0.5 70\n",
       Resistivity("Schlumberger Array", false, Columns({1, 3, 2})),
       {{'V', 2, 1, kE}, {'T', 2, 1, 2.0f}},
       {{2, 1}}},
      {"MaxMin in-phase empty",
       "25 -3 4\n50 E 2\n100 -1 2\n",
       [](const std::string& text, SoundingRecord& s) {
         // In mode 2 the file's first column is the spacing. The fixed height and frequency come
         // from the global MaxMinFixedParameters, which is set on every call so values left by
         // other tests do not reach the import.
         s = Sounding("Horizontal Coplanar", false);
         s.D.H.SoundingMode = 2;
         MaxMinFixedParameters = {.Height = 1.5f, .Spacing = 50.0f, .Frequency = 880.0f};
         return FlatMaxMinFromText(text, Columns({1, 2, 3}), "mm", s);
       },
       {{'V', 2, 1, kE}, {'V', 2, 2, 2.0f}},
       {{2, 1}}},
      {"EM conductivity vertical dipole empty",
       "9800 10 1 30 40\n9800 20 1 31 E\n9800 40 1 32 42\n",
       [](const std::string& text, SoundingRecord& s) {
         s = Sounding("EM Conductivity Data", false);
         // Columns are frequency, spacing, height, horizontal dipole and vertical dipole. The
         // vertical dipole value lands in VOLTS column 2 and the horizontal one in column 1, so
         // only (2, 2) is masked.
         return FlatEmConductivityFromText(text, Columns({1, 2, 3, 4, 5}), "em", s);
       },
       {{'V', 2, 2, kE}, {'V', 2, 1, 31.0f}},
       {{2, 2}}},
      {"MT period empty: no frequency formed from it",
       "0.01 100 45\nE 120 50\n1 150 55\n",
       [](const std::string& text, SoundingRecord& s) {
         s = Sounding("Magnetotelluric Data", false);
         // true reads column 1 as periods. With the period empty the point has no abscissa, so
         // both its values, resistivity and phase, are masked.
         return FlatMtFromText(text, Columns({1, 2, 3, 0, 0}), true, "mt", s);
       },
       {{'T', 2, 1, kE}, {'V', 2, 1, 120.0f}},
       {{2, 1}, {2, 2}}},
      {"MT apparent resistivity empty",
       "100 100 45\n10 E 50\n1 150 55\n",
       [](const std::string& text, SoundingRecord& s) {
         s = Sounding("Magnetotelluric Data", false);
         // false reads column 1 as frequencies. Only the resistivity is empty, so phase 50 stays
         // unmasked in column 2.
         return FlatMtFromText(text, Columns({1, 2, 3, 0, 0}), false, "mt", s);
       },
       {{'V', 2, 1, kE}, {'V', 2, 2, 50.0f}},
       {{2, 1}}},
      {"TEM time empty (micro seconds): no time in ms from it, no sweep split at it",
       "100 250\nE 110\n200 40\n",
       [](const std::string& text, SoundingRecord& s) {
         s = Sounding("Central Loop TEM", false);
         // Unit code 1 divides microseconds by 1000, so row 3's 200 becomes 0.2 ms. After the
         // empty time 1e20 the next time, 200, is smaller and would look like a falling time that
         // opens a new sweep; SweepCount must stay 1.
         return FlatTemFromText(text, Columns({1, 2}), 1, "tem", s);
       },
       {{'T', 2, 1, kE}, {'T', 3, 1, 0.2f}, {'V', 2, 1, 110.0f}},
       {{2, 1}}},
      {"TEM voltage empty",
       "100 250\n150 E\n200 40\n",
       [](const std::string& text, SoundingRecord& s) {
         s = Sounding("Central Loop TEM", false);
         // 150 microseconds becomes 0.15 ms, while the empty voltage beside it is stored as the
         // empty value and masked.
         return FlatTemFromText(text, Columns({1, 2}), 1, "tem", s);
       },
       {{'V', 2, 1, kE}, {'T', 2, 1, 0.15f}},
       {{2, 1}}},
  };
}

// Replaces each 'E' placeholder with a spelling, and each new search starts after the inserted
// text so the 'E' inside "1.000000E+20" is not replaced again. For "2 1 E E", the match at index 4
// becomes twelve characters, the search resumes at 16, and it finds the second placeholder at 17.
std::string Spelled(std::string text, const std::string& empty) {
  for (std::size_t at = text.find('E'); at != std::string::npos; at = text.find('E', at + empty.size()))
    text.replace(at, 1, empty);
  return text;
}

TEST(FlatEmptyValues, EveryImportKeepsAnEmptyReadingEmptyAndMaskedAndComputesNothingFromIt) {
  KitScriptBegin();
  for (const EmptyCase& c : Cases()) {
    // Three spellings of one value: the export's exponent form, a short exponent form and plain
    // digits. Each must be read as the empty value.
    for (const char* empty : {"1.000000E+20", "1e20", "100000000000000000000"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + empty);
      SoundingRecord s;
      // A true Logical means the import refused the text; every case here must be taken.
      const bool refused = static_cast<bool>(c.import(Spelled(c.text, empty), s));
      EXPECT_FALSE(refused);
      EXPECT_EQ(s.D.H.PointCount, 3);  // no row skipped
      // Stops before TIME, VOLTS and LMASK are indexed when the record does not hold the expected
      // three points.
      if (refused || s.D.H.PointCount != 3) continue;
      EXPECT_TRUE(DataConsistent(s));
      EXPECT_EQ(s.D.H.SweepCount, c.sweeps);
      for (const Cell& e : c.cells) {
        const FArray<float>& a = e.array == 'T' ? s.D.TIME : s.D.VOLTS;
        EXPECT_FLOAT_EQ(a(e.point, e.column), e.value)
            << e.array << "(" << e.point << ", " << e.column << ")";
      }
      // Walks every LMASK element with 1-based indices, so an unexpected mask on any point fails
      // the case, not only one on point 2.
      for (int i = 1; i <= s.D.LMASK.extent1(); ++i)
        for (int j = 1; j <= s.D.LMASK.extent2(); ++j) {
          const bool want = std::find(c.masked.begin(), c.masked.end(), std::pair{i, j}) != c.masked.end();
          EXPECT_EQ(static_cast<bool>(s.D.LMASK(i, j)), want) << "LMASK(" << i << ", " << j << ")";
        }
    }
  }
  KitScriptEnd();
}

}  // namespace
