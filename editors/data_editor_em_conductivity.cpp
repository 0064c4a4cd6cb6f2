#include "editors/data_editor_em_conductivity.h"

#include <vector>

#include "core/ui/messages.h"
#include "editors/coil_geometry_check.h"
#include "editors/data_editor_framework.h"
#include "kit/kit_dialog.h"
#include "kit/kit_grid.h"
#include "resources/dialogs_editors_ids.h"

namespace {

DataEditorState& State() {
  static DataEditorState st;
  return st;
}

// Where dialogs 168 and 171 open (pixels; -1 the kit's place), and whether the
// instrument table has been opened in this run.
int g_x = -1, g_y = -1;
bool g_specsOpened = false;

// Columns 5-6 and 7-8 by the dipole choice.
void SetColumnStates(int choice) {
  const int hmd = choice == 3 ? 2 : 1;
  const int vmd = choice == 2 ? 2 : 1;
  WGridState(kGridEmConductivity, 5, hmd);
  WGridState(kGridEmConductivity, 6, hmd);
  WGridState(kGridEmConductivity, 7, vmd);
  WGridState(kGridEmConductivity, 8, vmd);
}

std::vector<int> CheckedColumns(int choice) {
  if (choice == 2) return {2, 3, 4, 5};
  if (choice == 3) return {2, 3, 4, 7};
  return {2, 3, 4, 5, 7};
}

}  // namespace

