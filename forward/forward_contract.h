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

// The invalid-model outcome: LogMisfit = PercentMisfit = 1e10 and SVOLT(i, 1) =
// 1e20 for every point; the other columns and the validity flags are untouched.
void MarkInvalidModel(SoundingRecord& r);

// True when UseMasks is TRUE and LMASK(i, j) is TRUE (a mask outside LMASK's
// extents counts as not set).
bool ValueMasked(const SoundingRecord& r, int i, int j);

// (10^L - 1) x 100 when |L| < 30, otherwise the previous value.
float PercentFromLogMisfit(float logMisfit, float previous);

// The log RMS misfit of SVOLT against VOLTS over value column 1, skipping
// masked points (when UseMasks) and missing observations (>= 1e10); LogMisfit
// and PercentMisfit 0 when no point is left. A not-a-number synthetic sets both
// misfits to 1e20 and returns false with the flags untouched; otherwise the
// misfit is stored, SyntheticsValid set TRUE and Saved FALSE, and true returned.
bool FormDcLogMisfit(SoundingRecord& r);
