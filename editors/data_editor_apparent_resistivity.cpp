#include "editors/data_editor_apparent_resistivity.h"

#include <string>
#include <utility>
#include <vector>

#include "editors/apparent_resistivity_vi.h"
#include "editors/data_editor_framework.h"
#include "editors/schlumberger_mn.h"
#include "kit/kit_dialog.h"
#include "kit/kit_grid.h"
#include "resources/dialogs_editors_ids.h"

namespace {

DataEditorState& State() {
  static DataEditorState st;
  return st;
}

// The IP unit without its parentheses: "(pfe)" gives pfe, any other unit the
// four characters after "(".
std::string IpHeading(const FixedText<10>& units) {
  if (units == "(pfe)") return "pfe";
  const std::string u = units.str();
  const std::size_t open = u.find('(');
  return open == std::string::npos ? u.substr(0, 4) : u.substr(open + 1, 4);
}

}  // namespace

void EditApparentResistivityData(SoundingData& d, Logical& cancelled) {
  if (RefuseTooManyPoints(d.H.PointCount, kEditorGridRows, cancelled)) return;
  DataEditorState& st = State();
  const bool schlumberger = d.H.DataType == "Schlumberger Array";
  const bool dipole = d.H.DataType == "Dipole-Dipole Array" || d.H.DataType == "Pole-Dipole Array";
  const bool ip = d.H.ValueCount >= 2;
  const int k = schlumberger ? 4 : 3;  // the apparent-resistivity column
  // A Schlumberger sounding stored without MN values: MN is proposed from AB/2.
  const bool hasMn = SoundingHoldsMn(d);
  // The dialog and its grid by [Schlumberger][IP].
  constexpr int kDialogs[2][2] = {
      {kDialogApparentResistivity, kDialogApparentResistivityIp},
      {kDialogApparentResistivitySchlumberger, kDialogApparentResistivityIpSchlumberger}};
  constexpr int kGrids[2][2] = {
      {kGridApparentResistivity, kGridApparentResistivityIp},
      {kGridApparentResistivitySchlumberger, kGridApparentResistivityIpSchlumberger}};
  DataEditorLayout layout;
  layout.dialog = kDialogs[schlumberger][ip];
  layout.grid = kGrids[schlumberger][ip];
  layout.entryLimit = k;
  // Insert and Delete Row move whole points: geometry, value, IP value and masks.
  layout.rowColumns = ColumnRange(2, k);
  if (ip) layout.rowColumns.push_back(k + 2);
  layout.rowMaskColumns = ip ? std::vector<int>{k + 1, k + 3} : std::vector<int>{k + 1};
  layout.cellColumns = ColumnRange(2, k);
  layout.cellMaskColumns = {k + 1};
  layout.mathColumns = ColumnRange(2, k);
  layout.valueColumns = ip ? std::vector<int>{k, k + 2} : std::vector<int>{k};  // Rho-A, IP
  layout.format = "(F9.2)";
  SetArrayGeometryFile(layout, schlumberger);
  const DataEditorLayout& l = OpenDataEditor(st, std::move(layout), d);
  if (ip) WGridLabelColumn(l.grid, k + 2, IpHeading(d.H.IpUnits));
  FillArraySpacing(l.grid, d, dipole, schlumberger);
  const int n = d.H.PointCount;
  // The geometry as shown at entry: a sounding without MN values keeps none when
  // OK finds AB/2 and the proposed MN as they were.
  std::vector<float> openedSpacing, openedMn;
  if (n >= 1) {
    PutColumn(l.grid, 2, &d.TIME(1, 1), n, l.format);
    openedSpacing = ReadColumn(l.grid, 2, n);
    if (schlumberger) {
      // A sounding without MN values gets MN proposed as one tenth of AB/2; an
      // empty AB/2 (the empty value) proposes nothing.
      std::vector<float> mn(static_cast<std::size_t>(n));
      for (int i = 1; i <= n; ++i) mn[static_cast<std::size_t>(i - 1)] = SchlumbergerMnOfPoint(d, i);
      PutColumn(l.grid, 3, mn.data(), n, l.format);
      openedMn = ReadColumn(l.grid, 3, n);
    }
    PutColumn(l.grid, k, &d.VOLTS(1, 1), n, l.format);
    PutBoxColumn(l.grid, k + 1, d.LMASK, 1, n);
    if (ip && d.VOLTS.extent2() >= 2) {
      PutColumn(l.grid, k + 2, &d.VOLTS(1, 2), n, l.format);
      PutBoxColumn(l.grid, k + 3, d.LMASK, 2, n);
    }
  }

  // Without MN values every MN is proposed where the user gives none; the
  // proposals move with their cells through the row and cell commands.
  if (schlumberger && !hasMn) ProposeColumn(st, 3);

  DataEditorHooks hooks;
  // Without MN values, an AB/2 typed where MN is empty (one withheld at entry
  // for want of an AB/2, or a new point) or still a proposal proposes MN as one
  // tenth of it; an MN the user typed stays.
  hooks.fieldChanged = [&](const KitMessage& m) {
    if (!schlumberger || hasMn || m.value1 != l.grid) return;
    int c = 0, r = 0;
    KitGridCellFromPacked(m.x, c, r);
    if (c != 2 || r < 1 || r > kEditorGridRows || WInfoGridCell(l.grid, 2, r, 1) <= 0) return;
    if (WInfoGridCell(l.grid, 3, r, 1) > 0 && !CellProposed(st, 3, r)) return;
    float abHalf = 0.0f;
    WGridGetCellReal(l.grid, 2, r, abHalf);
    if (abHalf > 0.0f && abHalf < kEmptyValue) {
      WGridPutCellReal(l.grid, 3, r, 0.1f * abHalf, l.format);
      SetCellProposed(st, 3, r, true);
    }
  };
  hooks.ok = [&](Logical& c) {
    c = false;
    const int last = LastFilledRowOf(l.grid, ColumnRange(2, k));
    if (!CheckCellsFilled(st, ColumnRange(2, k), last)) return false;
    if (!CheckColumnPositiveNamed(st, 2, last, ArraySpacingName(dipole, schlumberger))) return false;
    if (schlumberger && !CheckColumnPositiveNamed(st, 3, last, "MN")) return false;
    // An MN of twice AB/2 or more gives the point no geometric factor.
    if (schlumberger && !CheckColumnPairRule(st, 3, 2, last, [](float mn, float abHalf) {
          return SchlumbergerMnFault(abHalf, mn);
        }))
      return false;
    if (!CheckColumnPositiveNamed(st, k, last, "Apparent resistivity")) return false;
    const std::vector<float> spacing = ReadColumn(l.grid, 2, last);
    const std::vector<float> mn = schlumberger ? ReadColumn(l.grid, 3, last) : std::vector<float>();
    const std::vector<float> rho = ReadColumn(l.grid, k, last);
    std::vector<float> ipValues;
    std::vector<int> ipMask;
    if (ip) {
      ipValues = ReadColumn(l.grid, k + 2, last);
      ipMask = ReadBoxColumn(l.grid, k + 3, last);
      // An empty IP cell is no reading: the empty value, masked, as the flat
      // imports keep it (never drawn, never fitted); its resistivity stands.
      for (int i = 0; i < last; ++i) {
        const std::size_t x = static_cast<std::size_t>(i);
        if (WInfoGridCell(l.grid, k + 2, i + 1, 1) > 0) continue;
        ipValues[x] = kEmptyValue;
        ipMask[x] = 1;
      }
    }
    StoreEditorHeader(d);
    if (dipole) WDialogGetReal(kFieldDipoleLength, d.H.DipoleLength);
    const std::vector<int> mask = ReadBoxColumn(l.grid, k + 1, last);
    // A sounding stored without MN values stays so while its geometry is as it
    // came: the MN shown was only proposed, and the forward model uses one
    // tenth of AB/2 anyway. Any change of AB/2 or MN stores every MN shown.
    const bool keepWithoutMn =
        schlumberger && !hasMn && last == n && spacing == openedSpacing && mn == openedMn;
    d.H.AbscissaRows = schlumberger && !keepWithoutMn ? 2 : 1;
    d.H.PointCount = last;
    if (last == 0) {
      c = true;
      return true;
    }
    const int vc = d.H.ValueCount;
    if (ReplacePointArrays(d, last, 2, vc, vc, true) != 0) {
      c = true;
      return true;
    }
    d.H.FrameCount = vc;
    d.LOGDAT(1) = true;
    if (vc >= 2) d.LOGDAT(2) = false;
    SetAllNset(d, last);
    d.H.SweepCount = 1;
    for (int j = 1; j <= 3; ++j) d.NTURNS(j) = 1;
    for (int i = 1; i <= last; ++i) {
      const std::size_t x = static_cast<std::size_t>(i - 1);
      d.LMASK(i, 1) = mask[x] != 0;
      d.TIME(i, 1) = spacing[x];
      if (schlumberger && !keepWithoutMn) d.TIME(i, 2) = mn[x];
      d.VOLTS(i, 1) = rho[x];
      if (vc >= 2) {
        d.LMASK(i, 2) = ipMask[x] != 0;
        d.VOLTS(i, 2) = ipValues[x];
      }
    }
    return true;
  };
  cancelled = false;
  RunDataEditorLoop(st, hooks, d, n, cancelled);
}
