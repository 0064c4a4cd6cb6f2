#include "forward/dc_ray_integral.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

#include "forward/gauss_legendre.h"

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
  std::array<LD, kRayOrder> stretch{};  // s at the node over s at the panel's start
  RayRule() {
    const GaussLegendre<LD, kRayOrder> rule(1e-19L);
    x = rule.x;
    w = rule.w;
    for (int i = 0; i < kRayOrder; ++i) stretch[i] = std::exp((0.5L + 0.5L * x[i]) * kRayPanel);
  }
};

const RayRule& Rule() {
  static const RayRule rule;
  return rule;
}

// Complex long-double products and quotients written out: the library's
// forms guard against overflow and NaN, which the magnitudes here (far inside
// long double's range) never reach, and they dominate the ray's cost.
inline CLD Mul(CLD a, CLD b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}
inline CLD Inv(CLD b) {
  const LD n = 1.0L / (b.real() * b.real() + b.imag() * b.imag());
  return {b.real() * n, -b.imag() * n};
}
inline LD Norm1(CLD a) { return std::fabs(a.real()) + std::fabs(a.imag()); }

// K0(x e^(-i pi/4)), x > 0: the ascending series up to x = 2, the asymptotic
// series from 24 (its smallest term there is e^-48 of the value), and between
// them Steed's method on Temme's continued fraction for K1/K0 with the sum
// that normalises it (160 steps at x = 2, 25 at 20).
CLD BesselK0OnRay(LD x) {
  const CLD w = x * std::conj(kRay);
  if (x <= 2.0L) {
    const CLD q = 0.25L * Mul(w, w);
    CLD term{1.0L};
    CLD i0{1.0L};
    CLD rest{0.0L};
    LD harmonic = 0.0L;
    for (int k = 1; k < 60; ++k) {
      term = Mul(term, q) / static_cast<LD>(k * k);
      harmonic += 1.0L / k;
      i0 += term;
      rest += term * harmonic;
      // |term| <= Norm1(term): the old stop on |term| or earlier-safe.
      if (Norm1(term) * (1.0L + harmonic) < 1e-22L) break;
    }
    // ln(w / 2) = ln(x / 2) - i pi/4.
    const CLD lg{std::log(0.5L * x) + kEulerGamma, -0.25L * kPi};
    return rest - Mul(lg, i0);
  }
  // sqrt(pi / (2 w)) e^-w = sqrt(pi / (2 x)) e^(i pi/8) e^(-x/sqrt2) e^(i x/sqrt2).
  const LD u = x * kRootHalf;
  LD sn = 0.0L;
  LD cs = 0.0L;
  ::sincosl(u + 0.125L * kPi, &sn, &cs);
  const CLD front = (std::sqrt(kPi / (2.0L * x)) * std::exp(-u)) * CLD{cs, sn};
  if (x >= 24.0L) {
    const CLD invW = (1.0L / x) * kRay;  // 1 / w
    CLD term{1.0L};
    CLD sum{1.0L};
    LD last = 1.0L;
    for (int k = 1; k < 200; ++k) {
      term = Mul(term, invW) * (-static_cast<LD>((2 * k - 1) * (2 * k - 1)) / (8.0L * k));
      const LD t = std::abs(term);
      if (t > last) break;
      sum += term;
      last = t;
      if (t < 1e-22L) break;
    }
    return Mul(front, sum);
  }
  CLD b = 2.0L * (1.0L + w);
  CLD d = Inv(b);
  CLD delh = d;
  CLD q1{0.0L};
  CLD q2{1.0L};
  CLD q{0.25L};
  LD c = 0.25L;
  LD a = -0.25L;
  CLD s = 1.0L + Mul(q, delh);
  for (int i = 2; i < 400; ++i) {
    a -= 2.0L * (i - 1);
    c = -a * c / static_cast<LD>(i);
    const CLD next = (q1 - Mul(b, q2)) * (1.0L / a);
    q1 = q2;
    q2 = next;
    q += c * next;
    b += 2.0L;
    d = Inv(b + a * d);
    delh = Mul(Mul(b, d) - 1.0L, delh);
    const CLD step = Mul(q, delh);
    s += step;
    if (Norm1(step) < 1e-21L * Norm1(s)) break;
  }
  return Mul(front, Inv(s));
}

