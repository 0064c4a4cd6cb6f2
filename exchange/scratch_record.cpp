#include "exchange/scratch_record.h"

#include <utility>

#include "core/data_array_fit.h"
#include "core/new_sounding_header.h"

SoundingData ScratchCopyOfData(const SoundingRecord& s) {
  SoundingData copy = s.D;  // FArray copies contents, never shares
  return copy;
}

int StartNewSoundingScratch(const SoundingRecord& s, const DataTypeName& type, SoundingData& scratch) {
  scratch = ScratchCopyOfData(s);
  scratch.H.DataType = type;
  scratch.H = FreshSoundingHeader(scratch.H);
  // The Schlumberger segments of the old data mean nothing for the new: SHIFTP finds the new ones.
  scratch.H.ShiftCount = 0;
  int st = scratch.ShiftFactors.allocate(0);
  if (st == 0) st = scratch.ShiftSegmentStarts.allocate(0);
  if (st == 0) st = FreshSweepArrays(scratch, 1);
  return st;
}

void CommitScratchData(SoundingData& scratch, SoundingRecord& s) {
  // The readers size their arrays for the most a file may hold; what is kept is
  // what the counts they read name (a failed fit keeps arrays that cover them).
  FitDataArraysToCounts(scratch);
  s.D = std::move(scratch);
  scratch = SoundingData{};
}
