#include "exchange/flat_data_imports.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/core_state.h"
#include "core/new_sounding_header.h"
#include "core/settings_records.h"
#include "editors/abscissa_check.h"
#include "editors/coil_geometry_check.h"
#include "editors/editors_state.h"
#include "exchange/exchange_state.h"
#include "exchange/flat_column_dialogs.h"
#include "exchange/flat_data_build.h"
#include "exchange/flat_file_choice.h"
#include "exchange/flat_row_source.h"
#include "forward/forward_state.h"
#include "forward/maxmin_fixed_record.h"
#include "forward/segment_shifts.h"

namespace {

// The coil geometry a row gives (quantities kCoilFrequency, kCoilSpacing,
// kCoilHeight from the row's words at those indices; -1: not in the row), by
// the rule of the MaxMin and EM conductivity editors; "" when the row holds
// every number and the geometry holds.
std::string CoilRowFault(const FlatRow& row, std::initializer_list<std::pair<int, int>> quantities) {
  // A frequency's word is read in the wider sense of the abscissa readers
  // (NaN or Inf text, values beyond or below single precision), so that the
  // rule names it.
  FlatRow read = row;
  for (const auto& [quantity, index] : quantities) {
    if (quantity != kCoilFrequency || !read.wideNumber[index]) continue;
    read.failed[index] = false;
    read.value[index] = read.wide[index];
  }
  std::string fault = FlatRowUnreadFault(read);
  if (!fault.empty()) return fault;
  for (const auto& [quantity, index] : quantities) {
    if (const char* broken = CoilGeometryFault(read.value[index], quantity)) return broken;
  }
  return "";
}

// Point k of the build holds the empty value 1e20 (no reading) in one of its
// abscissae (every value of the point masked) or values (that value masked,
// in column order).
void MaskEmptyReadings(FlatDataBuild& b, int k, std::initializer_list<float> abscissae,
                       std::initializer_list<float> values) {
  for (float a : abscissae)
    if (FlatValueEmpty(a)) MaskFlatPoint(b, k);
  int column = 0;
  for (float v : values) {
    ++column;
    if (FlatValueEmpty(v)) MaskFlatPoint(b, k, column);
  }
}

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

// The words of a row other than the abscissa (column index 0) all converted,
// and the abscissa's word a number in the wider sense (NaN or Inf text, a
// value beyond or below single precision), which the abscissa rule refuses.
bool AbscissaAndOtherWordsRead(const FlatRow& row) {
  for (int j = 1; j < kFlatMaxColumns; ++j)
    if (row.failed[j]) return false;
  return !row.present[0] || row.wideNumber[0];
}

// MT: the frequency, resistivity and phase words reached and converted, and
// the frequency (or the period, and the frequency it gives) positive, finite
// and normal by the MT editor's rule; resistivity and phase are not checked.
std::string MtRowFault(const FlatRow& row, const FlatColumnChoice& ch, bool periodInput) {
  if (!AbscissaAndOtherWordsRead(row)) return kFlatRowUnread;
  for (int j = 0; j < 3; ++j) {
    if (!FlatColumnReached(row, ch.column[j])) return kFlatRowUnread;
  }
  const float v = row.wide[0];
  if (const char* broken = AbscissaFault(v, periodInput ? kAbscissaPeriod : kAbscissaFrequency))
    return broken;
  if (const char* broken = periodInput ? ConvertedAbscissaFault(1.0f / v, kAbscissaFrequency) : nullptr)
    return broken;
  return "";
}

}  // namespace

