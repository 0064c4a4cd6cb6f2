#pragma once
// Whether the document's values are finite (no NaN, no infinity): what a
// project file keeps of them (a REAL word holds only finite values), what the
// exports write, and what every calculation must give before it stores. Only
// the elements the counts give are looked at, as the file keeps them.

#include <cstdint>
#include <string>

#include "core/sounding_record.h"

// True when the first `count` elements of a (in storage order; no more than
// it holds) are finite.
bool FiniteValues(const FArray<float>& a, std::int64_t count);

// RESOLV over the ParameterCount x (ParameterCount + 1) / 2 packed entries.
bool ResolutionFinite(const SoundingRecord& r);

// EquivalenceMaxDepth, EQUIVA (2 N x N), PARMIN, PARMAX (N), ERER (2 N),
// ZNMIN, ZNMAX (LayerCount), N the ParameterCount.
bool EquivalenceFinite(const SoundingRecord& r);

// The first REAL of the data header that is not finite, as "DATAHEAD " and
// its name ("DATAHEAD EASTING"); "" when all are.
std::string FirstNonFiniteHeaderWord(const SoundingDataHeader& h);

// The first REAL of the data arrays within the counts that is not finite,
// named by its project-file tag and place ("VOLTS (3, 1)", "AMPS 2"); the
// voltage and current columns with VoltageCurrentData. "" when all are.
std::string FirstNonFiniteDataWord(const SoundingData& d);

// The first REAL of a record's state words, model and results (SVOLT; RESOLV
// while InversionValid; the equivalence results while EquivalenceValid) that
// is not finite, by its tag: "LAYRHEAD LOG MISFIT", "S%M%PAR 1", "SM%SVOLT
// (2, 1)" (smooth: SM's tags, and its arrays only with a model). "" when all are.
std::string FirstNonFiniteRecordWord(const SoundingRecord& r, bool smooth);

// The first of the above for the whole document: S's data header and data
// arrays, then S's record, then SM's. "" when every value is finite.
std::string FirstNonFiniteDocumentWord(const SoundingRecord& s, const SoundingRecord& sm);
