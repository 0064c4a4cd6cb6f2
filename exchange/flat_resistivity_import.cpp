#include "exchange/flat_resistivity_import.h"

#include "core/core_state.h"
#include "core/settings_records.h"
#include "editors/apparent_resistivity_vi.h"
#include "exchange/flat_column_dialogs.h"
#include "exchange/flat_data_build.h"
#include "exchange/flat_file_choice.h"
#include "exchange/flat_row_source.h"
#include "forward/segment_shifts.h"

namespace {

enum { kSpacing = 0, kValue = 1, kMn = 2, kCurrent = 3, kIp = 4 };

bool Accepted(const FlatRow& row) { return row.kind == FlatRowKind::kFull && !row.anyFailed(); }

void ImportResistivity(SoundingRecord& s, Logical& status, bool withIp) {
  status = true;
  std::string path;
  if (!ChooseFlatImportFile(
          withIp ? "Flat ASCII Resistivity/IP Data File|*.DAT|" : "Flat ASCII Resistivity Data File|*.DAT|",
          withIp ? "Flat ASCII Resistivity/IP Data File" : "Flat ASCII Resistivity Data File", path))
    return;
  ImportColumnDefaultsRecord& c = ImportColumnDefaults;
  const bool vi = static_cast<bool>(s.D.H.VoltageCurrentData);
  float dipoleLength = s.D.H.DipoleLength;
  const int st = withIp ? GTCOLSRESIP(c, path, s.D.H.DataType, vi, dipoleLength)
                        : GTCOLSRES(c, path, s.D.H.DataType, vi, dipoleLength);
  if (st != 0) return;
  FlatColumnChoice choice;
  choice.column = {c.SpacingColumn, c.ResistivityColumn, c.MNColumn, vi ? c.CurrentColumn : 0,
                   withIp ? c.IPDataColumn : 0};
  choice.count = withIp ? 5 : 4;
  choice.firstRow = c.FirstRow;
  choice.lastRow = c.LastRow;
  FlatRowSource src;
  if (OpenFlatRowSource(path, 2, src) != 0) return;
  status = RunFlatImport(src, choice, [&] {
    return FlatResistivityFromSource(src, choice, FlatNameFromPath(path), dipoleLength, s);
  });
}

}  // namespace

bool FlatApparentResistivity(const SoundingData& d, float spacing, float mn, float voltage, float current,
                             float& rho) {
  float ratio = 0.0f;
  float value = 0.0f;
  Logical computed = false;
  ApparentResistivityFromVI(d, spacing, mn, voltage, current, ratio, value, 1, computed);
  if (!static_cast<bool>(computed)) return false;
  rho = value;
  return true;
}

Logical FlatResistivityFromSource(FlatRowSource& src, const FlatColumnChoice& choice, const std::string& name,
                                  float dipoleLength, SoundingRecord& s) {
  const bool vi = static_cast<bool>(s.D.H.VoltageCurrentData);
  FlatColumnChoice ch = choice;
  if (!vi) ch.column[kCurrent] = 0;
  const bool withIp = ch.count >= 5 && ch.column[kIp] > 0;
  if (ch.count < 5) ch.column[kIp] = 0;
  const int values = withIp ? 2 : 1;
  const int rows = ch.column[kMn] > 0 ? 2 : 1;
  if (!FlatNeededColumnsChosen(ch, {kSpacing, kValue}) || (vi && !FlatNeededColumnsChosen(ch, {kCurrent})))
    return true;

  // A row whose apparent resistivity from V and I would overflow single
  // precision is refused like a row whose words do not convert.
  SoundingData geometry;
  geometry.H = s.D.H;
  geometry.H.DipoleLength = dipoleLength;
  const auto accept = [&](const FlatRow& row) {
    return Accepted(row) &&
           !(vi && ApparentResistivityOverflows(geometry, row.value[kSpacing], row.value[kMn],
                                                row.value[kValue], row.value[kCurrent], 0.0f, 1));
  };

  FlatDataBuild b;
  const int n = ReadFlatPoints(
      src, ch, accept,
      [&](int k, const FlatRow& row) {
        SoundingData& d = b.D;
        d.TIME(k, 1) = row.value[kSpacing];
        if (rows == 2) d.TIME(k, 2) = row.value[kMn];
        if (vi) {
          d.VOLTS(k, values + 1) = row.value[kValue];
          d.VOLTS(k, values + 2) = row.value[kCurrent];
          float rho = 0.0f;
          if (FlatApparentResistivity(d, row.value[kSpacing], row.value[kMn], row.value[kValue],
                                      row.value[kCurrent], rho))
            d.VOLTS(k, 1) = rho;
        } else {
          d.VOLTS(k, 1) = row.value[kValue];
        }
        if (withIp) d.VOLTS(k, 2) = row.value[kIp];
      },
      [&](int count) {
        if (StartFlatDataBuild(s, count, rows, values, vi, values, b) != 0) return false;
        // The column dialog asks the dipole length of the dipole arrays only.
        if (b.D.H.DataType == "Dipole-Dipole Array" || b.D.H.DataType == "Pole-Dipole Array")
          b.D.H.DipoleLength = dipoleLength;
        b.D.LOGDAT(1) = true;
        return true;
      });
  if (n < 0) return true;
  CommitFlatDataBuild(b, name, s);
  SHIFTP(s);
  return false;
}

Logical FlatResistivityFromText(std::string_view text, const FlatColumnChoice& choice,
                                const std::string& name, float dipoleLength, SoundingRecord& s) {
  FlatRowSource src;
  FlatRowSourceFromText(text, name, src);
  return FlatResistivityFromSource(src, choice, name, dipoleLength, s);
}

void ImportFlatResistivityData(SoundingRecord& s, Logical& status) { ImportResistivity(s, status, false); }
void ImportFlatResistivityIpData(SoundingRecord& s, Logical& status) { ImportResistivity(s, status, true); }
