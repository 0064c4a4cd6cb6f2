#pragma once
// One damped least-squares step on the layered model of a record, in log10
// parameter space, with finite-difference sensitivities, a damping search and
// the resolution matrix of the chosen damping.

#include "core/sounding_record.h"
#include "forward/select_forward.h"

// One iteration. mode is InversionMode (0: work storage for one iteration
// only). status receives the status of the work-storage allocations (0 when
// all went well); callers pass ModelStatus. Afterwards the record holds the
// accepted model (the trial with the lowest compared misfit, or the starting
// model when none improved on it) with its synthetic response, RESOLV and
// InversionValid TRUE; EquivalenceValid is FALSE.
// Nothing happens without points or layers; a starting model without a
// misfit to compare (an invalid model, or a zero or non-finite term:
// MisfitComparable false) ends it after that run, as does one whose fit has
// no misfit figure or a resolution matrix that is not finite (InversionValid
// FALSE). A cancel
// (a push button seen by a poll) ends it early with InversionValid FALSE and
// the best model found so far put back, with its response recomputed.
void InversionIteration(SoundingRecord& r, ForwardModel forward, int mode, int& status);

// Weighted residual of value (point i, column j) of the record's current
// response: 0 for a masked value (with UseMasks), a missing observation
// (>= 1e10), an observed or calculated 0 (in MaxMin and EM conductivity data
// an observed 0 also as the kZeroObservation Forward keeps in its place), or a
// not-a-number; log10|obs/calc| in a log-scale column (LOGDAT); otherwise the
// relative difference (obs - calc) / |obs|, except for a reading smaller in
// magnitude than its column's floor: MaxMin in-phase and quadrature (floor 1,
// per cent of the primary field) and MT phase (20 degrees) measure it against
// the larger of the floor and |calc|, the IP columns of DC data against their
// unit's IP floor (IpFloorDefault); other columns have no floor. Divided by
// sqrt(UVOLTS(i, j)) when UseSecondMisfit and the error is a usable weight
// (IsErrorWeight: above 0, not the empty value).
float InversionResidual(const SoundingRecord& r, int i, int j);

// Moves parameter j of the model for its finite-difference derivative and
// returns the factor f that turns the log10 change of the response into a
// derivative per log10 unit: normally PAR(j) = 1.1 p0 with f = 1/log10(1.1).
// With DepthsGiven, a depth (other than the last) whose step would reach the
// next depth steps to 0.9 p0 (f = 1/log10(0.9)) when that stays above the
// depth before it (or is the first depth), else to the geometric mean with the
// nearer-in-ratio neighbour.
float PerturbForDerivative(LayerModel& m, int j);

// Factor between 0.1 and 0.5 that shrinks the sensitivity of a bounded
// parameter p0 in [lower, upper].
float BoundedSensitivityFactor(float p0, float lower, float upper);
