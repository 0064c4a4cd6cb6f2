#pragma once
// What a change of the layered model or of the data leaves of a record's
// results. The synthetics and the misfit belong to the model and the data they
// were computed from; the inversion's resolution matrix and the equivalence
// analysis also to the parameters that were free and bounded.

#include "core/sounding_record.h"

// The model or the data changed and no response was computed: SyntheticsValid
// FALSE, the inversion and equivalence results dropped (DropInversionResults)
// and the record unsaved.
void DropResultsAfterChange(SoundingRecord& r);

// True when the two models give the same response: the same LayerCount,
// ValuesPerLayer, DepthsGiven and PAR values over the parameters they hold.
bool SameModelResponse(const LayerModel& a, const LayerModel& b);

// True when the two models are the same: SameModelResponse, and the same fix
// flags and bounds (LFIX, LMTP, PARD, PARU) over the parameters they hold.
bool SameModel(const LayerModel& a, const LayerModel& b);

// The record's model as it stands against `before`, the model its results were
// computed for: a different response drops every result (DropResultsAfterChange);
// the same response with other fix flags or bounds (LFIX, LMTP, PARD, PARU)
// drops the inversion and equivalence results and leaves the record unsaved;
// the same model keeps everything. True when anything changed.
bool DropResultsOfModelChange(SoundingRecord& r, const LayerModel& before);

// True when the two data parts are the same to the bit: the packed 340-byte
// header and every array (extents and contents).
bool SameSoundingData(const SoundingData& a, const SoundingData& b);
