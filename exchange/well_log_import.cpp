#include "exchange/well_log_import.h"

#include <utility>

#include "core/settings_records.h"
#include "core/ui/messages.h"
#include "exchange/flat_column_dialogs.h"
#include "exchange/flat_file_choice.h"
#include "exchange/text_lines.h"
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

template <typename Visit>
int ReadSamples(const std::vector<std::string>& lines, const FlatColumnChoice& ch, int limit, Visit visit) {
  int k = 0;
  ForEachFlatRow(lines, ch, [&](const FlatRow& row) {
    if (k >= limit) return false;
    const SampleRow what = ClassifySampleRow(row, k);
    if (what == SampleRow::kEnd) return false;
    if (what == SampleRow::kSample) visit(++k, row);
    return true;
  });
  return k;
}

struct BusyCursor {
  BusyCursor() { WCursorShape(1); }
  ~BusyCursor() { WCursorShape(0); }
};

}  // namespace

Logical FlatWellLogFromText(std::string_view text, const FlatColumnChoice& choice, bool times1000,
                            const std::string& name, WellLogRecord& w) {
  const std::vector<std::string> lines = SplitTextLines(text);
  FlatColumnChoice ch = choice;
  ch.count = 2;
  const int n = ReadSamples(lines, ch, 1 << 30, [](int, const FlatRow&) {});
  if (n < 2) {
    InfoMessage("Fewer than two samples read from " + name);
    return true;
  }
  WellLogRecord r;
  if (r.WellDepth.allocate(n) != 0 || r.WellResistivity.allocate(n) != 0 ||
      r.CumulativeConductance.allocate(n) != 0 || r.CumulativeResistance.allocate(n) != 0 ||
      r.SegmentBoundaries.allocate(kWellLogSegmentCapacity) != 0)
    return true;
  const int stored = ReadSamples(lines, ch, n, [&](int k, const FlatRow& row) {
    const float depth = times1000 ? row.value[kDepth] * 1000.0f : row.value[kDepth];
    const float rho = row.value[kResistivity];
    r.WellDepth(k) = depth;
    r.WellResistivity(k) = rho;
    if (k > 1) {
      const float step = depth - r.WellDepth(k - 1);
      r.CumulativeConductance(k) = r.CumulativeConductance(k - 1) + step / rho;
      r.CumulativeResistance(k) = r.CumulativeResistance(k - 1) + step * rho;
    }
  });
  if (stored != n) return true;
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

void ImportFlatWellLogFile(WellLogRecord& w, Logical& status) {
  status = true;
  std::string path, text;
  if (!ChooseFlatImportFile("Flat ASCII Well Log File|*.LOG|", "Flat ASCII Well Log File", path)) return;
  ImportColumnDefaultsRecord& c = ImportColumnDefaults;
  if (GTCOLSLOG(c, path, text) != 0) return;
  BusyCursor busy;
  FlatColumnChoice ch;
  ch.column = {c.WellDepthColumn, c.WellResistColumn, 0, 0, 0};
  ch.count = 2;
  ch.firstRow = c.FirstRow;
  ch.lastRow = c.LastRow;
  status = FlatWellLogFromText(text, ch, static_cast<bool>(c.LX1000), FlatNameFromPath(path), w);
}
