#pragma once
// Transfer of a record's synthetic response into its observed data, with optional
// multiplicative Gaussian noise.

#include <cstdint>

#include "core/sounding_record.h"

// The noise percent the synthetics commands take: 0 to this. A deviate of
// GaussianDeviate stays below 8.2 in magnitude (the polar method over uniforms
// that a float resolves to about 6e-8 around 0), so up to 10 % each factor
// 1 + p g lies between 0.18 and 1.82: no value changes sign or becomes 0, and
// no finite synthetic of the document's range is carried past single precision.
constexpr float kMaxNoisePercent = 10.0f;

// SoundingName := its first 22 bytes (cut at a letter's boundary) without trailing blanks, then "*". For each
// point two standard normal deviates g1, g2 are drawn (always both); VOLTS(i, 1) :=
// (1 + p g1) SVOLT(i, 1) and, where VOLTS and SVOLT have a second column, VOLTS(i, 2)
// := (1 + p g2) SVOLT(i, 2) for the MaxMin, EM conductivity and MT types, and for the
// others when ValueCount >= 2 (p = percent / 100). Everything else of the data stays.
// The validity words are left as they are: whether the results still hold is the
// result rule's (core/result_basis.h), which drops them where the values changed.
void TransferSyntheticWithNoise(SoundingRecord& r, float noisePercent);
