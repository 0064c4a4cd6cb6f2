#include "editors/apparent_resistivity_vi.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

// The geometric factor divided by 2 pi, evaluated in single precision in the
// order the worked factors depend on (60.000004 for pole-dipole a 10, n 2).
// Returns FALSE when a Schlumberger point with s > 0 has no MN: the caller
// then stops without a result.
bool FactorOverTwoPi(const SoundingData& d, float s, float mn, float& k) {
  const DataTypeName& t = d.H.DataType;
  const float a = d.H.DipoleLength;
  k = 0.0f;
  if (t == "Wenner Array" || t == "Pole-Pole Array") {
    if (s > 0.0f) k = s;
  } else if (t == "Schlumberger Array") {
    if (s > 0.0f) {
      if (mn <= 0.0f) return false;
      k = (4.0f * (s * s) - mn * mn) * 0.5f / (4.0f * mn);
    }
  } else if (t == "Dipole-Dipole Array") {
    // a = 0 leaves the factor undefined: no result.
    if (a != 0.0f) {
      const float r = (1.0f + s) * a;
      k = 0.5f * r * (r * r - a * a) / (a * a);
    }
  } else if (t == "Pole-Dipole Array") {
    // a n = 0 or (n + 1) a = 0 would make the factor 0 or undefined.
    const float an = a * s;
    const float n1a = (s + 1.0f) * a;
    if (!std::isfinite(an) || !std::isfinite(n1a)) {
      k = std::numeric_limits<float>::infinity();  // a n beyond single precision: so is the factor
    } else if (an != 0.0f && n1a != 0.0f) {
      const float diff = 1.0f / an - 1.0f / n1a;
      if (diff != 0.0f) k = 1.0f / diff;
    }
  } else if (t == "Grounding Impedance") {
    if (s > 0.0f) k = 0.15915458f;  // times 6.2832 is 1 in single precision
  }
  return true;
}

// What one point gives: a result, none, a derived ratio (or voltage) beyond
// single precision, or an apparent resistivity beyond it.
enum class ViOutcome { kNone, kResult, kDerivedOverflow, kResultOverflow };

// The computation behind ApparentResistivityFromVI. A derived voltage or ratio
// beyond single precision is not written.
ViOutcome ComputeVI(const SoundingData& d, float spacing, float mn, float& voltage, float current,
                    float& ratio, float& apparentResistivity, int mode) {
  float t = 0.0f;
  if (current > 0.0f) {
    if (mode == kVoltageFromRatio) {
      const float v = current * ratio;
      if (!std::isfinite(v)) return ViOutcome::kDerivedOverflow;
      voltage = v;
    } else {
      const float q = voltage / current;
      if (!std::isfinite(q)) return ViOutcome::kDerivedOverflow;
      ratio = q;
    }
    t = ratio * kTwoPiVI;
  }
  float k = 0.0f;
  if (!FactorOverTwoPi(d, spacing, mn, k)) return ViOutcome::kNone;
  // A factor that is not finite (the squares of a dipole length beyond about
  // 1e19 overflow, and inf - inf is NaN) gives no REAL result.
  if (!std::isfinite(k) && t > 0.0f) return ViOutcome::kResultOverflow;
  if (!(k > 0.0f && t > 0.0f)) return ViOutcome::kNone;
  const float rho = k * t;
  if (!std::isfinite(rho)) return ViOutcome::kResultOverflow;
  apparentResistivity = rho;
  return ViOutcome::kResult;
}

}  // namespace

void ApparentResistivityFromVI(const SoundingData& d, const float& spacing, const float& mn, float& voltage,
                               const float& current, float& ratio, float& apparentResistivity,
                               const int& mode, Logical& computed) {
  computed =
      ComputeVI(d, spacing, mn, voltage, current, ratio, apparentResistivity, mode) == ViOutcome::kResult;
}

bool ApparentResistivityOverflows(const SoundingData& d, float spacing, float mn, float voltage,
                                  float current, float ratio, int mode) {
  float rho = 0.0f;
  const ViOutcome outcome = ComputeVI(d, spacing, mn, voltage, current, ratio, rho, mode);
  return outcome == ViOutcome::kDerivedOverflow || outcome == ViOutcome::kResultOverflow;
}

bool ApparentResistivityUnderflows(const SoundingData& d, float spacing, float mn, float voltage,
                                   float current, float ratio, int mode) {
  const float given = mode == kVoltageFromRatio ? ratio : voltage;
  if (!(current > 0.0f) || !(given > 0.0f)) return false;
  float rho = 0.0f;
  const ViOutcome outcome = ComputeVI(d, spacing, mn, voltage, current, ratio, rho, mode);
  if (outcome == ViOutcome::kResult) return !(rho > 0.0f);
  if (outcome != ViOutcome::kNone) return false;
  // No result although a factor exists: the ratio (or voltage) came out as 0.
  float k = 0.0f;
  return FactorOverTwoPi(d, spacing, mn, k) && k > 0.0f;
}

