#pragma once
// File > Import > USF Data File: reads one sounding of a multi-sounding USF
// file into the current sounding. The soundings before the chosen one are
// read in turn into the scratch of a new sounding (StartNewSoundingScratch),
// each starting from that scratch's header and sweeps, so a field the chosen
// sounding's header omits has the value it has for a new sounding, never one
// an earlier sounding of the file gave; S receives the scratch only when the
// chosen sounding's header and data block were read whole.

#include <cstdint>
#include <string>

#include "core/logical.h"
#include "core/sounding_record.h"
#include "exchange/usf_input.h"

// State kept for the whole run (UsfImportRunState(), exchange_state.h): the name last chosen (offered again),
// the sounding number offered next (1 at start, back to 1 with the name blanked once it passes the file's
// sounding count) and that count.
struct UsfImportState {
  std::string rememberedName;
  int proposedSounding = 1;
  int soundingCount = 0;
};

// The command. status TRUE: nothing imported, S exactly as it was (cancelled,
// unreadable file, faulty file header, prompt cancelled or out of range, or a
// fault in the chosen sounding, each reported). FALSE: S's data part holds the
// chosen sounding.
void ImportUsfFile(SoundingRecord& s, Logical& status);

// The file header, from the magic first line to the header's END line: count
// receives SOUNDINGS. status kUsfOk when a SOUNDINGS value was read and an END
// line followed; kUsfFailed otherwise ("File is not USF format" at line 1 when
// the first line is not the magic line or the file is empty, and nothing more
// is read; "Premature end of file while reading main header").
void ReadUsfFileHeader(std::int32_t& count, UsfInput& in, int& status);

// One sounding header, up to and including its END line, into d. status
// kUsfOk when the END line was reached (sweep 1 then holds the header's sweep
// settings; the per-sweep arrays always hold at least one entry).
// The faults of both header readers are shown when the header ends, one box
// per kind of fault (the first few lines and "and n more").
void ReadUsfSoundingHeader(SoundingData& d, UsfInput& in, std::int32_t& soundingNumber, int& status);

// Makes the per-sweep arrays anew for `count` sweeps (KCALC with 2 count
// entries): NTURNS 1, TSHIFT and RAMP 0, KCALC 2, 4, 6, 8, 10, 2, ... for the
// first count entries, the others 0. Returns 0, or non-zero when an array
// cannot be had.
int RemakeUsfSweepArrays(SoundingData& d, int count);

// Reads soundings 1 to `number` (headers and the data blocks the program
// reads; other blocks passed over) into d, each sounding's header read over
// d's header and per-sweep arrays as they were on entry. kUsfOk when sounding
// `number` was read whole and d may replace S's data part; kUsfFailed
// otherwise (reported). A fault in an earlier sounding's data block that was
// passed over to its END line is reported and the reading goes on; one that
// stops inside the block (a data line that does not read, the end of the
// file) ends the reading.
int ReadUsfSoundings(UsfInput& in, int number, SoundingData& d, std::int32_t& soundingNumber);
