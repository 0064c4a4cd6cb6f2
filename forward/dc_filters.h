#pragma once
// Digital linear filters of the DC forward model. A kernel is a real function
// K(lambda) of the wavenumber lambda (1/length); all arithmetic is single
// precision.
//
//   HankelFilterLagged     order-0 Hankel transform, integral of K(l) J0(l r) dl,
//                          by the 283-point J0 filter walked outwards from a
//                          start point until the terms are negligible; kernel
//                          values are kept in a store until ResetHankelCache.
//   LinearFilter34         34-point sum, six points per decade (dipole arrays).
//   PolarDipoleFilter23,   23- and 21-point sums of the resistivity transform
//   PerpendicularFilter21  itself (polar dipole and perpendicular arrays).
//
// Not re-entrant: one kernel-value store for the whole program.

#include <array>
#include <string>
#include <type_traits>
#include <utility>

// Non-owning reference to a callable float(float). The callable must outlive
// the call it is passed to (a temporary lambda in the argument list does).
class KernelRef {
 public:
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, KernelRef>>>
  KernelRef(F&& f)  // NOLINT: implicit from any callable is intended
      : obj_(const_cast<void*>(static_cast<const void*>(&f))),
        call_([](void* o, float x) -> float { return (*static_cast<std::remove_reference_t<F>*>(o))(x); }) {}
  float operator()(float x) const { return call_(obj_, x); }

 private:
  void* obj_;
  float (*call_)(void*, float);
};

// HankelFilterLagged(G, K, r, tol): integral from 0 to infinity of K(lambda)
// J0(lambda r) d lambda. G (in/out) is the starting abscissa (the DC model
// passes 1/r); on a restart search the new start is written back into G.
// r is the distance (> 0), tol the relative tolerance (the DC model passes 1e-4).
// A start off the filter table writes the diagnostic line " STARTING VALUE G = "
// <G> " IS OFF FILTER EDGE" and searches for a new start once; the result is 0.0
// when no usable start is found.
float HankelFilterLagged(float& g, KernelRef kernel, float r, float tol);

// Empties the kernel-value store of HankelFilterLagged (all 283 entries 0.0,
// which means "not computed").
void ResetHankelCache();

// Sum of K(lambda_j) c_j, j = 1..34, lambda_1 = 1 / (d x 4861.722), ten to the
// 1/6 between points. d is the dipole length.
float LinearFilter34(float d, KernelRef kernel);
// The same with 23 coefficients and lambda_1 = 1 / (a x 1.60015); a is the
// spacing and transform is the layered-earth resistivity transform T(lambda).
float PolarDipoleFilter23(float a, KernelRef transform);
// The same with 21 coefficients and lambda_1 = 1 / (a x 1.61559).
float PerpendicularFilter21(float a, KernelRef transform);

// The coefficient tables (each sums to 1).
extern const std::array<float, 34> kLinearFilter34Coefficients;
extern const std::array<float, 23> kPolarDipoleFilter23Coefficients;
extern const std::array<float, 21> kPerpendicularFilter21Coefficients;

// Where the off-edge diagnostic line goes; the default writes it, with a
// newline, to standard output. Passing nullptr restores the default.
using FilterDiagnosticSink = void (*)(const std::string& line);
void SetFilterDiagnosticSink(FilterDiagnosticSink sink);