// H0(1)(x e^(i pi/4)) = -(2i/pi) K0(x e^(-i pi/4)), x >= 0.
CLD HankelOnRay(LD x) {
  const CLD k = BesselK0OnRay(x);
  return (2.0L / kPi) * CLD{k.imag(), -k.real()};
}

// A value with its first and second derivatives in ln(lambda).
struct Jet {
  CLD v{};
  CLD d{};
  CLD dd{};
};
Jet operator+(const Jet& f, const Jet& g) { return {f.v + g.v, f.d + g.d, f.dd + g.dd}; }
Jet operator*(LD c, const Jet& f) { return {c * f.v, c * f.d, c * f.dd}; }
Jet operator*(const Jet& f, const Jet& g) {
  return {Mul(f.v, g.v), Mul(f.d, g.v) + Mul(f.v, g.d),
          Mul(f.dd, g.v) + 2.0L * Mul(f.d, g.d) + Mul(f.v, g.dd)};
}
Jet operator/(const Jet& f, const Jet& g) {
  const CLD inv = Inv(g.v);
  const CLD q = Mul(f.v, inv);
  const CLD qd = Mul(f.d - Mul(q, g.d), inv);
  return {q, qd, Mul(f.dd - 2.0L * Mul(qd, g.d) - Mul(q, g.dd), inv)};
}

// e^x - 1 and e^x for x = a + ib, a <= 0, to long double's precision: e^x - 1
// = (e^a - 1) cos b + (cos b - 1) + i e^a sin b, with cos b - 1 = -sin^2 b /
// (1 + cos b) where cos b > 0; e^a from expm1 near 1 and from exp where it is
// small (these long-double functions are the cost of the ray).
void ExpOnRay(CLD x, CLD& em1, CLD& ex) {
  const LD a = x.real();
  LD sn = 0.0L;
  LD cs = 0.0L;
  ::sincosl(x.imag(), &sn, &cs);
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
  em1 = CLD{am1 * cs + cm1, ea * sn};
  ex = em1 + 1.0L;
}

// T(lambda) on the ray, lambda = s e^(i pi/4), with its derivatives in ln
// lambda, by the bottom-up recursion of dc_array_integrals.cpp with e =
// exp(-2 lambda h) and om = 1 - e formed without cancellation. Layers whose
// top lies deeper than 40 / (s cos(pi/4)) reach the surface damped by e^-80
// and are left out. A layer as thick as the one below it reuses its e.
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
  const LD rhoN = static_cast<LD>(e.rho[n - 1]);
  double lastH = -1.0;
  CLD em1{};
  CLD exv{};
  CLD x{};
  if (!derivatives) {
    CLD tb{rhoN};
    for (int k = n - 2; k >= 0; --k) {
      if (e.h[k] != lastH) {
        lastH = e.h[k];
        x = -2.0L * lambda * static_cast<LD>(lastH);
        ExpOnRay(x, em1, exv);
      }
      const LD rho = static_cast<LD>(e.rho[k]);
      const CLD om = -em1;
      const CLD op = exv + 1.0L;
      tb = rho * Mul(rho * om + Mul(tb, op), Inv(rho * op + Mul(tb, om)));
    }
    return {tb};
  }
  Jet tb{CLD{rhoN}};
  for (int k = n - 2; k >= 0; --k) {
    if (e.h[k] != lastH) {
      lastH = e.h[k];
      x = -2.0L * lambda * static_cast<LD>(lastH);  // D x = x
      ExpOnRay(x, em1, exv);
    }
    // ex = e^x with D ex = x ex, D^2 ex = (x^2 + x) ex; om = 1 - ex.
    const CLD exd = Mul(exv, x);
    const CLD exdd = Mul(exv, Mul(x, x) + x);
    const Jet op{exv + 1.0L, exd, exdd};
    const Jet om{-em1, -exd, -exdd};
    const LD rho = static_cast<LD>(e.rho[k]);
    tb = rho * ((rho * om + tb * op) / (rho * op + tb * om));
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
    const LD panelStart = std::exp(p * kRayPanel);
    for (int i = 0; i < kRayOrder; ++i) {
      const LD s = panelStart * rule.stretch[i];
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
