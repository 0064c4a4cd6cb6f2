#pragma once
// The 283-point J0 digital filter (hankel283_weights.h) summed in double
// precision: the integral from 0 to infinity of K(lambda) J0(lambda r) d lambda
// for a kernel K that is smooth in ln(lambda) and dies away for large lambda
// (the DC kernels with the top layer's half-space value taken out). r is the
// distance (> 0, finite), lambda the wavenumber in 1/(the unit of r).
//
// The sum is walked from the largest weights outwards, one abscissa at a time
// (a step of 0.2 in ln lambda), and each direction stops once three terms in a
// row are below 1e-11 of the sum of the magnitudes so far. Below `flat` (1/the
// unit of r) the kernel must be a quadratic in lambda to about 1e-9 of its
// value (the DC kernels are, a thousandth of their lowest feature down): the
// walk down stops there and the rest of the sum is formed from the quadratic
// through the last three values and sums of the weights kept for the purpose.
// The filter itself is good to about 3e-7 of the largest kernel value
// (measured on layered earths), so the result is good to about 3e-7 of max |K|
// over the result.

#include <type_traits>

#include "forward/hankel_quadrature.h"

double HankelFilterDouble(IntegrandRef kernel, double r, double flat);

// Non-owning reference to a callable double(int) that outlives the call.
class IndexedKernelRef {
 public:
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, IndexedKernelRef>>>
  IndexedKernelRef(F&& f)  // NOLINT: implicit from any callable is intended
      : obj_(const_cast<void*>(static_cast<const void*>(&f))),
        call_([](void* o, int k) -> double { return (*static_cast<std::remove_reference_t<F>*>(o))(k); }) {}
  double operator()(int k) const { return call_(obj_, k); }

 private:
  void* obj_;
  double (*call_)(void*, int);
};

// The same sum with the kernel given by the index k (1..283) of the filter
// weight whose abscissa it is taken at, lambda = e^(0.2 k - 26.30668) / r: for
// a caller that reads the kernel from a table on that grid.
double HankelFilterDoubleIndexed(IndexedKernelRef kernel, double r, double flat);
