#include "exchange/flat_data_imports.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/core_state.h"
#include "core/settings_records.h"
#include "editors/editors_state.h"
#include "exchange/exchange_state.h"
#include "exchange/flat_column_dialogs.h"
#include "exchange/flat_data_build.h"
#include "exchange/flat_file_choice.h"
#include "exchange/text_lines.h"
#include "forward/forward_state.h"
#include "forward/maxmin_fixed_record.h"
#include "forward/segment_shifts.h"

namespace {

bool Accepted(const FlatRow& row) { return row.kind == FlatRowKind::kFull && !row.anyFailed(); }

FlatColumnChoice Choice(std::initializer_list<int> columns) {
  const ImportColumnDefaultsRecord& c = ImportColumnDefaults;
  FlatColumnChoice ch;
  int j = 0;
  for (int col : columns) ch.column[j++] = col;
  ch.count = j;
  ch.firstRow = c.FirstRow;
  ch.lastRow = c.LastRow;
  return ch;
}

// Counts the accepted rows, then stores them one by one (never more than counted).
template <typename Accept, typename Store>
int TwoPasses(const std::vector<std::string>& lines, const FlatColumnChoice& ch, Accept accept, Store store,
              const std::function<bool(int)>& build) {
  int n = 0;
  ForEachFlatRow(lines, ch, [&](const FlatRow& row) {
    if (accept(row)) ++n;
    return true;
  });
  if (!build(n)) return -1;
  int k = 0;
  ForEachFlatRow(lines, ch, [&](const FlatRow& row) {
    if (!accept(row)) return true;
    if (k >= n) return false;
    store(++k, row);
    return true;
  });
  return n;
}

// MT: the frequency, resistivity and phase words reached and converted.
bool MtAccepted(const FlatRow& row, const FlatColumnChoice& ch, bool periodInput) {
  if (row.anyFailed()) return false;
  for (int j = 0; j < 3; ++j) {
    if (!FlatColumnReached(row, ch.column[j])) return false;
  }
  if (periodInput && !(std::fabs(row.value[0]) > 0.0f && std::isfinite(1.0f / row.value[0]))) return false;
  return true;
}

// Resizes a per-sweep array to `sweeps`, new entries copying the last old one
// (or `fresh` when there was none), and at least `least`.
template <typename T>
int ResizeSweepArray(FArray<T>& a, int sweeps, T fresh, T least) {
  const FArray<T> old = a;
  if (a.allocate(sweeps) != 0) return 1;
  for (int j = 1; j <= sweeps; ++j) {
    T v = j <= old.size() ? old(j) : (old.size() > 0 ? old(old.size()) : fresh);
    a(j) = std::max(v, least);
  }
  return 0;
}

}  // namespace

Logical FlatMaxMinFromText(std::string_view text, const FlatColumnChoice& choice, const std::string& name,
                           SoundingRecord& s) {
  const std::vector<std::string> lines = SplitTextLines(text);
  const int mode = s.D.H.SoundingMode >= 1 && s.D.H.SoundingMode <= 3 ? s.D.H.SoundingMode : 1;
  FlatDataBuild b;
  const int n = TwoPasses(
      lines, choice, Accepted,
      [&](int k, const FlatRow& row) {
        b.D.TIME(k, mode) = row.value[0];
        b.D.VOLTS(k, 1) = row.value[1];
        b.D.VOLTS(k, 2) = row.value[2];
      },
      [&](int count) {
        if (StartFlatDataBuild(s, count, 3, 2, false, 1, b) != 0) return false;
        const MaxMinFixedRecord& f = MaxMinFixedParameters;
        for (int k = 1; k <= count; ++k) {
          b.D.TIME(k, 1) = f.Frequency;
          b.D.TIME(k, 2) = f.Spacing;
          b.D.TIME(k, 3) = f.Height;
        }
        return true;
      });
  if (n < 0) return true;
  CommitFlatDataBuild(b, name, s);
  SHIFTP(s);
  return false;
}

