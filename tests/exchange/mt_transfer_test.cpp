// The transfer of the chosen MT mode into the sounding: columns, name suffix,
// shapes, and what stays of the sounding.

#include <gtest/gtest.h>

#include <string>

#include "core/sounding_record.h"
#include "exchange/mt_mode_choice.h"

namespace {

// A work record of two points whose six columns hold 10 x column + point.
SoundingRecord Work(const std::string& name) {
  SoundingRecord w;
  EXPECT_EQ(StartMtWorkRecord(w, SoundingNameText(name)), 0);
  w.D.H.PointCount = 2;
  for (int i = 1; i <= 2; ++i) {
    w.D.TIME(i, 1) = 100.0f / static_cast<float>(i);
    for (int c = 1; c <= 6; ++c) {
      w.D.VOLTS(i, c) = static_cast<float>(10 * c + i);
      w.D.UVOLTS(i, c) = static_cast<float>(100 * c + i);
    }
  }
  FinishMtWorkRecord(w);
  w.D.LMASK(2, 1) = true;
  w.D.LMASK(2, 2) = true;
  return w;
}

TEST(TransferMtMode, ColumnsAndSuffixes) {
  struct Case {
    const char* name;
    int mode;
    const char* expected;
  };
  const Case cases[] = {
      {"SITE12", kMtModeXy, "SITE12XY"},
      {"SITE12", kMtModeYx, "SITE12YX"},
      {"SITE12", kMtModeInvariant, "SITE12Inv"},
      {"ABCDEFGHIJKLMNOPQRSTUV", kMtModeYx, "ABCDEFGHIJKLMNOPQRSTUVYX"},       // 22: room for two
      {"ABCDEFGHIJKLMNOPQRSTUV", kMtModeInvariant, "ABCDEFGHIJKLMNOPQRSTUV"},  // not for three
      {"ABCDEFGHIJKLMNOPQRSTUVW", kMtModeXy, "ABCDEFGHIJKLMNOPQRSTUVW"},
  };
  for (const Case& c : cases) {
    SoundingRecord s;
    s.D.H.RotationLabel = "R";
    s.D.H.StaticShift = 2.5f;
    s.D.H.Elevation = 7;
    s.D.H.VoltageCurrentData = true;
    ASSERT_EQ(TransferMtMode(Work(c.name), c.mode, s), 0);
    const SoundingData& d = s.D;
    EXPECT_EQ(d.H.SoundingName, c.expected) << c.name << c.mode;
    EXPECT_EQ(d.H.DataType, "Magnetotelluric Data");
    EXPECT_EQ(d.H.PointCount, 2);
    EXPECT_EQ(d.H.ValueCount, 2);
    EXPECT_EQ(d.H.FrameCount, 2);
    EXPECT_EQ(d.H.SweepCount, 1);
    EXPECT_EQ(d.H.AbscissaRows, 1);
    for (int i = 1; i <= 2; ++i) {
      EXPECT_EQ(d.TIME(i, 1), 100.0f / static_cast<float>(i));
      EXPECT_EQ(d.VOLTS(i, 1), static_cast<float>(10 * (2 * c.mode - 1) + i));
      EXPECT_EQ(d.VOLTS(i, 2), static_cast<float>(10 * (2 * c.mode) + i));
      EXPECT_EQ(d.UVOLTS(i, 2), static_cast<float>(100 * (2 * c.mode) + i));
      EXPECT_EQ(s.SVOLT(i, 1), 0.0f);
    }
    EXPECT_FALSE(static_cast<bool>(d.LMASK(1, 1)));
    EXPECT_TRUE(static_cast<bool>(d.LMASK(2, 2)));
    EXPECT_TRUE(static_cast<bool>(d.LOGDAT(1)));
    EXPECT_FALSE(static_cast<bool>(d.LOGDAT(2)));
    EXPECT_EQ(d.NSET(1), 2);
    EXPECT_EQ(d.KCALC(1), 2);
    EXPECT_EQ(d.NTURNS(1), 1);
    for (const FArray<float>* a : {&d.TSHIFT, &d.AMPS, &d.RAMP, &d.FREQ, &d.AREA}) {
      ASSERT_EQ(a->size(), 1);
      EXPECT_EQ((*a)(1), 0.0f);
    }
    EXPECT_TRUE(static_cast<bool>(s.UseSecondMisfit));  // the errors are positive
    // No word of the sounding before stays: the file's MT sounding is another site.
    EXPECT_EQ(d.H.RotationLabel, "");
    EXPECT_EQ(d.H.StaticShift, 0.0f);
    EXPECT_EQ(d.H.Elevation, 0.0f);
    EXPECT_FALSE(static_cast<bool>(d.H.VoltageCurrentData));
  }
}

TEST(MtWorkRecord, ModesWithoutValuesAndRowsWithoutFrequency) {
  SoundingRecord w;
  ASSERT_EQ(StartMtWorkRecord(w, "W"), 0);
  w.D.H.PointCount = 3;
  w.D.TIME(1, 1) = 10;
  w.D.TIME(2, 1) = 0;  // dropped
  w.D.TIME(3, 1) = 1;
  w.D.VOLTS(1, 1) = 5;
  w.D.VOLTS(3, 1) = 6;
  w.D.VOLTS(2, 3) = 7;  // only on the dropped row
  std::vector<int> flags = {0, 1, 3};
  DropRowsWithoutFrequency(w, &flags);
  EXPECT_EQ(w.D.H.PointCount, 2);
  EXPECT_EQ(flags, (std::vector<int>{0, 3}));
  EXPECT_EQ(w.D.VOLTS(2, 1), 6);
  EXPECT_EQ(w.D.VOLTS(3, 1), kEmptyValue);
  EXPECT_TRUE(MtModeHasValues(w, kMtModeXy));
  EXPECT_FALSE(MtModeHasValues(w, kMtModeYx));
  // The invariant of missing yx values is missing, so that mode has none either.
  ComputeWorkInvariant(w);
  EXPECT_FALSE(MtModeHasValues(w, kMtModeInvariant));
  EXPECT_EQ(w.D.VOLTS(1, 5), kEmptyValue);
}

TEST(MtWorkRecord, NamesFromPaths) {
  EXPECT_EQ(MtBaseName("/data/site/SITE12.LSG"), "SITE12.LSG");
  EXPECT_EQ(MtBaseName("C:\\data\\A.B.LSG"), "A.B.LSG");
  EXPECT_EQ(SoundingNameFromFileName("A.B.LSG"), "A");
  EXPECT_EQ(SoundingNameFromFileName("SITE7.EDI"), "SITE7");
  EXPECT_EQ(SoundingNameFromFileName("ABCDEFGHIJKLMNOPQRSTUVWXYZ.EDI"), "ABCDEFGHIJKLMNOPQRSTUVWX");
}

}  // namespace
