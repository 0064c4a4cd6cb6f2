#include "forward/dc_filters.h"

#include <cmath>
#include <cstdio>

#include "core/fortran_format.h"
#include "forward/hankel283_weights.h"
#include "forward/hankel_scaled_weights.h"

const std::array<float, 34> kLinearFilter34Coefficients = {
    0.00023894f, 0.00011557f, 0.00017034f, 0.00024935f, 0.00036665f, 0.00053753f, 0.0007896f,
    0.0011584f,  0.0017008f,  0.0024959f,  0.003664f,   0.0053773f,  0.007893f,   0.011583f,
    0.016998f,   0.024934f,   0.036558f,   0.053507f,   0.078121f,   0.11319f,    0.16192f,
    0.22363f,    0.28821f,    0.30276f,    0.15523f,    -0.32026f,   -0.53557f,   0.51787f,
    -0.196f,     0.054394f,   -0.015747f,  0.0053941f,  -0.0021446f, 0.00066512f};

const std::array<float, 23> kPolarDipoleFilter23Coefficients = {
    -0.067f,  0.0376f, -0.2274f, 0.2887f, 1.3257f,  5.3842f, -11.3323f, 8.4438f,
    -4.1097f, 1.8615f, -0.9429f, 0.5471f, -0.3551f, 0.2512f, -0.1896f,  0.1499f,
    -0.1221f, 0.102f,  -0.0871f, 0.0757f, -0.0666f, 0.0594f, -0.027f};

const std::array<float, 21> kPerpendicularFilter21Coefficients = {
    -0.0039f, 0.0225f,  0.0258f, 0.3955f,  1.3439f, 3.1104f,  -7.9613f, 6.1843f,  -3.0641f, 1.4121f, -0.7324f,
    0.4373f,  -0.2924f, 0.2127f, -0.1646f, 0.1329f, -0.1106f, 0.0942f,  -0.0816f, 0.0718f,  -0.0325f};

namespace {

constexpr int kPoints = kHankelPoints;     // 283
constexpr float kStepUp = 1.2214028f;      // e^0.2, one filter point outwards
constexpr float kStepDown = 0.8187308f;    // e^-0.2
constexpr float kSampleStep = 270.42642f;  // e^5.6, 28 filter points
constexpr float kStartOffset = 30.302513f;
constexpr float kLnShift = -26.30668f;

// Kernel values by filter point, 0.0 = not computed.
std::array<float, kPoints> g_store{};

void DefaultSink(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
}
FilterDiagnosticSink g_sink = DefaultSink;

// One list-directed record, as the console line has always looked.
void WriteOffEdge(float g) { g_sink(ListDirected(" STARTING VALUE G = ", g, " IS OFF FILTER EDGE")); }

// Walk state of one direction: index, abscissa, the magnitudes of its last
// two tested terms (older, newer) and whether it has finished.
struct Walk {
  int k;
  float y;
  float older = 1e30f;
  float newer = 1e30f;
  bool done = false;
};

}  // namespace

void SetFilterDiagnosticSink(FilterDiagnosticSink sink) { g_sink = sink ? sink : DefaultSink; }

void ResetHankelCache() { g_store.fill(0.0f); }

float HankelFilterLagged(float& g, KernelRef kernel, float r, float tol) {
  // The J0 weights (the first kPoints of the table), scaled.
  const std::array<float, 2 * kPoints>& w = HankelScaledWeights();
  auto value = [&](int k, float y) -> float {
    float& v = g_store[k - 1];
    if (v == 0.0f) v = kernel(y);
    return v;
  };

  bool searched = false;
  for (;;) {
    // Start index. A NaN start or distance counts as off the table; the index is
    // range-checked as a real before it becomes an integer.
    int k0 = 141;
    bool onTable = true;
    if (g > 0.0f || std::isnan(g)) {
      const float kf = (std::log(g * r) + kStartOffset) * 5.0f + 0.5f;
      onTable = kf >= 1.0f && kf < static_cast<float>(kPoints + 1);
      k0 = onTable ? static_cast<int>(kf) : 0;
    }

    if (!onTable) {
      WriteOffEdge(g);
    } else {
      const float y0 = std::exp(0.2f * static_cast<float>(k0) + kLnShift) / r;
      float t = value(k0, y0) * w[k0 - 1];
      float sum = t;
      float biggest = std::fabs(t);
      float bound = 1e30f;  // E, the last convergence bound
      Walk fwd{k0, y0};
      Walk bwd{k0, y0};

      auto test = [&](Walk& walk, float term) {
        bound = std::fabs(sum * tol);
        const float at = std::fabs(term);
        if (at < bound && walk.older < bound && walk.newer < bound && at < std::fabs(tol * biggest))
          walk.done = true;
        walk.older = walk.newer;
        walk.newer = at;
      };

      for (;;) {
        if (!fwd.done) {
          if (++fwd.k > kPoints) {
            fwd.done = true;
          } else {
            fwd.y *= kStepUp;
            t = value(fwd.k, fwd.y) * w[fwd.k - 1];
            sum += t;
            biggest = std::fmax(biggest, std::fabs(t));
            if (fwd.k - k0 > 5) test(fwd, t);
          }
        }
        if (!bwd.done) {
          if (--bwd.k < 1) {
            bwd.done = true;
          } else {
            bwd.y *= kStepDown;
            t = value(bwd.k, bwd.y) * w[bwd.k - 1];
            sum += t;
            biggest = std::fmax(biggest, std::fabs(t));
            if (k0 - bwd.k >= 5) test(bwd, t);
          }
        }
        if (fwd.done && bwd.done) return sum * kHankelWeightUnscale / r;
        if (bound == 0.0f) break;  // the sum vanished where the kernel was sampled
      }
    }

    // Search for a new start among every 28th point, once per call.
    if (searched) return 0.0f;
    searched = true;
    float y = std::exp(0.2f + kLnShift) / r;
    float bestMag = 0.0f;
    float bestY = 0.0f;
    for (int k = 1; k <= 253; k += 28) {
      if (k > 1) y *= kSampleStep;
      const float mag = std::fabs(value(k, y) * w[k - 1]);
      if (mag > bestMag) {
        bestMag = mag;
        bestY = y;
      }
    }
    if (bestMag == 0.0f) return 0.0f;
    g = bestY;  // restarts 20 points above the chosen sample
  }
}

namespace {
template <std::size_t N>
float LinearSum(float lambda, const std::array<float, N>& c, KernelRef kernel) {
  constexpr float kSixthDecade = 1.467799f;  // ten to the 1/6
  float sum = 0.0f;
  for (std::size_t j = 0; j < N; ++j) {
    sum += kernel(lambda) * c[j];
    lambda *= kSixthDecade;
  }
  return sum;
}
}  // namespace

float LinearFilter34(float d, KernelRef kernel) {
  return LinearSum(1.0f / (d * 4861.722f), kLinearFilter34Coefficients, kernel);
}

float PolarDipoleFilter23(float a, KernelRef transform) {
  return LinearSum(1.0f / (a * 1.60015f), kPolarDipoleFilter23Coefficients, transform);
}

float PerpendicularFilter21(float a, KernelRef transform) {
  return LinearSum(1.0f / (a * 1.61559f), kPerpendicularFilter21Coefficients, transform);
}
