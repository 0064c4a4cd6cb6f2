#pragma once
// DC apparent resistivities of a layered earth in double precision, every
// array. Spacings, MN and dipole lengths in the model's length unit;
// resistivities in ohm-m.
//
// The half-space value of the top layer is taken out of every kernel and added
// exactly, and the rest of the transform is computed without cancellation
// (T - rho1 directly, 1 - e^-x by expm1). What remains is integrated one of
// two ways:
//   kFilter      the 283-point J0 filter summed in double precision
//                (hankel_filter_double.h), about 150 kernel values a point
//                (Schlumberger, Wenner and pole-pole interpolate them from
//                the transform tabulated once a sounding, TransformGrid);
//                good to about 3e-7 of max |T - rho1| over the result, so to
//                about 3e-7 x R for a model whose resistivities span a ratio
//                R (measured: 2.7e-4 Schlumberger, 7e-4 dipole-dipole at
//                R = 1000 over two layers);
//   kQuadrature  numerical integration (hankel_quadrature.h), about 1e-13 of
//                the largest part, so about R x 1e-13 whatever R, and
//                positive; several times slower.
// Why not the single-precision filters: their rounding, their early stop and,
// for the short dipole filters, their few points leave errors that grow with
// the model's whole span, not its largest contrast (5 % for dipole-dipole on
// an ordinary three-layer earth); and any filter leaves about R times its own
// relative error, which is why large spans are integrated.

#include <complex>
#include <utility>
#include <vector>

#include "forward/dc_kernels.h"

enum class DcIntegration { kFilter, kQuadrature };

// Values of one array's base kernel at the nodes of the numerical
// integration's panels (1 wide in ln lambda, whole numbers at their ends),
// kept while the model stays the same. Empty until first used.
struct KernelNodeCache {
  bool valid = false;
  double cD = 0.0;  // the kind of base kernel held (dc_array_integrals.cpp)
  double cDD = 0.0;
  int firstPanel = 0;         // ln(mu) at the bottom of the first panel held
  std::vector<double> mu;     // node abscissae, 1/length
  std::vector<double> value;  // kernel values, ohm-m; NaN = not computed yet
};

// T - rho1 on a uniform grid in ln(lambda), from which the electrode arrays'
// filter kernels are interpolated (dc_array_integrals.cpp). Entry i holds grid
// index first + i (ln lambda = that index times the grid step); entries
// filledLow..filledHigh (grid indices) are computed. Empty until first used.
struct TransformGrid {
  int first = 0;
  int filledLow = 0;
  int filledHigh = -1;
  std::vector<double> value;  // ohm-m
};

// Kernel values along the ray of the complex-plane integration
// (dc_ray_integral.h), per panel of that integration, kept while the model
// stays the same. Empty until first used.
struct RayNodeCache {
  bool valid = false;
  double cD = 0.0;  // the kind of kernel held, as KernelNodeCache
  double cDD = 0.0;
  int firstPanel = 0;
  std::vector<std::complex<long double>> value;  // per node, ohm-m
  std::vector<bool> known;
};

// The layered model in double precision, as the resistivity transform reads it.
struct LayeredEarth {
  std::vector<double> rho;  // ohm-m, top layer first
  std::vector<double> h;    // thicknesses of layers 1..N-1
  // Wavenumber (1/length) below which the transform is flat: the smallest
  // resistivity ratio over the depth of the last interface.
  double lowestFeature = 0.0;
  // Kernel values of the numerical integration, reset by BuildLayeredEarth; a
  // model changed in place must reset it too.
  mutable KernelNodeCache nodes;
  mutable RayNodeCache rayNodes;
  // Filter sums of T - rho1 over J0 at distances (length unit) already taken,
  // reset by BuildLayeredEarth like `nodes`.
  mutable std::vector<std::pair<double, double>> filterSums;
  // T - rho1 on its grid, reset by BuildLayeredEarth like `nodes`.
  mutable TransformGrid grid;
};

// The model of the kernel context. Only for a context with NothingToReplace
// (every resistivity and thickness positive).
void BuildLayeredEarth(const DcKernelModel& c, LayeredEarth& e);

// The largest layer resistivity over the smallest (>= 1).
double ResistivityRange(const LayeredEarth& e);

// T(lambda) - rho1, ohm-m, formed without cancellation.
double TransformBelowTop(const LayeredEarth& e, double lambda);

// Apparent resistivities, ohm-m, integrated as `how` says. a: spacing (AB/2 for Schlumberger, the
// electrode spacing for Wenner and pole-pole, the dipole separation for the
// ideal polar and perpendicular dipole arrays), b: half the MN spacing, n: the
// dipole separation factor, d: the dipole length; all > 0.
double PolePoleResponse(const LayeredEarth& e, double a, DcIntegration how);
double WennerResponse(const LayeredEarth& e, double a, DcIntegration how);
double SchlumbergerResponse(const LayeredEarth& e, double a, double b, DcIntegration how);
double DipoleDipoleResponse(const LayeredEarth& e, double n, double d, DcIntegration how);
double PoleDipoleResponse(const LayeredEarth& e, double n, double d, DcIntegration how);
double PolarDipoleResponse(const LayeredEarth& e, double a, DcIntegration how);
double PerpendicularResponse(const LayeredEarth& e, double a, DcIntegration how);