Logical FlatEmConductivityFromText(std::string_view text, const FlatColumnChoice& choice,
                                   const std::string& name, SoundingRecord& s) {
  const bool hmd = choice.column[3] > 0, vmd = choice.column[4] > 0;
  if (!hmd && !vmd) return true;
  const std::vector<std::string> lines = SplitTextLines(text);
  FlatDataBuild b;
  const int n = TwoPasses(
      lines, choice, Accepted,
      [&](int k, const FlatRow& row) {
        for (int r = 1; r <= 3; ++r) b.D.TIME(k, r) = row.value[r - 1];
        b.D.VOLTS(k, 1) = row.value[3];
        b.D.VOLTS(k, 2) = row.value[4];
      },
      [&](int count) { return StartFlatDataBuild(s, count, 3, 2, false, 1, b) == 0; });
  if (n < 0) return true;
  b.D.LOGDAT.fill(Logical(true));
  b.D.H.SoundingMode = hmd && vmd ? 1 : (hmd ? 2 : 3);
  b.D.H.VoltageCurrentData = false;
  CommitFlatDataBuild(b, name, s);
  SHIFTP(s);
  return false;
}

Logical FlatMtFromText(std::string_view text, const FlatColumnChoice& choice, bool periodInput,
                       const std::string& name, SoundingRecord& s) {
  const std::vector<std::string> lines = SplitTextLines(text);
  FlatDataBuild b;
  const auto accept = [&](const FlatRow& row) { return MtAccepted(row, choice, periodInput); };
  const int n = TwoPasses(
      lines, choice, accept,
      [&](int k, const FlatRow& row) {
        b.D.TIME(k, 1) = periodInput ? 1.0f / row.value[0] : row.value[0];
        b.D.VOLTS(k, 1) = row.value[1];
        b.D.VOLTS(k, 2) = row.value[2];
        if (row.kind == FlatRowKind::kFull) {
          b.D.UVOLTS(k, 1) = row.value[3];
          b.D.UVOLTS(k, 2) = row.value[4];
        }
      },
      [&](int count) { return StartFlatDataBuild(s, count, 1, 2, false, 2, b) == 0; });
  if (n < 0) return true;
  b.D.LOGDAT(1) = true;
  b.D.H.VoltageCurrentData = false;
  CommitFlatDataBuild(b, name, s);
  s.UseSecondMisfit = choice.column[3] > 0 || choice.column[4] > 0;
  SHIFTP(s);
  return false;
}

Logical FlatTemFromText(std::string_view text, const FlatColumnChoice& choice, int timeUnits,
                        const std::string& name, SoundingRecord& s) {
  const std::vector<std::string> lines = SplitTextLines(text);
  // Gate times in ms from the chosen unit (1 us, 2 ms, 3 s); a time beyond
  // single precision in ms refuses its row like a word that does not convert.
  const auto milliseconds = [timeUnits](float t, float& ms) {
    if (timeUnits == 1) {
      ms = t / 1000.0f;
      return true;
    }
    return ScaledValue(t, timeUnits == 3 ? 1000.0f : 1.0f, ms);
  };
  const auto accept = [&](const FlatRow& row) {
    float ms = 0.0f;
    return Accepted(row) && milliseconds(row.value[0], ms);
  };
  // Sweeps: a time below the one before (as read) starts the next.
  int sweeps = 0;
  float previous = 0.0f;
  ForEachFlatRow(lines, choice, [&](const FlatRow& row) {
    if (!accept(row)) return true;
    if (sweeps == 0 || row.value[0] < previous) ++sweeps;
    previous = row.value[0];
    return true;
  });
  sweeps = std::max(sweeps, 1);

  FlatDataBuild b;
  std::vector<int> ends;  // last point of each sweep but the last
  const int n = TwoPasses(
      lines, choice, accept,
      [&](int k, const FlatRow& row) {
        const float t = row.value[0];
        if (k > 1 && t < previous && static_cast<int>(ends.size()) + 1 < sweeps) ends.push_back(k - 1);
        previous = t;
        milliseconds(t, b.D.TIME(k, 1));
        b.D.VOLTS(k, 1) = row.value[1];
      },
      [&](int count) { return StartFlatDataBuild(s, count, 2, 1, false, 1, b) == 0; });
  if (n < 0) return true;
  SoundingData& d = b.D;
  d.LOGDAT(1) = true;
  const int oldSweeps = s.D.H.SweepCount;
  const bool resize = sweeps != oldSweeps;
  if (resize || d.NSET.size() < sweeps || d.KCALC.size() < sweeps) {
    int st = 0;
    st |= ResizeSweepArray(d.AMPS, sweeps, 0.0f, -1e30f);
    st |= ResizeSweepArray(d.RAMP, sweeps, 0.0f, -1e30f);
    st |= ResizeSweepArray(d.FREQ, sweeps, 0.0f, -1e30f);
    st |= ResizeSweepArray(d.AREA, sweeps, 0.0f, -1e30f);
    st |= ResizeSweepArray(d.TSHIFT, sweeps, 0.0f, -1e30f);
    st |= ResizeSweepArray(d.NTURNS, sweeps, 1, 1);
    st |= ResizeSweepArray(d.SweepIntegerA, sweeps, 0, INT32_MIN);
    st |= ResizeSweepArray(d.SweepIntegerB, sweeps, 0, INT32_MIN);
    st |= d.NSET.allocate(sweeps);
    st |= d.KCALC.allocate(sweeps);
    if (st != 0) return true;
    for (int j = 1; j <= sweeps; ++j) d.KCALC(j) = (2 * j) % 14;
  }
  d.H.SweepCount = sweeps;
  for (int j = 1; j <= sweeps; ++j) d.NSET(j) = j <= static_cast<int>(ends.size()) ? ends[j - 1] : n;
  CommitFlatDataBuild(b, name, s);
  SHIFTP(s);
  return false;
}

