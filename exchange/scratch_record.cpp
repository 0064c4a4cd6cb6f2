#include "exchange/scratch_record.h"

#include <utility>

SoundingData ScratchCopyOfData(const SoundingRecord& s) {
  SoundingData copy = s.D;  // FArray copies contents, never shares
  return copy;
}

void CommitScratchData(SoundingData& scratch, SoundingRecord& s) {
  s.D = std::move(scratch);
  scratch = SoundingData{};
}
