/*
 * Runs the parameter dialogs for new DC, DC-IP, MaxMin and TEM soundings. Each dialog presets its
 * radio buttons and fields from the sounding header, then maps the chosen radio positions back to
 * header strings and codes, and a position outside the expected range falls to a default. The DC,
 * DC-IP and TEM dialogs are modal and read back only on OK. The MaxMin dialog is semi-modeless and
 * runs its own message loop, so it can relabel its two fixed-quantity fields as the sounding type
 * changes and refuse a bad geometry without closing.
 */
#include "editors/new_sounding_dialogs.h"

#include "core/ui/messages.h"
#include "core/ui/number_fields.h"
#include "editors/coil_geometry_check.h"
#include "editors/editors_state.h"
#include "forward/forward_state.h"
#include "forward/maxmin_fixed_record.h"
#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "resources/dialogs_editors_ids.h"

namespace {

// The order matches the DC array radio group: position p selects kDcArrays[p-1], both in
// PresetDcArray and in the readback of the two DC dialogs.
const char* const kDcArrays[5] = {"Wenner Array", "Schlumberger Array", "Dipole-Dipole Array",
                                  "Pole-Dipole Array", "Pole-Pole Array"};

// A DataType that is none of the five arrays presets Wenner.
void PresetDcArray(const SoundingData& d) {
  int position = 1;
  for (int k = 0; k < 5; ++k)
    if (d.H.DataType == kDcArrays[k]) position = k + 1;
  WDialogPutRadioButton(kRadioWenner + position - 1);
}

// index starts at 0, so a group that yields no position returns 0, which every caller turns into
// its default.
int Radio(int first) {
  int index = 0;
  WDialogGetRadioButton(first, index);
  return index;
}

// Shows the loaded dialog modal; true for OK with every number readable (any other
// way out cancels).
bool ShowModal() { return ShowModalReadingNumbers() == kButtonOk; }

void PresetUnits(const SoundingData& d) {
  WDialogPutRadioButton(d.H.LengthUnits == "(feet)" ? kRadioFeet : kRadioMeters);
}

const char* Units(int position) { return position == 1 ? "(meters)" : "(feet)"; }

// The labels and values of fields 1125 and 1126 for a MaxMin sounding type.
void PutFixed(int mode) {
  // Shows the two quantities the sounding type keeps fixed: a height sounding (3) fixes frequency
  // and spacing, a spacing sounding (2) fixes height and frequency, and any other mode is a
  // frequency sounding that fixes spacing and height.
  const MaxMinFixedRecord& f = MaxMinFixedParameters;
  if (mode == 3) {
    WDialogPutString(kFieldFixedLabel1, "Frequency:");
    WDialogPutReal(kFieldFixed1, f.Frequency);
    WDialogPutString(kFieldFixedLabel2, "Spacing:");
    WDialogPutReal(kFieldFixed2, f.Spacing);
  } else if (mode == 2) {
    WDialogPutString(kFieldFixedLabel1, "Height:");
    WDialogPutReal(kFieldFixed1, f.Height);
    WDialogPutString(kFieldFixedLabel2, "Frequency:");
    WDialogPutReal(kFieldFixed2, f.Frequency);
  } else {
    WDialogPutString(kFieldFixedLabel1, "Spacing:");
    WDialogPutReal(kFieldFixed1, f.Spacing);
    WDialogPutString(kFieldFixedLabel2, "Height:");
    WDialogPutReal(kFieldFixed2, f.Height);
  }
}

// Fields 1125 and 1126 into the members of `f` that a sounding of kind `mode` fixes.
void GetFixed(int mode, MaxMinFixedRecord& f) {
  // Reads in the same order PutFixed wrote, so each field goes back to the member it showed.
  if (mode == 3) {
    WDialogGetReal(kFieldFixed1, f.Frequency);
    WDialogGetReal(kFieldFixed2, f.Spacing);
  } else if (mode == 2) {
    WDialogGetReal(kFieldFixed1, f.Height);
    WDialogGetReal(kFieldFixed2, f.Frequency);
  } else {
    WDialogGetReal(kFieldFixed1, f.Spacing);
    WDialogGetReal(kFieldFixed2, f.Height);
  }
}

}  // namespace

