#include "inversion/inversion_iteration.h"

#include <cmath>

#include "core/finite_results.h"
#include "core/new_sounding_header.h"
#include "core/numerical_library.h"
#include "core/ui/poll_cancel.h"
#include "forward/forward_contract.h"
#include "forward/ip_forward.h"
#include "inversion/damping_search.h"
#include "inversion/inversion_state.h"
#include "inversion/inversion_work.h"
#include "inversion/progress_dialogs.h"
#include "inversion/resolution_matrix.h"

namespace {

constexpr float kStepUp = 1.1f;                  // derivative step: +10 per cent
constexpr float kStepDown = 0.9f;                // depth step when +10 per cent would reach the next depth
constexpr float kStepUpFactor = 24.1588573f;     // 1 / log10(1.1)
constexpr float kStepDownFactor = -21.8542995f;  // 1 / log10(0.9)

// The arrays the iteration indexes must match the counts it reads.
bool ShapesAgree(const SoundingRecord& r) {
  const SoundingData& d = r.D;
  const LayerModel& m = r.M;
  const int p = d.H.PointCount;
  const int v = d.H.ValueCount;
  const int n = m.ParameterCount;
  if (n < 1 || v < 1) return false;
  for (const FArray<float>* a : {&m.PAR, &m.PARU, &m.PARD}) {
    if (a->size() < n) return false;
  }
  if (m.LFIX.size() < n || m.LMTP.size() < n) return false;
  if (d.VOLTS.extent1() < p || d.VOLTS.extent2() < v) return false;
  if (r.SVOLT.extent1() < p || r.SVOLT.extent2() < v) return false;
  if (d.LOGDAT.size() < v) return false;
  if (static_cast<bool>(d.H.UseMasks) && (d.LMASK.extent1() < p || d.LMASK.extent2() < v)) return false;
  if (static_cast<bool>(r.UseSecondMisfit) && (d.UVOLTS.extent1() < p || d.UVOLTS.extent2() < v))
    return false;
  return true;
}

// The 1e-20 that MaxMin and EM conductivity Forward keep in the data in place
// of an observed 0 (kZeroObservation); in other data it is a value of its own.
bool KeptZero(const DataTypeName& type, float obs) {
  return obs == kZeroObservation && (IsMaxMinType(type) || IsEmConductivityType(type));
}

// A reading nearer 0 than the floor of its linear column is no reference for
// a relative difference: (obs - calc) / |obs| would outweigh every other
// reading many times over, while the step is judged by the misfit, in which it
// is one term among many, so no step would be accepted. Below the floor, the
// MaxMin and MT misfits measure a difference (MaxMin in per cent of the primary
// field, MT phase against its magnitude plus 45 degrees): the reading is
// measured against the calculated value, which its derivative is relative to
// as well, and never against less than the floor. The IP misfit measures a
// small reading's difference against its IP floor: so does the residual.
// Readings at or above the floor keep their relative difference.
constexpr float kMaxMinFloor = 1.0f;    // in-phase and quadrature, per cent of the primary field
constexpr float kMtPhaseFloor = 20.0f;  // degrees; Forward puts 10 in place of an observed phase of 0

// The reference (> 0) of the relative residual of value column j, not a log
// column, for the observed and calculated values.
float RelativeResidualReference(const SoundingData& d, int j, float obs, float calc) {
  const DataTypeName& type = d.H.DataType;
  const float size = std::fabs(obs);
  if (IsMaxMinType(type) && j <= 2 && size < kMaxMinFloor) return std::fmax(kMaxMinFloor, std::fabs(calc));
  if (IsMtType(type) && j >= 2 && size < kMtPhaseFloor) return std::fmax(kMtPhaseFloor, std::fabs(calc));
  if (IsDcType(type) && j >= 2) return std::fmax(size, IpFloorDefault(d.H));
  return size;
}

void CopyModel(const FArray<float>& from, FArray<float>& to, int n) {
  for (int i = 1; i <= n; ++i) to(i) = from(i);
}

}  // namespace

float InversionResidual(const SoundingRecord& r, int i, int j) {
  const SoundingData& d = r.D;
  const float obs = d.VOLTS(i, j);
  const float calc = r.SVOLT(i, j);
  float res;
  if (static_cast<bool>(d.H.UseMasks) && static_cast<bool>(d.LMASK(i, j))) {
    res = 0.0f;
  } else if (obs >= kMissingValue) {
    res = 0.0f;
  } else if (obs == 0.0f || calc == 0.0f || KeptZero(d.H.DataType, obs)) {
    res = 0.0f;
  } else if (static_cast<bool>(d.LOGDAT(j))) {
    res = std::log10(std::fabs(obs / calc));
  } else {
    res = (obs - calc) / RelativeResidualReference(d, j, obs, calc);
  }
  if (IsNaNReal(res)) res = 0.0f;
  if (static_cast<bool>(r.UseSecondMisfit) && IsErrorWeight(d.UVOLTS(i, j)))
    res = res / std::sqrt(d.UVOLTS(i, j));
  return res;
}

