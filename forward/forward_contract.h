#pragma once
// Rules every DC-family forward model (ForwardDc, CalcResIP) applies before and
// after it computes: the record check, the invalid-model rule, the masks and
// the log misfit of value column 1.

#include "core/sounding_record.h"

// True when the record's arrays are large enough for its counts (PAR for the
// layered model, TIME, VOLTS and SVOLT for PointCount points and value column
// ncols). A record that fails this is left untouched by the forward models.
bool ForwardArraysFit(const SoundingRecord& r, int ncols);

// True when DepthsGiven is TRUE, LayerCount > 2 and the LayerCount - 1 depths
// in PAR do not rise strictly.
bool ModelDepthsInvalid(const SoundingRecord& r);

// A run that gave no synthetic (an invalid model, a not-a-number synthetic, a
// geometry or data type for which no value can be computed): LogMisfit =
// PercentMisfit = misfit (1e10 for a model or geometry that gives nothing, 1e20
// after a not-a-number), SyntheticsValid FALSE so that no misfit is shown or
// kept as a result, and Saved FALSE (SVOLT was written). SyntheticsValid is
// thus TRUE exactly when the last run rated a synthetic response.
void MarkNoSynthetic(SoundingRecord& r, float misfit);

// The invalid-model outcome: SVOLT(i, 1) = 1e20 for every point (the other
// columns keep their contents), then MarkNoSynthetic with 1e10.
void MarkInvalidModel(SoundingRecord& r);

// True when SVOLT holds a synthetic value (finite and below 1e10) in value
// column `column` at one of the record's points, masked or not.
bool AnySyntheticValue(const SoundingRecord& r, int column);

// True when UseMasks is TRUE and LMASK(i, j) is TRUE (a mask outside LMASK's
// extents counts as not set).
bool ValueMasked(const SoundingRecord& r, int i, int j);

// (10^L - 1) x 100 when |L| < 30, otherwise the previous value.
float PercentFromLogMisfit(float logMisfit, float previous);

// The log RMS misfit of SVOLT against VOLTS over value column 1, skipping
// masked points (when UseMasks) and missing observations (>= 1e10); LogMisfit
// and PercentMisfit 0 when no point is left. A not-a-number synthetic
// (MarkNoSynthetic with 1e20), or no synthetic value at any point
// (MarkNoSynthetic with 1e10), returns false; otherwise the misfit is stored,
// SyntheticsValid set TRUE and Saved FALSE, and true returned.
bool FormDcLogMisfit(SoundingRecord& r);
