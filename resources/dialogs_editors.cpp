// The data editors' dialogs (one grid of points each, the TEM editor two), the
// EM conductivity instrument table and the new-sounding parameter dialogs.

#include "resources/dialogs_editors.h"

#include <vector>

#include "resources/dialogs_editors_ids.h"

namespace {

using Fields = std::vector<DialogField>;

// Copies every field of `more` onto the end of `to` in order. The dialogs here are built only by
// appending, so a dialog's field order is the order in which its builder names the fields.
void Append(Fields& to, const Fields& more) { to.insert(to.end(), more.begin(), more.end()); }

// A push button with no box. `flags` defaults to 0, with no flag set, and takes kInBody, kSameRow
// or kDefault as the callers pass them.
DialogField Button(int id, const char* text, unsigned flags = 0) {
  return {.id = id, .kind = FieldKind::kPushButton, .text = text, .flags = flags};
}

// A radio button, in group box `box` (0: the dialog's body).
DialogField Radio(int id, const char* text, int box = 0, unsigned flags = 0) {
  // Only the first radio of a group should carry kGroupStart. RadioGroup sets it itself, while
  // EmConductivityEditor and Units pass it by hand.
  return {.id = id, .kind = FieldKind::kRadioButton, .text = text, .box = box, .flags = flags};
}

// One button of a RadioGroup: its id and caption, listed in the order the buttons are to appear.
struct Choice {
  int id;
  const char* text;
};

// A group box and its radio buttons, the first of them starting the group.
Fields RadioGroup(int box, const char* title, const std::vector<Choice>& choices) {
  // The box comes first under id `box`, and every radio then names that box as its container.
  Fields f = {{.id = box, .kind = FieldKind::kGroupBox, .text = title}};
  // flags is cleared after the first push, so for choices A, B and C only A starts the group. An
  // empty list yields the box alone.
  unsigned flags = kGroupStart;
  for (const Choice& c : choices) {
    f.push_back(Radio(c.id, c.text, box, flags));
    flags = 0;
  }
  return f;
}

// Header fields of every data editor; `dipole` adds the dipole length.
Fields Header(bool dipole) {
  // Every editor gets these nine fields. Data type and units are read-only, the name is capped at
  // 24 characters, and the azimuth's unit note is an unlabelled static text beside it.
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
  // True for the four non-Schlumberger resistivity editors only. Their dipole label and edit
  // follow the masked-points check box and come before the editor's own fields.
  if (dipole) {
    f.push_back({.id = kFieldDipoleLengthLabel, .kind = FieldKind::kStaticText, .text = "Dipole Length:"});
    f.push_back({.id = kFieldDipoleLength, .kind = FieldKind::kRealEdit, .flags = kSameRow});
  }
  return f;
}

// The grid commands and OK/Cancel; the TEM editor names its file buttons for timebases.
Fields Buttons(bool timebase) {
  // Twelve fields in a fixed order: three file buttons, four cell and row buttons, the Column Math
  // caption with its two buttons, then OK as default and Cancel. With `timebase` only the captions
  // change; the geometry ids stay.
  return {
      Button(kButtonOpenGeometry, timebase ? "Open Timebase" : "Open Geometry", kInBody),
      Button(kButtonSaveGeometry, timebase ? "Save Timebase" : "Save Geometry", kInBody | kSameRow),
      Button(kButtonSaveGeometryAs, timebase ? "Save Timebase As" : "Save Geometry As", kInBody | kSameRow),
      Button(kButtonInsertCell, "Insert Cell", kInBody),
      Button(kButtonDeleteCell, "Delete Cell", kInBody | kSameRow),
      Button(kButtonInsertRow, "Insert Row", kInBody | kSameRow),
      Button(kButtonDeleteRow, "Delete Row", kInBody | kSameRow),
      {.kind = FieldKind::kStaticText, .text = "Column Math:"},
      Button(kButtonAddTo, "Add To", kInBody | kSameRow),
      Button(kButtonMultiplyBy, "Multiply By", kInBody | kSameRow),
      Button(kButtonOk, "OK", kDefault),
      Button(kButtonCancel, "Cancel"),
  };
}

// A read-only, five-wide integer column for the point number.
GridColumn Number(const char* heading) {
  return {.heading = heading, .width = 5, .kind = CellKind::kInteger, .readOnly = true};
}
// A ten-wide real column. `format` is a text such as "(F9.2)" and is empty by default. readOnly is
// set here only on the apparent-resistivity columns of the four voltage-and-current grids.
GridColumn Real(const char* heading, const char* format = "", bool readOnly = false) {
  return {.heading = heading, .width = 10, .kind = CellKind::kReal, .format = format, .readOnly = readOnly};
}
// A five-wide check-box column; only the TEM times grid overrides its heading.
GridColumn Mask(const char* heading = "Mask?") {
  return {.heading = heading, .width = 5, .kind = CellKind::kCheckBox};
}

// `rows` is 1000 for every point grid here. Only the TEM editor's two grids use less: 200 times
// and 20 sweeps.
DialogField Grid(int id, int rows, std::vector<GridColumn> columns) {
  return {.id = id, .kind = FieldKind::kGrid, .rows = rows, .columns = std::move(columns)};
}

// A data editor: the header fields, the editor's own fields (`extra`), its grid
// of points and the grid commands.
DialogResource Editor(int id, const char* title, bool dipole, DialogField grid, const Fields& extra = {},
                      bool timebase = false) {
  // Field order is header, the editor's own fields, the grid, then the commands. So `extra` sits
  // between the header (with any dipole fields) and the grid.
  Fields f = Header(dipole);
  Append(f, extra);
  f.push_back(std::move(grid));
  Append(f, Buttons(timebase));
  return {.id = id, .title = title, .fields = std::move(f)};
}

DialogResource MaxMinEditor() {
  // InPhase and Quad each have their own Mask column, so either reading of a point can be masked
  // alone.
  return Editor(
      kDialogMaxMinData, "MaxMin Data Entry/Edit", false,
      Grid(kGridMaxMin, 1000,
           {Number("No."), Real("Freq (Hz)"), Real("InPhase (%)"), Mask(), Real("Quad (%)"), Mask()}),
      {
          {.id = kFieldFixedLabel1, .kind = FieldKind::kStaticText, .text = "Spacing:"},
          {.id = kFieldFixedLabel2, .kind = FieldKind::kStaticText, .text = "Height:", .flags = kSameRow},
          // Under their labels, which the editor sets to the quantities a sounding fixes.
          {.id = kFieldFixed1, .kind = FieldKind::kRealEdit, .nameField = kFieldFixedLabel1},
          {.id = kFieldFixed2,
           .kind = FieldKind::kRealEdit,
           .flags = kSameRow,
           .nameField = kFieldFixedLabel2},
      });
}

DialogResource EmConductivityEditor() {
  // Eight columns, with HMD and VMD each followed by its own Mask. The three radios sit in the
  // body (box 0), started by HMD + VMD, and the specs button follows them.
  return Editor(kDialogEmConductivityData, "EM Conductivity Data Entry/Edit", false,
                Grid(kGridEmConductivity, 1000,
                     {Number("No."), Real("Freq (Hz)"), Real("Spacing"), Real("Height"), Real("HMD"), Mask(),
                      Real("VMD"), Mask()}),
                {
                    Radio(kRadioHmdVmd, "HMD + VMD", 0, kGroupStart),
                    Radio(kRadioHmdOnly, "HMD ONLY"),
                    Radio(kRadioVmdOnly, "VMD ONLY"),
                    Button(kButtonSpecs, "Geonics Specs", kInBody),
                });
}

DialogResource EmSpecs() {
  // Seven rows of three texts: a heading row, then one row per instrument setting. The two rows
  // with an empty first cell carry further EM-34 frequencies and spacings.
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
    // Each row's first text starts a line and the next two carry kSameRow, giving seven lines of
    // three columns.
    f.push_back({.kind = FieldKind::kStaticText, .text = row[0]});
    f.push_back({.kind = FieldKind::kStaticText, .text = row[1], .flags = kSameRow});
    f.push_back({.kind = FieldKind::kStaticText, .text = row[2], .flags = kSameRow});
  }
  // The table's only button, and its default; the dialog has neither OK nor Cancel.
  f.push_back(Button(kButtonSpecsHide, "Hide", kDefault));
  return {.id = kDialogEmSpecs, .title = "Geonics EM 31/34/38 Specs", .fields = std::move(f)};
}

