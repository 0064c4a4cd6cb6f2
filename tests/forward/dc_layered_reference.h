#pragma once
// An independent reference for the DC apparent resistivities of a layered
// earth (any number of layers), written for the tests: the pole potential and
// the ideal-dipole responses by direct Gauss-Legendre integration of the
// resistivity transform against the Bessel functions, in long double, and the
// apparent resistivity of every array from them. Distances in the model's
// length unit, resistivities in ohm-m.
//
// The transform is rho1 plus K(lambda) = T(lambda) - rho1. K is split into
// (rhoN - rho1) exp(-c lambda), c = twice the depth of the last interface,
// whose integrals are closed forms, and a remainder that vanishes at lambda = 0
// and for large lambda: so the far field (the deepest layer's value) comes
// without cancellation, also under a top layer a million times more resistive.
// The remainder is integrated up to the first zero of the Bessel function in
// ln(lambda), then between its zeros until the kernel has died out; where that
// takes long (spacings far beyond the top layer's thickness), the partial sums
// of 24 half-periods are extrapolated by Wynn's epsilon algorithm.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace dcref {

using LD = long double;

// The pole potential, its field and the two ideal-dipole responses at a distance.
struct Reference {
  LD rho1;
  std::function<LD(LD)> pole;        // potential of a unit pole, in units of rho1 / (2 pi)
  std::function<LD(LD)> equatorial;  // apparent resistivity of the equatorial (perpendicular) dipole pair
  std::function<LD(LD)> axial;       // apparent resistivity of the axial (polar) dipole pair
  std::function<LD(LD)> field;       // minus the potential's slope along the surface, as `pole`
};

// Apparent resistivity of A+ B- M N from the distances AM, BM, AN, BN (0: no
// such electrode) and a pole potential in units of rho1 / (2 pi).
inline LD FourElectrode(LD rho1, const std::function<LD(LD)>& pole, LD am, LD bm, LD an, LD bn) {
  auto v = [&](LD x, bool layered) { return x <= 0 ? 0.0L : (layered ? pole(x) : 1.0L / x); };
  return rho1 * (v(am, true) - v(bm, true) - v(an, true) + v(bn, true)) /
         (v(am, false) - v(bm, false) - v(an, false) + v(bn, false));
}

// The apparent resistivity of a point of a sounding of data type `type`: a is
// the spacing (AB/2, the Wenner or pole-pole spacing, the separation of the
// ideal dipoles) or the separation factor n of the dipole arrays, b half of MN
// (Schlumberger), d the dipole length (dipole-dipole, pole-dipole).
inline LD ArrayValue(const std::string& type, LD a, LD b, LD d, const Reference& ref) {
  if (type == "Schlumberger Array" && b <= a / 20) {
    // A short MN: the potential difference as the integral of the field over
    // MN (4-point Gauss-Legendre), not the difference of two nearly equal
    // potentials.
    static const LD x4[] = {-0.8611363115940526L, -0.3399810435848563L, 0.3399810435848563L,
                            0.8611363115940526L};
    static const LD w4[] = {0.3478548451374538L, 0.6521451548625461L, 0.6521451548625461L,
                            0.3478548451374538L};
    LD drop = 0;
    for (int i = 0; i < 4; ++i) drop += b * w4[i] * ref.field(a + b * x4[i]);
    return ref.rho1 * drop * (a * a - b * b) / (2 * b);
  }
  if (type == "Schlumberger Array") return FourElectrode(ref.rho1, ref.pole, a - b, a + b, a + b, a - b);
  if (type == "Wenner Array") return FourElectrode(ref.rho1, ref.pole, a, 2 * a, 2 * a, a);
  if (type == "Pole-Pole Array") return FourElectrode(ref.rho1, ref.pole, a, 0, 0, 0);
  const LD m = a + 1;
  if (type == "Dipole-Dipole Array")
    return FourElectrode(ref.rho1, ref.pole, m * d, (m - 1) * d, (m + 1) * d, m * d);
  if (type == "Pole-Dipole Array") return FourElectrode(ref.rho1, ref.pole, a * d, 0, (a + 1) * d, 0);
  if (type == "Polar Dipole Array") return ref.axial(a);
  return (ref.equatorial(a) + 2 * ref.axial(a)) / 3;  // perpendicular dipoles at 45 degrees
}

