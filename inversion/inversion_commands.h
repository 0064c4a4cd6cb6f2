#pragma once
// The inversion and equivalence commands of the Calculate menu, as the
// message loop calls them on the current sounding S (SM is only redrawn).
// Each ends by rescaling, redrawing (through InversionHooks), updating the
// View menu and restoring the arrow cursor; a non-zero ModelStatus is traced
// instead of redrawn.

#include "core/logical.h"
#include "core/sounding_record.h"
#include "inversion/inversion_control.h"
#include "resources/command_ids.h"

// The message of an inversion command whose starting model has synthetics but
// no misfit figure to compare (MisfitComparable false): it does not iterate.
inline constexpr const char* kNoMisfitToInvertText =
    "Cannot invert: the misfit has no figure (a reading is 0 or not finite, or a point has no synthetic)";

// Every inversion command first runs the forward model on the starting model:
// one that gives no misfit to compare ends the command with one message
// (NoSyntheticText without a synthetic, kNoMisfitToInvertText with one), the
// synthetics that could be computed drawn on the frames as they are, and
// nothing else changed: a record that held no synthetics, or the same ones,
// keeps its saved state. A run cancelled before it changed the model leaves
// the record as it was.

// Single Iteration (40010): one InversionIteration with the forward model of S.
void SingleIterationCommand(SoundingRecord& s, SoundingRecord& sm, int& modelStatus);

// Multiple Iterations (40011): InvertIterations within the limits of control,
// the running misfit in status-bar part 3.
void MultipleIterationsCommand(SoundingRecord& s, SoundingRecord& sm, const InversionControl& control,
                               int& modelStatus, Logical& commandCancelled);

// The resistivity-only and IP-only inversions of a resistivity/IP model
// (40089, 40091 one iteration; 40092, 40093 many), always with CalcResIP: the
// other kind of layer value is fixed and its data column masked during the
// run, and the fix flags and masks are put back afterwards; a forward run then
// rates the fitted model over both columns, so the misfit kept is that of the
// model and the data as they stand. A model with one value per layer, or data
// with one value column, is refused: nothing happens.
void PartialInversionCommand(int command, SoundingRecord& s, SoundingRecord& sm,
                             const InversionControl& control, int& modelStatus, Logical& commandCancelled);

// Analyze Equivalence (40004): refused with a warning until an inversion has
// made the resolution matrix; afterwards the equivalent models are shown. An
// analysis that cannot run or is cancelled leaves S as it was.
void AnalyzeEquivalenceCommand(SoundingRecord& s, SoundingRecord& sm, int& modelStatus);
