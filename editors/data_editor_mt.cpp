/*
 * Opens the MT point grid through the shared data-editor framework, fills it from the sounding,
 * and writes the grid back when OK accepts it. The static editor state from State() is the same
 * object on every call. The layout is built first and then handed to OpenDataEditor, the header
 * fields and columns are filled, and RunDataEditorLoop runs the OK hook. Column 2 goes to TIME,
 * columns 3 and 6 go to VOLTS columns 1 and 2, columns 4 and 7 go to UVOLTS columns 1 and 2, and
 * the boxes in columns 5 and 8 go to LMASK columns 1 and 2.
 */
#include "editors/data_editor_mt.h"

#include <string>
#include <vector>

#include "core/string_library.h"
#include "editors/abscissa_check.h"
#include "editors/data_editor_framework.h"
#include "kit/kit_dialog.h"
#include "resources/dialogs_editors_ids.h"

namespace {

// A function-local static, so every call of EditMtData works on the same editor state.
DataEditorState& State() {
  static DataEditorState st;
  return st;
}

}  // namespace

void EditMtData(SoundingData& d, Logical& cancelled) {
  if (RefuseTooManyPoints(d.H.PointCount, kEditorGridRows, cancelled)) return;
  DataEditorState& st = State();
  // The numeric columns {2, 3, 4, 6, 7} and the box columns {5, 8} are the same ones the OK hook
  // reads back.
  DataEditorLayout layout = PointColumnsLayout(kDialogMtData, kGridMt, 7, {2, 3, 4, 6, 7}, {5, 8});
  layout.file = {1, 14, 6, kEditorGridRows};
  layout.fileFields = {{2, CountRule::kPositive}};
  layout.saveColumns = {2};
  layout.showsErrors = true;
  layout.valueColumns = {3, 6};
  const DataEditorLayout& l = OpenDataEditor(st, std::move(layout), d);
  BlankNonPrinting(d.H.ReferenceLabel.data(), static_cast<int>(d.H.ReferenceLabel.size()));
  BlankNonPrinting(d.H.RotationLabel.data(), static_cast<int>(d.H.RotationLabel.size()));
  WDialogPutString(kFieldReference, d.H.ReferenceLabel.view());
  WDialogPutString(kFieldRotation, d.H.RotationLabel.view());
  WDialogPutReal(kFieldStatics, d.H.StaticShift);
  // The sounding keeps no MT mode (an MT import names the one it took in the sounding's name).
  WDialogFieldState(kFieldMode, 0);
  const int n = d.H.PointCount;
  if (n >= 1) {
    d.H.SoundingMode = 1;
    PutColumn(l.grid, 2, &d.TIME(1, 1), n, nullptr);
    PutColumn(l.grid, 3, &d.VOLTS(1, 1), n, nullptr);
    PutColumn(l.grid, 4, &d.UVOLTS(1, 1), n, nullptr);
    PutBoxColumn(l.grid, 5, d.LMASK, 1, n);
    // The second columns are shown only when the arrays have them, so a sounding stored with one
    // column opens with columns 6 and 7 empty.
    if (d.VOLTS.extent2() >= 2) PutColumn(l.grid, 6, &d.VOLTS(1, 2), n, nullptr);
    if (d.UVOLTS.extent2() >= 2) PutColumn(l.grid, 7, &d.UVOLTS(1, 2), n, nullptr);
    PutBoxColumn(l.grid, 8, d.LMASK, 2, n);
  }

  DataEditorHooks hooks;
  hooks.ok = [&](Logical& c) {
    c = false;
    const std::vector<int> columns = {2, 3, 4, 6, 7};
    // The last row with any filled value column; rows below it are ignored, and 0 means the grid
    // is empty.
    const int last = LastFilledRowOf(l.grid, columns);
    if (!CheckCellsFilled(st, columns, last)) return false;
    // A frequency the forward model cannot take: 0, negative or infinite (Multiply By can make one).
    if (!CheckColumnRule(st, 2, last, [](float f) { return AbscissaFault(f, kAbscissaFrequency); }))
      return false;
    // Indexed by grid column number, so v[3] holds column 3; slots 0, 1 and 5 stay empty.
    std::vector<float> v[8];
    for (int col : columns) v[col] = ReadColumn(l.grid, col, last);
    StoreEditorHeader(d);
    std::string text;
    WDialogGetString(kFieldReference, text);
    d.H.ReferenceLabel = text;
    WDialogGetString(kFieldRotation, text);
    d.H.RotationLabel = text;
    WDialogGetReal(kFieldStatics, d.H.StaticShift);
    const std::vector<int> mask1 = ReadBoxColumn(l.grid, 5, last);
    const std::vector<int> mask2 = ReadBoxColumn(l.grid, 8, last);
    d.H.PointCount = last;
    // An empty grid still stores the header, labels and static shift, but it leaves every point
    // array as it was.
    if (last == 0) {
      c = true;
      return true;
    }
    FArray<float> tshift;
    // On either failure the header and labels are already stored, and OK still closes the dialog,
    // with c TRUE.
    if (tshift.allocate(3) != 0 || ReplacePointArrays(d, last, 1, 2, 2, false) != 0) {
      c = true;
      return true;
    }
    d.TSHIFT = std::move(tshift);
    SetAllNset(d, last);
    d.H.ValueCount = 2;
    d.H.FrameCount = 2;
    d.H.VoltageCurrentData = false;
    d.H.SweepCount = 1;
    d.H.AbscissaRows = 1;
    // The first value is logarithmic and the second is not.
    d.LOGDAT(1) = true;
    d.LOGDAT(2) = false;
    for (int i = 1; i <= last; ++i) {
      const std::size_t x = static_cast<std::size_t>(i - 1);
      d.LMASK(i, 1) = mask1[x] != 0;
      d.LMASK(i, 2) = mask2[x] != 0;
      d.TIME(i, 1) = v[2][x];
      d.VOLTS(i, 1) = v[3][x];
      d.VOLTS(i, 2) = v[6][x];
      d.UVOLTS(i, 1) = v[4][x];
      d.UVOLTS(i, 2) = v[7][x];
    }
    return true;
  };
  cancelled = false;
  RunDataEditorLoop(st, hooks, d, n, cancelled);
}