// A layered earth: resistivities top first, thicknesses of layers 1..N-1.
struct LayeredEarth {
  std::vector<LD> rho;
  std::vector<LD> h;
  int refine =
      1;  // panels split this many times over, and direct sums this much longer: a check of the integration

  LD LastDepth() const {
    LD z = 0;
    for (LD t : h) z += t;
    return z;
  }

  // K(lambda) = T(lambda) - rho1 by the recursion from the bottom, with
  // tanh(lambda h) = m / (1 + e), e = exp(-2 lambda h), m = 1 - e (from expm1
  // for small lambda h); the top layer's step written as
  // rho1 (T2 - rho1) (1 - tanh) / (rho1 + T2 tanh), 1 - tanh = 2 e / (1 + e),
  // free of cancellation. *deep (when given): exp(-2 lambda z) for the depth z
  // of the last interface.
  LD Below(LD l, LD* deep = nullptr) const {
    const std::size_t n = rho.size();
    LD tb = rho[n - 1];
    LD product = 1;
    LD e = 1;
    LD t = 0;
    for (std::size_t k = n - 1; k-- > 0;) {
      const LD x = -2 * l * h[k];
      LD m;
      if (x > -0.5L) {
        m = -std::expm1(x);
        e = 1 - m;
      } else {
        e = std::exp(x);
        m = 1 - e;
      }
      product *= e;
      t = m / (1 + e);
      if (k > 0) tb = rho[k] * (tb + rho[k] * t) / (rho[k] + tb * t);
    }
    if (deep) *deep = product;
    return rho[0] * (tb - rho[0]) * (2 * e / (1 + e)) / (rho[0] + tb * t);
  }

  // The integral over lambda of K(lambda) B(lambda r) lambda^which, where B
  // is J0 (which 0), J1 (1) or J1' = J0 - J1/x (2).
  LD Integral(LD r, int which) const {
    static const LD x8[] = {-0.9602898564975363L, -0.7966664774136267L, -0.5255324099163290L,
                            -0.1834346424956498L, 0.1834346424956498L,  0.5255324099163290L,
                            0.7966664774136267L,  0.9602898564975363L};
    static const LD w8[] = {0.1012285362903763L, 0.2223810344533745L, 0.3137066458778873L,
                            0.3626837833783620L, 0.3626837833783620L, 0.3137066458778873L,
                            0.2223810344533745L, 0.1012285362903763L};
    const LD c = 2 * LastDepth();
    const LD far = rho.back() - rho[0];
    // The closed forms of exp(-c lambda) against the three Bessel functions.
    const LD q = c * c + r * r;
    LD s = which == 0   ? 1 / std::sqrt(q)
           : which == 1 ? r / (q * std::sqrt(q))
                        : (c * c - 2 * r * r) / (q * q * std::sqrt(q));
    s *= far;
    auto bessel = [&](LD x) {
      const double xd = static_cast<double>(x);
      if (which == 0) return static_cast<LD>(::j0(xd));
      if (which == 1) return static_cast<LD>(::j1(xd));
      return static_cast<LD>(::j0(xd)) - static_cast<LD>(::j1(xd)) / x;
    };
    auto remainder = [&](LD l) {
      LD deep = 0;
      const LD below = Below(l, &deep);
      return below - far * deep;
    };
    auto f = [&](LD l) { return remainder(l) * bessel(l * r) * (which == 0 ? 1 : which == 1 ? l : l * l); };
    auto gauss = [&](LD lo, LD hi, int parts) {
      LD g = 0;
      const LD w = (hi - lo) / parts;
      for (int p = 0; p < parts; ++p)
        for (int i = 0; i < 8; ++i) g += 0.5L * w * w8[i] * f(lo + w * (p + 0.5L + 0.5L * x8[i]));
      return g;
    };
    // The zeros of B: the first, then Newton from McMahon's estimate.
    static const LD kFirst[] = {2.404825557695773L, 3.831705970207512L, 1.841183781340659L};
    auto zero = [&](int m) {  // m-th zero, m >= 2
      LD z = (m - (which == 0 ? 0.25L : which == 1 ? -0.25L : 0.25L)) * 3.14159265358979323846L;
      for (int it = 0; it < 6; ++it) {
        const double zd = static_cast<double>(z);
        const LD j0 = ::j0(zd), j1 = ::j1(zd);
        if (which == 0) z += j0 / j1;
        if (which == 1) z -= j1 / (j0 - j1 / z);
        if (which == 2) {
          const LD d1 = j0 - j1 / z;                       // J1'
          const LD d2 = -d1 / z - (1 - 1 / (z * z)) * j1;  // J1'' from Bessel's equation
          z -= d1 / d2;
        }
      }
      return z;
    };
    // Up to the first zero in ln(lambda), from far below every feature (the
    // remainder is linear in lambda there).
    const LD first = kFirst[which] / r;
    const auto [lowest, highest] = std::minmax_element(rho.begin(), rho.end());
    const LD u0 = std::log(1e-6L * (*lowest / *highest) / std::max(r, c));
    const LD u1 = std::log(first);
    const int panels = refine * (static_cast<int>((u1 - u0) / 0.5L) + 1);
    const LD du = (u1 - u0) / panels;
    for (int p = 0; p < panels; ++p)
      for (int i = 0; i < 8; ++i) {
        const LD l = std::exp(u0 + du * (p + 0.5L + 0.5L * x8[i]));
        s += 0.5L * du * w8[i] * f(l) * l;
      }
    // Then half-period by half-period, until the kernel has died out; or,
    // from the 80th zero on (80 x refine), the limit of the last 24 partial sums by Wynn's
    // epsilon algorithm, taken when it agrees with the limit of the same sums
    // but the last two (to 1e-6 of the last step). Where it does not, a window
    // 8 steps further out is tried, for 320 more zeros; then the integral is
    // not a number (so a table using it fails).
    const int direct = 80 * refine;
    constexpr std::size_t kWindow = 24;
    std::vector<LD> partial;
    LD lo = first;
    for (int m = 2; m <= direct + 320; ++m) {
      const LD hi = zero(m) / r;
      // Panels over which the fastest part of the kernel still there,
      // exp(-2 z lambda) for the interfaces z down to 25 / lambda, falls by
      // e^2 at most: where the response is a millionth of the top layer's
      // half-space value, coarser panels leave 1e-5 of it.
      const int parts = std::max(1, static_cast<int>(std::ceil((hi - lo) * std::min(c, 50 / lo) / 2)));
      s += gauss(lo, hi, refine * parts);
      lo = hi;
      if (std::fabs(Below(hi)) < 1e-22L * rho[0]) return s;
      if (m <= direct) continue;
      partial.push_back(s);
      if (partial.size() < kWindow || (partial.size() - kWindow) % 8 != 0) continue;
      const std::vector<LD> window(partial.end() - kWindow, partial.end());
      const std::vector<LD> shorter(window.begin(), window.end() - 2);
      const LD limit = Wynn(window);
      const LD step = std::fabs(window[kWindow - 1] - window[kWindow - 2]);
      if (std::fabs(limit - Wynn(shorter)) <= 1e-6L * step) return limit;
    }
    return std::nanl("");
  }

