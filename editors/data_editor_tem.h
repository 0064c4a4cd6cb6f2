#pragma once
// The grid editor of TEM soundings (dialog 158): a sweep table (frequency, ramp,
// coil area, current and turns per sweep) and a time/voltage table with three
// columns per sweep (gate time, voltage, mask); the points of all sweeps follow
// one another in TIME, VOLTS and LMASK, sweep k ending at NSET(k).

#include <string>

#include "core/logical.h"
#include "core/sounding_record.h"

// Expects SweepCount >= 1 and per-sweep arrays of SweepCount entries. OK checks
// every entry first (empty cells, loop size, the sweep table, the repetition
// frequency) and stores only when all pass: cancelled FALSE with the points, the
// sweep table, NSET and PointCount stored, ValueCount 1, AbscissaRows 1; TRUE
// after Cancel and after an OK that found no point (header, loop and sweep table
// stored, PointCount 0, NSET and the point arrays left).
void EditTemData(SoundingData& d, Logical& cancelled);

// The repetition message of sweep k: frequency above 250 / (last gate time).
std::string TemRepetitionMessage(int sweep, float frequency, float maxFrequency);
// For each sweep with points, FREQ(k) > 250 / TIME(NSET(k), 1) shows the message
// of the first such sweep and returns TRUE (with `sweep`, when given, that k);
// FALSE when none is over its limit.
bool CheckTemRepetitionFrequency(const SoundingData& d, int* sweep = nullptr);
