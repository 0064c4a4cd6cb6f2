/*
 * Runs the flat-file column dialogs. Each GTCOLS routine describes its dialog as a
 * ColumnDialogLayout: the dialog, the routine name, a list of column spins and optional callbacks
 * for other fields. RunColumnDialog then does the shared work: it loads the file preview and the
 * dialog, puts the spins and the row limits, shows the dialog modally and, only on OK, reads the
 * values back. Every routine returns 0 on OK, and -1 on cancel or when the preview or the dialog
 * cannot be loaded. Caller variables change only on OK, except spins marked zeroWhenHidden, which
 * are zeroed before the dialog is shown.
 */
#include "exchange/flat_column_dialogs.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "core/ui/number_fields.h"
#include "exchange/flat_file_choice.h"
#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "kit/kit_files.h"
#include "resources/dialogs_exchange_ids.h"

namespace {

// Field-state codes passed to WDialogFieldState.
constexpr int kDisabled = 0;
constexpr int kHidden = 3;

// One column spin of a dialog.
struct SpinChoice {
  // field is the spin's dialog field; variable is where its column is read from and written back
  // on OK.
  int field = 0;
  std::int32_t* variable = nullptr;
  bool shown = true;
  bool zeroWhenHidden = false;  // the hidden quantity's variable becomes 0
  int templateValue = 0;        // shown when the variable is not put
  // When true, a variable of 0 or below is not shown; templateValue is shown instead.
  bool presetOnlyAbovezero = false;
  int labelField = 0;  // a label rewritten by the routine (0: none)
  const char* label = nullptr;
};

// A spin preset with the variable when above 0, else with its template column.
SpinChoice PresetSpin(int field, std::int32_t& variable, int templateValue) {
  // Example: InPhaseColumn 0 with template 2 shows 2, while InPhaseColumn 5 shows 5.
  return {.field = field, .variable = &variable, .templateValue = templateValue, .presetOnlyAbovezero = true};
}

struct ColumnDialogLayout {
  int dialog = 0;
  const char* routine = "";
  bool nulAsBlank = false;
  bool setRowButtons = false;
  std::vector<SpinChoice> spins;
  // The callbacks capture caller variables by reference, so those variables must outlive
  // RunColumnDialog.
  std::function<void()> putExtras;  // other fields, after the spins
  std::function<void()> getExtras;  // read back on OK
};

int RunColumnDialog(const ColumnDialogLayout& layout, ImportColumnDefaultsRecord& c, std::string_view path) {
  std::string preview;
  // The routine name goes to ReadFlatFileText with the path; a failed read returns before the
  // dialog is loaded.
  if (ReadFlatFileText(path, layout.routine, preview) != 0) return -1;
  if (WDialogLoad(layout.dialog) != 0) return -1;
  // Only the model dialog turns NUL characters in the preview into blanks.
  if (layout.nulAsBlank) std::replace(preview.begin(), preview.end(), '\0', ' ');
  // The preview field is never given empty text.
  if (preview.empty()) preview = " ";
  WDialogPutString(kFieldFlatPreview, preview);
  // The text is released once it has been put, since only the dialog field needs it.
  preview.clear();
  preview.shrink_to_fit();

  for (const SpinChoice& s : layout.spins) {
    if (s.labelField != 0 && s.label != nullptr) WDialogPutString(s.labelField, s.label);
    // Hidden spins still get a value put; a label is written only when both the label field and
    // the text are given.
    const bool put = !s.presetOnlyAbovezero || *s.variable > 0;
    WDialogPutInteger(s.field, put ? *s.variable : s.templateValue);
    if (!s.shown) {
      WDialogFieldState(s.field, kHidden);
      if (s.labelField != 0) WDialogFieldState(s.labelField, kHidden);
      // Zeroed at show time, before the exit is known, so a cancel also leaves the hidden
      // quantity's variable at 0.
      if (s.zeroWhenHidden) *s.variable = 0;
    }
  }
  if (layout.setRowButtons) {
    WDialogFieldState(kFieldFlatSetStartRow, kDisabled);
    WDialogFieldState(kFieldFlatSetStopRow, kDisabled);
  }
  if (layout.putExtras) layout.putExtras();
  // The sign of a row limit carries the checkbox: a positive FirstRow shows the box checked, while
  // 0 or a negative value shows it unchecked with the absolute value. INT32_MIN shows 0, since its
  // absolute value does not fit.
  WDialogPutCheckBox(kFieldFlatStartRowBox, c.FirstRow > 0 ? 1 : 0);
  WDialogPutInteger(kFieldFlatStartRow, std::abs(c.FirstRow == INT32_MIN ? 0 : c.FirstRow));
  WDialogPutCheckBox(kFieldFlatStopRowBox, c.LastRow > 0 ? 1 : 0);
  WDialogPutInteger(kFieldFlatStopRow, std::abs(c.LastRow == INT32_MIN ? 0 : c.LastRow));

  const int exit = ShowModalReadingNumbers();
  if (exit != 1) {
    WDialogHide();
    return -1;
  }
  for (const SpinChoice& s : layout.spins) {
    // Hidden spins are not read back, so their variables keep what was put or zeroed.
    if (s.shown) WDialogGetInteger(s.field, *s.variable);
  }
  if (layout.getExtras) layout.getExtras();
  int box = 0, row = 0;
  WDialogGetCheckBox(kFieldFlatStartRowBox, box);
  WDialogGetInteger(kFieldFlatStartRow, row);
  row = row == INT32_MIN ? 0 : std::abs(row);
  // Example: box checked with 12 gives FirstRow 12, box unchecked with 12 gives -12, and an empty
  // field of INT32_MIN gives 0.
  c.FirstRow = box != 0 ? row : -row;
  WDialogGetCheckBox(kFieldFlatStopRowBox, box);
  WDialogGetInteger(kFieldFlatStopRow, row);
  row = row == INT32_MIN ? 0 : std::abs(row);
  c.LastRow = box != 0 ? row : -row;
  WDialogHide();
  return 0;
}

// The part both resistivity dialogs share.
ColumnDialogLayout ResistivityLayout(int dialog, const char* routine, ImportColumnDefaultsRecord& c,
                                     const DataTypeName& dataType, bool voltageCurrent, float& dipoleLength) {
  // Data-type names are compared as exact text; only Schlumberger shows the MN spin and the AB/2
  // label.
  const bool schlumberger = dataType == "Schlumberger Array";
  // Only dipole-dipole and pole-dipole show and read the dipole length.
  const bool dipole = dataType == "Dipole-Dipole Array" || dataType == "Pole-Dipole Array";
  ColumnDialogLayout layout;
  layout.dialog = dialog;
  layout.routine = routine;
  layout.spins = {
      {.field = kFieldFlatSpacingColumn,
       .variable = &c.SpacingColumn,
       .labelField = kFieldFlatSpacingLabel,
       .label = schlumberger ? "Column for AB/2:" : "Column for Spacing:"},
      {.field = kFieldFlatValueColumn,
       .variable = &c.ResistivityColumn,
       .labelField = kFieldFlatValueLabel,
       .label = voltageCurrent ? "Column for Voltage:" : "Column for Resistivity:"},
      {.field = kFieldFlatMnColumn,
       .variable = &c.MNColumn,
       .shown = schlumberger,
       .zeroWhenHidden = true,
       .labelField = kFieldFlatMnLabel},
      {.field = kFieldFlatCurrentColumn,
       .variable = &c.CurrentColumn,
       .shown = voltageCurrent,
       .zeroWhenHidden = true,
       .labelField = kFieldFlatCurrentLabel},
  };
  // The dipole length is always put, then hidden for the other arrays; it is read back only when
  // shown.
  layout.putExtras = [dipole, &dipoleLength] {
    WDialogPutReal(kFieldFlatDipoleLength, dipoleLength);
    if (!dipole) {
      WDialogFieldState(kFieldFlatDipoleLength, kHidden);
      WDialogFieldState(kFieldFlatDipoleLabel, kHidden);
    }
  };
  layout.getExtras = [dipole, &dipoleLength] {
    if (dipole) WDialogGetReal(kFieldFlatDipoleLength, dipoleLength);
  };
  return layout;
}

}  // namespace