namespace {

// What a derived value or the result is, for the words of its fault.
enum Quantity { kRatioQ, kVoltageQ, kCurrentQ, kResultQ };

// "the computed V/I is beyond single precision" and the like: beyond for a
// value that overflowed, below for one that came out as 0 from positive operands.
const char* PrecisionWords(Quantity what, bool beyond) {
  static constexpr const char* kWords[4][2] = {
      {"the computed V/I is below single precision", "the computed V/I is beyond single precision"},
      {"the computed voltage is below single precision", "the computed voltage is beyond single precision"},
      {"the computed current is below single precision", "the computed current is beyond single precision"},
      {"the computed apparent resistivity is below single precision",
       "the computed apparent resistivity is beyond single precision"}};
  return kWords[what][beyond ? 1 : 0];
}

// A value derived from positive operands is a REAL when finite and not 0.
bool IsReal(float x) { return std::isfinite(x) && x != 0.0f; }

}  // namespace

ViRowDecision DecideVoltageCurrentRow(const SoundingData& d, const ViRowCells& in, int mode) {
  ViRowDecision out;
  out.shown = in;
  ViRowCells& s = out.shown;
  const auto precision = [&](Quantity what, float x) {
    out.fault = ViFault::kPrecision;
    out.words = PrecisionWords(what, !std::isfinite(x));
    return out;
  };
  const bool fromRatio = mode == kVoltageFromRatio;
  const bool voltage = s.hasVoltage && s.voltage > 0.0f;
  const bool current = s.hasCurrent && s.current > 0.0f;
  const bool ratio = s.hasRatio && s.ratio > 0.0f;
  if (fromRatio) {
    if (ratio && current) {
      const float v = s.current * s.ratio;
      if (!IsReal(v)) return precision(kVoltageQ, v);
      s.voltage = v;
      s.hasVoltage = true;
    } else if (ratio && voltage) {
      const float i = s.voltage / s.ratio;
      if (!IsReal(i)) return precision(kCurrentQ, i);
      s.current = i;
      s.hasCurrent = true;
    }
  } else {
    // The ratio is the voltage's and the current's, or none: never one of earlier cells.
    s.hasRatio = false;
    if (voltage && current) {
      const float q = s.voltage / s.current;
      if (!IsReal(q)) return precision(kRatioQ, q);
      s.ratio = q;
      s.hasRatio = true;
    }
  }
  const bool schlumberger = d.H.DataType == "Schlumberger Array";
  const std::pair<ViCell, std::pair<bool, float>> cells[] = {
      {ViCell::kSpacing, {s.hasSpacing, s.spacing}},
      {schlumberger ? ViCell::kMn : ViCell::kNone, {s.hasMn, s.mn}},
      {ViCell::kVoltage, {s.hasVoltage, s.voltage}},
      {ViCell::kCurrent, {s.hasCurrent, s.current}},
      // A derived ratio is there whenever the voltage and current are.
      {fromRatio ? ViCell::kRatio : ViCell::kNone, {s.hasRatio, s.ratio}}};
  for (const auto& [cell, value] : cells) {
    if (cell == ViCell::kNone || value.first) continue;
    out.fault = ViFault::kEmpty;
    out.cell = cell;
    return out;
  }
  for (const auto& [cell, value] : cells) {
    if (cell == ViCell::kNone || value.second > 0.0f) continue;
    out.fault = ViFault::kNotPositive;
    out.cell = cell;
    return out;
  }
  float v = s.voltage, q = s.ratio, rho = 0.0f;
  switch (ComputeVI(d, s.spacing, s.mn, v, s.current, q, rho, mode)) {
    case ViOutcome::kResult:
      if (!(rho > 0.0f)) return precision(kResultQ, rho);
      out.apparentResistivity = rho;
      out.hasResult = true;
      return out;
    case ViOutcome::kResultOverflow:
    case ViOutcome::kDerivedOverflow:  // derived above already
      return precision(kResultQ, std::numeric_limits<float>::infinity());
    case ViOutcome::kNone:
      break;
  }
  out.fault = ViFault::kNoFactor;
  out.words = NoGeometricFactorReason(d);
  return out;
}

const char* ViPrecisionFault(const SoundingData& d, float spacing, float mn, float voltage, float current,
                             float ratio, int mode) {
  const bool fromRatio = mode == kVoltageFromRatio;
  if (!(current > 0.0f) || !((fromRatio ? ratio : voltage) > 0.0f)) return nullptr;
  const ViRowCells cells{spacing, mn, voltage, current, ratio, true, true, true, true, fromRatio};
  const ViRowDecision r = DecideVoltageCurrentRow(d, cells, mode);
  return r.fault == ViFault::kPrecision ? r.words : nullptr;
}

namespace {
constexpr const char* kMnRule = "MN must be less than twice AB/2";
}  // namespace

const char* SchlumbergerMnFault(float abHalf, float mn) { return mn < 2.0f * abHalf ? nullptr : kMnRule; }

const char* NoGeometricFactorReason(const SoundingData& d) {
  const DataTypeName& t = d.H.DataType;
  if (t == "Schlumberger Array") return kMnRule;
  if (t == "Dipole-Dipole Array" || t == "Pole-Dipole Array") return "Dipole length must be positive";
  return "The array has no geometric factor";
}
