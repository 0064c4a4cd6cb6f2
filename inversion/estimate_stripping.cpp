// Layer stripping of the resistivity transform. For the layer being worked
// on, the transform reduced through the layers above satisfies
//   ln|(T - rho) / (T + rho)| = ln|k| - 2 h lambda
// for a layer of resistivity rho and thickness h over a boundary of
// reflection coefficient k: a weighted straight line in (lambda, y). Each
// sample carries a tolerance band [T/g, T g]; the first sample whose band the
// fitted line misses closes the layer and opens the next.

#include "inversion/estimate_stripping.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond this many passes the band is so wide that every sample of a positive
// transform lies inside it; a transform that never gets there (samples of 0
// or below) ends as the half-space of the top layer.
constexpr int kMaxPasses = 200;

struct LineSums {
  float sw = 0, sl = 0, sy = 0, sll = 0, sly = 0;
  void add(float w, float l, float y, float sign) {
    sw += sign * w;
    sl += sign * w * l;
    sy += sign * w * y;
    sll += sign * w * l * l;
    sly += sign * w * l * y;
  }
};

// Fits the line: thickness h and reflection coefficient k = e^b. A fit that
// cannot be made (coinciding wavenumbers) gives h = 0, which marks the pass.
void FitLine(const LineSums& s, float& h, float& k) {
  const float den = s.sw * s.sll - s.sl * s.sl;
  h = den != 0.0f ? -0.5f * (s.sw * s.sly - s.sl * s.sy) / den : 0.0f;
  const float b = (2.0f * h * s.sl + s.sy) / s.sw;
  k = std::exp(b);
  if (!std::isfinite(h) || !std::isfinite(k)) {
    h = 0.0f;
    k = 0.0f;
  }
}

float LogRatio(float t, float rho) { return std::log(std::fabs((t - rho) / (t + rho))); }

}  // namespace

StrippedLayers StripLayers(const std::vector<float>& tv, const std::vector<float>& lam, float rho1) {
  const int m = static_cast<int>(std::min(tv.size(), lam.size()));
  // 1-based views of the samples.
  auto T = [&tv](int i) { return tv[static_cast<std::size_t>(i - 1)]; };
  auto lambda = [&lam](int i) { return lam[static_cast<std::size_t>(i - 1)]; };

  // Every layer but the last accepts at least one sample before it closes,
  // so m + 1 layers is the most a pass can open.
  const int capacity = m + 1;
  std::vector<float> rhoT(static_cast<std::size_t>(capacity) + 1, 0.0f);
  std::vector<float> hT(static_cast<std::size_t>(capacity) + 1, 0.0f);
  auto rho = [&rhoT](int l) -> float& { return rhoT[static_cast<std::size_t>(l - 1)]; };
  auto h = [&hT](int l) -> float& { return hT[static_cast<std::size_t>(l - 1)]; };
  rho(1) = rho1;
  h(1) = 0.0f;

  StrippedLayers out;
  float w = 1.0f;
  int nl = 1;
  for (int pass = 1;; ++pass) {
    out.passes = pass;
    if (pass > kMaxPasses) {
      nl = 1;
      break;
    }
    const float g = 1.0f + w / 100.0f;
    for (int l = 2; l <= capacity; ++l) {
      rho(l) = 0.0f;
      h(l) = 0.0f;
    }
    int i = 1;
    int layer = 0;
    bool bad = false;
    bool forced = false;
    LineSums sums;
    int s = 1;
    float tfirst = 0.0f;
    float tlast = 0.0f;
    float k = 0.0f;

    auto open = [&]() {
      ++layer;
      sums = LineSums{};
      s = i;
    };
    // Closes the current layer; returns true when the pass goes on.
    auto close = [&]() -> bool {
      if (k >= 1.0f) {
        k = 0.98f;
        h(layer) = (sums.sw * std::log(0.98f) - sums.sy) / (2.0f * sums.sl);
      }
      if (tlast < tfirst) k = -k;
      rho(layer + 1) = rho(layer) * (1.0f + k) / (1.0f - k);
      if (!(h(layer) > 0.0f)) bad = true;
      if (i > m) {
        nl = layer + 1;
        return false;
      }
      if (i == m || layer + 1 >= capacity) {
        forced = true;
        return false;
      }
      open();
      return true;
    };

    open();
    for (;;) {
      if (i > m) {
        if (s < m) {
          close();
        } else {
          nl = layer;
        }
        break;
      }
      const float li = lambda(i);
      float t = T(i);
      float tp = g * t;
      float tm = t / g;
      bool skip = false;
      for (int u = 1; u < layer; ++u) {
        const float th = std::tanh(h(u) * li);
        const float r = rho(u);
        t = (t - th * r) / (1.0f - t * th / r);
        tp = (tp - th * r) / (1.0f - tp * th / r);
        tm = (tm - th * r) / (1.0f - tm * th / r);
      }
      if (layer >= 2 && (tm <= 0.0f || tp <= 0.0f)) skip = true;
      // The band contains the layer's resistivity (or touches it).
      const float rl = rho(layer);
      if (!skip && (tm - rl) * (tp - rl) <= 0.0f) skip = true;
      float y = 0, lo = 0, hi = 0, weight = 0;
      if (!skip) {
        y = LogRatio(t, rl);
        const float ym = LogRatio(tm, rl);
        const float yp = LogRatio(tp, rl);
        if (yp - ym >= 0.0f) {
          lo = ym;
          hi = yp;
        } else {
          lo = yp;
          hi = ym;
        }
        weight = 1.0f / ((hi - lo) * (hi - lo));
        if (!std::isfinite(y) || !std::isfinite(weight) || !std::isfinite(lo) || !std::isfinite(hi))
          skip = true;
      }
      if (skip) {
        ++i;
        s = i;
        continue;
      }
      if (i == s) tfirst = t;
      sums.add(weight, li, y, 1.0f);
      float p;
      if (i == s) {
        p = 0.5f * (lo + hi);
      } else {
        FitLine(sums, h(layer), k);
        p = std::log(std::fabs(k)) - 2.0f * h(layer) * li;
      }
      if (p > hi || p < lo) {
        sums.add(weight, li, y, -1.0f);
        FitLine(sums, h(layer), k);
        if (!close()) break;
        continue;
      }
      tlast = t;
      ++i;
    }

    if (bad || forced) {
      w *= 1.5f;
      continue;
    }
    break;
  }

  out.count = nl;
  out.rho.assign(rhoT.begin(), rhoT.begin() + nl);
  out.h.assign(hT.begin(), hT.begin() + nl);
  if (nl >= 1) out.h[static_cast<std::size_t>(nl - 1)] = 0.0f;
  return out;
}
