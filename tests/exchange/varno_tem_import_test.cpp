// The VARNO TEM reader: the four header variants, the sweeps and the data
// loop, and a failed reading that leaves the sounding untouched.

#include "exchange/varno_tem_import.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/sounding_record.h"
#include "import_fixtures.h"
#include "support/record_snapshot.h"

namespace {

using importtest::LinesOf;

// A line with each text starting at its column.
std::string At(std::initializer_list<std::pair<int, std::string>> fields) {
  // Fields are placed in the order given; a field whose column lies inside text already written
  // overwrites those characters rather than shifting them.
  std::string line;
  for (const auto& [column, text] : fields) {
    // Pads with spaces up to the column before the field's first, so At({{1, "7"}, {6, "3.0"}})
    // grows "7" by four spaces and then gives "7    3.0".
    if (static_cast<int>(line.size()) < column - 1) line.resize(static_cast<std::size_t>(column - 1), ' ');
    line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  }
  return line + "\n";
}
std::string Data(const std::string& n, const std::string& t, const std::string& v, const std::string& e) {
  // The number starts in column 1, the time in column 6, the voltage in column 19 and the error in
  // column 32, the layout of every data line built by these tests.
  return At({{1, n}, {6, t}, {19, v}, {32, e}});
}

// A sounding that is not TEM, with arrays of its own, to be replaced or kept.
SoundingRecord Before() {
  // The fields set here differ from what the tests below expect after an import, so a test can
  // tell whether the reader replaced them, kept them or left the whole record alone.
  SoundingRecord s;
  s.D.H.SoundingName = "OLD";
  s.D.H.DataType = "Schlumberger Array";
  s.D.H.SystemName = "Keep Me";
  s.D.H.VoltageUnits = "(mV)";
  s.D.H.PointCount = 120;
  s.D.H.ValueCount = 1;
  s.D.H.AbscissaRows = 1;
  s.D.H.SweepCount = 1;
  // Gives the starting record arrays sized from these counts, which ExpectUntouched compares along
  // with the header.
  AllocateDataArrays(s.D);
  s.Saved = true;
  return s;
}

struct Outcome {
  // Starts true and is overwritten with the reader's result; true means the reading took nothing
  // from the file, as the failing header cases show.
  bool nothing = true;
  SoundingRecord s = Before();
  std::vector<std::string> messages;
};

// The start is taken by value and moved in, so a test may pass its own record, as the Fixed Loop
// case does, and the default Before() is built fresh on each call.
Outcome Read(const std::string& text, SoundingRecord start = Before()) {
  Outcome o;
  o.s = std::move(start);
  // o.messages starts empty for each call, so it holds only what this reading reported.
  o.nothing = ReadVarnoLines(LinesOf(text), "dir/FILE.TEM", o.s, o.messages);
  return o;
}

// The whole record as it was, field by field.
void ExpectUntouched(const SoundingRecord& s, const SoundingRecord& was, const std::string& what) {
  // Changed returns an empty string when the two snapshots agree, so any difference shows up in
  // the failure output, tagged with what.
  EXPECT_EQ(recordsnap::Changed(recordsnap::Of(was), recordsnap::Of(s)), "") << what;
}

TEST(VarnoReader, DefaultVariant) {
  const Outcome o = Read(importtest::kStn101Tem);
  ASSERT_FALSE(o.nothing);
  EXPECT_TRUE(o.messages.empty());
  const SoundingDataHeader& h = o.s.D.H;
  EXPECT_EQ(h.SoundingName, "STN101");
  EXPECT_EQ(h.DataType, "Central Loop TEM");
  EXPECT_EQ(h.SystemName, "Geonics");
  EXPECT_EQ(h.VoltageUnits, "nV/m**2");
  EXPECT_EQ(h.ValueUnits, "(ohm-m)");
  EXPECT_EQ(h.LengthUnits, "(meters)");
  EXPECT_FLOAT_EQ(h.Elevation, 123.5f);
  EXPECT_FLOAT_EQ(h.Easting, 456789.1234f);
  EXPECT_FLOAT_EQ(h.Northing, 5432109.8765f);
  EXPECT_EQ(h.LoopSize, (std::array<float, 2>{100, 100}));
  EXPECT_EQ(h.CoilLocation, (std::array<float, 2>{0, 0}));
  EXPECT_TRUE(static_cast<bool>(h.TemImportFlag));
  EXPECT_EQ(h.PointCount, 6);
  EXPECT_EQ(h.SweepCount, 2);
  EXPECT_EQ(h.ValueCount, 1);
  EXPECT_EQ(h.AbscissaRows, 2);
  EXPECT_EQ(h.FrameCount, 1);
  const SoundingData& d = o.s.D;
  // Arrays cut to the counts.
  EXPECT_EQ(d.TIME.extent1(), 6);
  EXPECT_EQ(d.TIME.extent2(), 2);
  EXPECT_EQ(d.NSET.extent1(), 2);
  EXPECT_EQ(o.s.SVOLT.extent1(), 6);
  const std::vector<float> times = {0.087f, 0.11f, 0.14f, 1.0f, 2.0f, 0.1234f};
  const std::vector<float> volts = {1234.5678f, 876.1234f, 543.21f, 12.3456f, 3.4567f, 2.5f};
  const std::vector<float> errors = {0.05f, 0.05f, 0.06f, 0.08f, 0.10f, 0.0f};
  // The index i - 1 maps the 1-based point numbers onto these 0-based vectors.
  for (int i = 1; i <= 6; ++i) {
    EXPECT_FLOAT_EQ(d.TIME(i, 1), times[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_EQ(d.TIME(i, 2), 0.0f) << i;
    EXPECT_FLOAT_EQ(d.VOLTS(i, 1), volts[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_FLOAT_EQ(d.UVOLTS(i, 1), errors[static_cast<std::size_t>(i - 1)]) << i;
  }
  // NSET holds each sweep's last point number: sweep 1 ends at point 3 and sweep 2 at point 6,
  // which equals PointCount.
  EXPECT_EQ(d.NSET(1), 3);
  EXPECT_EQ(d.NSET(2), 6);
  EXPECT_EQ(d.KCALC(1), 2);
  EXPECT_EQ(d.KCALC(2), 4);
  EXPECT_EQ(d.NTURNS(2), 1);
  EXPECT_FLOAT_EQ(d.AMPS(1), 10);
  EXPECT_FLOAT_EQ(d.RAMP(1), 50);
  EXPECT_FLOAT_EQ(d.FREQ(1), 30);
  EXPECT_FLOAT_EQ(d.AREA(1), 100);
  EXPECT_EQ(d.SweepIntegerA(1), 1);
  EXPECT_EQ(d.SweepIntegerB(1), 20);
  EXPECT_FLOAT_EQ(d.AMPS(2), 2);
  EXPECT_TRUE(static_cast<bool>(d.LOGDAT(1)));
  // Point 6 has error 0.
  EXPECT_FALSE(static_cast<bool>(o.s.UseSecondMisfit));
  EXPECT_TRUE(static_cast<bool>(o.s.Saved));
}

TEST(VarnoReader, LineEndsDoNotMatter) {
  const std::string text = importtest::kStn101Tem;
  const Outcome base = Read(text);
  // Checks CR LF, a missing final line end, and both at once, each against the reading of the LF
  // text.
  for (const std::string& variant : {importtest::WithCrLf(text), importtest::WithoutFinalLineEnd(text),
                                     importtest::WithoutFinalLineEnd(importtest::WithCrLf(text))}) {
    const Outcome o = Read(variant);
    EXPECT_EQ(o.nothing, base.nothing);
    EXPECT_EQ(o.messages, base.messages);
    ASSERT_EQ(o.s.D.H.PointCount, base.s.D.H.PointCount);
    EXPECT_EQ(o.s.D.H.SweepCount, base.s.D.H.SweepCount);
    EXPECT_EQ(o.s.D.H.SoundingName, base.s.D.H.SoundingName);
    for (int i = 1; i <= base.s.D.H.PointCount; ++i) {
      EXPECT_EQ(o.s.D.TIME(i, 1), base.s.D.TIME(i, 1));
      EXPECT_EQ(o.s.D.VOLTS(i, 1), base.s.D.VOLTS(i, 1));
    }
  }
  // A damaged file: the message and its line number are the same too.
  const std::string damaged = importtest::kStn101Tem + std::string("\n     12x\n");
  const Outcome a = Read(damaged);
  const Outcome b = Read(importtest::WithoutFinalLineEnd(importtest::WithCrLf(damaged)));
  // The line number is right-aligned in five columns after AT LINE.
  EXPECT_EQ(a.messages, std::vector<std::string>{"READ ERROR AT LINE   17"});
  EXPECT_EQ(b.messages, a.messages);
}

TEST(VarnoReader, KeywordVariants) {
  const std::string twoLines = At({{6, "LINE 1"}}) + At({{6, "LINE 2"}});
  const std::string area = At({{6, "Loop area"}, {46, "100.00"}});
  const std::string freq = At({{6, "Base frequency"}, {46, "25.00"}});
  const std::string headings = "  NO   TIME(MS)     VOLTAGE      ERROR\n";
  const std::string data = Data("1", "0.1000", "500.0", "5.0") + Data("2", "0.2000", "200.0", "5.0");

  // Geonics: sweep integers 0 become 1 (the real in 16-25 is above 0) and 37.
  const std::string q =
      At({{6, "west1"},
          {16, "TLHZ"},
          {20, "12.500"},
          {36, "1000.500"},
          {49, "2000.250"},
          {63, "T"},
          {70, "VARNQ"}}) +
      twoLines + area + freq +
      At({{6, "8.000"}, {16, "1.000"}, {26, "45.000"}, {36, "9.000"}, {46, "0.250"}, {56, "0"}, {61, "0"}}) +
      At({{6, "200.000"}, {16, "10.000"}, {26, "20.000"}, {36, "300.000"}}) + headings + data;
  Outcome o = Read(q);
  ASSERT_FALSE(o.nothing);
  // The name is upper-cased, and the code TLHZ gives Fixed Loop TEM.
  EXPECT_EQ(o.s.D.H.SoundingName, "WEST1");
  EXPECT_EQ(o.s.D.H.DataType, "Fixed Loop TEM");
  EXPECT_EQ(o.s.D.H.SystemName, "Geonics");
  EXPECT_EQ(o.s.D.H.VoltageUnits, "nV/m**2");
  EXPECT_FLOAT_EQ(o.s.D.H.Elevation, 12.5f);
  EXPECT_FLOAT_EQ(o.s.D.H.Easting, 1000.5f);
  EXPECT_FLOAT_EQ(o.s.D.H.Northing, 2000.25f);
  EXPECT_FLOAT_EQ(o.s.D.AREA(1), 100);
  EXPECT_FLOAT_EQ(o.s.D.FREQ(1), 25);
  EXPECT_FLOAT_EQ(o.s.D.AMPS(1), 8);
  EXPECT_FLOAT_EQ(o.s.D.RAMP(1), 45);
  EXPECT_FLOAT_EQ(o.s.D.TSHIFT(1), 0.25f);
  EXPECT_EQ(o.s.D.SweepIntegerA(1), 1);
  EXPECT_EQ(o.s.D.SweepIntegerB(1), 37);
  // The geometry line gives 200, 10, 20, 300: its first and fourth values form the loop size and
  // the middle two the coil location.
  EXPECT_EQ(o.s.D.H.LoopSize, (std::array<float, 2>{200, 300}));
  EXPECT_EQ(o.s.D.H.CoilLocation, (std::array<float, 2>{10, 20}));
  EXPECT_EQ(o.s.D.H.PointCount, 2);

  // Sirotem: two layout-B sweep lines, no geometry line; the model code names the system.
  const std::string p =
      At({{6, "site9"},
          {16, "COHZ"},
          {20, "1.000"},
          {30, "2.000"},
          {40, "PELLAND"},
          {48, "3.000"},
          {61, "4.000"},
          {74, "MK-2"},
          {78, "7"}}) +
      twoLines + area + freq +
      At({{6, "5.000"}, {17, "0.100"}, {28, "16.000"}, {39, "80.000"}, {50, "0.010"}, {61, "2"}, {66, "3"}}) +
      At({{6, "6.000"}, {17, "0.200"}, {28, "17.000"}, {39, "81.000"}, {50, "0.020"}, {61, "4"}, {66, "5"}}) +
      headings + data;
  o = Read(p);
  ASSERT_FALSE(o.nothing);
  EXPECT_EQ(o.s.D.H.SystemName, "Sirotem MK-2");
  EXPECT_EQ(o.s.D.H.VoltageUnits, "");  // none named: not the DC sounding's before
  EXPECT_EQ(o.s.D.H.DataType, "Coincident Loop TEM");
  EXPECT_FLOAT_EQ(o.s.D.FREQ(1), 16);  // the sweep line replaces line 5's value
  EXPECT_FLOAT_EQ(o.s.D.AREA(1), 80);
  // Taken from column 66 of the first sweep line, not from the second line's 5.
  EXPECT_EQ(o.s.D.SweepIntegerB(1), 3);
  EXPECT_EQ(o.s.D.H.PointCount, 2);

  // Zonge: the geometry line in its own order; fields it never reads are 0.
  const std::string z = At({{6, "z1"}, {16, "CLHZ"}, {20, "1.000"}, {31, "VARNO-Z"}}) + twoLines + area +
                        freq + At({{6, "3.000"}, {16, "9.000"}, {26, "30.000"}, {56, "4"}, {61, "5"}}) +
                        At({{6, "50.000"}, {16, "60.000"}, {26, "1.000"}, {36, "2.000"}}) + headings + data;
  o = Read(z);
  ASSERT_FALSE(o.nothing);
  EXPECT_EQ(o.s.D.H.SystemName, "Zonge GDP-16");
  EXPECT_FLOAT_EQ(o.s.D.AMPS(1), 3);
  EXPECT_FLOAT_EQ(o.s.D.RAMP(1), 30);
  // TSHIFT and both sweep integers stay 0 although the sweep line holds 4 and 5 in columns 56 and
  // 61.
  EXPECT_EQ(o.s.D.TSHIFT(1), 0);
  EXPECT_EQ(o.s.D.SweepIntegerA(1), 0);
  EXPECT_EQ(o.s.D.SweepIntegerB(1), 0);
  EXPECT_EQ(o.s.D.H.LoopSize, (std::array<float, 2>{50, 60}));
  EXPECT_EQ(o.s.D.H.CoilLocation, (std::array<float, 2>{1, 2}));
}

// One tail appended to the fixture and what the reading must give: the nothing flag, the messages,
// and the final point and sweep counts.
struct DataCase {
  const char* what;
  std::string tail;  // what follows the base file's last data line
  bool nothing;
  std::vector<std::string> messages;
  int points, sweeps;
};

TEST(VarnoReader, DataLoop) {
  // First field 2.000 like the fixture's second sweep, with a nonzero area and second integer, so
  // it opens a new sweep; the cases below zero one of these to end the reading instead.
  const std::string sweep = "          2.000    50.000    30.000   100.000     0.000    1   20\n";
  std::string many;
  // Points 7 to 91 join sweep 2 with no separator, 91 points in all, so the cap of 90 drops only
  // point 91.
  for (int i = 7; i <= 91; ++i) many += Data(std::to_string(i), "3.0000", "1.0", "5.0");
  // clang-format off
  const std::vector<DataCase> cases = {
      {"nothing more", "", false, {}, 6, 2},
      {"a sweep line with area 0 ends the reading",
       "\n          2.000    50.000    30.000     0.000     0.000    1   20\n" + Data("7", "3.0", "1.0", "5.0"),
       false, {}, 6, 2},
      {"a Geonics sweep line with its second integer 0 ends the reading",
       "\n          2.000    50.000    30.000   100.000     0.000    1    0\n" + Data("7", "3.0", "1.0", "5.0"),
       false, {}, 6, 2},
      {"a third sweep is read",
       "\n" + sweep + Data("7", "3.0", "1.0", "5.0"), false, {}, 7, 3},
      {"no fourth sweep",
       "\n" + sweep + Data("7", "3.0", "1.0", "5.0") + "\n" + sweep + Data("8", "3.0", "1.0", "5.0"),
       false, {}, 7, 3},
      {"an empty last sweep is dropped", "\n" + sweep, false, {}, 6, 2},
      {"the file ends where a sweep line is expected", "\n", false, {"PREMATURE END OF FILE AT LINE;   17"}, 6, 2},
      {"90 points at most, no message", many, false, {}, 90, 2},
      {"a bad data line", "    7       x.0000       1.0000       5.0000\n", false, {"READ ERROR AT LINE   16"}, 6, 2},
  };
  // clang-format on
  for (const DataCase& c : cases) {
    // A tail that begins with a blank line opens a new sweep; the tails without one continue sweep
    // 2.
    const Outcome o = Read(importtest::kStn101Tem + c.tail);
    EXPECT_EQ(o.nothing, c.nothing) << c.what;
    EXPECT_EQ(o.messages, c.messages) << c.what;
    EXPECT_EQ(o.s.D.H.PointCount, c.points) << c.what;
    EXPECT_EQ(o.s.D.H.SweepCount, c.sweeps) << c.what;
    EXPECT_EQ(o.s.D.TIME.extent1(), c.points) << c.what;
    EXPECT_EQ(o.s.D.NSET.extent1(), c.sweeps) << c.what;
    // In every case the last kept sweep must end exactly at the final point count.
    EXPECT_EQ(o.s.D.NSET(c.sweeps), c.points) << c.what;
  }
}

// A separator while the current sweep has no point yet: the sweep line that
// follows takes that sweep's place, so the last-point numbers strictly increase.
TEST(VarnoReader, NoEmptySweepIsLeftBetweenOthers) {
  const std::string second = "          2.000    50.000    30.000   100.000     0.000    1   20\n";
  const std::string other = "          4.000    60.000    30.000   100.000     0.000    1   20\n";
  struct Case {
    const char* what;
    std::string text;
    float amps1, amps2;
  };
  std::string doubled = importtest::kStn101Tem;
  // Puts a blank line and the other sweep line right after the fixture's second sweep line, before
  // sweep 2 has any point.
  doubled.insert(doubled.find(second) + second.size(), "\n" + other);
  std::string leading = importtest::kStn101Tem;
  // Puts a blank line and the other sweep line before point 1, while sweep 1 has no point yet.
  leading.insert(leading.find("    1       0.0870"), "\n" + other);
  const std::vector<Case> cases = {
      {"a doubled sweep line: the later one is sweep 2", doubled, 10.0f, 4.0f},
      {"data that begin with a separator: its sweep line is sweep 1", leading, 4.0f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = Read(c.text);
    ASSERT_FALSE(o.nothing);
    EXPECT_TRUE(o.messages.empty());
    EXPECT_EQ(o.s.D.H.PointCount, 6);
    ASSERT_EQ(o.s.D.H.SweepCount, 2);
    EXPECT_EQ(o.s.D.NSET(1), 3);
    EXPECT_EQ(o.s.D.NSET(2), 6);
    // Amps 10 comes from the fixture's first sweep line, 2 from its second and 4 from the inserted
    // line, so these show which sweep line took each place.
    EXPECT_EQ(o.s.D.AMPS(1), c.amps1);
    EXPECT_EQ(o.s.D.AMPS(2), c.amps2);
  }
}

struct HeaderCase {
  const char* what;
  const char* from;
  const char* to;
  bool nothing;
  std::vector<std::string> messages;
  const char* dataType;  // when imported
  const char* system;
};

TEST(VarnoReader, HeaderLines) {
  const std::string line1 = "  1  stn101    CLHZ   123.500  GEON    456789.1234 5432109.8765";
  // clang-format off
  const std::vector<HeaderCase> cases = {
      {"a lower-case keyword is the default variant", "5432109.8765", "5432109.8765 varnq", false, {},
       "Central Loop TEM", "Geonics"},
      {"an unknown system code", "GEON    456789", "ABCD    456789", false,
       {"FILE MAY NOT BE VARNO COMPATIBLE\r\nWILL CONTINUE TO ATTEMPT READING"}, "Central Loop TEM", ""},  // no system of the sounding before
      {"an unknown configuration code on a non-TEM sounding", "CLHZ", "XXXX", false, {}, "Central Loop TEM", "Geonics"},
      {"a bad character in line 1", "123.500", "12x.500", true, {"READ ERROR AT LINE    1"}, "", ""},
      {"a bad character in the sweep line", "10.000    50.000", "10.000    5x.000", true, {"READ ERROR AT LINE    5"}, "", ""},
      {"no data line", "  NO   TIME(MS)", "  NO   TIME(MS)", true, {}, "", ""},
  };
  // clang-format on
  for (const HeaderCase& c : cases) {
    std::string text = importtest::kStn101Tem;
    // This case cuts the text before the first data line instead of replacing anything, leaving
    // seven lines, so its from and to are not used.
    if (std::string(c.what) == "no data line") {
      text = text.substr(0, text.find("    1       0.0870"));
    } else {
      text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    }
    const SoundingRecord was = Before();
    const Outcome o = Read(text);
    EXPECT_EQ(o.nothing, c.nothing) << c.what;
    if (std::string(c.what) == "no data line") {
      EXPECT_EQ(o.messages, std::vector<std::string>{"PREMATURE END OF FILE AT LINE;    8"}) << c.what;
    } else {
      EXPECT_EQ(o.messages, c.messages) << c.what;
    }
    // A failed reading must leave the record exactly as Before() built it; only the messages
    // differ.
    if (c.nothing) {
      ExpectUntouched(o.s, was, c.what);
      continue;
    }
    EXPECT_EQ(o.s.D.H.DataType, c.dataType) << c.what;
    EXPECT_EQ(o.s.D.H.SystemName, c.system) << c.what;
  }
  // A TEM sounding keeps its type when the code is unknown.
  SoundingRecord fixedLoop = Before();
  // The same XXXX text as the table case, which gave Central Loop TEM; only the starting data type
  // differs here.
  fixedLoop.D.H.DataType = "Fixed Loop TEM";
  std::string text = importtest::kStn101Tem;
  text.replace(text.find("CLHZ"), 4, "XXXX");
  EXPECT_EQ(Read(text, fixedLoop).s.D.H.DataType, "Fixed Loop TEM");
  // An empty file.
  const Outcome empty = Read("");
  EXPECT_TRUE(empty.nothing);
  EXPECT_EQ(empty.messages, std::vector<std::string>{"PREMATURE END OF FILE AT LINE;    1"});
  ExpectUntouched(empty.s, Before(), "empty");
  (void)line1;
}

}  // namespace
