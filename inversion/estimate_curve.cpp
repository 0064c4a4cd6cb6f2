// Work curve of the layered-model estimate: preparation, resampling, end
// extrapolation along the master curves and the inverse filter.

#include "inversion/estimate_curve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/numerical_library.h"
#include "core/ui/messages.h"
#include "forward/segment_shifts.h"

const std::array<float, kRisingMasterCount> RisingMasterCurve = {
    10.053f, 10.075f, 10.104f, 10.146f, 10.204f, 10.285f, 10.394f, 10.545f, 10.747f, 11.019f,
    11.379f, 11.849f, 12.453f, 13.217f, 14.166f, 15.321f, 16.699f, 18.312f, 20.165f, 22.264f,
    24.61f,  27.206f, 30.057f, 33.173f, 36.562f, 40.235f, 44.201f, 48.467f, 53.036f, 57.91f,
    63.085f, 68.552f, 74.297f, 80.298f, 86.531f, 92.96f,  99.547f, 106.24f, 113.0f,  119.77f,
    126.48f, 133.09f, 139.52f, 145.73f, 151.66f, 157.26f, 162.5f,  167.35f, 171.79f, 175.81f,
    179.41f, 182.6f,  185.39f, 187.82f, 189.9f,  191.68f, 193.17f, 194.43f, 195.47f, 196.33f,
    197.04f, 197.62f, 198.08f, 198.46f, 198.77f, 199.02f, 199.21f, 199.37f, 199.5f,  199.6f};

const std::array<float, kFallingMasterCount> FallingMasterCurve = {
    99.699f, 99.574f, 99.41f,  99.175f, 98.848f, 98.397f, 97.78f,  96.938f, 95.801f, 94.281f,
    92.277f, 89.674f, 86.358f, 82.22f,  77.196f, 71.264f, 64.501f, 57.07f,  49.243f, 41.363f,
    33.818f, 26.963f, 21.088f, 16.345f, 12.76f,  10.225f, 8.554f,  7.5213f, 6.9217f, 6.5832f,
    6.3941f, 6.282f,  6.2106f, 6.1612f, 6.1249f, 6.0976f, 6.0765f, 6.0602f, 6.0475f, 6.0375f,
    6.0296f, 6.0234f, 6.0186f, 6.0147f, 6.0116f, 6.0092f, 6.0073f, 6.0058f, 6.0046f, 6.0036f};

const std::array<float, kInverseFilterLength> InverseFilterCoefficients = {
    0.001481f, 0.0006846f, 0.001022f, 0.001483f, 0.002194f,  0.003203f, 0.004718f,  0.006907f, 0.01015f,
    0.01488f,  0.02184f,   0.03198f,  0.04677f,  0.06802f,   0.09804f,  0.1379f,    0.1853f,   0.2206f,
    0.1961f,   0.03287f,   -0.1235f,  0.04501f,  -0.008794f, 0.001418f, -0.0002766f};

namespace {

constexpr float kMasterStep = 0.05f;  // decades between master-curve samples

template <std::size_t N>
std::array<float, N - 1> SlopesOf(const std::array<float, N>& c) {
  std::array<float, N - 1> d{};
  for (std::size_t i = 0; i + 1 < N; ++i) d[i] = (std::log10(c[i + 1]) - std::log10(c[i])) / kMasterStep;
  return d;
}

// A master curve with its slopes, read 1-based.
struct Master {
  const float* c;
  const float* d;
  int last;  // last index the back walk may reach before it repeats
  float C(int i) const { return c[i - 1]; }
  float D(int i) const { return d[i - 1]; }
};

Master Rising() { return {RisingMasterCurve.data(), RisingMasterSlopes().data(), kRisingMasterCount - 1}; }
Master Falling() {
  return {FallingMasterCurve.data(), FallingMasterSlopes().data(), kFallingMasterCount - 1};
}

// Writes y(n+1..n+count): the master curve read from matching index j, one
// spacing step dx further for each value, scaled to y(n) at j. Past the end of
// the master curve every further value repeats the one before it.
void ContinueAlong(const Master& c, int j, FArray<float>& y, int n, int count, float dx) {
  const float scale = y(n) / c.C(j);
  float t = 0.0f;
  float s = 0.0f;
  int m = j;
  bool repeat = false;
  for (int k = 1; k <= count; ++k) {
    t += dx;
    if (!repeat) {
      do {
        ++m;
        if (m > c.last) {
          repeat = true;
          break;
        }
        s += kMasterStep;
      } while (t > s);
    }
    y(n + k) = repeat ? y(n + k - 1)
                      : scale * std::pow(10.0f, std::log10(c.C(m - 1)) + (t - s + kMasterStep) * c.D(m - 1));
  }
}

// Deletes point i of the work curve (the entries after it move down).
void DeletePoint(EstimateWorkCurve& c, int i) {
  for (int k = i; k < c.N; ++k) {
    c.X(k) = c.X(k + 1);
    c.Y(k) = c.Y(k + 1);
  }
  --c.N;
}

// One removal pass over overtaken points: point i goes while a later point's
// spacing is not above its own. Returns true when a point was deleted.
bool RemoveOvertakenPoints(EstimateWorkCurve& c) {
  bool deleted = false;
  for (int i = 1; i < c.N; ++i) {
    const int last = c.N;
    for (int k = i + 1; k <= last; ++k) {
      while (k <= c.N && !(c.X(i) < c.X(k))) {
        DeletePoint(c, i);
        deleted = true;
      }
    }
  }
  return deleted;
}

bool StrictlyIncreasing(const EstimateWorkCurve& c) {
  for (int i = 2; i <= c.N; ++i) {
    if (!(c.X(i) > c.X(i - 1))) return false;
  }
  return true;
}

bool UsableValue(float v) { return std::isfinite(v) && v > 0.0f && v < kMissingValue; }

}  // namespace