Logical FlatMaxMinFromSource(FlatRowSource& src, const FlatColumnChoice& choice, const std::string& name,
                             SoundingRecord& s) {
  const int mode = s.D.H.SoundingMode >= 1 && s.D.H.SoundingMode <= 3 ? s.D.H.SoundingMode : 1;
  if (!FlatNeededColumnsChosen(choice, {0, 1, 2})) return true;
  // The varying quantity (numbered as the modes are) is read; the fixed ones
  // were checked in the new-sounding dialog.
  const auto fault = [mode](const FlatRow& row) { return CoilRowFault(row, {{mode, 0}}); };
  FlatDataBuild b;
  const int n = ReadFlatPoints(
      src, choice, fault,
      [&](int k, const FlatRow& row) {
        b.D.TIME(k, mode) = row.value[0];
        b.D.VOLTS(k, 1) = row.value[1];
        b.D.VOLTS(k, 2) = row.value[2];
        MaskEmptyReadings(b, k, {row.value[0]}, {row.value[1], row.value[2]});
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

Logical FlatEmConductivityFromSource(FlatRowSource& src, const FlatColumnChoice& choice,
                                     const std::string& name, SoundingRecord& s) {
  const bool hmd = choice.column[3] > 0, vmd = choice.column[4] > 0;
  if (!hmd && !vmd) return true;
  const auto fault = [](const FlatRow& row) {
    return CoilRowFault(row, {{kCoilFrequency, 0}, {kCoilSpacing, 1}, {kCoilHeight, 2}});
  };
  FlatDataBuild b;
  const int n = ReadFlatPoints(
      src, choice, fault,
      [&](int k, const FlatRow& row) {
        for (int r = 1; r <= 3; ++r) b.D.TIME(k, r) = row.value[r - 1];
        b.D.VOLTS(k, 1) = row.value[3];
        b.D.VOLTS(k, 2) = row.value[4];
        MaskEmptyReadings(b, k, {row.value[0], row.value[1], row.value[2]}, {row.value[3], row.value[4]});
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

Logical FlatMtFromSource(FlatRowSource& src, const FlatColumnChoice& choice, bool periodInput,
                         const std::string& name, SoundingRecord& s) {
  if (!FlatNeededColumnsChosen(choice, {0, 1, 2})) return true;
  FlatDataBuild b;
  const auto fault = [&](const FlatRow& row) { return MtRowFault(row, choice, periodInput); };
  const int n = ReadFlatPoints(
      src, choice, fault,
      [&](int k, const FlatRow& row) {
        // An empty period gives no frequency: it stays the empty value.
        const float abscissa = row.value[0];
        b.D.TIME(k, 1) = periodInput && !FlatValueEmpty(abscissa) ? 1.0f / abscissa : abscissa;
        b.D.VOLTS(k, 1) = row.value[1];
        b.D.VOLTS(k, 2) = row.value[2];
        MaskEmptyReadings(b, k, {abscissa}, {row.value[1], row.value[2]});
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
  // Error columns that hold no positive error weigh nothing.
  s.UseSecondMisfit = ErrorsWeighTheData(s.D);
  SHIFTP(s);
  return false;
}

Logical FlatTemFromSource(FlatRowSource& src, const FlatColumnChoice& choice, int timeUnits,
                          const std::string& name, SoundingRecord& s) {
  if (!FlatNeededColumnsChosen(choice, {0, 1})) return true;
  // A positive gate time in ms from the chosen unit (1 us, 2 ms, 3 s).
  const auto milliseconds = [timeUnits](float t) {
    return timeUnits == 1 ? t / 1000.0f : timeUnits == 3 ? t * 1000.0f : t;
  };
  // Times positive, finite and normal by the TEM editor's rule, in ms too
  // (one too large or too small there is refused so); voltages are taken as
  // they are.
  const auto fault = [&](const FlatRow& row) {
    if (row.kind != FlatRowKind::kFull || !AbscissaAndOtherWordsRead(row)) return std::string(kFlatRowUnread);
    if (const char* broken = AbscissaFault(row.wide[0], kAbscissaTime)) return std::string(broken);
    if (const char* broken = ConvertedAbscissaFault(milliseconds(row.value[0]), kAbscissaTime))
      return std::string(broken);
    return std::string();
  };
  // Sweeps: a time below the one before (as read) starts the next. An empty
  // time (a point kept without its gate) neither starts one nor ends one.
  int sweeps = 0;
  float previous = 0.0f;
  ForEachFlatRow(src, choice, [&](const FlatRow& row) {
    if (!fault(row).empty() || FlatValueEmpty(row.value[0])) return true;
    if (sweeps == 0 || row.value[0] < previous) ++sweeps;
    previous = row.value[0];
    return true;
  });
  if (src.cancelled) return true;
  sweeps = std::max(sweeps, 1);

  FlatDataBuild b;
  std::vector<int> ends;  // last point of each sweep but the last
  bool seen = false;      // a gate time before this point
  const int n = ReadFlatPoints(
      src, choice, fault,
      [&](int k, const FlatRow& row) {
        const float t = row.value[0];
        b.D.VOLTS(k, 1) = row.value[1];
        MaskEmptyReadings(b, k, {t}, {row.value[1]});
        if (FlatValueEmpty(t)) {  // no gate time to convert
          b.D.TIME(k, 1) = kEmptyValue;
          return;
        }
        if (seen && t < previous && static_cast<int>(ends.size()) + 1 < sweeps) ends.push_back(k - 1);
        seen = true;
        previous = t;
        b.D.TIME(k, 1) = milliseconds(t);
      },
      [&](int count) { return StartFlatDataBuild(s, count, 2, 1, false, 1, b) == 0; });
  if (n < 0) return true;
  SoundingData& d = b.D;
  d.LOGDAT(1) = true;
  // The sweeps' parameters are typed in the TEM editor next: none is left from the sounding before.
  if (FreshSweepArrays(d, sweeps) != 0) return true;
  for (int j = 1; j <= sweeps; ++j) d.NSET(j) = j <= static_cast<int>(ends.size()) ? ends[j - 1] : n;
  CommitFlatDataBuild(b, name, s);
  SHIFTP(s);
  return false;
}

// The same over texts in memory.
Logical FlatMaxMinFromText(std::string_view text, const FlatColumnChoice& choice, const std::string& name,
                           SoundingRecord& s) {
  FlatRowSource src;
  FlatRowSourceFromText(text, name, src);
  return FlatMaxMinFromSource(src, choice, name, s);
}

Logical FlatEmConductivityFromText(std::string_view text, const FlatColumnChoice& choice,
                                   const std::string& name, SoundingRecord& s) {
  FlatRowSource src;
  FlatRowSourceFromText(text, name, src);
  return FlatEmConductivityFromSource(src, choice, name, s);
}

Logical FlatMtFromText(std::string_view text, const FlatColumnChoice& choice, bool periodInput,
                       const std::string& name, SoundingRecord& s) {
  FlatRowSource src;
  FlatRowSourceFromText(text, name, src);
  return FlatMtFromSource(src, choice, periodInput, name, s);
}

Logical FlatTemFromText(std::string_view text, const FlatColumnChoice& choice, int timeUnits,
                        const std::string& name, SoundingRecord& s) {
  FlatRowSource src;
  FlatRowSourceFromText(text, name, src);
  return FlatTemFromSource(src, choice, timeUnits, name, s);
}

namespace {

bool ChooseFile(const char* label, std::string& path) {
  const std::string filter = std::string(label) + "|*.DAT|";
  return ChooseFlatImportFile(filter, label, path);
}

// Reads the chosen file through `read` (passes: the reads of the file it makes).
template <typename Read>
Logical ReadChosenFile(const std::string& path, const FlatColumnChoice& choice, int passes, Read read) {
  FlatRowSource src;
  if (OpenFlatRowSource(path, passes, src) != 0) return true;
  return RunFlatImport(src, choice, [&] { return read(src); });
}

}  // namespace

void ImportFlatMaxMinData(SoundingRecord& s, Logical& status) {
  status = true;
  std::string path;
  if (!ChooseFile("Flat ASCII MaxMin Data File", path)) return;
  ImportColumnDefaultsRecord& c = ImportColumnDefaults;
  if (GTCOLSMM(c, path, s.D.H.SoundingMode) != 0) return;
  const FlatColumnChoice ch = Choice({c.FrequencyColumn, c.InPhaseColumn, c.QuadratureColumn});
  status = ReadChosenFile(path, ch, 2, [&](FlatRowSource& src) {
    return FlatMaxMinFromSource(src, ch, FlatNameFromPath(path), s);
  });
}

void ImportFlatEmConductivityData(SoundingRecord& s, Logical& status) {
  status = true;
  std::string path;
  if (!ChooseFile("Flat ASCII EM Conductivity Data File", path)) return;
  ImportColumnDefaultsRecord& c = ImportColumnDefaults;
  if (GTCOLSEMS(c, HmdColumn, path) != 0) return;
  const FlatColumnChoice ch =
      Choice({c.FrequencyColumn, c.SpaceColumn, c.HeightColumn, HmdColumn, c.VoltageColumn});
  status = ReadChosenFile(path, ch, 2, [&](FlatRowSource& src) {
    return FlatEmConductivityFromSource(src, ch, FlatNameFromPath(path), s);
  });
}

void ImportFlatMtData(SoundingRecord& s, Logical& status) {
  status = true;
  std::string path;
  if (!ChooseFile("Flat ASCII MT Data File", path)) return;
  ImportColumnDefaultsRecord& c = ImportColumnDefaults;
  if (GTCOLSMT(c, FlatMtPeriodInput, path) != 0) return;
  const FlatColumnChoice ch = Choice(
      {c.FrequencyColumn, c.ModelResistColumn, c.ResistivityColumn, c.RhoErrorColumn, c.PhaseErrorColumn});
  status = ReadChosenFile(path, ch, 2, [&](FlatRowSource& src) {
    return FlatMtFromSource(src, ch, static_cast<bool>(FlatMtPeriodInput), FlatNameFromPath(path), s);
  });
}

void ImportFlatTemData(SoundingRecord& s, Logical& status) {
  status = true;
  std::string path;
  if (!ChooseFile("Flat ASCII TEM Data File", path)) return;
  ImportColumnDefaultsRecord& c = ImportColumnDefaults;
  if (GTCOLSTEM(c, path) != 0) return;
  const FlatColumnChoice ch = Choice({c.TimeColumn, c.VoltageColumn});
  status = ReadChosenFile(path, ch, 3, [&](FlatRowSource& src) {
    return FlatTemFromSource(src, ch, TimeUnitCode, FlatNameFromPath(path), s);
  });
}
