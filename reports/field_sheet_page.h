#pragma once
// The voltage and current field sheet of a DC sounding entered as voltage and
// current: per point its number, spacing (AB/2 and MN for the Schlumberger
// array), voltage (mV), current (mA), V/I and 2 pi V/I (ohm) and the apparent
// resistivity, under three heading lines that are repeated after a page break.
// Values are printed as stored. A zero current prints asterisks for both
// quotients (no division is made); a voltage or current that is the empty
// value 1e20 (or not finite) leaves both blank.

#include "core/sounding_record.h"

// True when the sounding holds voltage and current readings of an electrode
// array (the DC arrays and grounding impedance): the only soundings with a
// field sheet, whatever the voltage-and-current flag says of other types.
bool HasFieldSheet(const SoundingDataHeader& h);

// The three heading lines (each after a line advance) and an advance of 1.5 lines.
void PrintVoltageCurrentHeadings(const SoundingRecord& s, int& page, float& y);
// The whole sheet at the print position. Columns whose array is shorter than
// the counts say are left out.
void PrintVoltageCurrentListing(const SoundingRecord& s, int& page, float& y);
