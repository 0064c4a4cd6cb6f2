#pragma once
// Axis ranges of a data-graph frame, chosen from the sounding: the abscissa
// (data points, or effective penetration depths of EM conductivity readings,
// widened by the model's depths when the model is drawn on the data graph) and
// the ordinate of a range of value columns (observed, valid synthetics, and the
// model's values on the data graph). Only the axis-range fields are written;
// the caller lays the frame out afterwards.

#include "core/sounding_record.h"
#include "graphs/graph_frame.h"

// Writes StartX, StepX, IntervalsX, FirstDecadeX, LogX and AbscissaIsDepth.
void ScaleAbscissaAxis(GraphFrame& frame, const SoundingRecord& s, const SoundingRecord& sm);

// Writes StartY, StepY, IntervalsY, FirstDecadeY and (except on the fixed
// 0..90 degree MT phase axis) LogY from the columns first, first + step, ...
// up to last (columns outside 1..ValueCount are passed over). status: 0, or
// non-zero when the work arrays could not be had (the frame is then unchanged).
void ScaleOrdinateAxis(GraphFrame& frame, const SoundingRecord& s, const SoundingRecord& sm, int first,
                       int last, int step, int& status);

// "MT Data xy, yx, inv.": the MT imports' preview record (six columns).
bool IsMtPreviewType(const DataTypeName& t);
// Either MT name.
inline bool IsAnyMtType(const DataTypeName& t) { return IsMtType(t) || IsMtPreviewType(t); }
