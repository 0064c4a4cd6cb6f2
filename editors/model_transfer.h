#pragma once
// Transfer of a record's synthetic response into its observed data, with optional
// multiplicative Gaussian noise.

#include <cstdint>

#include "core/sounding_record.h"

// SoundingName := its first 22 bytes (cut at a letter's boundary) without trailing blanks, then "*". For each
// point two standard normal deviates g1, g2 are drawn (always both); VOLTS(i, 1) :=
// (1 + p g1) SVOLT(i, 1) and, where VOLTS and SVOLT have a second column, VOLTS(i, 2)
// := (1 + p g2) SVOLT(i, 2) for the MaxMin, EM conductivity and MT types, and for the
// others when ValueCount >= 2 (p = percent / 100). Everything else of the data stays.
// The validity words are left as they are: whether the results still hold is the
// result rule's (core/result_basis.h), which drops them where the values changed.
void TransferSyntheticWithNoise(SoundingRecord& r, float noisePercent);
