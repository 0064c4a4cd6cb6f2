#pragma once
// A reference for the DC apparent resistivities of a layered earth that does
// not cancel, written for the tests: the Hankel integrals of the whole
// resistivity transform T (no part of it taken out) along the ray lambda =
// s e^(i pi/3) of the complex plane, in long double, with Bessel functions of
// the third kind there (J = Re H(1) on the real axis; T has no poles where Re
// lambda > 0). Along the ray nothing oscillates and H(1)(lambda R) dies as
// e^(-s R sin(pi/3)), so a value far below the top layer's resistivity keeps
// long double's digits over the largest |T| it meets. Distances in the
// model's length unit, resistivities in ohm-m. The arrays' values come from
// dc_layered_reference.h's ArrayValue over these integrals.

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <vector>

#include "tests/forward/dc_layered_reference.h"

namespace dcray {

using LD = long double;
using CLD = std::complex<LD>;

constexpr LD kPi = 3.141592653589793238462643383279502884L;
constexpr LD kGamma = 0.577215664901532860606512090082402431L;

// K0(w) and K1(w) for Re w > 0 (here arg w = -pi/6): ascending series up to
// |w| = 1, else the trapezoidal rule on the integral of exp(-w cosh t)
// cosh(nu t) over t >= 0 (exponentially accurate: the integrand is analytic
// and small in the strip |Im t| < pi/3).
inline std::array<CLD, 2> BesselK01(CLD w) {
  if (std::abs(w) <= 1.0L) {
    const CLD q = 0.25L * w * w;
    const CLD lg = std::log(0.5L * w);
    CLD i0{0}, i1{0}, s0{0}, s1{0};
    CLD term{1};              // q^k / (k!)^2
    LD psi1 = -kGamma;        // psi(k + 1)
    LD psi2 = 1.0L - kGamma;  // psi(k + 2)
    LD harmonic = 0.0L;       // psi(k + 1) + gamma
    for (int k = 0; k < 40; ++k) {
      if (k > 0) {
        term *= q / static_cast<LD>(k) / static_cast<LD>(k);
        harmonic += 1.0L / k;
        psi1 += 1.0L / k;
        psi2 += 1.0L / (k + 1);
      }
      const CLD t1 = term / static_cast<LD>(k + 1);  // q^k / (k! (k+1)!)
      i0 += term;
      s0 += term * harmonic;
      i1 += t1;
      s1 += t1 * (psi1 + psi2);
    }
    const CLD k0 = -(lg + kGamma) * i0 + s0;
    const CLD k1 = 1.0L / w + lg * (0.5L * w * i1) - 0.25L * w * s1;
    return {k0, k1};
  }
  const LD h = std::min(0.1L, 3.0L / std::abs(w));
  CLD k0 = 0.5L * std::exp(-w);
  CLD k1 = k0;
  for (int j = 1; j < 100000; ++j) {
    const LD c = std::cosh(j * h);
    const CLD f = std::exp(-w * c);
    k0 += f;
    k1 += f * c;
    if (w.real() * (c - 1.0L) > 50.0L) break;
  }
  return {h * k0, h * k1};
}

// A layered earth: resistivities top first, thicknesses of layers 1..N-1.
class RayEarth {
 public:
  RayEarth(std::vector<LD> rho, std::vector<LD> h) : rho_(std::move(rho)), h_(std::move(h)) {
    const auto [lo, hi] = std::minmax_element(rho_.begin(), rho_.end());
    range_ = *hi / *lo;
    LD depth = 0;
    for (LD t : h_) depth += t;
    lowest_ = h_.empty() ? 1.0L : 1.0L / (range_ * depth);
  }

  LD Top() const { return rho_[0]; }

  // T(lambda) by the recursion from the bottom, T_k = rho_k (T + rho_k t) /
  // (rho_k + T t), t = tanh(lambda h_k): every layer, nothing subtracted.
  CLD Transform(CLD lambda) const {
    CLD t = rho_.back();
    for (std::size_t k = h_.size(); k-- > 0;) {
      const CLD th = std::tanh(lambda * h_[k]);
      t = rho_[k] * (t + rho_[k] * th) / (rho_[k] + t * th);
    }
    return t;
  }

