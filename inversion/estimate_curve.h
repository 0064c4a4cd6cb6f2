#pragma once
// The curve preparation of the layered-model estimate: the observed
// apparent-resistivity curve of a DC sounding becomes a work curve resampled
// at six points per decade, extended beyond both ends along two-layer master
// curves, and filtered into samples of the resistivity transform.
//
// Arrays are 1-based (FArray); spacings are lengths in the sounding's unit,
// values in ohm-m.

#include <array>

#include "core/farray.h"
#include "core/logical.h"
#include "core/sounding_record.h"

// The work curve: spacings X(1..N) and values Y(1..N). The arrays are sized to
// the curve: every routine below grows them before it writes past their end,
// so they may be longer than N.
struct EstimateWorkCurve {
  FArray<float> X;
  FArray<float> Y;
  int N = 0;
  // Grounding impedance only: 1.05 times the largest observed resistance.
  float ReferenceResistance = 0;
};

// Gives both arrays at least n elements, keeping X(1..N) and Y(1..N).
// Returns 0, or a non-zero status when the storage cannot be had (the curve
// is then unchanged).
int ReserveWorkCurve(EstimateWorkCurve& curve, int n);

// The two-layer master curves sampled every 0.05 decade: A rises from about
// 10 to about 200 (steepest step at index 21), B falls from about 100 to
// about 6 (steepest at index 23). Element i (1-based) at index i - 1.
constexpr int kRisingMasterCount = 70;
constexpr int kFallingMasterCount = 50;
extern const std::array<float, kRisingMasterCount> RisingMasterCurve;
extern const std::array<float, kFallingMasterCount> FallingMasterCurve;
// Slopes in decades of value per decade of spacing: (log10 C(i+1) - log10 C(i)) / 0.05,
// computed on first use. Element i (1-based) at index i - 1.
const std::array<float, kRisingMasterCount - 1>& RisingMasterSlopes();
const std::array<float, kFallingMasterCount - 1>& FallingMasterSlopes();

// The 25 coefficients of the inverse filter (their sum is 1); coefficient 15
// multiplies the sample the output belongs to.
constexpr int kInverseFilterLength = 25;
extern const std::array<float, kInverseFilterLength> InverseFilterCoefficients;

// The texts of the refusals.
inline constexpr const char* kDuplicateSpacingsMessage =
    "THERE ARE TOO MANY DUPLICATE ELECTRODESPACINGS FOR MODEL ESTIMATION. PLEASE EDIT "
    "DATA OR WORKSHEET AND DELETE EXTRA DUPLICATIONS (>2).";
inline constexpr const char* kTooFewPointsMessage = "NEED AT LEAST 3 POINTS TO ESTIMATE MODEL";
inline constexpr const char* kEstimateAllocationMessage = "ERROR ALLOCATING ARRAYS IN ESTIMATE MODEL";
// A resampled curve or a stripped layer that no REAL holds as a positive value
// (a spline overshooting between far spacings, a transform past the range).
inline constexpr const char* kEstimateBeyondRangeMessage =
    "CANNOT ESTIMATE MODEL: THE CURVE IS TOO STEEP FOR ITS SPACINGS (VALUES BEYOND SINGLE PRECISION)";
inline constexpr const char* kTooManyPointsMessage =
    "TOO MANY DATA POINTS FOR MODEL ESTIMATION (MORE THAN 1000)";

// Builds the work curve of `record` (S): spacings from TIME(:, 1), apparent
// resistivities from VOLTS(:, 1); grounding-impedance data and dipole
// n-spacings converted to lengths; the Schlumberger segments found (SHIFTP on
// the record) and every earlier segment brought to the level of the later
// one; points a later spacing overtakes removed; then a natural cubic spline
// through (log10 X, log10 Y) resampled at `samplesPerDecade` points a decade,
// ending exactly on the last spacing.
// Points without a usable value (missing >= 1e10, zero or negative, or a
// spacing that is not positive) are left out before the removal.
// failed TRUE: the estimate is refused after a message (repeated spacings,
// fewer than three usable points or samples, more points than the spline
// table holds, no storage for the work curve or the segments, a resampled
// value that is not a positive finite REAL: kEstimateBeyondRangeMessage).
void PrepareEstimateData(SoundingRecord& record, int samplesPerDecade, EstimateWorkCurve& curve,
                         Logical& failed);

// Extends the resampled curve beyond both ends (six samples a decade): eight
// values after the last from the master curve matching the end slope, and the
// front values before the first (frontCount of them, 0 for a flat front);
// spacings continue the geometric step. Returns 0, or an allocation status.
int ExtendResampledCurve(EstimateWorkCurve& curve, int samplesPerDecade, int& frontCount);

// The end extrapolation: writes y(n+1..n+backCount) and, when the start of
// the curve slopes, moves y up by frontCount places and writes the front
// values before it. y is grown as needed (returns 0, or an allocation status).
// ratio: the spacing ratio of neighbouring samples (10^(1/6)). n >= 2.
int ExtrapolateCurveEnds(FArray<float>& y, int n, float ratio, int backCount, int& frontCount);

// y(I) = c(1) x(I-14) + ... + c(25) x(I+10), I = 1..n-10 (m = n - 10, 0 when
// n < 11); an x index below 1 takes x(1). y is allocated with m elements.
// Returns 0, or 1 when y's storage cannot be had (y empty, m 0).
int InverseFilter25(int n, const FArray<float>& x, FArray<float>& y, int& m);