void NewDcSoundingDialog(SoundingData& d, Logical& cancelled) {
  WDialogLoad(kDialogNewDc);
  PresetDcArray(d);
  WDialogPutRadioButton(static_cast<bool>(d.H.VoltageCurrentData) ? kRadioVoltageCurrent
                                                                  : kRadioApparentResistivity);
  cancelled = !ShowModal();
  if (!cancelled) {
    const int array = Radio(kRadioWenner);
    d.H.DataType = kDcArrays[array >= 1 && array <= 5 ? array - 1 : 0];
    d.H.VoltageCurrentData = Radio(kRadioApparentResistivity) == 2;
  }
  WDialogUnload(kDialogNewDc);
}

void NewDcIpSoundingDialog(SoundingData& d, Logical& ipWanted, Logical& cancelled) {
  WDialogLoad(kDialogNewDcIp);
  PresetDcArray(d);
  const int ipPreset = d.H.IpUnits == "(mSec)"   ? kRadioChargeability
                       : d.H.IpUnits == "(mRad)" ? kRadioPhase
                                                 : kRadioPfe;
  WDialogPutRadioButton(ipPreset);
  WDialogPutRadioButton(static_cast<bool>(d.H.VoltageCurrentData) ? kRadioVoltageCurrentIp
                                                                  : kRadioApparentResistivityIp);
  cancelled = !ShowModal();
  if (!cancelled) {
    const int array = Radio(kRadioWenner);
    d.H.DataType = kDcArrays[array >= 1 && array <= 5 ? array - 1 : 0];
    const int ip = Radio(kRadioPfe);
    d.H.IpUnits = ip == 2 ? "(mSec)" : ip == 3 ? "(mRad)" : "(pfe)";
    // The four positions combine two choices: 2 and 4 are voltage-current data and 3 and 4 carry
    // IP, so 1 is plain apparent resistivity without IP.
    const int t = Radio(kRadioApparentResistivity);
    d.H.VoltageCurrentData = t == 2 || t == 4;
    ipWanted = t == 3 || t == 4;
  }
  WDialogUnload(kDialogNewDcIp);
}

void NewMaxMinSoundingDialog(SoundingData& d, Logical& cancelled) {
  WDialogLoad(kDialogNewMaxMin);
  const int coil = d.H.DataType == "Vertical Coplanar"  ? kRadioVerticalCoplanar
                   : d.H.DataType == "Vertical Coaxial" ? kRadioVerticalCoaxial
                                                        : kRadioHorizontalCoplanar;
  WDialogPutRadioButton(coil);
  const int mode = d.H.SoundingMode;
  WDialogPutRadioButton(mode == 3   ? kRadioHeightSounding
                        : mode == 2 ? kRadioSpacingSounding
                                    : kRadioFrequencySounding);
  PresetUnits(d);
  PutFixed(mode);
  // The type the fields show: a SoundingMode outside 1..3 shows as 1.
  int shown = mode == 2 || mode == 3 ? mode : 1;
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  KitMessageEnable(kKitFieldChanged, 1);
  KitMessageEnable(kKitPushButton, 1);
  bool done = false;
  while (!done) {
    int type = 0;
    KitMessage m;
    KitGetMessage(type, m);
    // Reselected on every message, so the radio and field reads below address this dialog whatever
    // message arrived.
    WDialogSelect(kDialogNewMaxMin);
    const bool mine = m.win == kDialogNewMaxMin;
    if (mine && type == kKitPushButton && m.value1 == kButtonOk && RefuseUnreadableNumber()) {
      // A fixed quantity that does not read: named, and the dialog stays open.
    } else if (mine && type == kKitPushButton && m.value1 == kButtonOk) {
      const int t = Radio(kRadioFrequencySounding);
      const int kind = t >= 1 && t <= 3 ? t : 1;
      // Working on a copy of the global keeps the member this kind does not fix unchanged, and the
      // global changes only once the geometry passes MaxMinFixedFault.
      MaxMinFixedRecord typed = MaxMinFixedParameters;
      GetFixed(kind, typed);
      // A geometry without any synthetic is refused here; the dialog stays open.
      if (const char* fault = MaxMinFixedFault(typed, kind)) {
        InfoMessage(fault);
        WDialogSelect(kDialogNewMaxMin);
      } else {
        cancelled = false;
        const int c = Radio(kRadioHorizontalCoplanar);
        d.H.DataType = c == 2 ? "Vertical Coplanar" : c == 3 ? "Vertical Coaxial" : "Horizontal Coplanar";
        d.H.LengthUnits = Units(Radio(kRadioMeters));
        d.H.SoundingMode = kind;
        MaxMinFixedParameters = typed;
        done = true;
      }
    } else if (mine && ((type == kKitPushButton && m.value1 == kButtonCancel) || type == kKitCloseRequest)) {
      cancelled = true;
      done = true;
    }
    // Runs after every message, including the one that ends the loop: a type change relabels the
    // fixed fields and is written to SoundingMode at once.
    const int t = Radio(kRadioFrequencySounding);
    if (t >= 1 && t <= 3 && t != shown) {
      PutFixed(t);
      d.H.SoundingMode = t;
      shown = t;
    }
  }
  KitMessageEnable(kKitFieldChanged, 0);
  WDialogSelect(kDialogNewMaxMin);
  WDialogHide();
  WDialogUnload(kDialogNewMaxMin);
}