  // Re of the integral of T(lambda) lambda^which B(lambda R) along the ray,
  // B = H0(1) (which 0), H1(1) (1), H1(1)' (2); for real lambda these are J0,
  // J1, J1'.
  LD Integral(LD R, int which) const {
    static const std::array<std::array<LD, 16>, 2> rule = GaussLegendre16();
    const CLD dir = std::polar(1.0L, kPi / 3);
    const LD s0 = 1e-9L * std::min(lowest_, 1.0L / R);
    const LD sEnd = (50.0L + std::log(range_)) / (R * std::sin(kPi / 3));
    // Panels 0.5 wide in ln s at whole multiples of 0.5, so that the
    // transform's values serve every distance. The integrand's singularities
    // lie pi/6 or more off the line in ln s: 16 nodes leave about 1e-20.
    constexpr LD du = 0.5L;
    const int first = static_cast<int>(std::floor(std::log(s0) / du));
    const int panels = static_cast<int>(std::ceil(std::log(sEnd) / du)) - first;
    const LD u0 = first * du;
    // [0, s0], the transform flat there: from H0(1)(z) ~ 1 + (2i/pi)(ln(z/2) +
    // gamma), H1(1)(z) ~ -2i / (pi z), z^2 H1(1)'(z) ~ 2i / pi.
    const LD sLow = std::exp(u0);
    const CLD z = R * sLow * dir;
    const CLD i{0, 1};
    CLD low = which == 0   ? (z + 2.0L * i / kPi * z * (std::log(0.5L * z) + kGamma - 1.0L)) / R
              : which == 1 ? -2.0L * i * z / (kPi * R * R)
                           : 2.0L * i * z / (kPi * R * R * R);
    CLD sum = Transform(sLow * dir) * low;
    for (int p = 0; p < panels; ++p)
      for (int k = 0; k < 16; ++k) {
        const LD s = std::exp(u0 + du * (p + 0.5L + 0.5L * rule[0][k]));
        const CLD lambda = s * dir;
        const CLD x = lambda * R;
        // H0(1)(x) = -(2i/pi) K0(-ix), H1(1)(x) = -(2/pi) K1(-ix).
        const auto kk = BesselK01(-i * x);
        const CLD h0 = -2.0L * i / kPi * kk[0];
        const CLD h1 = -2.0L / kPi * kk[1];
        const CLD b = which == 0 ? h0 : which == 1 ? lambda * h1 : lambda * lambda * (h0 - h1 / x);
        sum += 0.5L * du * rule[1][k] * Cached(first + p, k, lambda) * b * lambda;
      }
    return sum.real();
  }

 private:
  static std::array<std::array<LD, 16>, 2> GaussLegendre16() {
    std::array<std::array<LD, 16>, 2> r{};
    for (int i = 0; i < 16; ++i) {
      LD z = std::cos(kPi * (i + 0.75L) / 16.5L);
      LD dp = 0;
      for (int it = 0; it < 100; ++it) {
        LD p0 = 1, p1 = 0;
        for (int j = 1; j <= 16; ++j) {
          const LD p2 = p1;
          p1 = p0;
          p0 = ((2 * j - 1) * z * p1 - (j - 1) * p2) / j;
        }
        dp = 16 * (z * p0 - p1) / (z * z - 1);
        const LD dz = p0 / dp;
        z -= dz;
        if (std::fabs(dz) < 1e-19L) break;
      }
      r[0][i] = z;
      r[1][i] = 2 / ((1 - z * z) * dp * dp);
    }
    return r;
  }
  // The transform at node k of panel p, kept.
  CLD Cached(int p, int k, CLD lambda) const {
    const auto key = std::make_pair(p, k);
    auto it = cache_->find(key);
    if (it != cache_->end()) return it->second;
    const CLD t = Transform(lambda);
    (*cache_)[key] = t;
    return t;
  }

  std::vector<LD> rho_;
  std::vector<LD> h_;
  LD range_ = 1;
  LD lowest_ = 1;
  std::shared_ptr<std::map<std::pair<int, int>, CLD>> cache_ =
      std::make_shared<std::map<std::pair<int, int>, CLD>>();
};

// The pole potential, its field and the ideal-dipole responses of an earth
// from the ray integrals, in dc_layered_reference.h's form.
inline dcref::Reference MakeRayReference(const RayEarth& e) {
  auto poles = std::make_shared<std::map<LD, LD>>();
  const LD rho1 = e.Top();
  return {rho1,
          [e, poles, rho1](LD x) {
            auto it = poles->find(x);
            if (it != poles->end()) return it->second;
            const LD v = e.Integral(x, 0) / rho1;
            (*poles)[x] = v;
            return v;
          },
          [e](LD a) { return a * a * e.Integral(a, 1); },
          [e](LD a) { return -a * a * a / 2 * e.Integral(a, 2); },
          [e, rho1](LD x) { return e.Integral(x, 1) / rho1; }};
}

}  // namespace dcray
