#pragma once
// The Bostick and Niblett curves of an MT sounding as the model graph shows
// them, made in two passes: the transform of the observed data, taken as a
// layered model (resistivities, and the depths as layer bottoms); that model's
// MT response; the same transform of the response.

#include <vector>

#include "core/sounding_record.h"

enum class MtTransform { kBostick, kNiblett };

// out: resistivities out[0 .. n-1], then the matching depths out[n .. 2n-1]
// (room for 2 PointCount values). n <= 2 means no curve. Returns 0, or non-zero
// when a work array could not be had (n is then 0). The record is not changed.
int MtTransformCurve(const SoundingRecord& layered, MtTransform kind, std::vector<float>& out, int& n);
