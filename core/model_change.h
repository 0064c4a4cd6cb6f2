#pragma once
// What a change of the layered model or of the data leaves of a record's
// results. The synthetics and the misfit belong to the model and the data they
// were computed from; the inversion's resolution matrix and the equivalence
// analysis also to the parameters that were free and bounded.

#include "core/sounding_record.h"

// The model or the data changed and no response was computed: SyntheticsValid
// FALSE, the inversion and equivalence results dropped (DropInversionResults).
// Saved is left as it is: whether the document changed is the unsaved rule's.
void DropResultsAfterChange(SoundingRecord& r);

// The record's model as it stands against `before`, the model its results were
// computed for (SameModelResponse and SameModel of result_basis.h): a different
// response drops every result (DropResultsAfterChange); the same response with
// other fix flags or bounds, or its boundaries given the other way (depths or
// thicknesses), drops the inversion and equivalence results; the same model
// keeps everything. Saved is left as it is. True when the model is not the same.
bool DropResultsOfModelChange(SoundingRecord& r, const LayerModel& before);

// True when the two data parts are the same to the bit: the packed 340-byte
// header and every array (extents and contents).
bool SameSoundingData(const SoundingData& a, const SoundingData& b);