DialogResource MtEditor() {
  // Resistivity and phase each take a +/- column and their own Mask. Reference and Rotation are
  // text edits capped at 32 and 16 characters.
  return Editor(kDialogMtData, "Magnetotelluric Data Entry/Edit", false,
                Grid(kGridMt, 1000,
                     {Number("No."), Real("Freq (Hz)"), Real("Resist"), Real("+/-"), Mask(), Real("Phase"),
                      Real("+/-"), Mask()}),
                {
                    {.id = kFieldReference, .kind = FieldKind::kStringEdit, .label = "Reference:", .max = 32},
                    {.id = kFieldRotation,
                     .kind = FieldKind::kStringEdit,
                     .label = "Rotation:",
                     .flags = kSameRow,
                     .max = 16},
                    {.id = kFieldStatics, .kind = FieldKind::kRealEdit, .label = "Statics:"},
                    // Greyed by the editor: the sounding keeps no mode.
                    {.id = kFieldMode, .kind = FieldKind::kStringEdit, .label = "Mode:", .flags = kSameRow},
                });
}

// A ten-wide real column with `ranged` set and limits lo and hi. Only the TEM sweep table uses it;
// for example, Freq runs from 0.001 to 100000 Hz.
GridColumn Ranged(const char* heading, double lo, double hi) {
  return {
      .heading = heading, .width = 10, .kind = CellKind::kReal, .ranged = true, .minimum = lo, .maximum = hi};
}

