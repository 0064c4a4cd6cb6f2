#include "core/new_sounding_header.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A header full of the words of some earlier sounding.
SoundingDataHeader Used(const char* type) {
  SoundingDataHeader h;
  h.SoundingName = "Old";
  h.DataType = type;
  h.PointCount = 5;
  h.ValueCount = 2;
  h.Easting = h.Northing = h.Elevation = h.Azimuth = 9.0f;
  h.LoopSize = {9.0f, 9.0f};
  h.DipoleLength = 9.0f;
  h.SystemName = "Old Rig";
  h.RotationLabel = "XY";
  h.SurveyDate = 20240101;
  h.VoltageCurrentData = true;
  h.IpUnits = "(mSec)";
  h.VoltageUnits = "uV/Amp";
  h.LengthUnits = "(feet)";
  h.SoundingMode = 3;
  h.ShiftReference = 3;
  h.ShiftTarget = 1;
  h.RawImage[300] = 7;
  return h;
}

// What a new sounding keeps: the name, the counts and the words of its own
// type's parameter dialog; nothing that describes the old measurement.
TEST(FreshSoundingHeader, KeepsOnlyTheDialogWordsOfTheType) {
  struct Case {
    const char* type;
    bool vi, ip, feet, mode, voltageUnits;
  };
  for (const Case& c : {Case{"Schlumberger Array", true, true, false, false, false},
                        Case{"Vertical Coplanar", false, false, true, true, false},
                        Case{"EM Conductivity Data", false, false, false, true, false},
                        Case{"Magnetotelluric Data", false, false, false, false, false},
                        Case{"Fixed Loop TEM", false, false, true, false, true},
                        Case{"", false, false, false, false, false}}) {
    SCOPED_TRACE(c.type);
    const SoundingDataHeader h = FreshSoundingHeader(Used(c.type));
    EXPECT_EQ(h.SoundingName, "Old");
    EXPECT_EQ(h.PointCount, 5);
    EXPECT_EQ(h.ValueCount, 2);
    for (float v : {h.Easting, h.Northing, h.Elevation, h.Azimuth, h.LoopSize[0], h.DipoleLength})
      EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(h.SystemName, "");
    EXPECT_EQ(h.RotationLabel, "");
    EXPECT_EQ(h.SurveyDate, 0);
    EXPECT_EQ(h.ShiftReference, 1);
    EXPECT_EQ(h.ShiftTarget, 2);
    EXPECT_EQ(h.RawImage[300], 0);
    EXPECT_EQ(h.ValueUnits, "(ohm-m)");
    EXPECT_EQ(static_cast<bool>(h.VoltageCurrentData), c.vi);
    EXPECT_EQ(h.IpUnits == "(mSec)", c.ip);
    EXPECT_EQ(h.LengthUnits, c.feet ? "(feet)" : "(meters)");
    EXPECT_EQ(h.SoundingMode, c.mode ? 3 : 0);
    EXPECT_EQ(h.VoltageUnits == "uV/Amp", c.voltageUnits);
  }
}

TEST(ConformFormWords, TheFormFollowsTheDataAndTheirType) {
  SoundingData d;
  d.H = Used("Magnetotelluric Data");
  d.H.SweepCount = 1;
  d.H.AbscissaRows = 3;
  ASSERT_EQ(AllocateDataArrays(d), 0);  // VOLTS (5, 4): the voltage and current columns claimed
  d.TIME.allocate(5, 1);
  ConformFormWords(d);
  EXPECT_FALSE(static_cast<bool>(d.H.VoltageCurrentData));
  EXPECT_EQ(d.H.FrameCount, 2);
  EXPECT_EQ(d.H.AbscissaRows, 1);  // no more rows than TIME has
  EXPECT_EQ(d.H.SoundingMode, 1);
  EXPECT_EQ(d.H.IpUnits, "");
  EXPECT_EQ(d.H.VoltageUnits, "");
  EXPECT_EQ(d.NSET(1), 5);

  d.H.DataType = "Schlumberger Array";
  d.H.VoltageCurrentData = true;
  d.H.IpUnits = "";
  ConformFormWords(d);
  EXPECT_TRUE(static_cast<bool>(d.H.VoltageCurrentData));  // VOLTS has the two columns
  EXPECT_EQ(d.H.FrameCount, 2);                            // resistivity and IP
  EXPECT_EQ(d.H.IpUnits, "(pfe)");

  d.H.DataType = "Central Loop TEM";
  d.H.VoltageUnits = "";
  d.NSET(1) = 2;
  ConformFormWords(d);
  EXPECT_FALSE(static_cast<bool>(d.H.VoltageCurrentData));
  EXPECT_EQ(d.H.FrameCount, 1);
  EXPECT_EQ(d.H.VoltageUnits, "nV/m**2");
  EXPECT_EQ(d.NSET(1), 2);  // TEM sweeps split the points: left as they are
}

TEST(FreshSweepArrays, NewValuesForEverySweep) {
  SoundingData d;
  d.AMPS.allocate(3);
  d.AMPS.fill(5.0f);
  ASSERT_EQ(FreshSweepArrays(d, 7), 0);
  EXPECT_EQ(d.H.SweepCount, 7);
  ASSERT_EQ(d.AMPS.size(), 7);
  EXPECT_EQ(d.AMPS(1), 0.0f);
  EXPECT_EQ(d.NTURNS(7), 1);
  EXPECT_EQ(d.KCALC.size(), 7);
  EXPECT_EQ(d.KCALC(1), 2);
  EXPECT_EQ(d.KCALC(7), 0);  // the seventh sweep's pen colour
}

// Only a usable error weighs: above 0, not the empty value, of an observed
// value, and only on MT data.
TEST(ErrorsWeighTheData, OnlyUsableErrorsOfMtData) {
  struct Case {
    const char* type;
    float error, observed;
    bool weighs;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c :
       {Case{"Magnetotelluric Data", 5.0f, 100.0f, true}, Case{"Magnetotelluric Data", 0.0f, 100.0f, false},
        Case{"Magnetotelluric Data", -5.0f, 100.0f, false},
        Case{"Magnetotelluric Data", 1e20f, 100.0f, false}, Case{"Magnetotelluric Data", nan, 100.0f, false},
        Case{"Magnetotelluric Data", 5.0f, 1e20f, false}, Case{"Horizontal Coplanar", 5.0f, 100.0f, false}}) {
    SoundingData d;
    d.H.DataType = c.type;
    d.H.PointCount = 2;
    d.H.ValueCount = 2;
    d.H.SweepCount = 1;
    ASSERT_EQ(AllocateDataArrays(d), 0);
    d.VOLTS(2, 2) = c.observed;
    d.UVOLTS(2, 2) = c.error;
    EXPECT_EQ(ErrorsWeighTheData(d), c.weighs) << c.type << " " << c.error << " " << c.observed;
  }
}

}  // namespace