int GTCOLSRES(ImportColumnDefaultsRecord& c, std::string_view path, const DataTypeName& dataType,
              bool voltageCurrent, float& dipoleLength) {
  const ColumnDialogLayout layout = ResistivityLayout(kDialogFlatColumnsResistivity, "GTCOLSRES", c, dataType,
                                                      voltageCurrent, dipoleLength);
  return RunColumnDialog(layout, c, path);
}

int GTCOLSRESIP(ImportColumnDefaultsRecord& c, std::string_view path, const DataTypeName& dataType,
                bool voltageCurrent, float& dipoleLength) {
  ColumnDialogLayout layout = ResistivityLayout(kDialogFlatColumnsResistivityIp, "GTCOLSRESIP", c, dataType,
                                                voltageCurrent, dipoleLength);
  // The IP spin is appended after the shared spins and is always shown.
  layout.spins.push_back({.field = kFieldFlatIpColumn, .variable = &c.IPDataColumn});
  return RunColumnDialog(layout, c, path);
}

int GTCOLSMM(ImportColumnDefaultsRecord& c, std::string_view path, int soundingMode) {
  // Sounding mode 2 labels the abscissa spin as space, 3 as height, and any other value as
  // frequency.
  const char* label = soundingMode == 2   ? "Column for Space:"
                      : soundingMode == 3 ? "Column for Height:"
                                          : "Column for Freq:";
  ColumnDialogLayout layout;
  layout.dialog = kDialogFlatColumnsMaxMin;
  layout.routine = "GTCOLSMM";
  layout.setRowButtons = true;
  layout.spins = {
      {.field = kFieldMaxMinAbscissaColumn,
       .variable = &c.FrequencyColumn,
       .templateValue = 1,
       .presetOnlyAbovezero = true,
       .labelField = kFieldMaxMinAbscissaLabel,
       .label = label},
      PresetSpin(kFieldMaxMinInPhaseColumn, c.InPhaseColumn, 2),
      PresetSpin(kFieldMaxMinQuadratureColumn, c.QuadratureColumn, 3),
  };
  return RunColumnDialog(layout, c, path);
}