void NewTemSoundingDialog(SoundingData& d, bool sweepsEditable, Logical& cancelled) {
  WDialogLoad(kDialogNewTem);
  const DataTypeName& t = d.H.DataType;
  WDialogPutRadioButton(t == "Central Loop TEM"      ? kRadioCentralLoop
                        : t == "Coincident Loop TEM" ? kRadioCoincidentLoop
                                                     : kRadioFixedLoop);
  const FixedText<10>& v = d.H.VoltageUnits;
  WDialogPutRadioButton(v == "uV/Amp"     ? kRadioMicroVoltsPerAmp
                        : v == "nV/Am**2" ? kRadioNanoVoltsPerAm2
                        : v == "V/Amp"    ? kRadioVoltsPerAmp
                                          : kRadioNanoVoltsPerM2);
  WDialogPutRadioButton(TimeUnitCode == 1   ? kRadioMicroseconds
                        : TimeUnitCode == 3 ? kRadioSeconds
                                            : kRadioMilliseconds);
  // The sweep count field is filled, and read back on OK, only when sweepsEditable.
  if (sweepsEditable) {
    WDialogFieldState(kFieldSweepsLabel, 1);
    WDialogFieldState(kFieldSweeps, 1);
    WDialogPutInteger(kFieldSweeps, d.H.SweepCount);
  } else {
    WDialogFieldState(kFieldSweepsLabel, 3);
    WDialogFieldState(kFieldSweeps, 3);
  }
  PresetUnits(d);
  cancelled = !ShowModal();
  if (!cancelled) {
    const int loop = Radio(kRadioCentralLoop);
    d.H.DataType = loop == 1 ? "Central Loop TEM" : loop == 2 ? "Coincident Loop TEM" : "Fixed Loop TEM";
    const int units = Radio(kRadioMicroVoltsPerAmp);
    // Positions 1, 3 and 4 name their units; any other position stores nV/m**2.
    d.H.VoltageUnits = units == 1 ? "uV/Amp" : units == 3 ? "nV/Am**2" : units == 4 ? "V/Amp" : "nV/m**2";
    const int time = Radio(kRadioMicroseconds);
    TimeUnitCode = time >= 1 && time <= 3 ? time : 2;
    if (sweepsEditable) {
      int sweeps = d.H.SweepCount;
      WDialogGetInteger(kFieldSweeps, sweeps);
      // Clamped to 1..100: for example, 0 becomes 1 and 250 becomes 100.
      d.H.SweepCount = sweeps < 1 ? 1 : sweeps > 100 ? 100 : sweeps;
    }
    d.H.LengthUnits = Units(Radio(kRadioMeters));
  }
  WDialogUnload(kDialogNewTem);
}
