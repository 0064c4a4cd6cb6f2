#include "exchange/flat_resistivity_import.h"

#include <algorithm>
#include <cctype>

#include "core/core_state.h"
#include "core/settings_records.h"
#include "editors/apparent_resistivity_vi.h"
#include "editors/data_editor_framework.h"
#include "exchange/flat_column_dialogs.h"
#include "exchange/flat_data_build.h"
#include "exchange/flat_file_choice.h"
#include "exchange/flat_row_source.h"
#include "forward/segment_shifts.h"

namespace {

// kNamedRho: the apparent resistivity column a voltage-and-current file names
// (NamedResistivityColumn), never chosen in the dialog.
enum { kSpacing = 0, kValue = 1, kMn = 2, kCurrent = 3, kIp = 4, kNamedRho = 5 };

// The rule a voltage-and-current row breaks when its apparent resistivity,
// computed from positive readings with a geometric factor, comes out as 0.
constexpr const char* kComputedNotPositive = "The computed apparent resistivity is not positive";

// Why a row is no point a sounding of `geometry` can hold, by the data
// editors' rules: the spacing (AB/2, a or n), MN where its column is chosen,
// and the apparent resistivity positive; a Schlumberger MN there less than
// twice AB/2; with voltage and current, the voltage and current positive and
// a geometric factor for the point (its apparent resistivity then positive
// and within single precision). A word that holds the empty value is no
// reading and breaks none of these rules: the point is kept, empty and
// masked. With a named apparent resistivity column (named), its value
// positive or empty too. "" when the row is one.
std::string ResistivityRowFault(const FlatRow& row, const SoundingData& geometry, bool vi, bool mnChosen,
                                bool named) {
  std::string unread = FlatRowUnreadFault(row);
  if (!unread.empty()) return unread;
  const auto notPositive = [](const char* name) { return std::string(name) + " must be positive"; };
  const auto positiveOrEmpty = [](float v) { return v > 0.0f || FlatValueEmpty(v); };
  const float spacing = row.value[kSpacing], mn = row.value[kMn];
  const float value = row.value[kValue], current = row.value[kCurrent];
  if (!positiveOrEmpty(spacing)) {
    const DataTypeName& type = geometry.H.DataType;
    const bool dipole = type == "Dipole-Dipole Array" || type == "Pole-Dipole Array";
    return notPositive(ArraySpacingName(dipole, type == "Schlumberger Array"));
  }
  if (mnChosen && !positiveOrEmpty(mn)) return notPositive("MN");
  const bool geometryEmpty = FlatValueEmpty(spacing) || (mnChosen && FlatValueEmpty(mn));
  if (mnChosen && geometry.H.DataType == "Schlumberger Array" && !geometryEmpty)
    if (const char* broken = SchlumbergerMnFault(spacing, mn)) return broken;
  if (!positiveOrEmpty(value)) return notPositive(vi ? "Voltage" : "Apparent resistivity");
  if (!vi) return "";
  if (!positiveOrEmpty(current)) return notPositive("Current");
  if (named && !positiveOrEmpty(row.value[kNamedRho])) return notPositive("Apparent resistivity");
  // No apparent resistivity is formed from an empty reading or spacing.
  if (geometryEmpty || FlatValueEmpty(value) || FlatValueEmpty(current)) return "";
  float rho = 0.0f;
  if (!FlatApparentResistivity(geometry, spacing, mn, value, current, rho)) {
    if (ApparentResistivityOverflows(geometry, spacing, mn, value, current, 0.0f, 1))
      return "Apparent resistivity beyond single precision";
    if (ApparentResistivityUnderflows(geometry, spacing, mn, value, current, 0.0f, 1))
      return kComputedNotPositive;
    return NoGeometricFactorReason(geometry);
  }
  // An apparent resistivity below single precision comes out as 0.
  return rho > 0.0f ? "" : kComputedNotPositive;
}

// True when `word` is `name` (upper case), its letters in either case.
bool WordIs(std::string_view word, std::string_view name) {
  if (word.size() != name.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(word[i])) != name[i]) return false;
  return true;
}

