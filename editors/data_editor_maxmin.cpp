/*
 * The MaxMin data editor shows one abscissa column (2), the in-phase (3) and quadrature (5) values
 * with their mask boxes (4, 6), and two dialog fields for the fixed quantities. The sounding mode
 * picks the kind, which decides which of frequency, spacing and height the grid varies and which
 * two stay fixed. OK checks the grid and the fixed fields, stores the header and fixed record,
 * then rebuilds the point arrays with all three geometry rows per point.
 */
#include "editors/data_editor_maxmin.h"

#include <vector>

#include "core/ui/messages.h"
#include "editors/coil_geometry_check.h"
#include "editors/data_editor_framework.h"
#include "forward/forward_state.h"
#include "forward/maxmin_fixed_record.h"
#include "kit/kit_dialog.h"
#include "kit/kit_focus.h"
#include "resources/dialogs_editors_ids.h"

namespace {

// One state for every run, so the file name, Add To and Multiply By numbers and current cell carry
// over between runs.
DataEditorState& State() {
  static DataEditorState st;
  return st;
}

// The two fixed quantities of a kind of sounding: their labels, members and
// quantities (editors/coil_geometry_check.h).
struct FixedPair {
  const char* label1;
  float* value1;
  int quantity1;
  const char* label2;
  float* value2;
  int quantity2;
};

// TIME rows are frequency (1), spacing (2) and height (3); kind k varies row k, and the pair names
// the other two, pointing into `f` so reading the dialog writes that record.
FixedPair FixedFor(int kind, MaxMinFixedRecord& f) {
  if (kind == 2) return {"Height:", &f.Height, kCoilHeight, "Frequency:", &f.Frequency, kCoilFrequency};
  if (kind == 3) return {"Frequency:", &f.Frequency, kCoilFrequency, "Spacing:", &f.Spacing, kCoilSpacing};
  return {"Spacing:", &f.Spacing, kCoilSpacing, "Height:", &f.Height, kCoilHeight};
}

// Any mode other than 2 or 3 is kind 1.
int Kind(int mode) { return mode == 2 || mode == 3 ? mode : 1; }

}  // namespace