// hmdColumn is kept apart from the column record and preset like the other spins (template 4).
int GTCOLSEMS(ImportColumnDefaultsRecord& c, std::int32_t& hmdColumn, std::string_view path) {
  ColumnDialogLayout layout;
  layout.dialog = kDialogFlatColumnsEmConductivity;
  layout.routine = "GTCOLSEMS";
  layout.setRowButtons = true;
  layout.spins = {
      PresetSpin(kFieldEmFrequencyColumn, c.FrequencyColumn, 1),
      PresetSpin(kFieldEmSpacingColumn, c.SpaceColumn, 2),
      PresetSpin(kFieldEmHeightColumn, c.HeightColumn, 3),
      PresetSpin(kFieldEmHmdColumn, hmdColumn, 4),
      PresetSpin(kFieldEmVmdColumn, c.VoltageColumn, 5),
  };
  return RunColumnDialog(layout, c, path);
}

int GTCOLSMT(ImportColumnDefaultsRecord& c, Logical& periodInput, std::string_view path) {
  ColumnDialogLayout layout;
  layout.dialog = kDialogFlatColumnsMt;
  layout.routine = "GTCOLSMT";
  layout.setRowButtons = true;
  // The period checkbox goes through periodInput, read back as any non-zero box state.
  layout.spins = {
      PresetSpin(kFieldMtFrequencyColumn, c.FrequencyColumn, 1),
      PresetSpin(kFieldMtResistivityColumn, c.ModelResistColumn, 2),
      PresetSpin(kFieldMtPhaseColumn, c.ResistivityColumn, 3),
      PresetSpin(kFieldMtRhoErrorColumn, c.RhoErrorColumn, 4),
      PresetSpin(kFieldMtPhaseErrorColumn, c.PhaseErrorColumn, 6),
  };
  layout.putExtras = [&periodInput] {
    WDialogPutCheckBox(kFieldMtPeriod, static_cast<bool>(periodInput) ? 1 : 0);
  };
  layout.getExtras = [&periodInput] {
    int box = 0;
    WDialogGetCheckBox(kFieldMtPeriod, box);
    periodInput = box != 0;
  };
  return RunColumnDialog(layout, c, path);
}