const std::array<float, kRisingMasterCount - 1>& RisingMasterSlopes() {
  static const std::array<float, kRisingMasterCount - 1> slopes = SlopesOf(RisingMasterCurve);
  return slopes;
}

const std::array<float, kFallingMasterCount - 1>& FallingMasterSlopes() {
  static const std::array<float, kFallingMasterCount - 1> slopes = SlopesOf(FallingMasterCurve);
  return slopes;
}

int ReserveWorkCurve(EstimateWorkCurve& curve, int n) {
  if (curve.X.size() >= n && curve.Y.size() >= n) return 0;
  FArray<float> x;
  FArray<float> y;
  if (x.allocate(n) != 0 || y.allocate(n) != 0) return 1;
  for (int i = 1; i <= curve.N; ++i) {
    x(i) = curve.X(i);
    y(i) = curve.Y(i);
  }
  curve.X = std::move(x);
  curve.Y = std::move(y);
  return 0;
}

void PrepareEstimateData(SoundingRecord& record, int samplesPerDecade, EstimateWorkCurve& curve,
                         Logical& failed) {
  failed = false;
  SoundingData& d = record.D;
  const DataTypeName& type = d.H.DataType;
  const int points = std::min({d.H.PointCount, d.TIME.extent1(), d.VOLTS.extent1()});
  curve.N = 0;
  if (points < 1 || d.TIME.extent2() < 1 || d.VOLTS.extent2() < 1 || samplesPerDecade < 1) {
    WarningMessage(kTooFewPointsMessage);
    failed = true;
    return;
  }
  if (ReserveWorkCurve(curve, points + 20) != 0) {
    WarningMessage(kEstimateAllocationMessage);
    failed = true;
    return;
  }
  for (int i = 1; i <= points; ++i) {
    curve.X(i) = d.TIME(i, 1);
    curve.Y(i) = d.VOLTS(i, 1);
  }
  curve.N = points;

  // Grounding impedance: resistance R at half the spacing a becomes the
  // apparent resistivity pi a (Rg - R) against the reference Rg.
  if (type == "Grounding Impedance") {
    float rmax = 0.0f;
    for (int i = 1; i <= curve.N; ++i) {
      if (UsableValue(curve.Y(i))) rmax = std::max(rmax, curve.Y(i));
    }
    curve.ReferenceResistance = 1.05f * rmax;
    for (int i = 1; i <= curve.N; ++i) {
      curve.X(i) = curve.X(i) / 2.0f;
      if (UsableValue(curve.Y(i)))
        curve.Y(i) = 3.1416f * curve.X(i) * (curve.ReferenceResistance - curve.Y(i));
    }
  }

  // Every earlier Schlumberger segment to the level of the later one; without
  // storage for the segments the curve cannot be levelled.
  if (SHIFTP(record) != 0) {
    WarningMessage(kEstimateAllocationMessage);
    failed = true;
    return;
  }
  const int boundaries = std::min({d.H.ShiftCount, d.ShiftFactors.size(), d.ShiftSegmentStarts.size()});
  for (int j = 1; j <= boundaries; ++j) {
    const float factor = d.ShiftFactors(j);
    if (!(factor > 0.0f) || !std::isfinite(factor)) continue;
    const int end = std::min(d.ShiftSegmentStarts(j), curve.N);
    for (int i = 1; i <= end; ++i) {
      if (UsableValue(curve.Y(i))) curve.Y(i) = curve.Y(i) / factor;
    }
  }

  // Dipole separations n become lengths (n + 1) a. The map keeps the order, so
  // doing it before the removal changes nothing there.
  const bool dipoles = type == "Dipole-Dipole Array" || type == "Pole-Dipole Array";
  if (dipoles) {
    for (int i = 1; i <= curve.N; ++i) curve.X(i) = (curve.X(i) + 1.0f) * d.H.DipoleLength;
  }

  // Points without a usable spacing or value cannot enter the logarithms.
  int kept = 0;
  for (int i = 1; i <= curve.N; ++i) {
    if (UsableValue(curve.X(i)) && UsableValue(curve.Y(i))) {
      ++kept;
      curve.X(kept) = curve.X(i);
      curve.Y(kept) = curve.Y(i);
    }
  }
  curve.N = kept;

  RemoveOvertakenPoints(curve);
  for (int i = 2; i <= curve.N; ++i) {
    if (curve.X(i) == curve.X(i - 1)) {
      InfoMessage(kDuplicateSpacingsMessage);
      failed = true;
      return;
    }
  }
  // One pass can leave a point it compared before a deletion out of order;
  // further passes end with strictly increasing spacings.
  while (!StrictlyIncreasing(curve) && RemoveOvertakenPoints(curve)) {
  }

  if (curve.N < 3) {
    WarningMessage(kTooFewPointsMessage);
    failed = true;
    return;
  }
  if (curve.N > kSplineCapacity) {
    InfoMessage(kTooManyPointsMessage);
    failed = true;
    return;
  }

  std::vector<float> lx(static_cast<std::size_t>(curve.N));
  std::vector<float> ly(static_cast<std::size_t>(curve.N));
  for (int i = 1; i <= curve.N; ++i) {
    lx[static_cast<std::size_t>(i - 1)] = std::log10(curve.X(i));
    ly[static_cast<std::size_t>(i - 1)] = std::log10(curve.Y(i));
  }
  SplineLoad(lx.data(), ly.data(), curve.N);
  const float ends[2] = {0.0f, 0.0f};
  SplineSetup(0.0f, 0, ends);

  // Resample on a grid that ends exactly on the last spacing.
  const float step = 1.0f / static_cast<float>(samplesPerDecade);
  const float first = lx.front();
  const float lastX = lx.back();
  const float lastY = ly.back();
  const int k = static_cast<int>((lastX - first) / step);
  const int length = k + 1;
  // Fewer than three samples (a curve spanning less than a third of a
  // decade) leave no end slopes to extrapolate and no transform to fit.
  if (length < 3) {
    WarningMessage(kTooFewPointsMessage);
    failed = true;
    return;
  }
  if (ReserveWorkCurve(curve, length + 20) != 0) {
    WarningMessage(kEstimateAllocationMessage);
    failed = true;
    return;
  }
  curve.X(length) = lastX;
  curve.Y(length) = lastY;
  for (int s = k; s >= 1; --s) {
    curve.X(s) = lastX - static_cast<float>(k + 1 - s) * step;
    curve.Y(s) = SplineValue(curve.X(s));
  }
  for (int s = 1; s <= length; ++s) {
    curve.X(s) = std::pow(10.0f, curve.X(s));
    curve.Y(s) = std::pow(10.0f, curve.Y(s));
    // The spline between far spacings can overshoot past what a REAL holds
    // (inf) or undershoot to 0: no model is estimated from such a curve.
    if (!(std::isfinite(curve.Y(s)) && curve.Y(s) > 0.0f)) {
      WarningMessage(kEstimateBeyondRangeMessage);
      failed = true;
      return;
    }
  }
  curve.N = length;
}