void EditMaxMinData(SoundingData& d, Logical& cancelled) {
  if (RefuseTooManyPoints(d.H.PointCount, kEditorGridRows, cancelled)) return;
  DataEditorState& st = State();
  // Value columns 2, 3 and 5 take every operation, and mask columns 4 and 6 move with their rows
  // and cells.
  DataEditorLayout layout = PointColumnsLayout(kDialogMaxMinData, kGridMaxMin, 5, {2, 3, 5}, {4, 6});
  layout.file = {1, 10, 2, kEditorGridRows};
  layout.fileFields = {{2, CountRule::kPositive}};
  layout.saveColumns = {2};
  // Unshown words, such as the errors, follow the in-phase and quadrature cells through Insert and
  // Delete.
  layout.valueColumns = {3, 5};  // in-phase, quadrature
  const DataEditorLayout& l = OpenDataEditor(st, std::move(layout), d);
  const int n = d.H.PointCount;
  if (n >= 1) {
    // The sounding's own mode is reset, so the kind derived below agrees with the row shown.
    if (d.H.SoundingMode < 1 || d.H.SoundingMode > 3) d.H.SoundingMode = 1;
    // Mode 3 with a TIME of only 2 rows shows row 1 instead.
    const int row = d.H.SoundingMode <= d.TIME.extent2() ? d.H.SoundingMode : 1;
    PutColumn(l.grid, 2, &d.TIME(1, row), n, nullptr);
    PutColumn(l.grid, 3, &d.VOLTS(1, 1), n, nullptr);
    PutBoxColumn(l.grid, 4, d.LMASK, 1, n);
    // Quadrature is shown only when VOLTS has a second column; its mask column is filled either
    // way.
    if (d.VOLTS.extent2() >= 2) PutColumn(l.grid, 5, &d.VOLTS(1, 2), n, nullptr);
    PutBoxColumn(l.grid, 6, d.LMASK, 2, n);
  }
  const int kind = Kind(d.H.SoundingMode);
  const FixedPair fixed = FixedFor(kind, MaxMinFixedParameters);
  WDialogPutString(kFieldFixedLabel1, fixed.label1);
  WDialogPutString(kFieldFixedLabel2, fixed.label2);
  WDialogPutReal(kFieldFixed1, *fixed.value1, "(F10.1)");
  WDialogPutReal(kFieldFixed2, *fixed.value2, "(F10.1)");

  DataEditorHooks hooks;
  hooks.ok = [&](Logical& c) {
    c = false;
    const std::vector<int> columns = {2, 3, 5};
    // Rows above the last filled one must all be filled, so row 5 filled with an empty row 2 is
    // refused.
    const int last = LastFilledRowOf(l.grid, columns);
    if (!CheckCellsFilled(st, columns, last)) return false;
    const std::vector<float> abscissa = ReadColumn(l.grid, 2, last);
    const std::vector<float> inPhase = ReadColumn(l.grid, 3, last);
    const std::vector<float> quadrature = ReadColumn(l.grid, 5, last);
    // A geometry with which no point has a synthetic is refused: the rule with
    // the row, and the cursor on the first value that breaks it.
    if (!CheckColumnRule(st, 2, last, [kind](float v) { return CoilGeometryFault(v, kind); })) return false;
    // The fixed values are read into a copy, so a refusal leaves the global record untouched.
    MaxMinFixedRecord typed = MaxMinFixedParameters;
    const FixedPair typedPair = FixedFor(kind, typed);
    WDialogGetReal(kFieldFixed1, *typedPair.value1);
    WDialogGetReal(kFieldFixed2, *typedPair.value2);
    if (const char* fault = MaxMinFixedFault(typed, kind)) {
      InfoMessage(fault);
      // The message names the quantity; the cursor goes to its field.
      KitDialogFocusField(CoilGeometryFault(*typedPair.value1, typedPair.quantity1) ? kFieldFixed1
                                                                                    : kFieldFixed2);
      return false;
    }
    StoreEditorHeader(d);
    MaxMinFixedParameters = typed;
    const std::vector<int> mask1 = ReadBoxColumn(l.grid, 4, last);
    const std::vector<int> mask2 = ReadBoxColumn(l.grid, 6, last);
    d.H.PointCount = last;
    // With no rows the count becomes 0, the arrays are not rebuilt, and the run ends with
    // `cancelled` set.
    if (last == 0) {
      c = true;
      return true;
    }
    // Three TIME rows a point, two VOLTS and value columns, and per-sweep arrays of three entries.
    if (ReplacePointArrays(d, last, 3, 2, 2, true) != 0) {
      c = true;
      return true;
    }
    SetAllNset(d, last);
    for (int j = 1; j <= 3; ++j) d.NTURNS(j) = 1;
    d.H.SweepCount = 1;
    d.LOGDAT(1) = false;
    d.LOGDAT(2) = false;
    d.H.ValueCount = 2;
    d.H.FrameCount = 1;
    d.H.VoltageCurrentData = false;
    d.H.AbscissaRows = 3;
    const MaxMinFixedRecord& f = MaxMinFixedParameters;
    // Kind 2 with abscissa 50 gives TIME = (Frequency, 50, Height), taken from the fixed record
    // just stored.
    for (int i = 1; i <= last; ++i) {
      const std::size_t x = static_cast<std::size_t>(i - 1);
      d.LMASK(i, 1) = mask1[x] != 0;
      d.LMASK(i, 2) = mask2[x] != 0;
      d.TIME(i, 1) = kind == 1 ? abscissa[x] : f.Frequency;
      d.TIME(i, 2) = kind == 2 ? abscissa[x] : f.Spacing;
      d.TIME(i, 3) = kind == 3 ? abscissa[x] : f.Height;
      d.VOLTS(i, 1) = inPhase[x];
      d.VOLTS(i, 2) = quadrature[x];
    }
    return true;
  };
  cancelled = false;
  RunDataEditorLoop(st, hooks, d, n, cancelled);
}
