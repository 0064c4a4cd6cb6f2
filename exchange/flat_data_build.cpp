/*
 * Sizes a scratch sounding's arrays, lets the import mark points as rows are read, then moves the
 * scratch data and SVOLT into the record. StartFlatDataBuild must come first.
 */
#include "exchange/flat_data_build.h"

#include <utility>

#include "exchange/scratch_record.h"

int StartFlatDataBuild(const SoundingRecord& s, int n, int rows, int values, bool voltsExtra, int frames,
                       FlatDataBuild& b) {
  SoundingData& d = b.D;
  int st = StartNewSoundingScratch(s, s.D.H.DataType, d);
  st |= d.TIME.allocate(n, rows);
  // With voltsExtra, VOLTS and UVOLTS get two more columns than LMASK, LOGDAT and SVOLT. For
  // example, values 2 gives 4 columns.
  const int columns = values + (voltsExtra ? 2 : 0);
  st |= d.VOLTS.allocate(n, columns);
  st |= d.UVOLTS.allocate(n, columns);
  st |= d.LMASK.allocate(n, values);
  st |= d.LOGDAT.allocate(values);
  st |= b.SVOLT.allocate(n, values);
  // Allocation statuses are OR-ed, so any one failure returns before the header is set.
  if (st != 0) return st;
  d.LMASK.fill(Logical(false));
  d.LOGDAT.fill(Logical(false));
  d.H.PointCount = n;
  d.H.ValueCount = values;
  d.H.FrameCount = frames;
  d.H.AbscissaRows = rows;
  d.NSET(1) = n;
  return 0;
}

bool FlatValueEmpty(float v) { return v == kEmptyValue; }

void MaskFlatPoint(FlatDataBuild& b, int k, int column) {
  FArray<Logical>& mask = b.D.LMASK;
  // A point outside LMASK's rows is ignored.
  if (k < 1 || k > mask.extent1()) return;
  for (int j = 1; j <= mask.extent2(); ++j)
    if (column == 0 || column == j) mask(k, j) = true;
}

void CommitFlatDataBuild(FlatDataBuild& b, const std::string& name, SoundingRecord& s) {
  b.D.H.SoundingName = name;
  CommitScratchData(b.D, s);
  s.SVOLT = std::move(b.SVOLT);
}