  // Wynn's epsilon algorithm over partial sums s (an even number of steps).
  static LD Wynn(std::vector<LD> s) {
    if (s.size() % 2 == 0) s.erase(s.begin());
    std::vector<LD> prev(s.size() + 1, 0.0L);  // epsilon_(k-1)
    std::vector<LD> cur = s;                   // epsilon_k
    LD best = s.back();
    for (std::size_t k = 1; cur.size() > 1; ++k) {
      std::vector<LD> next(cur.size() - 1);
      for (std::size_t i = 0; i + 1 < cur.size(); ++i) {
        const LD diff = cur[i + 1] - cur[i];
        if (diff == 0) return k % 2 == 1 ? cur[i + 1] : best;
        next[i] = prev[i + 1] + 1 / diff;
      }
      prev = cur;
      cur = next;
      if (k % 2 == 0) best = cur.back();
    }
    return best;
  }
};

// The reference of an earth, the pole potential kept per distance (the dipole
// arrays meet the same distances again and again).
inline Reference MakeReference(const LayeredEarth& e) {
  auto poles = std::make_shared<std::map<LD, LD>>();
  return {e.rho[0],
          [e, poles](LD x) {
            auto it = poles->find(x);
            if (it != poles->end()) return it->second;
            const LD v = 1.0L / x + e.Integral(x, 0) / e.rho[0];
            (*poles)[x] = v;
            return v;
          },
          [e](LD a) { return e.rho[0] + a * a * e.Integral(a, 1); },
          [e](LD a) { return e.rho[0] - a * a * a / 2 * e.Integral(a, 2); },
          [e](LD x) { return 1.0L / (x * x) + e.Integral(x, 1) / e.rho[0]; }};
}

}  // namespace dcref
