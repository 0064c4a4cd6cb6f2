// The layered-model estimate: curve, transform, stripping, and the model
// written into the record; the IP wrapper and the Calculate-menu command.

#include "inversion/estimate_model.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/core_state.h"
#include "core/ui/messages.h"
#include "forward/dc_forward.h"
#include "forward/ip_forward.h"
#include "forward/segment_shifts.h"
#include "inversion/estimate_curve.h"
#include "inversion/estimate_stripping.h"
#include "inversion/inversion_hooks.h"
#include "inversion/inversion_state.h"

namespace {

constexpr int kSamplesPerDecade = 6;
constexpr float kWavenumberFactor = 1.89f;  // lambda = 1 / (1.89 x spacing)
constexpr float kStartingIp = 5.0f;         // IP value of every estimated layer

// Writes the stripped layers as the record's model. Returns false (after the
// allocation message, with the model unchanged) when the arrays cannot be had.
bool WriteEstimatedModel(SoundingRecord& record, const StrippedLayers& layers, float factor,
                         float referenceResistance) {
  LayerModel& m = record.M;
  const int nl = layers.count;
  const int v = std::max(m.ValuesPerLayer, 1);
  const int pc = v * nl + nl - 1;
  const bool grounding = record.D.H.DataType == "Grounding Impedance";
  const int extent = grounding ? pc + 1 : pc;

  FArray<float> par, paru, pard;
  FArray<Logical> lfix, lmtp;
  if (par.allocate(extent) != 0 || pard.allocate(extent) != 0 || paru.allocate(extent) != 0 ||
      lmtp.allocate(extent) != 0 || lfix.allocate(extent) != 0) {
    WarningMessage(kEstimateAllocationMessage);
    return false;
  }
  lfix.fill(false);
  lmtp.fill(false);
  for (int l = 1; l <= nl; ++l) par(l) = std::fabs(layers.rho[static_cast<std::size_t>(l - 1)]);
  for (int e = nl + 1; e <= v * nl; ++e) par(e) = kStartingIp;
  const bool depths = static_cast<bool>(m.DepthsGiven);
  for (int l = 1; l <= nl - 1; ++l) {
    float value = std::fabs(layers.h[static_cast<std::size_t>(l - 1)]) * factor;
    if (depths && l >= 2) value += par(v * nl + l - 1);
    par(v * nl + l) = value;
  }
  if (grounding) par(pc + 1) = referenceResistance;

  m.ValuesPerLayer = v;
  m.LayerCount = nl;
  m.ParameterCount = pc;
  m.PAR = std::move(par);
  m.PARU = std::move(paru);
  m.PARD = std::move(pard);
  m.LFIX = std::move(lfix);
  m.LMTP = std::move(lmtp);
  return true;
}

}  // namespace

float DepthScaleFactor(const DataTypeName& type, bool& known) {
  known = true;
  if (type == "Schlumberger Array") return 1.0f;
  if (type == "Wenner Array" || type == "Grounding Impedance") return 1.3f;
  if (type == "Pole-Pole Array") return 2.0f;
  if (type == "Polar Dipole Array") return 0.6667f;
  if (type == "Perpendicular Array") return 0.667f;
  if (type == "Dipole-Dipole Array" || type == "Pole-Dipole Array") return 1.0f;
  known = false;
  return 0.0f;
}

void EstimateModel(SoundingRecord& record, Logical& status) {
  status = true;
  if (record.D.H.PointCount < 3) {
    WarningMessage(kTooFewPointsMessage);
    return;
  }
  bool known = false;
  const float factor = DepthScaleFactor(record.D.H.DataType, known);
  if (!known) {
    InfoMessage("CANNOT ESTIMATE MODEL FOR " + record.D.H.DataType.str());
    return;
  }

  EstimateWorkCurve curve;
  Logical failed;
  PrepareEstimateData(record, kSamplesPerDecade, curve, failed);
  if (static_cast<bool>(failed)) return;
  int front = 0;
  if (ExtendResampledCurve(curve, kSamplesPerDecade, front) != 0) {
    WarningMessage(kEstimateAllocationMessage);
    return;
  }

  FArray<float> transform;
  int m = 0;
  if (InverseFilter25(curve.N, curve.Y, transform, m) != 0) {
    WarningMessage(kEstimateAllocationMessage);
    return;
  }
  std::vector<float> t(static_cast<std::size_t>(m));
  std::vector<float> lambda(static_cast<std::size_t>(m));
  const float ratio = std::pow(10.0f, 1.0f / static_cast<float>(kSamplesPerDecade));
  float wavenumber = 1.0f / (kWavenumberFactor * curve.X(1));
  for (int j = 1; j <= m; ++j) {
    t[static_cast<std::size_t>(j - 1)] = transform(j);
    lambda[static_cast<std::size_t>(j - 1)] = wavenumber;
    wavenumber /= ratio;
  }

  const StrippedLayers layers = StripLayers(t, lambda, curve.Y(1));
  // A layer the stripping took past single precision (a resistivity or a
  // thickness of 0 or infinite, also once scaled to depth) makes no model.
  const auto positiveReal = [](float v) { return std::isfinite(v) && v != 0.0f; };
  for (int l = 1; l <= layers.count; ++l) {
    const bool above = l < layers.count;
    if (!positiveReal(layers.rho[static_cast<std::size_t>(l - 1)]) ||
        (above && !positiveReal(layers.h[static_cast<std::size_t>(l - 1)] * factor))) {
      WarningMessage(kEstimateBeyondRangeMessage);
      return;
    }
  }
  if (!WriteEstimatedModel(record, layers, factor, curve.ReferenceResistance)) return;
  status = false;
}

