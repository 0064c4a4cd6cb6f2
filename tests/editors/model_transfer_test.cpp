// Synthetics into data: the name rule, the columns replaced by data type and value
// count, exact data at noise 0, and two deviates drawn for every point.

#include "editors/model_transfer.h"

#include <gtest/gtest.h>

#include "core/gaussian_deviate.h"
#include "editors/editors_state.h"

namespace {

// A sounding of n points and `values` value columns (VOLTS and SVOLT alike):
// observed 1000 + i, synthetic 10 i + column.
SoundingRecord Sounding(const char* type, int n, int values, int columns) {
  SoundingRecord r;
  r.D.H.DataType = type;
  r.D.H.SoundingName = "Default Data";
  r.D.H.PointCount = n;
  r.D.H.ValueCount = values;
  r.D.VOLTS.allocate(n, columns);
  r.SVOLT.allocate(n, columns);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= columns; ++j) {
      r.D.VOLTS(i, j) = 1000.0f + static_cast<float>(i);
      r.SVOLT(i, j) = 10.0f * static_cast<float>(i) + static_cast<float>(j);
    }
  }
  r.SyntheticsValid = true;
  r.InversionValid = true;
  r.EquivalenceValid = true;
  r.Saved = true;
  return r;
}

TEST(ModelTransferTest, NameGetsAStarAfterItsFirst22Characters) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"Default Data", "Default Data*           "},
      {"ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUV* "},
      {"Default Data*", "Default Data**          "},
      {"", "*                       "},
  };
  for (const auto& c : cases) {
    SoundingRecord r = Sounding("Schlumberger Array", 0, 1, 1);
    r.D.H.SoundingName = c.before;
    TransferSyntheticWithNoise(r, 0.0f);
    EXPECT_EQ(r.D.H.SoundingName.str(), c.after) << c.before;
    // The state words are the result rule's: the transfer leaves them.
    EXPECT_TRUE(static_cast<bool>(r.SyntheticsValid) && static_cast<bool>(r.InversionValid) &&
                static_cast<bool>(r.EquivalenceValid));
  }
}

TEST(ModelTransferTest, ColumnsReplacedByTypeAndValueCount) {
  const struct {
    const char* type;
    int values, columns;
    bool second;
  } cases[] = {
      {"Schlumberger Array", 1, 1, false},
      {"Schlumberger Array", 1, 3, false},  // voltage and current columns stay
      {"Schlumberger Array", 2, 2, true},
      {"Horizontal Coplanar", 2, 2, true},
      {"Magnetotelluric Data", 2, 2, true},
      {"Controlled Source MT", 1, 1, false},  // no second column to write
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.columns));
    SoundingRecord r = Sounding(c.type, 4, c.values, c.columns);
    TransferSyntheticWithNoise(r, 0.0f);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(r.D.VOLTS(i, 1), r.SVOLT(i, 1));
      for (int j = 2; j <= c.columns; ++j)
        EXPECT_EQ(r.D.VOLTS(i, j), (c.second && j == 2) ? r.SVOLT(i, j) : 1000.0f + static_cast<float>(i));
    }
  }
}

TEST(ModelTransferTest, EachPointDrawsTwoDeviatesAndScalesByOnePlusP) {
  SoundingRecord r = Sounding("Schlumberger Array", 5, 1, 1);
  ResetGaussianGenerator();
  ResetEditorsState();
  TransferSyntheticWithNoise(r, 5.0f);
  ResetGaussianGenerator();
  std::int16_t seed = 0;
  for (int i = 1; i <= 5; ++i) {
    const float g1 = GaussianDeviate(seed);
    GaussianDeviate(seed);  // the second value column's deviate, drawn though unused
    EXPECT_FLOAT_EQ(r.D.VOLTS(i, 1), (1.0f + 0.05f * g1) * r.SVOLT(i, 1)) << i;
  }
  EXPECT_EQ(TransferNoiseSeed(), seed);
}

}  // namespace