int GTCOLSTEM(ImportColumnDefaultsRecord& c, std::string_view path) {
  ColumnDialogLayout layout;
  layout.dialog = kDialogFlatColumnsTem;
  layout.routine = "GTCOLSTEM";
  layout.setRowButtons = true;
  // These spins have no template, so their variables are shown as they stand, even at 0.
  layout.spins = {
      {.field = kFieldTemTimeColumn, .variable = &c.TimeColumn},
      {.field = kFieldTemVoltageColumn, .variable = &c.VoltageColumn},
  };
  return RunColumnDialog(layout, c, path);
}

int GTCOLSMOD(ImportColumnDefaultsRecord& c, std::int32_t& ipColumn, Logical& depthsGiven, bool hasIp,
              bool conductivity, std::string_view path) {
  if (!hasIp) ipColumn = 0;
  // The IP spin works on a local copy, so the caller's ipColumn changes only on OK. Without IP,
  // ipColumn is set to 0 at once.
  std::int32_t ip = hasIp ? 3 : 0;  // the IP spin starts at 3 every time
  ColumnDialogLayout layout;
  layout.dialog = kDialogFlatColumnsModel;
  layout.routine = "GTCOLSMOD";
  layout.nulAsBlank = true;
  layout.spins = {
      {.field = kFieldFlatValueColumn,
       .variable = &c.ModelResistColumn,
       .labelField = kFieldFlatValueLabel,
       .label = conductivity ? "Column for Conductivity:" : "Column for Resistivity:"},
      {.field = kFieldModelDistanceColumn, .variable = &c.DistanceColumn},
      {.field = kFieldModelIpColumn,
       .variable = &ip,
       .shown = hasIp,
       .zeroWhenHidden = true,
       .labelField = kFieldFlatIpLabel},
  };
  layout.putExtras = [&depthsGiven] {
    // Depths given selects the depth button, otherwise the thickness button. On OK, index 2 in the
    // group read from the thickness field means depths.
    WDialogPutRadioButton(static_cast<bool>(depthsGiven) ? kFieldModelDepth : kFieldModelThickness);
  };
  layout.getExtras = [&depthsGiven] {
    int index = 0;
    WDialogGetRadioButton(kFieldModelThickness, index);
    depthsGiven = index == 2;
  };
  const int status = RunColumnDialog(layout, c, path);
  if (status == 0 && hasIp) ipColumn = ip;
  return status;
}

int GTCOLSLOG(ImportColumnDefaultsRecord& c, std::string_view path) {
  std::int32_t ipColumn = 0;
  ColumnDialogLayout layout;
  layout.dialog = kDialogFlatColumnsWellLog;
  layout.routine = "GTCOLSLOG";
  // The IP spin is always hidden here, with its local variable zeroed.
  layout.spins = {
      {.field = kFieldWellDepthColumn, .variable = &c.WellDepthColumn},
      {.field = kFieldFlatValueColumn, .variable = &c.WellResistColumn},
      {.field = kFieldWellIpColumn,
       .variable = &ipColumn,
       .shown = false,
       .zeroWhenHidden = true,
       .labelField = kFieldFlatIpLabel},
  };
  // The times-1000 checkbox maps to c.LX1000 in both directions.
  layout.putExtras = [&c] { WDialogPutCheckBox(kFieldWellTimes1000, static_cast<bool>(c.LX1000) ? 1 : 0); };
  layout.getExtras = [&c] {
    int box = 0;
    WDialogGetCheckBox(kFieldWellTimes1000, box);
    c.LX1000 = box != 0;
  };
  return RunColumnDialog(layout, c, path);
}
