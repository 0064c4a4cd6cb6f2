// The new-sounding parameter dialogs: what they show for a record and what
// their answers write into it.

#include "editors/new_sounding_dialogs.h"

#include <string>

#include "editor_fixture.h"
#include "editors/editors_state.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/resource_types.h"

namespace {

// The fixture adds one helper: Shown reads the value the most recent scripted modal dialog showed
// for a control, so it needs a dialog shown first.
class NewSoundingDialogsTest : public EditorTest {
 protected:
  static std::string Shown(int field) { return KitScriptModalDialogs().back().shown.at(field); }
};

TEST_F(NewSoundingDialogsTest, DcAndDcIpPresetsAndAnswers) {
  SoundingData d;
  d.H.DataType = "Polar Dipole Array";
  Logical cancelled, ip;
  KitScriptAnswerDialog(kDialogNewDc, kButtonCancel);
  // A cancelled DC dialog must leave the data type untouched, even though the dialog opened with
  // Wenner preset.
  NewDcSoundingDialog(d, cancelled);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(Shown(kRadioWenner), "1");  // any other array opens on Wenner
  EXPECT_EQ(d.H.DataType, "Polar Dipole Array");

  // The preset radio follows the stored IP units, and the chosen radios decide the stored units.
  // In the first case, "(mRad)" presets phase, and answering chargeability stores "(mSec)".
  struct Case {
    const char* units;
    int presetIp;
    int chosenIp, chosenData;
    const char* storedUnits;
    bool voltageCurrent, ipWanted;
  };
  // The last case shows that empty units preset pfe. Only the data choices ending in Ip set
  // ipWanted, and only the voltage-current ones set VoltageCurrentData.
  const Case cases[] = {
      {"(mRad)", kRadioPhase, kRadioChargeability, kRadioVoltageCurrentIp, "(mSec)", true, true},
      {"(pfe)", kRadioPfe, kRadioPfe, kRadioApparentResistivity, "(pfe)", false, false},
      {"(mSec)", kRadioChargeability, kRadioPhase, kRadioVoltageCurrent, "(mRad)", true, false},
      {"", kRadioPfe, kRadioPfe, kRadioApparentResistivityIp, "(pfe)", false, true},
  };
  for (const Case& c : cases) {
    SoundingData r;
    r.H.DataType = "Dipole-Dipole Array";
    r.H.IpUnits = c.units;
    KitScriptAnswerDialog(kDialogNewDcIp, kButtonOk,
                          {{c.chosenIp, "x"}, {c.chosenData, "x"}, {kRadioPolePole, "x"}});
    NewDcIpSoundingDialog(r, ip, cancelled);
    // The trace is set after the call, but it still labels every expectation below it.
    SCOPED_TRACE(c.units);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(Shown(c.presetIp), "1");
    EXPECT_EQ(Shown(kRadioDipoleDipole), "1");
    EXPECT_EQ(r.H.DataType, "Pole-Pole Array");
    EXPECT_EQ(r.H.IpUnits, c.storedUnits);
    EXPECT_EQ(static_cast<bool>(r.H.VoltageCurrentData), c.voltageCurrent);
    EXPECT_EQ(static_cast<bool>(ip), c.ipWanted);
  }
}

TEST_F(NewSoundingDialogsTest, TemUnitsAndSweeps) {
  SoundingData d;
  d.H.SweepCount = 4;
  d.H.LengthUnits = "(feet)";
  Logical cancelled;
  // The reset gives TimeUnitCode a known start, and the reset at the end stops the 3 written here
  // reaching other tests.
  ResetEditorsState();
  KitScriptAnswerDialog(
      kDialogNewTem, kButtonOk,
      {{kRadioCoincidentLoop, "x"}, {kRadioNanoVoltsPerM2, "x"}, {kRadioSeconds, "x"}, {kFieldSweeps, "7"}});
  // The presets come from the record: "(feet)" checks feet and SweepCount 4 fills the sweeps
  // field. The length units stay "(feet)" because no length radio is answered.
  NewTemSoundingDialog(d, true, cancelled);
  EXPECT_EQ(Shown(kRadioFixedLoop), "1");
  EXPECT_EQ(Shown(kRadioMilliseconds), "1");
  EXPECT_EQ(Shown(kRadioFeet), "1");
  EXPECT_EQ(Shown(kFieldSweeps), "4");
  EXPECT_EQ(d.H.DataType, "Coincident Loop TEM");
  EXPECT_EQ(d.H.VoltageUnits, "nV/m**2");
  EXPECT_EQ(TimeUnitCode, 3);
  EXPECT_EQ(d.H.SweepCount, 7);
  EXPECT_EQ(d.H.LengthUnits, "(feet)");

  // The flat import's call: no sweep spin, the sweep count left alone.
  KitScriptAnswerDialog(kDialogNewTem, kButtonOk, {{kRadioMeters, "x"}});
  NewTemSoundingDialog(d, false, cancelled);
  EXPECT_EQ(d.H.SweepCount, 7);
  EXPECT_EQ(d.H.LengthUnits, "(meters)");
  // Cancel writes nothing.
  KitScriptAnswerDialog(kDialogNewTem, kButtonCancel, {{kRadioMicroseconds, "x"}});
  // TimeUnitCode is still 3 after a cancelled microseconds answer.
  NewTemSoundingDialog(d, true, cancelled);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(TimeUnitCode, 3);
  ResetEditorsState();
}

}  // namespace
