#include "forward/dc_ray_integral.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

namespace {

using LD = long double;
using CLD = std::complex<LD>;

constexpr LD kPi = 3.141592653589793238462643383279502884L;
constexpr LD kEulerGamma = 0.577215664901532860606512090082402431L;
constexpr LD kRootHalf = 0.707106781186547524400844362104849039L;  // cos and sin of the ray's angle
const CLD kRay{kRootHalf, kRootHalf};

// Panels of the ray: kRayPanel wide in ln s, at whole multiples of it, with
// kRayOrder Gauss-Legendre nodes. The integrand's nearest singularities in ln
// s lie pi/4 off the line (T's poles have Re lambda <= 0), so 12 nodes on
// half a unit leave about 1e-19 of each panel.
constexpr int kRayOrder = 12;
constexpr LD kRayPanel = 0.5L;
// The ray starts this far below the lowest feature of the model and of the
// Bessel factor; below it both are flat.
constexpr LD kRayStart = 1e-6L;
// H0(1)(x e^(i pi/4)) falls as e^(-x / sqrt 2): the ray ends where that leaves
// e^-36 of the largest |T| over the smallest resistivity.
constexpr LD kRayEndExponent = 36.0L;

struct RayRule {
  std::array<LD, kRayOrder> x{};
  std::array<LD, kRayOrder> w{};
  RayRule() {
    for (int i = 0; i < kRayOrder; ++i) {
      LD z = std::cos(kPi * (i + 0.75L) / (kRayOrder + 0.5L));
      LD dp = 0.0L;
      for (int it = 0; it < 100; ++it) {
        LD p0 = 1.0L;
        LD p1 = 0.0L;
        for (int j = 1; j <= kRayOrder; ++j) {
          const LD p2 = p1;
          p1 = p0;
          p0 = ((2.0L * j - 1.0L) * z * p1 - (j - 1.0L) * p2) / j;
        }
        dp = kRayOrder * (z * p0 - p1) / (z * z - 1.0L);
        const LD dz = p0 / dp;
        z -= dz;
        if (std::fabs(dz) < 1e-19L) break;
      }
      x[i] = z;
      w[i] = 2.0L / ((1.0L - z * z) * dp * dp);
    }
  }
};

const RayRule& Rule() {
  static const RayRule rule;
  return rule;
}

// K0(w) for Re w > 0 (here arg w = -pi/4): the ascending series up to |w| = 2,
// the asymptotic series from 24 (its smallest term there is e^-48 of the
// value), and between them Steed's method on Temme's continued fraction for
// K1/K0 with the sum that normalises it (160 steps at |w| = 2, 25 at 20).
CLD BesselK0(CLD w) {
  const LD size = std::abs(w);
  if (size <= 2.0L) {
    const CLD q = 0.25L * w * w;
    CLD term{1.0L};
    CLD i0{1.0L};
    CLD rest{0.0L};
    LD harmonic = 0.0L;
    for (int k = 1; k < 60; ++k) {
      term *= q / static_cast<LD>(k * k);
      harmonic += 1.0L / k;
      i0 += term;
      rest += term * harmonic;
      if (std::abs(term) * (1.0L + harmonic) < 1e-22L) break;
    }
    return -(std::log(0.5L * w) + kEulerGamma) * i0 + rest;
  }
  if (size >= 24.0L) {
    CLD term{1.0L};
    CLD sum{1.0L};
    LD last = 1.0L;
    for (int k = 1; k < 200; ++k) {
      term *= -static_cast<LD>((2 * k - 1) * (2 * k - 1)) / (8.0L * k) / w;
      const LD t = std::abs(term);
      if (t > last) break;
      sum += term;
      last = t;
      if (t < 1e-22L) break;
    }
    return std::sqrt(kPi / (2.0L * w)) * std::exp(-w) * sum;
  }
  CLD b = 2.0L * (1.0L + w);
  CLD d = 1.0L / b;
  CLD delh = d;
  CLD q1{0.0L};
  CLD q2{1.0L};
  CLD q{0.25L};
  CLD c{0.25L};
  LD a = -0.25L;
  CLD s = 1.0L + q * delh;
  for (int i = 2; i < 400; ++i) {
    a -= 2.0L * (i - 1);
    c = -a * c / static_cast<LD>(i);
    const CLD next = (q1 - b * q2) / a;
    q1 = q2;
    q2 = next;
    q += c * next;
    b += 2.0L;
    d = 1.0L / (b + a * d);
    delh = (b * d - 1.0L) * delh;
    const CLD step = q * delh;
    s += step;
    if (std::fabs(step.real()) + std::fabs(step.imag()) <
        1e-21L * (std::fabs(s.real()) + std::fabs(s.imag())))
      break;
  }
  return std::sqrt(kPi / (2.0L * w)) * std::exp(-w) / s;
}

// H0(1)(x e^(i pi/4)) = -(2i/pi) K0(x e^(-i pi/4)), x >= 0.
CLD HankelOnRay(LD x) { return CLD{0.0L, -2.0L / kPi} * BesselK0(x * std::conj(kRay)); }

// A value with its first and second derivatives in ln(lambda).
struct Jet {
  CLD v{};
  CLD d{};
  CLD dd{};
};
Jet operator+(const Jet& f, const Jet& g) { return {f.v + g.v, f.d + g.d, f.dd + g.dd}; }
Jet operator*(const Jet& f, const Jet& g) {
  return {f.v * g.v, f.d * g.v + f.v * g.d, f.dd * g.v + 2.0L * f.d * g.d + f.v * g.dd};
}
Jet operator/(const Jet& f, const Jet& g) {
  const CLD q = f.v / g.v;
  const CLD qd = (f.d - q * g.d) / g.v;
  return {q, qd, (f.dd - 2.0L * qd * g.d - q * g.dd) / g.v};
}

// T(lambda) on the ray, lambda = s e^(i pi/4), with its derivatives in ln
// lambda, by the bottom-up recursion of dc_array_integrals.cpp with e =
// exp(-2 lambda h) and om = 1 - e formed without cancellation. Layers whose
// top lies deeper than 40 / (s cos(pi/4)) reach the surface damped by e^-80
// and are left out.
Jet TransformOnRay(const LayeredEarth& e, LD s, bool derivatives) {
  const int layers = static_cast<int>(e.rho.size());
  int n = layers;
  LD z = 0.0L;
  for (int k = 0; k < layers - 1; ++k) {
    z += e.h[k];
    if (s * kRootHalf * z > 40.0L) {
      n = k + 2;
      break;
    }
  }
  const CLD lambda = s * kRay;
  Jet tb{CLD{static_cast<LD>(e.rho[n - 1])}};
  const Jet one{CLD{1.0L}};
  for (int k = n - 2; k >= 0; --k) {
    const CLD x = -2.0L * lambda * static_cast<LD>(e.h[k]);  // D x = x
    const LD a = x.real();
    const LD b = x.imag();
    LD sn = 0.0L;
    LD cs = 0.0L;
    ::sincosl(b, &sn, &cs);
    // e^x - 1 = (e^a - 1) cos b + (cos b - 1) + i e^a sin b, with
    // cos b - 1 = -sin^2 b / (1 + cos b) where cos b > 0; e^a from expm1
    // near 1 and from exp where it is small (two calls a layer: these
    // long-double functions are the cost of the ray).
    const LD cm1 = cs > 0.0L ? -sn * sn / (1.0L + cs) : cs - 1.0L;
    LD am1 = 0.0L;
    LD ea = 0.0L;
    if (a > -0.7L) {
      am1 = std::expm1(a);
      ea = 1.0L + am1;
    } else {
      ea = std::exp(a);
      am1 = ea - 1.0L;
    }
    const CLD em1{am1 * cs + cm1, ea * sn};
    const CLD exv = em1 + 1.0L;
    Jet ex{exv};
    Jet om{-em1};
    if (derivatives) {
      ex.d = exv * x;
      ex.dd = exv * (x * x + x);
      om.d = -ex.d;
      om.dd = -ex.dd;
    }
    const Jet rho{CLD{static_cast<LD>(e.rho[k])}};
    tb = rho * (rho * om + tb * (one + ex)) / (rho * (one + ex) + tb * om);
  }
  return tb;
}

CLD KernelOnRay(const LayeredEarth& e, LD s, double cD, double cDD) {
  const bool derivatives = cD != 0.0 || cDD != 0.0;
  const Jet t = TransformOnRay(e, s, derivatives);
  return t.v + static_cast<LD>(cD) * t.d + static_cast<LD>(cDD) * t.dd;
}

// The kernel at node i of panel p (ln s over [p, p + 1] x kRayPanel), kept for
// the model and kind of kernel.
CLD CachedKernel(const LayeredEarth& e, double cD, double cDD, int p, int i, LD s) {
  RayNodeCache& cache = e.rayNodes;
  if (!cache.valid || cache.cD != cD || cache.cDD != cDD) {
    cache = RayNodeCache{};
    cache.valid = true;
    cache.cD = cD;
    cache.cDD = cDD;
    cache.firstPanel = p;
  }
  if (p < cache.firstPanel) {
    const std::size_t extra = static_cast<std::size_t>(cache.firstPanel - p) * kRayOrder;
    cache.value.insert(cache.value.begin(), extra, CLD{});
    cache.known.insert(cache.known.begin(), extra, false);
    cache.firstPanel = p;
  }
  const std::size_t at = static_cast<std::size_t>(p - cache.firstPanel) * kRayOrder + i;
  if (at >= cache.value.size()) {
    cache.value.resize(at + kRayOrder, CLD{});
    cache.known.resize(at + kRayOrder, false);
  }
  if (!cache.known[at]) {
    cache.value[at] = KernelOnRay(e, s, cD, cDD);
    cache.known[at] = true;
  }
  return cache.value[at];
}

}  // namespace