float PerturbForDerivative(LayerModel& m, int j) {
  const float p0 = m.PAR(j);
  m.PAR(j) = kStepUp * p0;
  float f = kStepUpFactor;
  const int values = m.LayerCount * m.ValuesPerLayer;
  const int n = m.ParameterCount;
  if (static_cast<bool>(m.DepthsGiven) && j > values && j < n && m.PAR(j) >= m.PAR(j + 1)) {
    if (j == values + 1 || kStepDown * p0 > m.PAR(j - 1)) {
      m.PAR(j) = kStepDown * p0;
      f = kStepDownFactor;
    } else {
      if (m.PAR(j - 1) / p0 <= p0 / m.PAR(j + 1)) {
        m.PAR(j) = std::sqrt(m.PAR(j + 1) * p0);
      } else {
        m.PAR(j) = std::sqrt(m.PAR(j - 1) * p0);
      }
      f = 1.0f / std::log10(std::fabs(m.PAR(j) / p0) + 1e-30f);
    }
  }
  return f;
}

float BoundedSensitivityFactor(float p0, float lower, float upper) {
  // fmax/fmin ignore a not-a-number (a parameter of 0).
  const float fromLower = std::fmax(0.1f, (p0 - lower) / p0);
  const float fromUpper = std::fmin(std::fmax(0.1f, (upper - p0) / p0), 0.5f);
  return std::fmin(fromLower, fromUpper);
}

