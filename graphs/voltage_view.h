#pragma once
// The voltage view of the data graph (View > Voltage, ViewFlags.ShowVoltage, and
// its linear time axis, LinearTimeScale) is a view of a TEM loop sounding: the
// received voltages, normalised by current and area, in place of the apparent
// resistivities. Every other sounding is drawn, captioned, scaled and read out in
// its own quantities whatever the flag says, and loses the flags when it becomes
// the document's sounding, so that a later TEM sounding starts in its own view.

#include <string>

#include "core/settings_records.h"
#include "core/sounding_record.h"
#include "graphs/axis_title_table.h"

// "Central Loop TEM", "Coincident Loop TEM" and "Fixed Loop TEM": the data types
// whose View menu offers Voltage and Linear Time Scale.
bool OffersVoltageView(const DataTypeName& type);

// The data graph shows a sounding of `type` as received voltage: ShowVoltage is on
// and the type offers the view.
bool VoltageViewShown(const DataTypeName& type);

// For a type that does not offer the voltage view, ShowVoltage and LinearTimeScale
// of `flags` become false; for one that does, ShowVoltage comes on with
// LinearTimeScale (a linear time axis always shows voltages).
void FitVoltageViewToType(ViewFlagsRecord& flags, const DataTypeName& type);

// The sounding's voltage unit as every view of its voltages names it (the axis
// caption, the cursor readout, the point box, the data listing): VoltageUnits with
// non-printing characters blanked, without trailing blanks and without the
// parentheses a file may hold around it ("(Uv/aMP)" gives "Uv/aMP", "V/Amp" stays
// "V/Amp"); "" when VoltageUnits is blank.
std::string VoltageUnitName(const SoundingDataHeader& h);

// The voltage view's ordinate caption: CLVOLT as set in the settings file; while
// it holds the table's default "Received Voltage" (or the caption earlier versions
// kept there, "Received Voltage (nv/A-m**2)"), the default followed by the
// sounding's unit in parentheses ("Received Voltage (Uv/aMP)"), or the default
// alone when the sounding names no unit.
AxisCaption VoltageCaption(const SoundingDataHeader& h);
