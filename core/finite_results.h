#pragma once
// Whether a record's derived results hold only finite values (no NaN, no
// infinity): what a project file keeps of them and the exports write. Only
// the elements the model's counts give are looked at, as the file keeps them.

#include <cstdint>

#include "core/sounding_record.h"

// True when the first `count` elements of a (in storage order; no more than
// it holds) are finite.
bool FiniteValues(const FArray<float>& a, std::int64_t count);

// RESOLV over the ParameterCount x (ParameterCount + 1) / 2 packed entries.
bool ResolutionFinite(const SoundingRecord& r);

// EquivalenceMaxDepth, EQUIVA (2 N x N), PARMIN, PARMAX (N), ERER (2 N),
// ZNMIN, ZNMAX (LayerCount), N the ParameterCount.
bool EquivalenceFinite(const SoundingRecord& r);