void InversionIteration(SoundingRecord& r, ForwardModel forward, int mode, int& status) {
  (void)mode;  // every caller passes 0: the work storage lives for one iteration
  r.InversionValid = false;
  SoundingData& d = r.D;
  LayerModel& m = r.M;
  const int points = d.H.PointCount;
  const int values = d.H.ValueCount;
  if (points < 1 || m.LayerCount < 1) return;
  forward(r);
  if (!MisfitComparable(r)) return;
  if (!ShapesAgree(r)) return;
  if (PollCancel(0)) return;

  InversionWorkArrays& w = InversionWork;
  const int n = m.ParameterCount;
  const int dataCount = values * points;
  status = AllocateInversionWork(dataCount, n, points, values);
  if (status != 0) {
    ReleaseInversionWork();
    return;
  }

  // Residuals, value column by value column.
  int k = 0;
  for (int j = 1; j <= values; ++j) {
    for (int i = 1; i <= points; ++i) w.Residual(++k) = InversionResidual(r, i, j);
  }

  w.FreeCount = 0;
  for (int j = 1; j <= n; ++j) {
    if (!static_cast<bool>(m.LFIX(j))) ++w.FreeCount;
  }
  const float startMisfit = ComparedMisfit(r);
  for (int j = 1; j <= values; ++j) {
    for (int i = 1; i <= points; ++i) w.Base(i, j) = r.SVOLT(i, j);
  }
  w.DerivativeCount = 0;
  // The starting model is the best so far: a cancel puts it back.
  CopyModel(m.PAR, w.Best, n);

  bool cancelled = false;
  for (int j = 1; j <= n && !cancelled; ++j) {
    if (static_cast<bool>(m.LFIX(j))) continue;  // its column of J stays 0
    const float p0 = m.PAR(j);
    if (static_cast<bool>(m.LMTP(j)) && (p0 < m.PARD(j) || p0 > m.PARU(j))) {
      // A value outside its bounds loses them for good.
      m.PARD(j) = 0.0f;
      m.PARU(j) = 0.0f;
      m.LMTP(j) = false;
    }
    const float f = PerturbForDerivative(m, j);
    forward(r);
    if (PollCancel(0)) {
      cancelled = true;
      break;
    }
    ++w.DerivativeCount;
    if (w.DerivativeCount == 1) {
      InversionState.CurrentTime = WallClockSeconds();
      InversionState.ShowProgress =
          InversionProgressWanted(w.FreeCount, InversionState.CurrentTime, InversionState.StartTime);
      if (static_cast<bool>(InversionState.ShowProgress)) ShowInversionProgress(w.FreeCount);
    }
    SetInversionProgressBar(w.DerivativeCount);
    m.PAR(j) = p0;

    const bool bounded = static_cast<bool>(m.LMTP(j));
    const float s = bounded ? BoundedSensitivityFactor(p0, m.PARD(j), m.PARU(j)) : 1.0f;
    k = 0;
    for (int jc = 1; jc <= values; ++jc) {
      const bool logColumn = static_cast<bool>(d.LOGDAT(jc));
      for (int i = 1; i <= points; ++i) {
        const float c0 = w.Base(i, jc);
        const float c1 = r.SVOLT(i, jc);
        float dv;
        if (logColumn) {
          // A base response of 0 has no log derivative: 0 rather than an infinity.
          const float q = c0 == 0.0f ? 0.0f : c1 / c0;
          dv = q == 0.0f ? 0.0f : std::log10(std::fabs(q)) * f;
        } else {
          dv = (c1 - c0) * (2.0f * f) / (std::fabs(c0) + 1e-20f + std::fabs(c1));
        }
        if (bounded) dv = dv * s;
        if (static_cast<bool>(r.UseSecondMisfit) && IsErrorWeight(d.UVOLTS(i, jc)))
          dv = dv / std::sqrt(d.UVOLTS(i, jc));
        w.Sensitivity(++k, j) = dv;
      }
    }
  }

  if (!cancelled) {
    InversionState.StartTime = WallClockSeconds();

    // Normal equations: g = J'r, A = J'J (upper triangle, then mirrored).
    const float* J = w.Sensitivity.data();
    const float* res = w.Residual.data();
    for (int j = 1; j <= n; ++j) {
      w.Gradient(j) = StridedDotProduct(J + static_cast<long>(j - 1) * dataCount, 1, res, 1, dataCount);
    }
    for (int i = 1; i <= n; ++i) {
      for (int j = i; j <= n; ++j) {
        w.Normal(i, j) = StridedDotProduct(J + static_cast<long>(i - 1) * dataCount, 1,
                                           J + static_cast<long>(j - 1) * dataCount, 1, dataCount);
      }
    }
    for (int i = 1; i <= n; ++i) {
      for (int j = i + 1; j <= n; ++j) w.Normal(j, i) = w.Normal(i, j);
    }
    w.Trace = 0.0f;
    for (int i = 1; i <= n; ++i) w.Trace += w.Normal(i, i);
    w.StartingDamping = w.Trace / 1000.0f;

    InversionState.BestMisfit = startMisfit;
    CopyModel(m.PAR, w.Best, n);
    if (static_cast<bool>(InversionState.ShowProgress)) InversionProgressSolvePhase();

    float trace = w.Trace;
    DampingSearch(w.StartingDamping, trace, w.ChosenDamping, r, forward);
    cancelled = PollCancel(0);
  }

  if (!cancelled) {
    CopyModel(w.Best, m.PAR, n);
    cancelled = PollCancel(0);
  }
  if (!cancelled) {
    r.RESOLV.deallocate();
    status = 0;
    const int st = ResolutionMatrix(w.ChosenDamping, r.InversionValid, n);
    if (st != 0) {
      status = st;
      r.InversionValid = false;
    } else if (PollCancel(0)) {
      cancelled = true;
      r.InversionValid = false;  // RESOLV is gone
    } else {
      const int packed = n * (n + 1) / 2;
      const int sa = r.RESOLV.allocate(packed);
      if (sa != 0) {
        status = sa;
        r.InversionValid = false;
      } else {
        const float* src = w.Normal.data();
        for (int i = 1; i <= packed; ++i) r.RESOLV(i) = src[i - 1];
        forward(r);
        // A fitted model without a response rated by a misfit is no inversion
        // result, nor one whose resolution matrix holds a NaN or an infinity
        // (no file or report could keep it).
        r.InversionValid = MisfitRated(r) && ResolutionFinite(r);
      }
    }
  }

  // End of every path after the allocations.
  if (static_cast<bool>(InversionState.ShowProgress)) HideInversionProgress();
  DropEquivalenceResults(r);
  w.Sensitivity.deallocate();
  // The best model goes back in every case; after a cancel the perturbed or
  // trial model that the cancel interrupted would otherwise stay in PAR
  // without a response of its own.
  const bool cancelledAtEnd = PollCancel(0);
  CopyModel(w.Best, m.PAR, n);
  if (cancelledAtEnd) forward(r);
  ReleaseInversionWork();
  if (!PollCancel(0) && static_cast<bool>(InversionState.ShowProgress)) NoteInversionProgressPosition();
}