namespace {

bool ChooseAndRead(const char* label, std::string& path) {
  const std::string filter = std::string(label) + "|*.DAT|";
  return ChooseFlatImportFile(filter, label, path);
}

}  // namespace

void ImportFlatMaxMinData(SoundingRecord& s, Logical& status) {
  status = true;
  std::string path, text;
  if (!ChooseAndRead("Flat ASCII MaxMin Data File", path)) return;
  ImportColumnDefaultsRecord& c = ImportColumnDefaults;
  if (GTCOLSMM(c, path, s.D.H.SoundingMode, text) != 0) return;
  status = FlatMaxMinFromText(text, Choice({c.FrequencyColumn, c.InPhaseColumn, c.QuadratureColumn}),
                              FlatNameFromPath(path), s);
}

void ImportFlatEmConductivityData(SoundingRecord& s, Logical& status) {
  status = true;
  std::string path, text;
  if (!ChooseAndRead("Flat ASCII EM Conductivity Data File", path)) return;
  ImportColumnDefaultsRecord& c = ImportColumnDefaults;
  if (GTCOLSEMS(c, HmdColumn, path, text) != 0) return;
  status = FlatEmConductivityFromText(
      text, Choice({c.FrequencyColumn, c.SpaceColumn, c.HeightColumn, HmdColumn, c.VoltageColumn}),
      FlatNameFromPath(path), s);
}

void ImportFlatMtData(SoundingRecord& s, Logical& status) {
  status = true;
  std::string path, text;
  if (!ChooseAndRead("Flat ASCII MT Data File", path)) return;
  ImportColumnDefaultsRecord& c = ImportColumnDefaults;
  if (GTCOLSMT(c, FlatMtPeriodInput, path, text) != 0) return;
  status = FlatMtFromText(text,
                          Choice({c.FrequencyColumn, c.ModelResistColumn, c.ResistivityColumn,
                                  c.RhoErrorColumn, c.PhaseErrorColumn}),
                          static_cast<bool>(FlatMtPeriodInput), FlatNameFromPath(path), s);
}

void ImportFlatTemData(SoundingRecord& s, Logical& status) {
  status = true;
  std::string path, text;
  if (!ChooseAndRead("Flat ASCII TEM Data File", path)) return;
  ImportColumnDefaultsRecord& c = ImportColumnDefaults;
  if (GTCOLSTEM(c, path, text) != 0) return;
  status =
      FlatTemFromText(text, Choice({c.TimeColumn, c.VoltageColumn}), TimeUnitCode, FlatNameFromPath(path), s);
}
