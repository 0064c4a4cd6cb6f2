#pragma once
// The layered-earth resistivity transform and the DC array kernels. A kernel is
// a function of the wavenumber lambda (> 0, 1/length) and the context of the
// current point, DcKernelModel; its value depends on nothing else.

#include <cstdint>

// Context of the DC kernels, set by ForwardDc for the record and for each point.
struct DcKernelModel {
  // From the record's model header.
  std::int32_t LayerCount = 0;
  std::int32_t ValuesPerLayer = 0;
  // The record's own PAR storage, element 1 first (not a copy: non-positive
  // resistivities and thicknesses the transform meets are set to 10.0 there;
  // ForwardDc refuses such a model before it gets here).
  float* PAR = nullptr;
  bool DepthsGiven = false;  // PAR holds depths of the layer bottoms, not thicknesses
  // No resistivity or thickness entry is 0 or less, so the transform replaces
  // nothing and the kernels may evaluate two transforms side by side.
  bool NothingToReplace = false;
  float Spacing = 0.0f;    // abscissa a of the current point (TIME(i, 1))
  bool UseDataMN = false;  // Schlumberger MN spacings taken from TIME row 2
  // Dipole arrays (m = n + 1): geometric factor, 1/(m+1), 1/(m-1), 1/m and the
  // weights G/(m+1), G/(m-1), and 2G/m (dipole-dipole) or G/m (pole-dipole).
  float G = 0.0f;
  float InvPlus = 0.0f;
  float InvMinus = 0.0f;
  float InvM = 0.0f;
  float WeightPlus = 0.0f;
  float WeightMinus = 0.0f;
  float WeightM = 0.0f;
  // Schlumberger: p = (a + b)/a, q = (a - b)/a, b half the MN spacing. Double:
  // p - q = 2b/a is small for a short MN and must not lose its digits.
  double P = 0.0;
  double Q = 0.0;
};

// T(lambda), ohm-m: the resistivity transform of the layered model at the
// surface, computed bottom-up. One layer: PAR(1) unchanged.
float ResistivityTransform(DcKernelModel& c, float lambda);
// T(lambda1) and T(lambda2) computed side by side (two independent recurrences
// in one pass), bit for bit the values of two ResistivityTransform calls.
// Only for a context with NothingToReplace.
void ResistivityTransformPair(const DcKernelModel& c, float lambda1, float lambda2, float& t1, float& t2);

// T(lambda1) and T(lambda2) computed side by side in double precision from the
// single-precision model. Only for a context with NothingToReplace.
void ResistivityTransformPairDouble(const DcKernelModel& c, double lambda1, double lambda2, double& t1,
                                    double& t2);

// True when no entry the transform reads (resistivities 1..N, thickness or
// depth entries) is 0 or less.
bool TransformReplacesNothing(const DcKernelModel& c);

// 2 T(lambda) - T(lambda/2).
float WennerKernel(DcKernelModel& c, float lambda);
// (p T(lambda/q) - q T(lambda/p)) / (p - q), formed in double precision.
float SchlumbergerKernel(DcKernelModel& c, float lambda);
// G/(m+1) T(lambda/(m+1)) + G/(m-1) T(lambda/(m-1)) - (2G/m) T(lambda/m).
float DipoleDipoleKernel(DcKernelModel& c, float lambda);
// G/(m-1) T(lambda/(m-1)) - (G/m) T(lambda/m).
float PoleDipoleKernel(DcKernelModel& c, float lambda);

// Sets G, the inverse distances and the weights for separation factor n.
void SetDipoleDipoleFactors(DcKernelModel& c, float n);
void SetPoleDipoleFactors(DcKernelModel& c, float n);
// Sets p and q for spacing a and half MN spacing b.
void SetSchlumbergerRatios(DcKernelModel& c, float a, float b);
