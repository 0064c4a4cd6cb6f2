// The data editors' dialogs (one grid of points each, the TEM editor two), the
// EM conductivity instrument table and the new-sounding parameter dialogs.

#include "resources/dialogs_editors.h"

#include <vector>

#include "resources/dialogs_editors_ids.h"

namespace {

using Fields = std::vector<DialogField>;

void Append(Fields& to, const Fields& more) { to.insert(to.end(), more.begin(), more.end()); }

// Header fields of every data editor; `dipole` adds the dipole length.
Fields Header(bool dipole) {
  Fields f = {
      {.id = kFieldDataType, .kind = FieldKind::kStringEdit, .flags = kReadOnly},
      {.id = kFieldDataSetName, .kind = FieldKind::kStringEdit, .label = "Data Set Name:", .max = 24},
      {.id = kFieldUnits, .kind = FieldKind::kStringEdit, .label = "Units:", .flags = kReadOnly | kSameRow},
      {.id = kFieldEasting, .kind = FieldKind::kRealEdit, .label = "Easting:"},
      {.id = kFieldNorthing, .kind = FieldKind::kRealEdit, .label = "Northing:", .flags = kSameRow},
      {.id = kFieldElevation, .kind = FieldKind::kRealEdit, .label = "Elevation:", .flags = kSameRow},
      {.id = kFieldAzimuth, .kind = FieldKind::kRealEdit, .label = "Azimuth:"},
      {.kind = FieldKind::kStaticText, .text = "(deg) (0 is North)", .flags = kSameRow},
      {.id = kFieldUseMaskedPoints, .kind = FieldKind::kCheckBox, .text = "Use Masked Points?"},
  };
  if (dipole) {
    f.push_back({.id = kFieldDipoleLengthLabel, .kind = FieldKind::kStaticText, .text = "Dipole Length:"});
    f.push_back({.id = kFieldDipoleLength, .kind = FieldKind::kRealEdit, .flags = kSameRow});
  }
  return f;
}

// The grid commands and OK/Cancel; the TEM editor names its file buttons for timebases.
Fields Buttons(bool timebase) {
  return {
      {.id = kButtonOpenGeometry,
       .kind = FieldKind::kPushButton,
       .text = timebase ? "Open Timebase" : "Open Geometry",
       .flags = kInBody},
      {.id = kButtonSaveGeometry,
       .kind = FieldKind::kPushButton,
       .text = timebase ? "Save Timebase" : "Save Geometry",
       .flags = kInBody | kSameRow},
      {.id = kButtonSaveGeometryAs,
       .kind = FieldKind::kPushButton,
       .text = timebase ? "Save Timebase As" : "Save Geometry As",
       .flags = kInBody | kSameRow},
      {.id = kButtonInsertCell, .kind = FieldKind::kPushButton, .text = "Insert Cell", .flags = kInBody},
      {.id = kButtonDeleteCell,
       .kind = FieldKind::kPushButton,
       .text = "Delete Cell",
       .flags = kInBody | kSameRow},
      {.id = kButtonInsertRow,
       .kind = FieldKind::kPushButton,
       .text = "Insert Row",
       .flags = kInBody | kSameRow},
      {.id = kButtonDeleteRow,
       .kind = FieldKind::kPushButton,
       .text = "Delete Row",
       .flags = kInBody | kSameRow},
      {.kind = FieldKind::kStaticText, .text = "Column Math:"},
      {.id = kButtonAddTo, .kind = FieldKind::kPushButton, .text = "Add To", .flags = kInBody | kSameRow},
      {.id = kButtonMultiplyBy,
       .kind = FieldKind::kPushButton,
       .text = "Multiply By",
       .flags = kInBody | kSameRow},
      {.id = kButtonOk, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault},
      {.id = kButtonCancel, .kind = FieldKind::kPushButton, .text = "Cancel"},
  };
}

GridColumn Number(const char* heading) {
  return {.heading = heading, .width = 5, .kind = CellKind::kInteger, .readOnly = true};
}
GridColumn Real(const char* heading, const char* format = "", bool readOnly = false) {
  return {.heading = heading, .width = 10, .kind = CellKind::kReal, .format = format, .readOnly = readOnly};
}
GridColumn Mask(const char* heading = "Mask?") {
  return {.heading = heading, .width = 5, .kind = CellKind::kCheckBox};
}

DialogField Grid(int id, int rows, std::vector<GridColumn> columns) {
  return {.id = id, .kind = FieldKind::kGrid, .rows = rows, .columns = std::move(columns)};
}

DialogResource Editor(int id, const char* title, bool dipole, DialogField grid, bool timebase = false) {
  Fields f = Header(dipole);
  f.push_back(std::move(grid));
  Append(f, Buttons(timebase));
  return {.id = id, .title = title, .fields = std::move(f)};
}

DialogResource MaxMinEditor() {
  Fields f = Header(false);
  Append(f,
         {
             {.id = kFieldFixedLabel1, .kind = FieldKind::kStaticText, .text = "Spacing:"},
             {.id = kFieldFixedLabel2, .kind = FieldKind::kStaticText, .text = "Height:", .flags = kSameRow},
             {.id = kFieldFixed1, .kind = FieldKind::kRealEdit},
             {.id = kFieldFixed2, .kind = FieldKind::kRealEdit, .flags = kSameRow},
         });
  f.push_back(
      Grid(kGridMaxMin, 1000,
           {Number("No."), Real("Freq (Hz)"), Real("InPhase (%)"), Mask(), Real("Quad (%)"), Mask()}));
  Append(f, Buttons(false));
  return {.id = kDialogMaxMinData, .title = "MaxMin Data Entry/Edit", .fields = std::move(f)};
}

DialogResource EmConductivityEditor() {
  Fields f = Header(false);
  Append(f,
         {
             {.id = kRadioHmdVmd, .kind = FieldKind::kRadioButton, .text = "HMD + VMD", .flags = kGroupStart},
             {.id = kRadioHmdOnly, .kind = FieldKind::kRadioButton, .text = "HMD ONLY"},
             {.id = kRadioVmdOnly, .kind = FieldKind::kRadioButton, .text = "VMD ONLY"},
             {.id = kButtonSpecs, .kind = FieldKind::kPushButton, .text = "Geonics Specs", .flags = kInBody},
         });
  f.push_back(Grid(kGridEmConductivity, 1000,
                   {Number("No."), Real("Freq (Hz)"), Real("Spacing"), Real("Height"), Real("HMD"), Mask(),
                    Real("VMD"), Mask()}));
  Append(f, Buttons(false));
  return {
      .id = kDialogEmConductivityData, .title = "EM Conductivity Data Entry/Edit", .fields = std::move(f)};
}

DialogResource EmSpecs() {
  const char* table[7][3] = {
      {"Instrument", "Frequency", "Spacing (m)"},
      {"EM-38", "14600", "1"},
      {"EM-31 SH", "9800", "3.666667"},
      {"EM-31", "9800", "2"},
      {"EM-34", "6400", "10"},
      {"", "1600", "20"},
      {"", "400", "40"},
  };
  Fields f;
  for (const auto& row : table) {
    f.push_back({.kind = FieldKind::kStaticText, .text = row[0]});
    f.push_back({.kind = FieldKind::kStaticText, .text = row[1], .flags = kSameRow});
    f.push_back({.kind = FieldKind::kStaticText, .text = row[2], .flags = kSameRow});
  }
  f.push_back({.id = kButtonSpecsHide, .kind = FieldKind::kPushButton, .text = "Hide", .flags = kDefault});
  return {.id = kDialogEmSpecs, .title = "Geonics EM 31/34/38 Specs", .fields = std::move(f)};
}

DialogResource MtEditor() {
  Fields f = Header(false);
  Append(f, {
                {.id = kFieldReference, .kind = FieldKind::kStringEdit, .label = "Reference:", .max = 32},
                {.id = kFieldRotation,
                 .kind = FieldKind::kStringEdit,
                 .label = "Rotation:",
                 .flags = kSameRow,
                 .max = 16},
                {.id = kFieldStatics, .kind = FieldKind::kRealEdit, .label = "Statics:"},
                {.id = kFieldMode,
                 .kind = FieldKind::kStringEdit,
                 .text = "xy TE",
                 .label = "Mode:",
                 .flags = kSameRow},
            });
  f.push_back(Grid(kGridMt, 1000,
                   {Number("No."), Real("Freq (Hz)"), Real("Resist"), Real("+/-"), Mask(), Real("Phase"),
                    Real("+/-"), Mask()}));
  Append(f, Buttons(false));
  return {.id = kDialogMtData, .title = "Magnetotelluric Data Entry/Edit", .fields = std::move(f)};
}

GridColumn Ranged(const char* heading, double lo, double hi) {
  return {
      .heading = heading, .width = 10, .kind = CellKind::kReal, .ranged = true, .minimum = lo, .maximum = hi};
}

DialogResource TemEditor() {
  Fields f = Header(false);
  Append(f, {
                {.kind = FieldKind::kStaticText, .text = ""},
                {.id = kFieldFixed1, .kind = FieldKind::kStaticText, .text = "Easting:", .flags = kSameRow},
                {.id = kFieldFixed2, .kind = FieldKind::kStaticText, .text = "Northing:", .flags = kSameRow},
                {.kind = FieldKind::kStaticText, .text = "Loop Size:"},
                {.id = kFieldLoopSizeX, .kind = FieldKind::kRealEdit, .flags = kSameRow},
                {.id = kFieldLoopSizeY, .kind = FieldKind::kRealEdit, .flags = kSameRow},
                {.id = kFieldCoilLabel, .kind = FieldKind::kStaticText, .text = "Receiver Coil Position:"},
                {.id = kFieldCoilX, .kind = FieldKind::kRealEdit, .flags = kSameRow},
                {.id = kFieldCoilY, .kind = FieldKind::kRealEdit, .flags = kSameRow},
            });
  f.push_back(Grid(kGridTemSweeps, 20,
                   {{.heading = "Sweep", .width = 5, .kind = CellKind::kInteger, .readOnly = true},
                    Ranged("Freq (Hz)", 0.001, 100000),
                    Ranged("Ramp (uS)", 0, 100000),
                    Ranged("Coil Area (m**2)", 0.0001, 1e10),
                    Ranged("Current (A)", 0.0001, 1e8),
                    {.heading = "Tx Turns", .width = 6, .kind = CellKind::kInteger}}));
  f.push_back(Grid(kGridTemTimes, 200, {Number("No."), Real("T Sw 1"), Real("V Sw 1"), Mask("Mask")}));
  Append(f, Buttons(true));
  return {.id = kDialogTemData, .title = "TEM Time/Voltage Entry/Edit", .fields = std::move(f)};
}

// ---- New-sounding parameters ------------------------------------------------------------------

Fields DcArrays() {
  return {
      {.id = kGroupArrayType, .kind = FieldKind::kGroupBox, .text = "Array Type"},
      {.id = kRadioWenner,
       .kind = FieldKind::kRadioButton,
       .text = "Wenner Array",
       .box = kGroupArrayType,
       .flags = kGroupStart},
      {.id = kRadioSchlumberger,
       .kind = FieldKind::kRadioButton,
       .text = "Schlumberger Array",
       .box = kGroupArrayType},
      {.id = kRadioDipoleDipole,
       .kind = FieldKind::kRadioButton,
       .text = "Dipole-Dipole Array",
       .box = kGroupArrayType},
      {.id = kRadioPoleDipole,
       .kind = FieldKind::kRadioButton,
       .text = "Pole-Dipole Array",
       .box = kGroupArrayType},
      {.id = kRadioPolePole,
       .kind = FieldKind::kRadioButton,
       .text = "Pole-Pole Array",
       .box = kGroupArrayType},
  };
}

Fields Units() {
  return {
      {.id = kRadioMeters, .kind = FieldKind::kRadioButton, .text = "Meters", .flags = kGroupStart},
      {.id = kRadioFeet, .kind = FieldKind::kRadioButton, .text = "Feet", .flags = kSameRow},
  };
}

Fields OkCancel() {
  return {
      {.id = kButtonOk, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault},
      {.id = kButtonCancel, .kind = FieldKind::kPushButton, .text = "Cancel"},
  };
}

DialogResource NewDc() {
  Fields f = DcArrays();
  Append(f, {
                {.id = kGroupDataType, .kind = FieldKind::kGroupBox, .text = "Type of Data"},
                {.id = kRadioApparentResistivity,
                 .kind = FieldKind::kRadioButton,
                 .text = "Apparent Resistivity Only",
                 .box = kGroupDataType,
                 .flags = kGroupStart},
                {.id = kRadioVoltageCurrent,
                 .kind = FieldKind::kRadioButton,
                 .text = "Voltage and Current Data",
                 .box = kGroupDataType},
            });
  Append(f, OkCancel());
  return {.id = kDialogNewDc, .title = "New Sounding Parameters", .fields = std::move(f)};
}

DialogResource NewDcIp() {
  Fields f = DcArrays();
  Append(f, {
                {.id = kGroupIpType, .kind = FieldKind::kGroupBox, .text = "IP Data Type"},
                {.id = kRadioPfe,
                 .kind = FieldKind::kRadioButton,
                 .text = "Percent Frequency Effect",
                 .box = kGroupIpType,
                 .flags = kGroupStart},
                {.id = kRadioChargeability,
                 .kind = FieldKind::kRadioButton,
                 .text = "Chargeability",
                 .box = kGroupIpType},
                {.id = kRadioPhase,
                 .kind = FieldKind::kRadioButton,
                 .text = "Phase (mRadians)",
                 .box = kGroupIpType},
                {.id = kGroupDataType, .kind = FieldKind::kGroupBox, .text = "Type of Data"},
                {.id = kRadioApparentResistivity,
                 .kind = FieldKind::kRadioButton,
                 .text = "Apparent Resistivity Only",
                 .box = kGroupDataType,
                 .flags = kGroupStart},
                {.id = kRadioVoltageCurrent,
                 .kind = FieldKind::kRadioButton,
                 .text = "Voltage and Current Data",
                 .box = kGroupDataType},
                {.id = kRadioApparentResistivityIp,
                 .kind = FieldKind::kRadioButton,
                 .text = "Apparent Resistivity/IP Only",
                 .box = kGroupDataType},
                {.id = kRadioVoltageCurrentIp,
                 .kind = FieldKind::kRadioButton,
                 .text = "Voltage, Current and IP Data",
                 .box = kGroupDataType},
            });
  Append(f, OkCancel());
  return {.id = kDialogNewDcIp, .title = "New Sounding Parameters", .fields = std::move(f)};
}

DialogResource NewMaxMin() {
  Fields f = {
      {.id = kGroupArrayType, .kind = FieldKind::kGroupBox, .text = "Array Type"},
      {.id = kRadioHorizontalCoplanar,
       .kind = FieldKind::kRadioButton,
       .text = "Horizontal Coplanar Coils",
       .box = kGroupArrayType,
       .flags = kGroupStart},
      {.id = kRadioVerticalCoplanar,
       .kind = FieldKind::kRadioButton,
       .text = "Vertical Coplanar Coils",
       .box = kGroupArrayType},
      {.id = kRadioVerticalCoaxial,
       .kind = FieldKind::kRadioButton,
       .text = "Vertical Coaxial",
       .box = kGroupArrayType},
      {.id = kGroupDataType, .kind = FieldKind::kGroupBox, .text = "Sounding Type"},
      {.id = kRadioFrequencySounding,
       .kind = FieldKind::kRadioButton,
       .text = "Frequency Sounding (Parametric)",
       .box = kGroupDataType,
       .flags = kGroupStart},
      {.id = kRadioSpacingSounding,
       .kind = FieldKind::kRadioButton,
       .text = "Spacing Sounding (Geometric)",
       .box = kGroupDataType},
      {.id = kRadioHeightSounding,
       .kind = FieldKind::kRadioButton,
       .text = "Instrument Height Sounding",
       .box = kGroupDataType},
      {.id = kFieldFixedLabel1, .kind = FieldKind::kStaticText, .text = "Spacing:"},
      {.id = kFieldFixed1, .kind = FieldKind::kRealEdit, .flags = kSameRow},
      {.id = kFieldFixedLabel2, .kind = FieldKind::kStaticText, .text = "Height:"},
      {.id = kFieldFixed2, .kind = FieldKind::kRealEdit, .flags = kSameRow},
  };
  Append(f, Units());
  // Outside the visible area in the program's resources; it has no function.
  f.push_back(
      {.id = kButtonSetStartRow, .kind = FieldKind::kPushButton, .text = "Set Start Row", .flags = kInBody});
  Append(f, OkCancel());
  return {.id = kDialogNewMaxMin, .title = "New Sounding Parameters", .fields = std::move(f)};
}

DialogResource NewTem() {
  Fields f = {
      {.id = kGroupArrayType, .kind = FieldKind::kGroupBox, .text = "Array Type"},
      {.id = kRadioCentralLoop,
       .kind = FieldKind::kRadioButton,
       .text = "Central Loop TEM Data",
       .box = kGroupArrayType,
       .flags = kGroupStart},
      {.id = kRadioCoincidentLoop,
       .kind = FieldKind::kRadioButton,
       .text = "Coincident Loop TEM Data",
       .box = kGroupArrayType},
      {.id = kRadioFixedLoop,
       .kind = FieldKind::kRadioButton,
       .text = "Fixed Loop TEM Data",
       .box = kGroupArrayType},
      {.id = kGroupDataType, .kind = FieldKind::kGroupBox, .text = "Voltage Units"},
      {.id = kRadioMicroVoltsPerAmp,
       .kind = FieldKind::kRadioButton,
       .text = "micro Volts per Amp",
       .box = kGroupDataType,
       .flags = kGroupStart},
      {.id = kRadioNanoVoltsPerM2,
       .kind = FieldKind::kRadioButton,
       .text = "nanoVolts per square-meter",
       .box = kGroupDataType},
      {.id = kRadioNanoVoltsPerAm2,
       .kind = FieldKind::kRadioButton,
       .text = "nanoVolts per Amp-square meter",
       .box = kGroupDataType},
      {.id = kRadioVoltsPerAmp,
       .kind = FieldKind::kRadioButton,
       .text = "Volts per Amp",
       .box = kGroupDataType},
      {.id = kGroupIpType, .kind = FieldKind::kGroupBox, .text = "Time Units"},
      {.id = kRadioMicroseconds,
       .kind = FieldKind::kRadioButton,
       .text = "micro seconds",
       .box = kGroupIpType,
       .flags = kGroupStart},
      {.id = kRadioMilliseconds,
       .kind = FieldKind::kRadioButton,
       .text = "milli seconds",
       .box = kGroupIpType},
      {.id = kRadioSeconds, .kind = FieldKind::kRadioButton, .text = "seconds", .box = kGroupIpType},
      {.id = kFieldSweeps, .kind = FieldKind::kIntegerSpin, .min = 1, .max = 100},
      {.id = kFieldSweepsLabel, .kind = FieldKind::kStaticText, .text = "Sweeps", .flags = kSameRow},
  };
  Append(f, Units());
  Append(f, OkCancel());
  return {.id = kDialogNewTem, .title = "New Sounding Parameters", .fields = std::move(f)};
}

}  // namespace