// The sweep table sits among the editor's own fields, above the grid of times.
DialogResource TemEditor() {
  // `timebase` is true, so the file buttons read Open/Save Timebase. kFieldFixed1 and 2 are static
  // captions here, Easting and Northing above the loop size and coil position pairs, while the
  // MaxMin editor uses the same ids as real edits. The 20-row sweep grid ends with an editable
  // integer Tx Turns column.
  return Editor(
      kDialogTemData, "TEM Time/Voltage Entry/Edit", false,
      Grid(kGridTemTimes, 200, {Number("No."), Real("T Sw 1"), Real("V Sw 1"), Mask("Mask")}),
      {
          {.kind = FieldKind::kStaticText, .text = ""},
          {.id = kFieldFixed1, .kind = FieldKind::kStaticText, .text = "Easting:", .flags = kSameRow},
          {.id = kFieldFixed2, .kind = FieldKind::kStaticText, .text = "Northing:", .flags = kSameRow},
          {.kind = FieldKind::kStaticText, .text = "Loop Size:"},
          {.id = kFieldLoopSizeX,
           .kind = FieldKind::kRealEdit,
           .flags = kSameRow,
           .name = "Loop Size (Easting)"},
          {.id = kFieldLoopSizeY,
           .kind = FieldKind::kRealEdit,
           .flags = kSameRow,
           .name = "Loop Size (Northing)"},
          {.id = kFieldCoilLabel, .kind = FieldKind::kStaticText, .text = "Receiver Coil Position:"},
          {.id = kFieldCoilX,
           .kind = FieldKind::kRealEdit,
           .flags = kSameRow,
           .name = "Receiver Coil Position (Easting)"},
          {.id = kFieldCoilY,
           .kind = FieldKind::kRealEdit,
           .flags = kSameRow,
           .name = "Receiver Coil Position (Northing)"},
          Grid(kGridTemSweeps, 20,
               {{.heading = "Sweep", .width = 5, .kind = CellKind::kInteger, .readOnly = true},
                Ranged("Freq (Hz)", 0.001, 100000),
                Ranged("Ramp (uS)", 0, 100000),
                Ranged("Coil Area (m**2)", 0.0001, 1e10),
                Ranged("Current (A)", 0.0001, 1e8),
                {.heading = "Tx Turns", .width = 6, .kind = CellKind::kInteger}}),
      },
      true);
}

// ---- New-sounding parameters ------------------------------------------------------------------

// The array choice of the resistivity soundings.
Fields DcArrays() {
  // kGroupArrayType is also the array box of NewMaxMin and NewTem, each in its own dialog. Here it
  // holds the five DC arrays in id order 1008..1012.
  return RadioGroup(kGroupArrayType, "Array Type",
                    {{kRadioWenner, "Wenner Array"},
                     {kRadioSchlumberger, "Schlumberger Array"},
                     {kRadioDipoleDipole, "Dipole-Dipole Array"},
                     {kRadioPoleDipole, "Pole-Dipole Array"},
                     {kRadioPolePole, "Pole-Pole Array"}});
}

Fields Units() {
  // Meters starts a group in the body, and Feet follows on the same row.
  return {Radio(kRadioMeters, "Meters", 0, kGroupStart), Radio(kRadioFeet, "Feet", 0, kSameRow)};
}

// A new-sounding parameter dialog: its fields, then OK and Cancel.
DialogResource NewSounding(int id, Fields f) {
  // All four new-sounding dialogs end with OK as default and Cancel, and all carry the same title.
  f.push_back(Button(kButtonOk, "OK", kDefault));
  f.push_back(Button(kButtonCancel, "Cancel"));
  return {.id = id, .title = "New Sounding Parameters", .fields = std::move(f)};
}