double RayPoleValue(const LayeredEarth& e, double R, double cD, double cDD, double& magnitude) {
  const RayRule& rule = Rule();
  const LD r = R;
  const LD start = kRayStart * std::min(static_cast<LD>(e.lowestFeature), 1.0L / r);
  const LD end = (kRayEndExponent + std::log(static_cast<LD>(ResistivityRange(e)))) / (kRootHalf * r);
  const int pLo = static_cast<int>(std::floor(std::log(start) / kRayPanel));
  const int pHi = static_cast<int>(std::ceil(std::log(end) / kRayPanel));
  // [0, s0]: the kernel is flat and H0(1)(z) = 1 + (2i/pi)(ln(z/2) + gamma)
  // to O(z^2), whose integral from 0 to Z is
  // Z + (2i/pi) Z (ln(Z/2) + gamma - 1).
  const LD s0 = std::exp(pLo * kRayPanel);
  const CLD z0 = r * s0 * kRay;
  CLD sum = KernelOnRay(e, s0, cD, cDD) *
            (z0 + CLD{0.0L, 2.0L / kPi} * z0 * (std::log(0.5L * z0) + kEulerGamma - 1.0L));
  LD size = std::abs(sum);
  for (int p = pLo; p < pHi; ++p) {
    CLD part{};
    LD partSize = 0.0L;
    for (int i = 0; i < kRayOrder; ++i) {
      const LD s = std::exp((p + 0.5L + 0.5L * rule.x[i]) * kRayPanel);
      const CLD term = rule.w[i] * s * CachedKernel(e, cD, cDD, p, i, s) * HankelOnRay(r * s);
      part += term;
      partSize += std::fabs(term.real()) + std::fabs(term.imag());
    }
    sum += part * (0.5L * kRayPanel * r) * kRay;
    size += partSize * (0.5L * kRayPanel * r);
  }
  magnitude = static_cast<double>(size);
  return static_cast<double>(sum.real());
}
