#include "exchange/well_log_import.h"

#include <cmath>
#include <new>
#include <utility>

#include "core/core_state.h"
#include "core/settings_records.h"
#include "core/ui/messages.h"
#include "core/well_log_depths.h"
#include "exchange/flat_column_dialogs.h"
#include "exchange/flat_file_choice.h"
#include "exchange/flat_row_source.h"
#include "kit/kit.h"

namespace {

enum { kDepth = 0, kResistivity = 1 };

enum class SampleRow { kSkip, kSample, kEnd };

SampleRow ClassifySampleRow(const FlatRow& row, int k) {
  if (row.kind != FlatRowKind::kFull) return SampleRow::kSkip;
  if (k == 0 && row.anyFailed()) return SampleRow::kSkip;
  if (row.failed[kDepth]) return SampleRow::kEnd;
  const float rho = row.failed[kResistivity] ? 0.0f : row.value[kResistivity];
  return rho > 0.0f ? SampleRow::kSample : SampleRow::kSkip;
}

// One sample as stored: depth (x 1000 when asked), resistivity, and the
// running conductance and resistance down to it.
struct Sample {
  float depth = 0.0f, rho = 0.0f, conductance = 0.0f, resistance = 0.0f;
};

// Visits the samples of the rows in order, up to `limit`, the running sums
// taking each depth step times `sign` (DownHoleSign: -1 for elevations). A
// depth beyond single precision once scaled counts as a depth that does not
// convert; a row whose running conductance or resistance would lie beyond
// single precision is skipped like one whose resistivity does not convert
// (the sign changes no magnitude, so both passes keep the same rows).
template <typename Visit>
int ReadSamples(FlatRowSource& src, const FlatColumnChoice& ch, bool times1000, float sign, int limit,
                Visit visit) {
  int k = 0;
  Sample last;
  ForEachFlatRow(src, ch, [&](const FlatRow& row) {
    if (k >= limit) return false;
    SampleRow what = ClassifySampleRow(row, k);
    Sample next;
    if (what == SampleRow::kSample && !ScaledValue(row.value[kDepth], times1000 ? 1000.0f : 1.0f, next.depth))
      what = k == 0 ? SampleRow::kSkip : SampleRow::kEnd;
    if (what == SampleRow::kEnd) return false;
    if (what != SampleRow::kSample) return true;
    next.rho = row.value[kResistivity];
    if (k > 0) {
      const float step = sign * (next.depth - last.depth);
      next.conductance = last.conductance + step / next.rho;
      next.resistance = last.resistance + step * next.rho;
      if (!std::isfinite(next.conductance) || !std::isfinite(next.resistance)) return true;
    }
    last = next;
    visit(++k, next);
    return true;
  });
  return k;
}

struct BusyCursor {
  BusyCursor() { WCursorShape(1); }
  ~BusyCursor() { WCursorShape(0); }
};

}  // namespace

Logical FlatWellLogFromSource(FlatRowSource& src, const FlatColumnChoice& choice, bool times1000,
                              const std::string& name, WellLogRecord& w) {
  FlatColumnChoice ch = choice;
  ch.count = 2;
  // The counting pass also finds which way the depths run down the hole.
  float firstDepth = 0.0f, lastDepth = 0.0f;
  const int n = FlatNeededColumnsChosen(ch, {kDepth, kResistivity})
                    ? ReadSamples(src, ch, times1000, 1.0f, 1 << 30,
                                  [&](int k, const Sample& sample) {
                                    if (k == 1) firstDepth = sample.depth;
                                    lastDepth = sample.depth;
                                  })
                    : 0;
  if (src.cancelled) return true;
  if (n < 2) {
    InfoMessage("Fewer than two samples read from " + name);
    return true;
  }
  WellLogRecord r;
  if (r.WellDepth.allocate(n) != 0 || r.WellResistivity.allocate(n) != 0 ||
      r.CumulativeConductance.allocate(n) != 0 || r.CumulativeResistance.allocate(n) != 0 ||
      r.SegmentBoundaries.allocate(kWellLogSegmentCapacity) != 0) {
    src.noMemory = true;
    return true;
  }
  const float sign = DownHoleSign(firstDepth, lastDepth);
  const int stored = ReadSamples(src, ch, times1000, sign, n, [&](int k, const Sample& sample) {
    r.WellDepth(k) = sample.depth;
    r.WellResistivity(k) = sample.rho;
    r.CumulativeConductance(k) = sample.conductance;
    r.CumulativeResistance(k) = sample.resistance;
  });
  if (src.cancelled || stored != n) return true;
  r.WellName = name;
  r.SampleCount = n;
  r.SegmentCapacity = kWellLogSegmentCapacity;
  r.SegmentCount = 2;
  r.SegmentBoundaries(1) = 1;
  r.SegmentBoundaries(2) = n;
  r.StopAtDepthReversal = w.StopAtDepthReversal;
  w = std::move(r);
  return false;
}

Logical FlatWellLogFromText(std::string_view text, const FlatColumnChoice& choice, bool times1000,
                            const std::string& name, WellLogRecord& w) {
  FlatRowSource src;
  FlatRowSourceFromText(text, name, src);
  return FlatWellLogFromSource(src, choice, times1000, name, w);
}

void ImportFlatWellLogFile(WellLogRecord& w, Logical& status) {
  status = true;
  std::string path;
  if (!ChooseFlatImportFile("Flat ASCII Well Log File|*.LOG|", "Flat ASCII Well Log File", path)) return;
  ImportColumnDefaultsRecord& c = ImportColumnDefaults;
  if (GTCOLSLOG(c, path) != 0) return;
  FlatColumnChoice ch;
  ch.column = {c.WellDepthColumn, c.WellResistColumn, 0, 0, 0};
  ch.count = 2;
  ch.firstRow = c.FirstRow;
  ch.lastRow = c.LastRow;
  FlatRowSource src;
  if (OpenFlatRowSource(path, 2, src) != 0) return;
  {
    BusyCursor busy;
    try {
      status = FlatWellLogFromSource(src, ch, static_cast<bool>(c.LX1000), FlatNameFromPath(path), w);
    } catch (const std::bad_alloc&) {
      src.noMemory = true;
      status = true;
    }
  }
  EndImportProgress(src.progress);
  if (src.noMemory) InfoMessage("Cannot allocate data arrays");
}