// The column in which a voltage-and-current file states the apparent
// resistivity of each point, as File > Export > ASCII Data File heads its
// columns ("RESISTIVITY      VOLTAGE      CURRENT"): the position of the word
// RESISTIVITY in the last row, before the first row that gives a point
// (fault(row) ""), whose words at the chosen voltage and current columns are
// VOLTAGE and CURRENT. Rows above the first row in force count, as a heading
// names the columns below it. 0 when no row names one, or when it names a
// column the dialog chose. One pass of the source, ended at that first point.
template <typename Fault>
int NamedResistivityColumn(FlatRowSource& src, const FlatColumnChoice& ch, Fault fault) {
  FlatColumnChoice fromTop = ch;
  fromTop.firstRow = 0;
  int named = 0;
  ForEachFlatLine(src, fromTop, [&](std::string_view line, const FlatRow& row) {
    if ((ch.firstRow <= 0 || row.number >= ch.firstRow) && fault(row).empty()) return false;
    const std::vector<std::string_view> words = FlatRowWords(line);
    const auto wordIs = [&](int column, std::string_view name) {
      return column >= 1 && column <= static_cast<int>(words.size()) && WordIs(words[column - 1], name);
    };
    if (!wordIs(ch.column[kValue], "VOLTAGE") || !wordIs(ch.column[kCurrent], "CURRENT")) return true;
    named = 0;
    for (int k = 1; k <= static_cast<int>(words.size()) && named == 0; ++k)
      if (wordIs(k, "RESISTIVITY")) named = k;
    return true;
  });
  for (int j = kSpacing; j < kNamedRho; ++j)
    if (ch.column[j] == named) return 0;
  return named;
}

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
  if (OpenFlatRowSource(path, vi ? 3 : 2, src) != 0) return;  // voltage and current: the heading pass first
  status = RunFlatImport(src, choice, [&] {
    return FlatResistivityFromSource(src, choice, FlatNameFromPath(path), dipoleLength, s);
  });
}

}  // namespace

bool FlatApparentResistivity(const SoundingData& d, float spacing, float mn, float voltage, float current,
                             float& rho) {
  for (float read : {spacing, mn, voltage, current})
    if (FlatValueEmpty(read)) return false;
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
  ch.column[kNamedRho] = 0;  // only a heading names it
  ch.count = std::min(ch.count, static_cast<int>(kNamedRho));
  const int values = withIp ? 2 : 1;
  const int rows = ch.column[kMn] > 0 ? 2 : 1;
  if (!FlatNeededColumnsChosen(ch, {kSpacing, kValue}) || (vi && !FlatNeededColumnsChosen(ch, {kCurrent})))
    return true;
  // Voltage and current give a Schlumberger point its apparent resistivity
  // only with its MN.
  if (vi && s.D.H.DataType == "Schlumberger Array" && ch.column[kMn] < 1) {
    src.refusal = "voltage and current of a Schlumberger array need the MN column";
    return true;
  }

  SoundingData geometry;
  geometry.H = s.D.H;
  geometry.H.DipoleLength = dipoleLength;
  const bool mnChosen = ch.column[kMn] > 0;
  const auto readingFault = [&](const FlatRow& row) {
    return ResistivityRowFault(row, geometry, vi, mnChosen, false);
  };
  // A file that states the apparent resistivities of its voltage and current
  // readings gives them as it states them: a sounding's export reads back as
  // the values it holds, not as those its readings would give.
  const int named = vi ? NamedResistivityColumn(src, ch, readingFault) : 0;
  if (src.cancelled) return true;
  if (named > 0) {
    ch.column[kNamedRho] = named;
    ch.count = kNamedRho + 1;
  }
  const auto fault = [&](const FlatRow& row) {
    return ResistivityRowFault(row, geometry, vi, mnChosen, named > 0);
  };

  FlatDataBuild b;
  const int n = ReadFlatPoints(
      src, ch, fault,
      [&](int k, const FlatRow& row) {
        SoundingData& d = b.D;
        const float spacing = row.value[kSpacing], mn = row.value[kMn];
        d.TIME(k, 1) = spacing;
        if (rows == 2) d.TIME(k, 2) = mn;
        // A point without its place (an empty spacing or MN) is kept, masked.
        const bool geometryEmpty = FlatValueEmpty(spacing) || (mnChosen && FlatValueEmpty(mn));
        if (geometryEmpty) MaskFlatPoint(b, k);
        if (vi) {
          const float voltage = row.value[kValue], current = row.value[kCurrent];
          d.VOLTS(k, values + 1) = voltage;
          d.VOLTS(k, values + 2) = current;
          if (geometryEmpty || FlatValueEmpty(voltage) || FlatValueEmpty(current)) {
            // No reading: the point empty and masked, as Open leaves a point
            // whose voltage or current it could not read.
            d.VOLTS(k, 1) = kEmptyValue;
            MaskFlatPoint(b, k);
          } else {
            FlatApparentResistivity(geometry, spacing, mn, voltage, current, d.VOLTS(k, 1));
          }
          if (named > 0) {
            d.VOLTS(k, 1) = row.value[kNamedRho];
            if (FlatValueEmpty(row.value[kNamedRho])) MaskFlatPoint(b, k, 1);
          }
        } else {
          d.VOLTS(k, 1) = row.value[kValue];
          if (FlatValueEmpty(row.value[kValue])) MaskFlatPoint(b, k, 1);
        }
        if (withIp) {
          d.VOLTS(k, 2) = row.value[kIp];
          if (FlatValueEmpty(row.value[kIp])) MaskFlatPoint(b, k, 2);
        }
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
