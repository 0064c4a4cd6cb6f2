#pragma once
// Small forward models in the one-argument form and record fixtures for the
// inversion tests.

#include <functional>
#include <vector>

#include "core/sounding_record.h"

// A record with `points` points and `valueCount` value columns (all on a log
// scale, unmasked, no errors), abscissae 1, 2, 4, ... in TIME(i, 1), and a
// model of `layers` layers with `valuesPerLayer` values each followed by
// layers - 1 thicknesses; every parameter free and unbounded.
SoundingRecord MakeRecord(int points, int layers, int valuesPerLayer = 1, int valueCount = 1);

// Sets PAR from a list (in PAR order).
void SetModel(SoundingRecord& r, const std::vector<float>& par);
std::vector<float> Model(const SoundingRecord& r);

// A layered-earth look-alike: the apparent value at abscissa x averages the
// layer values with weights G(k-1) - G(k), G(k) = z_k^2 / (x^2 + z_k^2) for the
// depth z_k of interface k (G(0) = 1, G(L) = 0). Column 1 holds the
// resistivities' average; with two values per layer and two value columns,
// column 2 the IP values' average. The misfit is the log RMS of column 1 (and
// the relative RMS of column 2, added), skipping masked (UseMasks) and missing
// values, with PercentMisfit = (10^LogMisfit - 1) x 100; SyntheticsValid is
// set and Saved cleared.
void LayeredToy(SoundingRecord& r);

// Counts the forward runs made through CountingToy (which runs LayeredToy).
extern int ToyRuns;
// Called after every run of CountingToy (after the misfit), when set.
extern std::function<void(SoundingRecord&)> AfterToyRun;
void CountingToy(SoundingRecord& r);

// Observed values := the toy's response of the current model.
void MakeToyData(SoundingRecord& r);

// A Schlumberger sounding: AB/2 from 1 to 1000 at six spacings a decade (19
// points, no MN row), `valueCount` columns (2: apparent resistivity and IP in
// "(mSec)", the IP column linear), and a model of `layers` layers with
// `valuesPerLayer` values each.
SoundingRecord MakeSchlumberger(int layers, int valuesPerLayer = 1, int valueCount = 1);

// Observed values := the response of the current model under `forward`.
void MakeSyntheticData(SoundingRecord& r, void (*forward)(SoundingRecord&));

// The three-layer toy sounding of the inversion tests (100, 10, 300 ohm-m;
// thicknesses 4 and 20) over 16 abscissae, set to the starting model the
// tests perturb it to.
extern const std::vector<float> kToyTrueModel;
extern const std::vector<float> kToyStartModel;
SoundingRecord ToySounding();
