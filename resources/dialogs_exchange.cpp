// The eight "Flat File Columns" dialogs of the flat ASCII imports: the file in a
// read-only preview, the column spins of the import, and the row limits.

#include "resources/dialogs_exchange.h"

#include <climits>

#include "resources/dialogs_exchange_ids.h"

namespace {

using F = DialogField;

// A label the program may rewrite, with its spin beside it.
void LabelledSpin(std::vector<F>& fields, int label, const char* text, int spin, int lo = 0, int hi = 0) {
  fields.push_back({.id = label, .kind = FieldKind::kStaticText, .text = text});
  fields.push_back({.id = spin, .kind = FieldKind::kIntegerSpin, .flags = kSameRow, .min = lo, .max = hi});
}

void Spin(std::vector<F>& fields, int spin, const char* label) {
  fields.push_back({.id = spin, .kind = FieldKind::kIntegerSpin, .label = label});
}

// Preview first, the import's own fields, then the row limits and OK/Cancel.
DialogResource ColumnDialog(int id, std::vector<F> own, bool setRowButtons) {
  std::vector<F> fields;
  fields.push_back({.id = kFieldFlatPreview, .kind = FieldKind::kMultiLineText, .rows = 14});
  for (F& f : own) fields.push_back(std::move(f));
  fields.push_back(
      {.id = kFieldFlatStartRowBox, .kind = FieldKind::kCheckBox, .text = "Start Reading at Row:"});
  fields.push_back(
      {.id = kFieldFlatStartRow, .kind = FieldKind::kIntegerSpin, .flags = kSameRow, .max = INT_MAX});
  if (setRowButtons) {
    fields.push_back({.id = kFieldFlatSetStartRow,
                      .kind = FieldKind::kPushButton,
                      .text = "Set Start Row",
                      .flags = kSameRow | kInBody});
  }
  fields.push_back(
      {.id = kFieldFlatStopRowBox, .kind = FieldKind::kCheckBox, .text = "Stop Reading at Row:"});
  fields.push_back(
      {.id = kFieldFlatStopRow, .kind = FieldKind::kIntegerSpin, .flags = kSameRow, .max = INT_MAX});
  if (setRowButtons) {
    fields.push_back({.id = kFieldFlatSetStopRow,
                      .kind = FieldKind::kPushButton,
                      .text = "Set Stop Row",
                      .flags = kSameRow | kInBody});
  }
  fields.push_back({.id = 1, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault});
  fields.push_back({.id = 2, .kind = FieldKind::kPushButton, .text = "Cancel"});
  return {.id = id, .title = "Flat File Columns", .fields = std::move(fields)};
}

std::vector<F> ResistivityFields(bool withIp) {
  std::vector<F> f;
  LabelledSpin(f, kFieldFlatSpacingLabel, "Column for AB/2:", kFieldFlatSpacingColumn);
  LabelledSpin(f, kFieldFlatValueLabel, "Column for Resistivity:", kFieldFlatValueColumn);
  LabelledSpin(f, kFieldFlatMnLabel, "Column for MN:", kFieldFlatMnColumn);
  LabelledSpin(f, kFieldFlatCurrentLabel, "Column for Current:", kFieldFlatCurrentColumn);
  if (withIp) LabelledSpin(f, kFieldFlatIpLabel, "Column for IP Data:", kFieldFlatIpColumn);
  f.push_back({.id = kFieldFlatDipoleLabel, .kind = FieldKind::kStaticText, .text = "Dipole Length:"});
  f.push_back({.id = kFieldFlatDipoleLength, .kind = FieldKind::kRealEdit, .flags = kSameRow});
  return f;
}

std::vector<F> MaxMinFields() {
  std::vector<F> f;
  LabelledSpin(f, kFieldMaxMinAbscissaLabel, "Column for Freq:", kFieldMaxMinAbscissaColumn);
  Spin(f, kFieldMaxMinInPhaseColumn, "Column for In-Phase:");
  Spin(f, kFieldMaxMinQuadratureColumn, "Column for Quad:");
  return f;
}

std::vector<F> EmConductivityFields() {
  std::vector<F> f;
  Spin(f, kFieldEmFrequencyColumn, "Column for Freq:");
  LabelledSpin(f, kFieldEmSpacingLabel, "Column for Spacing:", kFieldEmSpacingColumn);
  LabelledSpin(f, kFieldEmHeightLabel, "Column for Height:", kFieldEmHeightColumn);
  LabelledSpin(f, kFieldEmHmdLabel, "Column for HMD:", kFieldEmHmdColumn);
  LabelledSpin(f, kFieldEmVmdLabel, "Column for VMD:", kFieldEmVmdColumn);
  return f;
}

std::vector<F> MtFields() {
  std::vector<F> f;
  LabelledSpin(f, kFieldMtFrequencyLabel, "Column for Freq or Period:", kFieldMtFrequencyColumn, 1, INT_MAX);
  f.push_back({.id = kFieldMtPeriod, .kind = FieldKind::kCheckBox, .text = "Period", .flags = kSameRow});
  LabelledSpin(f, kFieldMtResistivityLabel, "Column for Resistivity:", kFieldMtResistivityColumn, 1, INT_MAX);
  LabelledSpin(f, kFieldMtPhaseLabel, "Column for Phase:", kFieldMtPhaseColumn, 1, INT_MAX);
  LabelledSpin(f, kFieldMtRhoErrorLabel, "Column for Resistivity Error:", kFieldMtRhoErrorColumn, 0, INT_MAX);
  LabelledSpin(f, kFieldMtPhaseErrorLabel, "Column for Phase Error:", kFieldMtPhaseErrorColumn, 0, INT_MAX);
  return f;
}

std::vector<F> TemFields() {
  std::vector<F> f;
  Spin(f, kFieldTemTimeColumn, "Column for Time:");
  Spin(f, kFieldTemVoltageColumn, "Column for Voltage:");
  return f;
}

std::vector<F> ModelFields() {
  std::vector<F> f;
  LabelledSpin(f, kFieldFlatValueLabel, "Column for Resistivity:", kFieldFlatValueColumn);
  LabelledSpin(f, kFieldModelDistanceLabel, "Column for Distance:", kFieldModelDistanceColumn);
  LabelledSpin(f, kFieldFlatIpLabel, "Column for IP Data:", kFieldModelIpColumn);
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
  LabelledSpin(f, kFieldWellDepthLabel, "Column for Depth:", kFieldWellDepthColumn);
  LabelledSpin(f, kFieldFlatValueLabel, "Column for Resistivity:", kFieldFlatValueColumn);
  LabelledSpin(f, kFieldFlatIpLabel, "Column for IP Data:", kFieldWellIpColumn);
  f.push_back({.id = kFieldWellTimes1000, .kind = FieldKind::kCheckBox, .text = "Multiply Depths x 1000"});
  return f;
}

}  // namespace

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