// The kind of data of a new resistivity sounding; with IP two more.
Fields DataTypes(bool ip) {
  // Without ip there are two choices; with ip there are four, the IP forms appended after the
  // plain ones. So NewDcIp lists resistivity, then voltage and current, then their IP forms.
  std::vector<Choice> c = {{kRadioApparentResistivity, "Apparent Resistivity Only"},
                           {kRadioVoltageCurrent, "Voltage and Current Data"}};
  if (ip) {
    c.push_back({kRadioApparentResistivityIp, "Apparent Resistivity/IP Only"});
    c.push_back({kRadioVoltageCurrentIp, "Voltage, Current and IP Data"});
  }
  return RadioGroup(kGroupDataType, "Type of Data", c);
}

DialogResource NewDc() {
  // Arrays, then the data type without IP choices.
  Fields f = DcArrays();
  Append(f, DataTypes(false));
  return NewSounding(kDialogNewDc, std::move(f));
}

DialogResource NewDcIp() {
  Fields f = DcArrays();
  // Order: arrays, the IP data type, then the four data types.
  Append(f, RadioGroup(kGroupIpType, "IP Data Type",
                       {{kRadioPfe, "Percent Frequency Effect"},
                        {kRadioChargeability, "Chargeability"},
                        {kRadioPhase, "Phase (mRadians)"}}));
  Append(f, DataTypes(true));
  return NewSounding(kDialogNewDcIp, std::move(f));
}

DialogResource NewMaxMin() {
  Fields f = RadioGroup(kGroupArrayType, "Array Type",
                        {{kRadioHorizontalCoplanar, "Horizontal Coplanar Coils"},
                         {kRadioVerticalCoplanar, "Vertical Coplanar Coils"},
                         {kRadioVerticalCoaxial, "Vertical Coaxial"}});
  // kGroupDataType holds the sounding type in this dialog.
  Append(f, RadioGroup(kGroupDataType, "Sounding Type",
                       {{kRadioFrequencySounding, "Frequency Sounding (Parametric)"},
                        {kRadioSpacingSounding, "Spacing Sounding (Geometric)"},
                        {kRadioHeightSounding, "Instrument Height Sounding"}}));
  // Here each fixed label starts its own line with its edit beside it. The MaxMin editor differs:
  // both labels share a row above both edits.
  Append(f, {
                {.id = kFieldFixedLabel1, .kind = FieldKind::kStaticText, .text = "Spacing:"},
                {.id = kFieldFixed1, .kind = FieldKind::kRealEdit, .flags = kSameRow},
                {.id = kFieldFixedLabel2, .kind = FieldKind::kStaticText, .text = "Height:"},
                {.id = kFieldFixed2, .kind = FieldKind::kRealEdit, .flags = kSameRow},
            });
  Append(f, Units());
  // Outside the visible area in the program's resources; it has no function.
  f.push_back(Button(kButtonSetStartRow, "Set Start Row", kInBody));
  return NewSounding(kDialogNewMaxMin, std::move(f));
}

DialogResource NewTem() {
  Fields f = RadioGroup(kGroupArrayType, "Array Type",
                        {{kRadioCentralLoop, "Central Loop TEM Data"},
                         {kRadioCoincidentLoop, "Coincident Loop TEM Data"},
                         {kRadioFixedLoop, "Fixed Loop TEM Data"}});
  // The TEM dialog reuses the data-type box for voltage units and the IP box for time units.
  Append(f, RadioGroup(kGroupDataType, "Voltage Units",
                       {{kRadioMicroVoltsPerAmp, "micro Volts per Amp"},
                        {kRadioNanoVoltsPerM2, "nanoVolts per square-meter"},
                        {kRadioNanoVoltsPerAm2, "nanoVolts per Amp-square meter"},
                        {kRadioVoltsPerAmp, "Volts per Amp"}}));
  Append(f, RadioGroup(kGroupIpType, "Time Units",
                       {{kRadioMicroseconds, "micro seconds"},
                        {kRadioMilliseconds, "milli seconds"},
                        {kRadioSeconds, "seconds"}}));
  Append(f,
         {
             {.id = kFieldSweeps, .kind = FieldKind::kIntegerSpin, .min = 1, .max = 100, .name = "Sweeps"},
             {.id = kFieldSweepsLabel, .kind = FieldKind::kStaticText, .text = "Sweeps", .flags = kSameRow},
         });
  Append(f, Units());
  return NewSounding(kDialogNewTem, std::move(f));
}

}  // namespace

// Built once, on the first call, and returned by reference every time after; the list lives until
// the program ends.
const std::vector<DialogResource>& EditorDialogs() {
  // Order: the four new-sounding dialogs, then the eight resistivity editors. Each plain editor
  // (dipole fields and a Spacing column) is followed by its Schlumberger twin (AB/2 and MN
  // columns). Then come MaxMin, EM conductivity, its instrument table, MT and TEM.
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
