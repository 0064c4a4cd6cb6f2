#pragma once
// The scratch record of an import: the import reads into a deep copy of the
// sounding's data part and the copy replaces S's data part only when the
// import succeeded, so a failed or cancelled import leaves S (and SM, which
// shares S's data arrays) exactly as they were.

#include "core/sounding_record.h"

// A deep copy of s's data part: the whole header and every array, sharing no
// storage with s or with the smooth-model record's view of it.
SoundingData ScratchCopyOfData(const SoundingRecord& s);

// The scratch of an import that makes a new sounding of `type` (blank when the
// file names it): a deep copy of s's data arrays under the header a new
// sounding of that type starts from (FreshSoundingHeader: nothing of the old
// sounding's location, units, labels or shift choices; the words the command's
// parameter dialog chose, as s holds them), with fresh per-sweep arrays of one
// sweep (FreshSweepArrays) and no Schlumberger segments (SHIFTP finds them). Returns 0, or non-zero when an
// array cannot be had.
int StartNewSoundingScratch(const SoundingRecord& s, const DataTypeName& type, SoundingData& scratch);

// s's data part becomes the scratch's (moved in; scratch is left empty), its
// arrays fitted to its counts (FitDataArraysToCounts).
// Nothing else of s changes. The smooth-model record keeps seeing the old
// arrays until the document reset shares the new ones with it.
void CommitScratchData(SoundingData& scratch, SoundingRecord& s);
