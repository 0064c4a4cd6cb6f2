#include "forward/dc_kernels.h"

#include <cmath>

namespace {
constexpr float kReplacement = 10.0f;  // stands in for a non-positive resistivity or thickness

// One step of the bottom-up recurrence for layer k, given the transform factor
// u of the layer below.
inline float NextFactor(float u, float rhoBelow, float rho, float h, float lambda) {
  const float tb = u * rhoBelow;
  const float w = (rho - tb) / (tb + rho);
  const float x = -2.0f * lambda * h;
  if (x <= -21.0f) return 1.0f;
  if (x > 21.0f) return -1.0f;
  const float we = w * std::exp(x);
  return (1.0f - we) / (1.0f + we);
}

// NextFactor in double precision, with the same cut-offs; w and the quotient
// folded into one division.
inline double NextFactorDouble(double u, double rhoBelow, double rho, double h, double lambda) {
  const double tb = u * rhoBelow;
  const double x = -2.0 * lambda * h;
  if (x <= -21.0) return 1.0;
  if (x > 21.0) return -1.0;
  const double e = std::exp(x);
  const double sum = rho + tb;
  const double diff = (rho - tb) * e;
  return (sum - diff) / (sum + diff);
}

// Sets every resistivity and thickness entry the transform reads that is 0 or
// less to the replacement value, as the transform itself would on meeting it.
void ReplaceNonPositiveEntries(DcKernelModel& c) {
  float* const par = c.PAR;
  const int n = c.LayerCount;
  if (n < 2) return;
  const int base = n * c.ValuesPerLayer;
  for (int k = n - 1; k >= 1; --k) {
    if (par[k] <= 0.0f) par[k] = kReplacement;
    if (par[k - 1] <= 0.0f) par[k - 1] = kReplacement;
    if (par[base + k - 1] <= 0.0f) par[base + k - 1] = kReplacement;
  }
}
}  // namespace

// PAR element k is par[k - 1] below.
float ResistivityTransform(DcKernelModel& c, float lambda) {
  float* const par = c.PAR;
  const int n = c.LayerCount;
  if (n < 2) return par[0];
  const int base = n * c.ValuesPerLayer;
  float u = 1.0f;
  for (int k = n - 1; k >= 1; --k) {
    if (par[k] <= 0.0f) par[k] = kReplacement;
    if (par[k - 1] <= 0.0f) par[k - 1] = kReplacement;
    if (par[base + k - 1] <= 0.0f) par[base + k - 1] = kReplacement;
    float h = par[base + k - 1];
    if (c.DepthsGiven && k >= 2) h = par[base + k - 1] - par[base + k - 2];
    u = NextFactor(u, par[k], par[k - 1], h, lambda);
  }
  return u * par[0];
}

bool TransformReplacesNothing(const DcKernelModel& c) {
  const float* const par = c.PAR;
  const int n = c.LayerCount;
  if (n < 2) return true;
  const int base = n * c.ValuesPerLayer;
  for (int k = 1; k <= n; ++k)
    if (par[k - 1] <= 0.0f) return false;
  for (int k = 1; k <= n - 1; ++k)
    if (par[base + k - 1] <= 0.0f) return false;
  return true;
}

namespace {
// Two bottom-up recurrences side by side in the precision T, one step
// function for both; the depth difference is formed in T.
template <typename T, T (*Step)(T, T, T, T, T)>
void TransformPairIn(const DcKernelModel& c, T lambda1, T lambda2, T& t1, T& t2) {
  const float* const par = c.PAR;
  const int n = c.LayerCount;
  if (n < 2) {
    t1 = t2 = par[0];
    return;
  }
  const int base = n * c.ValuesPerLayer;
  T u1 = 1;
  T u2 = 1;
  for (int k = n - 1; k >= 1; --k) {
    T h = par[base + k - 1];
    if (c.DepthsGiven && k >= 2) h = static_cast<T>(par[base + k - 1]) - static_cast<T>(par[base + k - 2]);
    u1 = Step(u1, par[k], par[k - 1], h, lambda1);
    u2 = Step(u2, par[k], par[k - 1], h, lambda2);
  }
  t1 = u1 * par[0];
  t2 = u2 * par[0];
}
}  // namespace

