#pragma once
// DC apparent resistivities by numerical integration of the Hankel transform
// in double precision, for models whose resistivity contrasts the digital
// filters cannot follow. Spacings, MN and dipole lengths in the model's length
// unit; resistivities in ohm-m.
//
// Why this and not a longer filter: with a contrast C the filter terms reach
// about C times the result and cancel, so any filter leaves about C times its
// own relative error (the single-precision 283-point filter about C x 1e-7, a
// long double-precision filter still about C x 1e-10, too much at 1e6 and
// beyond). Here the half-space value of the top layer is taken out of the
// kernel and integrated exactly, the rest of the transform is computed without
// cancellation (T - rho1 directly, 1 - e^-x by expm1), and the integral is
// taken to about 1e-13 of its largest part, so the result stays within about
// C x 1e-13 whatever the contrast, and positive.

#include <vector>

#include "forward/dc_kernels.h"

// The layered model in double precision, as the resistivity transform reads it.
struct LayeredEarth {
  std::vector<double> rho;  // ohm-m, top layer first
  std::vector<double> h;    // thicknesses of layers 1..N-1
  // Wavenumber (1/length) below which the transform is flat: the smallest
  // resistivity ratio over the depth of the last interface.
  double lowestFeature = 0.0;
};

// The model of the kernel context. Only for a context with NothingToReplace
// (every resistivity and thickness positive).
void BuildLayeredEarth(const DcKernelModel& c, LayeredEarth& e);

// Ratios of layer resistivities, each >= 1: the largest between adjacent
// layers; the largest over the smallest; the largest drop downwards (a layer's
// resistivity over that of a deeper one).
double LargestAdjacentContrast(const LayeredEarth& e);
double ResistivityRange(const LayeredEarth& e);
double LargestDrop(const LayeredEarth& e);

// T(lambda) - rho1, ohm-m, formed without cancellation.
double TransformBelowTop(const LayeredEarth& e, double lambda);

// Apparent resistivities, ohm-m. a: spacing (AB/2 for Schlumberger, the
// electrode spacing for Wenner and pole-pole, the dipole separation for the
// ideal polar and perpendicular dipole arrays), b: half the MN spacing, n: the
// dipole separation factor, d: the dipole length; all > 0.
double PolePoleByQuadrature(const LayeredEarth& e, double a);
double WennerByQuadrature(const LayeredEarth& e, double a);
double SchlumbergerByQuadrature(const LayeredEarth& e, double a, double b);
double DipoleDipoleByQuadrature(const LayeredEarth& e, double n, double d);
double PoleDipoleByQuadrature(const LayeredEarth& e, double n, double d);
double PolarDipoleByQuadrature(const LayeredEarth& e, double a);
double PerpendicularByQuadrature(const LayeredEarth& e, double a);
