#pragma once
// Late-time apparent resistivity (ohm-m) of TEM voltages, gate by gate, for
// display: there is no TEM forward model. The branch follows the system and
// the data type:
//  - system "LOTEM Generic": grounded wire, voltage over the geometric factor
//    of an equivalent dipole, for every point;
//  - "Coincident Loop TEM": power-series transform with gate-width and ramp
//    corrections, sweep by sweep;
//  - every other type: loop, radial or horizontal field formulas by the
//    receiver's position relative to the loop, sweep by sweep.
// A negative voltage gives the negative of the value for its magnitude.
//
// Points that the branch does not convert (gate time 0 or less, points
// outside every sweep) keep what the caller's result held: callers pre-fill
// it (with 1e20, the missing value, where nothing else is wanted).

#include <span>

#include "core/sounding_record.h"

// times: gate times in ms, one per point; voltages: one per point (VOLTS
// column 1); result: written per converted point. loop_side: Lx, the first
// LoopSize value (wire length for the grounded wire); point_count: points to
// convert (limited to the shortest span). Ly, the receiver position, the
// per-sweep arrays, the units and the gate widths (TIME row 2) come from r.
void TemApparentResistivity(std::span<const float> times, std::span<const float> voltages,
                            std::span<float> result, float loop_side, int point_count,
                            const SoundingRecord& r);

// Power series of the coincident-loop transform, C0..C8.
extern const float CoincidentLoopSeries[9];