int ExtrapolateCurveEnds(FArray<float>& y, int n, float ratio, int backCount, int& frontCount) {
  frontCount = 0;
  if (n < 2 || backCount < 0) return 0;
  const float dx = std::log10(ratio);
  const float h = kMasterStep;
  if (y.size() < n + backCount) {
    FArray<float> grown;
    if (grown.allocate(n + backCount + 20) != 0) return 1;
    for (int i = 1; i <= n; ++i) grown(i) = y(i);
    y = std::move(grown);
  }

  // Back end: continue along the master curve whose slope matches the end slope.
  const float se = (std::log10(y(n)) - std::log10(y(n - 1))) / dx;
  if (se < 0.0f && std::fabs(se) >= 0.001f) {
    const Master b = Falling();
    int j = kFallingMasterCount - 1;
    for (int i = 23; i <= kFallingMasterCount - 1; ++i) {
      if (b.D(i) > se) {
        j = i;
        break;
      }
    }
    ContinueAlong(b, j, y, n, backCount, dx);
  } else if (se >= 0.01f) {
    const Master a = Rising();
    int j = kRisingMasterCount - 1;
    for (int i = 21; i <= kRisingMasterCount - 1; ++i) {
      if (a.D(i) < se) {
        j = i;
        break;
      }
    }
    ContinueAlong(a, j, y, n, backCount, dx);
  } else {
    for (int k = 1; k <= backCount; ++k) y(n + k) = y(n);
  }

  // Front end: walk back along the master curve from the matching index.
  const float sf = (std::log10(y(2)) - std::log10(y(1))) / dx;
  Master c{};
  int j = 1;
  if (sf < 0.0f && std::fabs(sf) >= 0.01f) {
    c = Falling();
    for (int i = 23; i >= 1; --i) {
      if (c.D(i) > sf) {
        j = i;
        break;
      }
    }
  } else if (sf >= 0.01f) {
    c = Rising();
    for (int i = 21; i >= 1; --i) {
      if (c.D(i) < sf) {
        j = i;
        break;
      }
    }
  } else {
    return 0;  // a flat front adds nothing
  }
  const float scale = y(1) / c.C(j);
  std::vector<float> w;
  float t = 0.0f;
  float s = 0.0f;
  int steps = 0;
  for (;;) {
    t += dx;
    bool ended = false;
    do {
      ++steps;
      if (steps >= j) {
        ended = true;
        break;
      }
      s += h;
    } while (t > s);
    if (ended) break;
    const int m = j - steps;
    w.push_back(scale * std::pow(10.0f, std::log10(c.C(m)) + (s - t) * c.D(m)));
  }
  const int f = static_cast<int>(w.size());
  if (f == 0) return 0;
  const int total = n + backCount + f;
  if (y.size() < total) {
    FArray<float> grown;
    if (grown.allocate(total + 20) != 0) return 1;
    for (int i = 1; i <= n + backCount; ++i) grown(i) = y(i);
    y = std::move(grown);
  }
  for (int i = n + backCount; i >= 1; --i) y(i + f) = y(i);
  for (int p = 1; p <= f; ++p) y(f + 1 - p) = w[static_cast<std::size_t>(p - 1)];
  frontCount = f;
  return 0;
}

