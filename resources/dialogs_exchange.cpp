// The eight "Flat File Columns" dialogs of the flat ASCII imports: the file in a
// read-only preview, the column spins of the import, and the row limits.

#include "resources/dialogs_exchange.h"

#include <climits>

#include "resources/dialogs_exchange_ids.h"

namespace {

using F = DialogField;

// Column spins take word positions: a quantity the import needs from 1 up,
// one that may be absent (0: not in the file) from 0 up; never below 0.
constexpr int kNeeded = 1;
constexpr int kOptional = 0;

// A label the program may rewrite, with its column spin beside it.
void LabelledSpin(std::vector<F>& fields, int label, const char* text, int spin, int lowest) {
  // The label is its own static text with its own id, so its wording can be changed through that
  // id. Spin below puts the text in the spin's .label instead, with no separate id.
  fields.push_back({.id = label, .kind = FieldKind::kStaticText, .text = text});
  // The range runs from lowest to INT_MAX. With lowest set to kNeeded, a needed column can never
  // be set to 0; with kOptional, 0 is allowed.
  fields.push_back(
      {.id = spin, .kind = FieldKind::kIntegerSpin, .flags = kSameRow, .min = lowest, .max = INT_MAX});
}

// Use this for a fixed label: it adds one field where LabelledSpin adds two. For example,
// MaxMinFields makes one LabelledSpin and two Spins, which is 4 fields.
void Spin(std::vector<F>& fields, int spin, const char* label, int lowest) {
  fields.push_back(
      {.id = spin, .kind = FieldKind::kIntegerSpin, .label = label, .min = lowest, .max = INT_MAX});
}

// Preview first, the import's own fields, then the row limits and OK/Cancel.
DialogResource ColumnDialog(int id, std::vector<F> own, bool setRowButtons) {
  // Fields are appended in the order they are listed. Dialog 131 gets 13 fields: the preview, 4
  // own fields, the start box, spin and button, the stop box, spin and button, then OK and Cancel.
  // Dialog 102 has no row buttons and gets 1 + 10 + 2 + 2 + 2 = 17.
  std::vector<F> fields;
  // The 14-row preview is the first field in all eight dialogs and has the same id in each.
  fields.push_back({.id = kFieldFlatPreview, .kind = FieldKind::kMultiLineText, .rows = 14});
  // own is taken by value, so its fields are moved rather than copied. own is left holding
  // moved-from fields and is dropped on return.
  for (F& f : own) fields.push_back(std::move(f));
  // The start and stop limits each pair a check box with a spin. These spins set no .min, unlike
  // the column spins, so their lower bound is the DialogField default.
  fields.push_back(
      {.id = kFieldFlatStartRowBox, .kind = FieldKind::kCheckBox, .text = "Start Reading at Row:"});
  fields.push_back({.id = kFieldFlatStartRow,
                    .kind = FieldKind::kIntegerSpin,
                    .flags = kSameRow,
                    .max = INT_MAX,
                    .name = "Start Reading at Row"});
  // setRowButtons is true only for 131, 170, 141 and 161, as ExchangeDialogs passes it. The other
  // four get only the check box and the spin.
  if (setRowButtons) {
    fields.push_back({.id = kFieldFlatSetStartRow,
                      .kind = FieldKind::kPushButton,
                      .text = "Set Start Row",
                      .flags = kSameRow | kInBody});
  }
  fields.push_back(
      {.id = kFieldFlatStopRowBox, .kind = FieldKind::kCheckBox, .text = "Stop Reading at Row:"});
  fields.push_back({.id = kFieldFlatStopRow,
                    .kind = FieldKind::kIntegerSpin,
                    .flags = kSameRow,
                    .max = INT_MAX,
                    .name = "Stop Reading at Row"});
  // This is the same test as for the start row, so a dialog has both Set buttons or neither.
  if (setRowButtons) {
    fields.push_back({.id = kFieldFlatSetStopRow,
                      .kind = FieldKind::kPushButton,
                      .text = "Set Stop Row",
                      .flags = kSameRow | kInBody});
  }
  // OK and Cancel take the literal ids 1 and 2 here, and OK carries kDefault.
  fields.push_back({.id = 1, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault});
  fields.push_back({.id = 2, .kind = FieldKind::kPushButton, .text = "Cancel"});
  // Every dialog built here gets the title "Flat File Columns", so only id tells them apart.
  return {.id = id, .title = "Flat File Columns", .fields = std::move(fields)};
}

// withIp adds the optional IP label and spin. That is the only difference between 102 (false, 10
// fields) and 142 (true, 12 fields).
std::vector<F> ResistivityFields(bool withIp) {
  std::vector<F> f;
  LabelledSpin(f, kFieldFlatSpacingLabel, "Column for AB/2:", kFieldFlatSpacingColumn, kNeeded);
  LabelledSpin(f, kFieldFlatValueLabel, "Column for Resistivity:", kFieldFlatValueColumn, kNeeded);
  // MN may be 0, while AB/2, resistivity and current need a column of at least 1.
  LabelledSpin(f, kFieldFlatMnLabel, "Column for MN:", kFieldFlatMnColumn, kOptional);
  LabelledSpin(f, kFieldFlatCurrentLabel, "Column for Current:", kFieldFlatCurrentColumn, kNeeded);
  if (withIp) LabelledSpin(f, kFieldFlatIpLabel, "Column for IP Data:", kFieldFlatIpColumn, kOptional);
  // The dipole length is a real number typed into an edit, not a file column, so it gets no spin
  // and no range.
  f.push_back({.id = kFieldFlatDipoleLabel, .kind = FieldKind::kStaticText, .text = "Dipole Length:"});
  f.push_back({.id = kFieldFlatDipoleLength, .kind = FieldKind::kRealEdit, .flags = kSameRow});
  return f;
}

// All three MaxMin columns are needed, so each spin starts at 1.
std::vector<F> MaxMinFields() {
  std::vector<F> f;
  LabelledSpin(f, kFieldMaxMinAbscissaLabel, "Column for Freq:", kFieldMaxMinAbscissaColumn, kNeeded);
  Spin(f, kFieldMaxMinInPhaseColumn, "Column for In-Phase:", kNeeded);
  Spin(f, kFieldMaxMinQuadratureColumn, "Column for Quad:", kNeeded);
  return f;
}

// Every EM conductivity column may be 0. Only the frequency uses Spin, so only its label has no id
// of its own.
std::vector<F> EmConductivityFields() {
  std::vector<F> f;
  Spin(f, kFieldEmFrequencyColumn, "Column for Freq:", kOptional);
  LabelledSpin(f, kFieldEmSpacingLabel, "Column for Spacing:", kFieldEmSpacingColumn, kOptional);
  LabelledSpin(f, kFieldEmHeightLabel, "Column for Height:", kFieldEmHeightColumn, kOptional);
  LabelledSpin(f, kFieldEmHmdLabel, "Column for HMD:", kFieldEmHmdColumn, kOptional);
  LabelledSpin(f, kFieldEmVmdLabel, "Column for VMD:", kFieldEmVmdColumn, kOptional);
  return f;
}

std::vector<F> MtFields() {
  std::vector<F> f;
  LabelledSpin(f, kFieldMtFrequencyLabel, "Column for Freq or Period:", kFieldMtFrequencyColumn, kNeeded);
  f.push_back({.id = kFieldMtPeriod, .kind = FieldKind::kCheckBox, .text = "Period", .flags = kSameRow});
  LabelledSpin(f, kFieldMtResistivityLabel, "Column for Resistivity:", kFieldMtResistivityColumn, kNeeded);
  LabelledSpin(f, kFieldMtPhaseLabel, "Column for Phase:", kFieldMtPhaseColumn, kNeeded);
  // Both error columns are optional. Frequency or period, resistivity and phase need a column from
  // 1.
  LabelledSpin(f, kFieldMtRhoErrorLabel, "Column for Resistivity Error:", kFieldMtRhoErrorColumn, kOptional);
  LabelledSpin(f, kFieldMtPhaseErrorLabel, "Column for Phase Error:", kFieldMtPhaseErrorColumn, kOptional);
  return f;
}

std::vector<F> TemFields() {
  std::vector<F> f;
  // TEM has only two columns, both needed and both with fixed labels, so neither uses
  // LabelledSpin.
  Spin(f, kFieldTemTimeColumn, "Column for Time:", kNeeded);
  Spin(f, kFieldTemVoltageColumn, "Column for Voltage:", kNeeded);
  return f;
}

std::vector<F> ModelFields() {
  std::vector<F> f;
  // This reuses the resistivity label and spin ids (kFieldFlatValueLabel, kFieldFlatValueColumn)
  // and the IP label of 142, but the IP column gets its own id, kFieldModelIpColumn.
  LabelledSpin(f, kFieldFlatValueLabel, "Column for Resistivity:", kFieldFlatValueColumn, kNeeded);
  LabelledSpin(f, kFieldModelDistanceLabel, "Column for Distance:", kFieldModelDistanceColumn, kNeeded);
  LabelledSpin(f, kFieldFlatIpLabel, "Column for IP Data:", kFieldModelIpColumn, kOptional);
  // This text has no id. kGroupStart on Thickness opens the radio group that Depth then joins.
  f.push_back({.kind = FieldKind::kStaticText, .text = "Read Distance as:"});
  f.push_back({.id = kFieldModelThickness,
               .kind = FieldKind::kRadioButton,
               .text = "Thickness",
               .flags = kGroupStart | kSameRow});
  f.push_back({.id = kFieldModelDepth, .kind = FieldKind::kRadioButton, .text = "Depth", .flags = kSameRow});
  return f;
}

std::vector<F> WellLogFields() {
  std::vector<F> f;
  LabelledSpin(f, kFieldWellDepthLabel, "Column for Depth:", kFieldWellDepthColumn, kNeeded);
  LabelledSpin(f, kFieldFlatValueLabel, "Column for Resistivity:", kFieldFlatValueColumn, kNeeded);
  LabelledSpin(f, kFieldFlatIpLabel, "Column for IP Data:", kFieldWellIpColumn, kOptional);
  f.push_back({.id = kFieldWellTimes1000, .kind = FieldKind::kCheckBox, .text = "Multiply Depths x 1000"});
  return f;
}

}  // namespace

// The table is a function-local static. It is built on the first call, with thread-safe
// initialisation since C++11, and kept for the program's life, so the returned reference stays
// valid. Entries follow the order 102, 142, 131, 170, 141, 161, 120, 157.
const std::vector<DialogResource>& ExchangeDialogs() {
  static const std::vector<DialogResource> dialogs = {
      ColumnDialog(kDialogFlatColumnsResistivity, ResistivityFields(false), false),
      ColumnDialog(kDialogFlatColumnsResistivityIp, ResistivityFields(true), false),
      ColumnDialog(kDialogFlatColumnsMaxMin, MaxMinFields(), true),
      ColumnDialog(kDialogFlatColumnsEmConductivity, EmConductivityFields(), true),
      ColumnDialog(kDialogFlatColumnsMt, MtFields(), true),
      ColumnDialog(kDialogFlatColumnsTem, TemFields(), true),
      ColumnDialog(kDialogFlatColumnsModel, ModelFields(), false),
      ColumnDialog(kDialogFlatColumnsWellLog, WellLogFields(), false),
  };
  return dialogs;
}
