#pragma once
// The parameter dialogs of new soundings ("New Sounding Parameters"): what the
// data editor cannot change later - the array, coil or loop configuration, the
// kind of data, the units, the fixed MaxMin quantities, the number of TEM sweeps.
// Each writes its answers into the data part it is given; on cancel it writes
// nothing, except that dialog 128 writes a change of the sounding type at once.

#include "core/logical.h"
#include "core/sounding_record.h"

// Dialog 103: DataType (the five DC arrays) and VoltageCurrentData.
void NewDcSoundingDialog(SoundingData& d, Logical& cancelled);
// Dialog 143: DataType, IpUnits ("(pfe)", "(mSec)", "(mRad)"), VoltageCurrentData;
// ipWanted TRUE for the two kinds of data with IP.
void NewDcIpSoundingDialog(SoundingData& d, Logical& ipWanted, Logical& cancelled);
// Dialog 128 (its own loop): DataType (the three coil configurations),
// LengthUnits, SoundingMode and the two fixed members of MaxMinFixedParameters.
// OK with a fixed quantity that is not a number ("Height: not a number"), or with a
// fixed spacing or frequency of 0 or less, or a height below 0, shows the rule
// ("Spacing must be positive") and keeps the dialog open.
void NewMaxMinSoundingDialog(SoundingData& d, Logical& cancelled);
// Dialog 163: DataType (the three loops), VoltageUnits, TimeUnitCode, LengthUnits
// and, when sweepsEditable, SweepCount (1 to 100).
void NewTemSoundingDialog(SoundingData& d, bool sweepsEditable, Logical& cancelled);
