#pragma once
// The smooth model: many thin layers at fixed, geometrically spaced depths,
// every layer value free, fitted to the data by the multiple-iteration
// inversion with ridge-regression or Occam damping (SM's OccamFlag). It lives
// in SM, whose data part is a view of S's.
//
// The smooth starting model and the refusal messages of the smooth estimate.

#include <string>

#include "core/sounding_record.h"
#include "inversion/inversion_control.h"

inline constexpr const char* kInsufficientSmoothDataMessage = "Insufficient data to make smooth model";
inline constexpr const char* kSmoothAllocationMessage = "Cannot allocate arrays in StartSmooth";

// The record keeps no model, as before the first smooth estimate: LayerCount and
// ParameterCount 0, the five model arrays empty, and nothing claims a response,
// resolution or equivalence of the model that is gone (the validity words FALSE).
void DropModel(SoundingRecord& r);

// Status-bar part 4 of a smooth model of n layers: n as I3 (wider when n does
// not fit), then " Smooth Layers" (blank-padded to 20 characters).
std::string SmoothLayersText(int n);

// Replaces the model of `record` (always SM) by the smooth starting model:
// n layers (one per data point; per data value for the MaxMin types and for
// EM conductivity data read with both dipoles), every layer value (and IP
// value) equal to a starting value from the data, n - 1 fixed depths from
// MIN growing by a constant ratio towards MAX (a range taken from the data:
// for EM conductivity the effective penetration depths of the readings),
// DepthsGiven TRUE, the validity words FALSE. MaxMin data first get their
// starting value from half-space inversions under `control` (status-bar part 5).
// status: 0 success; 1 too few data (n <= 3) or no usable depth range, after
// the message; otherwise the status of a failed allocation, after its
// message. After a refusal the record has no model (LayerCount and
// ParameterCount 0, the five arrays empty, the validity words FALSE).
// Nothing changes, status included, when the record has no data points or
// its data arrays do not cover its counts.
void StartSmooth(SoundingRecord& record, const InversionControl& control, int& status);