const std::vector<DialogResource>& EditorDialogs() {
  static const std::vector<DialogResource> dialogs = {
      NewDc(),
      NewDcIp(),
      NewMaxMin(),
      NewTem(),
      Editor(kDialogApparentResistivity, "Apparent Resistivity Entry/Edit", true,
             Grid(kGridApparentResistivity, 1000,
                  {Number("No."), Real("Spacing", "(F9.2)"), Real("App. Resistivity", "(F9.2)"), Mask()})),
      Editor(kDialogApparentResistivitySchlumberger, "Apparent Resistivity Entry/Edit", false,
             Grid(kGridApparentResistivitySchlumberger, 1000,
                  {Number("Point"), Real("AB/2", "(F9.2)"), Real("MN", "(F9.2)"),
                   Real("Apparent Resistivity", "(F9.2)"), Mask()})),
      Editor(kDialogApparentResistivityIp, "Apparent Resistivity/IP Entry/Edit", true,
             Grid(kGridApparentResistivityIp, 1000,
                  {Number("No."), Real("Spacing", "(F9.2)"), Real("Rho-A", "(F9.2)"), Mask(),
                   Real("pfe", "(F9.2)"), Mask()})),
      Editor(kDialogApparentResistivityIpSchlumberger, "Apparent Resistivity/IP Entry/Edit", false,
             Grid(kGridApparentResistivityIpSchlumberger, 1000,
                  {Number("Point"), Real("AB/2", "(F9.2)"), Real("MN", "(F9.2)"), Real("Rho-A", "(F9.2)"),
                   Mask(), Real("pfe", "(F9.2)"), Mask()})),
      Editor(
          kDialogVoltageCurrent, "Voltage and Current Entry/Edit", true,
          Grid(kGridVoltageCurrent, 1000,
               {Number("No."), Real("Spacing", "(F8.1)"), Real("V (mV)", "(F8.3)"), Real("I (mA)", "(F8.3)"),
                Real("V/I", "(F8.3)"), Real("App. Resistivity", "(F8.3)", true), Mask()})),
      Editor(kDialogVoltageCurrentSchlumberger, "Voltage and Current Entry/Edit", false,
             Grid(kGridVoltageCurrentSchlumberger, 1000,
                  {Number("No."), Real("AB/2", "(F8.1)"), Real("MN", "(F8.1)"), Real("V (mV)", "(F8.3)"),
                   Real("I (mA)", "(F8.3)"), Real("V/I", "(F8.3)"), Real("App. Resistivity", "(F9.2)", true),
                   Mask()})),
      Editor(
          kDialogVoltageCurrentIp, "Voltage and Current Entry/Edit with IP", true,
          Grid(kGridVoltageCurrentIp, 1000,
               {Number("No."), Real("Spacing", "(F8.1)"), Real("V (mV)", "(F8.3)"), Real("I (mA)", "(F8.3)"),
                Real("V/I", "(F8.3)"), Real("Rho-A", "(F8.3)", true), Mask(), Real("pfe"), Mask()})),
      Editor(kDialogVoltageCurrentIpSchlumberger, "Voltage and Current Entry/Edit", false,
             Grid(kGridVoltageCurrentIpSchlumberger, 1000,
                  {Number("No."), Real("AB/2", "(F8.1)"), Real("MN", "(F8.1)"), Real("V (mV)", "(F8.3)"),
                   Real("I (mA)", "(F8.3)"), Real("V/I", "(F8.3)"), Real("Rho-A", "(F8.3)", true), Mask(),
                   Real("pfe", "(F9.3)"), Mask()})),
      MaxMinEditor(),
      EmConductivityEditor(),
      EmSpecs(),
      MtEditor(),
      TemEditor(),
  };
  return dialogs;
}