void EditEmConductivityData(SoundingData& d, Logical& cancelled) {
  if (RefuseTooManyPoints(d.H.PointCount, kEditorGridRows, cancelled)) return;
  DataEditorState& st = State();
  DataEditorLayout layout =
      PointColumnsLayout(kDialogEmConductivityData, kGridEmConductivity, 7, {2, 3, 4, 5, 7}, {6, 8});
  layout.file = {3, 10, 2, kEditorGridRows};
  layout.fileFields = {{2, CountRule::kPositive}, {3, CountRule::kPositive}, {4, CountRule::kNonNegative}};
  layout.saveColumns = {2};
  layout.sayNothingToSave = true;
  layout.valueColumns = {5, 7};  // HMD, VMD
  const DataEditorLayout& l = OpenDataEditor(st, std::move(layout), d);
  if (d.H.SoundingMode < 1 || d.H.SoundingMode > 3) d.H.SoundingMode = 1;
  WDialogPutRadioButton(kRadioHmdVmd + d.H.SoundingMode - 1);
  SetColumnStates(d.H.SoundingMode);
  const int n = d.H.PointCount;
  if (n >= 1) {
    for (int row = 1; row <= 3 && row <= d.TIME.extent2(); ++row)
      PutColumn(l.grid, row + 1, &d.TIME(1, row), n, nullptr);
    PutColumn(l.grid, 5, &d.VOLTS(1, 1), n, nullptr);
    PutBoxColumn(l.grid, 6, d.LMASK, 1, n);
    if (d.VOLTS.extent2() >= 2) PutColumn(l.grid, 7, &d.VOLTS(1, 2), n, nullptr);
    PutBoxColumn(l.grid, 8, d.LMASK, 2, n);
  }
  // The dipole choice the sounding was stored with when it is one dipole only
  // (0 otherwise): that OK filled the other dipole's readings with 0.0, which no
  // one typed, so when the user first takes that dipole back its 0.0 cells are
  // emptied, for readings to be typed.
  int storedSingle = d.H.SoundingMode == 2 || d.H.SoundingMode == 3 ? d.H.SoundingMode : 0;
  auto choice = [] {
    int c = 1;
    WDialogSelect(kDialogEmConductivityData);
    WDialogGetRadioButton(kRadioHmdVmd, c);
    return c >= 1 && c <= 3 ? c : 1;
  };

  DataEditorHooks hooks;
  hooks.fieldChanged = [&](const KitMessage& m) {
    const bool toRadio = m.value2 == kRadioHmdVmd || m.value2 == kRadioHmdOnly || m.value2 == kRadioVmdOnly;
    if (!toRadio && m.value1 != kRadioHmdVmd) return;
    const int now = choice();
    SetColumnStates(now);
    if (storedSingle == 0 || now == storedSingle) return;
    const int filled = storedSingle == 2 ? 7 : 5;  // VMD after HMD ONLY, HMD after VMD ONLY
    const int last = LastFilledRowOf(l.grid, {filled});
    for (int r = 1; r <= last; ++r) {
      float x = kEmptyValue;
      WGridGetCellReal(l.grid, filled, r, x);
      if (x == 0.0f) WGridClearCell(l.grid, filled, r);
    }
    storedSingle = 0;
  };
  hooks.button = [&](int button, const KitMessage&) {
    if (button == kButtonSpecs) {
      if (!KitDialogIsLoaded(kDialogEmSpecs)) WDialogLoad(kDialogEmSpecs);
      WDialogSelect(kDialogEmSpecs);
      WDialogShow(g_x, g_y, 0, kKitModeless);
      g_specsOpened = true;
      WDialogSelect(l.dialog);
      return true;
    }
    if (button == kButtonSpecsHide) {
      if (KitDialogIsLoaded(kDialogEmSpecs)) {
        WDialogSelect(kDialogEmSpecs);
        g_x = KitInfoDialog(6);
        g_y = KitInfoDialog(7);
        WDialogHide();
      }
      // The keyboard goes back to the editor's current cell, not left on the hidden window.
      ReturnToGrid(State());
      return true;
    }
    return false;
  };
  hooks.closing = [&] {
    if (g_specsOpened && KitDialogIsLoaded(kDialogEmSpecs)) {
      WDialogSelect(kDialogEmSpecs);
      g_x = KitInfoDialog(6);
      g_y = KitInfoDialog(7);
      WDialogHide();
    } else {
      WDialogSelect(l.dialog);
      g_x = KitInfoDialog(6);
      g_y = KitInfoDialog(7);
    }
  };
  hooks.ok = [&](Logical& c) {
    c = false;
    const int mode = choice();
    // A dipole greyed from the start was never shown: its readings stay. One the
    // user turned off now is stored as 0.0.
    const bool modeKept = mode == d.H.SoundingMode;
    d.H.SoundingMode = mode;
    const std::vector<int> columns = CheckedColumns(mode);
    const int last = LastFilledRowOf(l.grid, columns);
    if (!CheckCellsFilled(st, columns, last)) return false;
    const std::vector<float> frequency = ReadColumn(l.grid, 2, last);
    const std::vector<float> spacing = ReadColumn(l.grid, 3, last);
    const std::vector<float> height = ReadColumn(l.grid, 4, last);
    // A point without a synthetic (spacing or frequency 0) or underground is
    // refused: the rule, and the cursor on the value, row by row.
    for (int i = 1; i <= last; ++i) {
      const std::size_t x = static_cast<std::size_t>(i - 1);
      const float values[3] = {frequency[x], spacing[x], height[x]};
      for (int q = kCoilFrequency; q <= kCoilHeight; ++q) {
        if (const char* fault = CoilGeometryFault(values[q - 1], q)) {
          InfoMessage(fault);
          FocusEditorCell(st, q + 1, i);  // columns 2, 3, 4
          return false;
        }
      }
    }
    std::vector<float> hmd(static_cast<std::size_t>(last), 0.0f), vmd(static_cast<std::size_t>(last), 0.0f);
    if (mode != 3) hmd = ReadColumn(l.grid, 5, last);
    if (mode != 2) vmd = ReadColumn(l.grid, 7, last);
    st.layout.unshownValues.clear();
    if (modeKept && mode != 1) st.layout.unshownValues = {mode == 3 ? 1 : 2};
    StoreEditorHeader(d);
    const std::vector<int> mask1 = ReadBoxColumn(l.grid, 6, last);
    const std::vector<int> mask2 = ReadBoxColumn(l.grid, 8, last);
    d.H.PointCount = last;
    if (last == 0) {
      c = true;
      return true;
    }
    FArray<std::int32_t> kcalc, nset;
    if (kcalc.allocate(2) != 0 || nset.allocate(2) != 0 || ReplacePointArrays(d, last, 3, 2, 2, true) != 0) {
      c = true;
      return true;
    }
    d.KCALC = std::move(kcalc);
    d.NSET = std::move(nset);
    d.NSET(1) = last;
    d.NSET(2) = last;
    d.H.SweepCount = 2;
    d.KCALC(1) = 2;
    d.KCALC(2) = 4;
    for (int j = 1; j <= 3; ++j) d.NTURNS(j) = 1;
    d.H.ValueCount = 2;
    d.H.FrameCount = 1;
    d.H.AbscissaRows = 3;
    d.LOGDAT(1) = true;
    d.LOGDAT(2) = true;
    d.H.VoltageCurrentData = false;
    for (int i = 1; i <= last; ++i) {
      const std::size_t x = static_cast<std::size_t>(i - 1);
      d.LMASK(i, 1) = mask1[x] != 0;
      d.LMASK(i, 2) = mask2[x] != 0;
      d.TIME(i, 1) = frequency[x];
      d.TIME(i, 2) = spacing[x];
      d.TIME(i, 3) = height[x];
      d.VOLTS(i, 1) = hmd[x];
      d.VOLTS(i, 2) = vmd[x];
    }
    return true;
  };
  cancelled = false;
  RunDataEditorLoop(st, hooks, d, n, cancelled, g_x, g_y);
}
