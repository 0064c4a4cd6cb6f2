/*
 * Builds sounding-record fixtures and a toy layered forward model for the inversion tests.
 * MakeRecord sizes the data and model arrays, and SetModel and Model copy parameters into and out
 * of PAR. LayeredToy writes the response of PAR into SVOLT and scores it against VOLTS.
 * MakeToyData and MakeSyntheticData run a forward model once, copy SVOLT into VOLTS, then run it
 * again so the misfit is computed against the copied data. CountingToy wraps LayeredToy with a
 * global run counter and an optional hook.
 */
#include "inversion/test_models.h"

#include <cmath>

SoundingRecord MakeRecord(int points, int layers, int valuesPerLayer, int valueCount) {
  SoundingRecord r;
  SoundingData& d = r.D;
  d.H.DataType = "Test Data";
  d.H.PointCount = points;
  d.H.ValueCount = valueCount;
  d.H.AbscissaRows = 1;
  d.H.UseMasks = true;
  d.TIME.allocate(points, 1);
  d.VOLTS.allocate(points, valueCount);
  d.UVOLTS.allocate(points, valueCount);
  d.LMASK.allocate(points, valueCount);
  d.LOGDAT.allocate(valueCount);
  r.SVOLT.allocate(points, valueCount);
  // Abscissae double from 1: point 3 gets 2^2 = 4.
  for (int i = 1; i <= points; ++i) d.TIME(i, 1) = std::pow(2.0f, static_cast<float>(i - 1));
  d.LOGDAT.fill(true);
  d.LMASK.fill(false);
  LayerModel& m = r.M;
  m.LayerCount = layers;
  m.ValuesPerLayer = valuesPerLayer;
  // Each layer's values, then layers - 1 thicknesses: 3 layers with 1 value each give 3 + 2 = 5
  // parameters.
  m.ParameterCount = valuesPerLayer * layers + layers - 1;
  AllocateModelArrays(m);
  m.LFIX.fill(false);
  m.LMTP.fill(false);
  m.PAR.fill(10.0f);
  return r;
}

void SetModel(SoundingRecord& r, const std::vector<float>& par) {
  for (int i = 1; i <= static_cast<int>(par.size()); ++i) r.M.PAR(i) = par[i - 1];
}

std::vector<float> Model(const SoundingRecord& r) {
  std::vector<float> v;
  for (int i = 1; i <= r.M.ParameterCount; ++i) v.push_back(r.M.PAR(i));
  return v;
}

namespace {

// The thicknesses follow all layer values in PAR and add up to interface depths. The weights
// telescope from G(0) = 1 down to 0, so they always sum to 1. Example: two layers, thickness 4, x
// = 4: g = 16 / 32 = 0.5, so each value is weighted 0.5.
float Weighted(const LayerModel& m, int firstValue, float x) {
  const int layers = m.LayerCount;
  const int depths = layers * m.ValuesPerLayer;
  float z = 0.0f;
  float gPrev = 1.0f;
  float sum = 0.0f;
  for (int k = 1; k <= layers; ++k) {
    float g = 0.0f;
    if (k < layers) {
      z += m.PAR(depths + k);
      g = z * z / (x * x + z * z);
    }
    // firstValue selects the value block: 1 for column 1, LayerCount + 1 for column 2.
    sum += m.PAR(firstValue + k - 1) * (gPrev - g);
    gPrev = g;
  }
  return sum;
}

}  // namespace

void LayeredToy(SoundingRecord& r) {
  const SoundingData& d = r.D;
  const LayerModel& m = r.M;
  if (d.H.PointCount < 1 || m.LayerCount < 1) return;
  // Column 2 is computed and scored only when both the model and the data have a second value.
  const bool ip = m.ValuesPerLayer >= 2 && d.H.ValueCount >= 2;
  float sum = 0.0f;
  int count = 0;
  for (int i = 1; i <= d.H.PointCount; ++i) {
    const float x = d.TIME(i, 1);
    r.SVOLT(i, 1) = Weighted(m, 1, x);
    if (ip) r.SVOLT(i, 2) = Weighted(m, m.LayerCount + 1, x);
    for (int j = 1; j <= (ip ? 2 : 1); ++j) {
      if (static_cast<bool>(d.H.UseMasks) && static_cast<bool>(d.LMASK(i, j))) continue;
      const float obs = d.VOLTS(i, j);
      if (obs >= kMissingValue) continue;
      // The 1e-30 keeps log10 finite when the synthetic value is zero.
      const float res = j == 1 ? std::log10(std::fabs(r.SVOLT(i, j) / obs) + 1e-30f)
                               : (r.SVOLT(i, j) - obs) / std::fabs(obs);
      sum += res * res;
      ++count;
    }
  }
  r.LogMisfit = count > 0 ? std::sqrt(sum / static_cast<float>(count)) : 0.0f;
  // A LogMisfit of 0.1 gives about 25.9 percent.
  r.PercentMisfit = (std::pow(10.0f, r.LogMisfit) - 1.0f) * 100.0f;
  r.SyntheticsValid = true;
  r.Saved = false;
}

int ToyRuns = 0;
std::function<void(SoundingRecord&)> AfterToyRun;

void CountingToy(SoundingRecord& r) {
  ++ToyRuns;
  LayeredToy(r);
  if (AfterToyRun) AfterToyRun(r);
}

void MakeToyData(SoundingRecord& r) {
  LayeredToy(r);
  for (int j = 1; j <= r.D.H.ValueCount; ++j) {
    for (int i = 1; i <= r.D.H.PointCount; ++i) r.D.VOLTS(i, j) = r.SVOLT(i, j);
  }
  // This run scores the model against its own response, which gives a misfit of zero.
  LayeredToy(r);
}

SoundingRecord MakeSchlumberger(int layers, int valuesPerLayer, int valueCount) {
  constexpr int kPoints = 19;
  SoundingRecord r = MakeRecord(kPoints, layers, valuesPerLayer, valueCount);
  r.D.H.DataType = "Schlumberger Array";
  r.D.H.IpUnits = "(mSec)";
  // This gives six points a decade: point 19 gets 10^(18/6) = 1000.
  for (int i = 1; i <= kPoints; ++i) r.D.TIME(i, 1) = std::pow(10.0f, static_cast<float>(i - 1) / 6.0f);
  // The second column is compared on a linear scale.
  if (valueCount >= 2) r.D.LOGDAT(2) = false;
  return r;
}

void MakeSyntheticData(SoundingRecord& r, void (*forward)(SoundingRecord&)) {
  forward(r);
  for (int j = 1; j <= r.D.H.ValueCount; ++j) {
    for (int i = 1; i <= r.D.H.PointCount; ++i) r.D.VOLTS(i, j) = r.SVOLT(i, j);
  }
  forward(r);
}

const std::vector<float> kToyTrueModel = {100, 10, 300, 4, 20};
const std::vector<float> kToyStartModel = {60, 25, 150, 7, 12};

SoundingRecord ToySounding() {
  SoundingRecord r = MakeRecord(16, 3);
  SetModel(r, kToyTrueModel);
  MakeToyData(r);
  SetModel(r, kToyStartModel);
  return r;
}
