#pragma once
// The calculation of the Forward command (Calculate > Forward), and what every
// command that computes a response keeps of the record before it runs: a
// command that ends having computed nothing leaves the record, its saved
// state included, as it was. Redrawing, messages, the trace line and the menu
// states are the caller's.

#include <string>

#include "core/sounding_record.h"
#include "forward/select_forward.h"

// Forward on s: the layered model's inversion and equivalence results are no
// longer current (DropInversionResults), and the forward model chosen for the
// record's data type is run on it. True when it computed a synthetic
// (SyntheticsValid TRUE, Saved FALSE). False when it computed none (a data type
// without a model, a model without a response, no point with a usable
// abscissa): EndRunWithoutSynthetic, and the caller shows NoSyntheticText.
bool ForwardCommand(SoundingRecord& s);

// The end of a command's forward run on r that computed no synthetic, against
// `kept`, the copy of r taken before the command changed it: when kept held no
// synthetics r is put back as it was (RestoreRecord); synthetics on show before
// belong to no response now and go with the inversion's results
// (SyntheticsValid, InversionValid, EquivalenceValid FALSE).
void EndRunWithoutSynthetic(SoundingRecord& r, const SoundingRecord& kept);

// Puts back into r everything of `kept` but the data part, whose header and
// arrays SM shares; of the data only the observed values can have changed (a
// forward model rewrites an observed 0), and they are put back value by value.
void RestoreRecord(SoundingRecord& r, const SoundingRecord& kept);
// The same, moving kept's model and results into r: nothing is allocated, so
// it also serves when memory has run out. kept is left without them.
void RestoreRecord(SoundingRecord& r, SoundingRecord&& kept);

// True when a forward run left r's synthetics, observed values, misfit words
// and SyntheticsValid as `kept` holds them, bit for bit: the run computed
// nothing new.
bool SameForwardResults(const SoundingRecord& kept, const SoundingRecord& r);

// The message for a run that computed no synthetic on r: "CANNOT COMPUTE
// SYNTHETICS FOR " and the 20-character data-type name for a type without a
// forward model (HasForwardModel), else what the model or the data lack.
std::string NoSyntheticText(const SoundingRecord& r);