void ResistivityTransformPair(const DcKernelModel& c, float lambda1, float lambda2, float& t1, float& t2) {
  TransformPairIn<float, NextFactor>(c, lambda1, lambda2, t1, t2);
}

void ResistivityTransformPairDouble(const DcKernelModel& c, double lambda1, double lambda2, double& t1,
                                    double& t2) {
  TransformPairIn<double, NextFactorDouble>(c, lambda1, lambda2, t1, t2);
}

namespace {
// T(lambda1) and T(lambda2): side by side when the transform replaces nothing,
// else one after the other (the first may replace entries the second then sees).
void TwoTransforms(DcKernelModel& c, float lambda1, float lambda2, float& t1, float& t2) {
  if (c.NothingToReplace) {
    ResistivityTransformPair(c, lambda1, lambda2, t1, t2);
  } else {
    t1 = ResistivityTransform(c, lambda1);
    t2 = ResistivityTransform(c, lambda2);
  }
}
}  // namespace

float WennerKernel(DcKernelModel& c, float lambda) {
  float t1, t2;
  TwoTransforms(c, lambda, lambda / 2.0f, t1, t2);
  return 2.0f * t1 - t2;
}

// With a short MN, p and q are close and p T1 - q T2 is a small difference of
// large, nearly equal terms: single-precision rounding of the two transforms
// is amplified by 1/(p - q). Below kShortMnRatio (p - q = MN / a) both
// transforms, p, q and the difference are kept in double precision; above it
// the amplification stays under 20 and the single-precision pair is kept.
float SchlumbergerKernel(DcKernelModel& c, float lambda) {
  constexpr double kShortMnRatio = 0.05;
  if (c.P - c.Q >= kShortMnRatio) {
    float t1, t2;
    TwoTransforms(c, static_cast<float>(lambda / c.Q), static_cast<float>(lambda / c.P), t1, t2);
    return static_cast<float>((c.P * t1 - c.Q * t2) / (c.P - c.Q));
  }
  if (!c.NothingToReplace) {
    ReplaceNonPositiveEntries(c);
    c.NothingToReplace = true;
  }
  double t1, t2;
  ResistivityTransformPairDouble(c, lambda / c.Q, lambda / c.P, t1, t2);
  return static_cast<float>((c.P * t1 - c.Q * t2) / (c.P - c.Q));
}

float DipoleDipoleKernel(DcKernelModel& c, float lambda) {
  float tPlus, tMinus;
  TwoTransforms(c, lambda * c.InvPlus, lambda * c.InvMinus, tPlus, tMinus);
  const float tM = ResistivityTransform(c, lambda * c.InvM);
  return c.WeightPlus * tPlus + c.WeightMinus * tMinus - c.WeightM * tM;
}

float PoleDipoleKernel(DcKernelModel& c, float lambda) {
  float tMinus, tM;
  TwoTransforms(c, lambda * c.InvMinus, lambda * c.InvM, tMinus, tM);
  return c.WeightMinus * tMinus - c.WeightM * tM;
}

namespace {
void SetDipoleCommon(DcKernelModel& c, float m) {
  c.InvMinus = 1.0f / (m - 1.0f);
  c.InvM = 1.0f / m;
  c.InvPlus = 1.0f / (m + 1.0f);
  c.WeightPlus = c.G / (m + 1.0f);
  c.WeightMinus = c.G / (m - 1.0f);
}
}  // namespace

void SetDipoleDipoleFactors(DcKernelModel& c, float n) {
  const float m = n + 1.0f;
  c.G = 0.5f * m * (m * m - 1.0f);
  SetDipoleCommon(c, m);
  c.WeightM = 2.0f * c.G / m;
}

void SetPoleDipoleFactors(DcKernelModel& c, float n) {
  const float m = n + 1.0f;
  c.G = m * (m - 1.0f);
  SetDipoleCommon(c, m);
  c.WeightM = c.G / m;
}

void SetSchlumbergerRatios(DcKernelModel& c, float a, float b) {
  const double ad = a;
  c.P = (ad + b) / ad;
  c.Q = (ad - b) / ad;
}
