#pragma once
// The data blocks of a USF sounding that the program reads: EM conductivity
// (ten column roles, SoundingMode from the dipoles present) and transient EM
// (at most five column keywords, sweeps with their own sweep headers, voltages
// scaled by the unit factor, gate times from seconds to milliseconds).
//
// Both make the point arrays anew (for at most one point per byte left in the
// file) and end with PointCount = the points taken and the arrays cut to
// it, so counts and extents always agree. A transient-EM data line whose gate
// time in ms breaks the TEM editor's rule (0 or below, NaN or Inf text,
// beyond or below single precision) is read but not taken; such lines are
// counted in one information box at the first of them ("2 points skipped:
// Time must be positive"), shown when the block is kept or is left without a
// point. A reader stopped by a count it
// cannot hold ("Attempt to read beyond allocated data", "SWEEP_NUMBER beyond
// SWEEPS") or by a block it cannot read at all passes over the rest of its
// block up to the block's END line, so the next sounding header starts where
// it should. A data line that does not read (a value missing for a column, a
// word that does not convert, or one beyond single precision once scaled to
// the record's units), or the end of the file inside the block, stops the
// block at that line and sets in.stopped: nothing after it is read. A block
// that ends with fewer points than POINTS, or fewer sweeps than the header's
// SWEEPS, fails with one message naming both numbers ("POINTS gives 25 but
// the data block holds 10"; data lines, taken or not). Faults go through UsfErrorMessage with the line
// number.

#include "core/sounding_record.h"
#include "exchange/usf_input.h"

// The three transient-EM names whose blocks the program reads.
bool IsUsfTemBlockType(const DataTypeName& type);

// EM conductivity block. status kUsfOk when the block's END line was reached
// after POINTS data lines; kUsfFailed otherwise. A blank data line is a point
// of zeros with its values masked.
void ReadUsfData(SoundingData& d, UsfInput& in, int& status);

// Transient-EM block. status kUsfOk when the block's END line was reached
// with the header's counts met, or the block was stopped by "Attempt to read
// beyond allocated data" or "SWEEP_NUMBER beyond SWEEPS", with at least one
// point read. Gate times: (file seconds + TSHIFT) x 1000 ms; voltages x the
// factor of VoltageUnits; a label without a factor gives factor 1 and
// "Voltage units not recognized: " + the label at the first data line, shown
// only when the block is kept (a failed block shows its own message alone).
void ReadUsfTemData(SoundingData& d, UsfInput& in, int& status);

// Sweep header of sweep k (1 <= k <= the per-sweep arrays' extent), up to
// its END line: COIL_SIZE AREA, CURRENT AMPS, FREQUENCY FREQ, RAMP_TIME RAMP
// (seconds to microseconds), TIME_DELAY TSHIFT (seconds), LOOP_TURNS NTURNS.
void ReadUsfSweepHeader(int k, SoundingData& d, UsfInput& in, int& status);

// Passes over lines up to and including the block's END line. In a
// transient-EM block (tem TRUE) comments are passed over before the END test
// and the END line of each sweep header (after a SWEEP_NUMBER line; inSweepHeader
// when such a line was just read) does not end the block. False at the end of
// the file.
bool SkipUsfBlock(UsfInput& in, bool tem, bool inSweepHeader);
