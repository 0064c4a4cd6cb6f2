#include "projectfile/fresh_project_document.h"

#include "core/new_sounding_header.h"

int FreshProjectDocument(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                         ModelGraphFrames& modelFrames, InversionControl& control) {
  s = SoundingRecord{};
  sm = SoundingRecord{};
  dataFrames = DataGraphFrames{};
  modelFrames = ModelGraphFrames{};
  control = InversionControl{};
  // The smooth model's arrays as a file of no smooth parameters gives them: empty.
  int st = BuildDefaultSounding(s, sm);
  if (st == 0) st = AllocateModelArrays(sm.M);
  if (st != 0) {
    s = SoundingRecord{};
    sm = SoundingRecord{};
    return st;
  }
  // The start-up sounding's data are no file's: a file gives its own header
  // (its DATAHEAD sets up every data array), over the words a new sounding has.
  s.D = SoundingData{};
  s.D.H = FreshSoundingHeader(SoundingDataHeader{});
  s.SVOLT = FArray<float>{};
  sm.SVOLT = FArray<float>{};
  s.Saved = false;
  CopyDataPartToSmooth(s, sm);
  return 0;
}