void EstimateModelIP(SoundingRecord& record, Logical& status) {
  SoundingData& d = record.D;
  const int points = std::min(d.H.PointCount, d.VOLTS.extent1());
  LayerModel before = record.M;
  std::vector<float> observed(static_cast<std::size_t>(std::max(points, 0)));
  for (int i = 1; i <= points; ++i) observed[static_cast<std::size_t>(i - 1)] = d.VOLTS(i, 1);

  // The curve raised by the IP values; a point without both values keeps its own.
  const float scale = d.H.IpUnits == "(pfe)" ? 100.0f : 1000.0f;
  if (d.VOLTS.extent2() >= 2) {
    for (int i = 1; i <= points; ++i) {
      const float rho = d.VOLTS(i, 1);
      const float ip = d.VOLTS(i, 2);
      if (rho < kMissingValue && ip < kMissingValue) d.VOLTS(i, 1) = rho * (ip + scale) / scale;
    }
  }

  EstimateModel(record, status);

  LayerModel& m = record.M;
  const int nl = m.LayerCount;
  if (!static_cast<bool>(status) && nl == before.LayerCount && before.PAR.size() >= nl &&
      m.ValuesPerLayer >= 2) {
    for (int l = 1; l <= nl; ++l) {
      const float p = before.PAR(l);
      // A layer of zero resistivity before has no resistivity change to speak of.
      m.PAR(nl + l) = p != 0.0f ? scale * (m.PAR(l) - p) / p : 0.0f;
      m.PAR(l) = p;
    }
  } else {
    // An estimate of another layer count gives no IP values for this model:
    // the model stays as it was, and nothing more is done.
    if (!static_cast<bool>(status)) {
      WarningMessage("Cannot estimate IP values: the estimate has " + std::to_string(nl) +
                     " layers, the model " + std::to_string(before.LayerCount));
    }
    status = true;
    m = std::move(before);  // a copy could itself fail after the message
  }

  for (int i = 1; i <= points; ++i) d.VOLTS(i, 1) = observed[static_cast<std::size_t>(i - 1)];
}

void EstimateLayeredModelCommand(SoundingRecord& s, SoundingRecord& sm, int& modelStatus,
                                 Logical& commandCancelled) {
  const bool withIp = s.M.ValuesPerLayer >= 2;
  const bool smFollowsS = sm.D.VOLTS.sharesStorageWith(s.D.VOLTS);
  // The curve preparation finds the segments again, shift factors and count,
  // before it can refuse: a refused estimate gives the data part back whole,
  // moved (a copy could itself fail after the refusal's message).
  SoundingData keptData = s.D;
  if (withIp) {
    EstimateModelIP(s, commandCancelled);
  } else {
    EstimateModel(s, commandCancelled);
  }
  if (static_cast<bool>(commandCancelled)) {
    s.D = std::move(keptData);
    if (smFollowsS) CopyDataPartToSmooth(s, sm);  // SM reads S's data as before
    return;
  }

  DropInversionResults(s);
  if (SHIFTP(s) != 0) throw std::bad_alloc();
  CopyDataPartToSmooth(s, sm);
  if (withIp) {
    CalcResIP(s);
  } else {
    ForwardDc(s);
  }

  InversionHooksRecord& hooks = InversionHooks;
  if (static_cast<bool>(ViewFlags.LMODONDAT)) {
    if (hooks.ScaleY) hooks.ScaleY(s, sm);
  } else {
    if (hooks.LayoutGraphFrames) hooks.LayoutGraphFrames(s, sm);
  }
  ViewFlags.LAYERED = true;
  if (hooks.RedrawGraphs) hooks.RedrawGraphs(s, sm, modelStatus);
  if (modelStatus != 0 && hooks.TraceModelStatus) hooks.TraceModelStatus(modelStatus);
  if (hooks.UpdateViewMenuStates) hooks.UpdateViewMenuStates(s, sm);
}