int ExtendResampledCurve(EstimateWorkCurve& curve, int samplesPerDecade, int& frontCount) {
  frontCount = 0;
  constexpr int kBackCount = 8;
  const float ratio = std::pow(10.0f, 1.0f / static_cast<float>(samplesPerDecade));
  const int n = curve.N;
  if (n < 2) return 0;
  int f = 0;
  if (ExtrapolateCurveEnds(curve.Y, n, ratio, kBackCount, f) != 0) return 1;
  const int total = n + kBackCount + f;
  if (curve.X.size() < total) {
    FArray<float> grown;
    if (grown.allocate(curve.Y.size()) != 0) return 1;
    for (int i = 1; i <= n; ++i) grown(i) = curve.X(i);
    curve.X = std::move(grown);
  }
  for (int k = 1; k <= kBackCount; ++k) {
    curve.X(n + k) = curve.X(n) * std::pow(ratio, static_cast<float>(k));
  }
  if (f > 0) {
    for (int k = n + kBackCount; k >= 1; --k) curve.X(k + f) = curve.X(k);
    for (int k = f; k >= 1; --k) curve.X(k) = curve.X(k + 1) / ratio;
  }
  curve.N = total;
  frontCount = f;
  return 0;
}

int InverseFilter25(int n, const FArray<float>& x, FArray<float>& y, int& m) {
  m = std::max(n - 10, 0);
  if (y.allocate(m) != 0) {
    m = 0;
    return 1;
  }
  for (int i = 1; i <= m; ++i) {
    float sum = 0.0f;
    for (int c = 1; c <= kInverseFilterLength; ++c) {
      const int at = std::max(i - 15 + c, 1);
      sum += InverseFilterCoefficients[static_cast<std::size_t>(c - 1)] * x(at);
    }
    y(i) = sum;
  }
  return 0;
}
