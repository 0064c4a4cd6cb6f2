#include "exchange/scratch_record.h"

#include <gtest/gtest.h>

namespace {

TEST(ScratchRecord, CopySharesNothingAndCommitReplacesOnlyTheDataPart) {
  SoundingRecord s, sm;
  ASSERT_EQ(BuildDefaultSounding(s, sm), 0);
  CopyDataPartToSmooth(s, sm);
  const SoundingData before = s.D;
  const float firstValue = s.D.VOLTS(1, 1);
  s.PercentMisfit = 12.5f;

  SoundingData scratch = ScratchCopyOfData(s);
  EXPECT_FALSE(scratch.VOLTS.sharesStorageWith(s.D.VOLTS));
  scratch.VOLTS(1, 1) = firstValue + 1.0f;
  scratch.H.SoundingName = "Scratch";
  scratch.H.PointCount = 1;
  scratch.H.AbscissaRows = 1;
  scratch.TIME.allocate(1, 1);

  // Until the commit, S and SM see nothing of the scratch work.
  EXPECT_EQ(s.D.VOLTS(1, 1), firstValue);
  EXPECT_EQ(sm.D.VOLTS(1, 1), firstValue);
  EXPECT_EQ(s.D.H.SoundingName, before.H.SoundingName);
  EXPECT_EQ(s.D.TIME.size(), before.TIME.size());

  CommitScratchData(scratch, s);
  EXPECT_EQ(s.D.H.SoundingName, "Scratch");
  EXPECT_EQ(s.D.H.PointCount, 1);
  EXPECT_EQ(s.D.TIME.size(), 1);
  EXPECT_EQ(s.D.VOLTS(1, 1), firstValue + 1.0f);
  // The scratch's arrays are cut to its one point: nothing past the counts is kept.
  EXPECT_EQ(s.D.VOLTS.extent1(), 1);
  EXPECT_EQ(s.D.LMASK.extent1(), 1);
  EXPECT_EQ(s.PercentMisfit, 12.5f);        // state words are not the data part
  EXPECT_EQ(sm.D.VOLTS(1, 1), firstValue);  // SM keeps the old arrays until the reset
  EXPECT_EQ(scratch.TIME.size(), 0);
}

}  // namespace
