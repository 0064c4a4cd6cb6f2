#pragma once
// The steps the three MT imports (EDI, EMI, TBL) share once they have read the
// xy and yx modes into a six-column work record:
//   A. the invariant mode (columns 5 and 6);
//   B. the preview of the three modes on the main window's data graph;
//   C. the dialog "Choose MT Rotation", which redraws the preview while open;
//   D. the transfer of the chosen mode into the sounding.
//
// The work record ("MT Data xy, yx, inv.", a type only the data graph knows):
// TIME (1000, 1) frequencies in Hz; VOLTS and UVOLTS (1000, 6) with columns
// 1 xy resistivity (ohm-m), 2 xy phase (degrees), 3 yx resistivity, 4 yx phase,
// 5 and 6 the invariant; LMASK (1000, 6); LOGDAT (TRUE, FALSE); NSET and KCALC
// one entry. Every value starts as the missing value 1e20.

#include <functional>
#include <string_view>
#include <vector>

#include "core/logical.h"
#include "core/sounding_record.h"
#include "graphs/graph_frame.h"

constexpr int kMtWorkRows = 1000;

// Modes of the choice, as MtModeChoice holds them (0: none chosen yet in this run).
constexpr int kMtModeXy = 1;
constexpr int kMtModeYx = 2;
constexpr int kMtModeInvariant = 3;

using MtPreviewFrames = DataGraphFrames;  // upper: resistivities, lower: phases

// What the EMI and TBL imports add to the phases (degrees) of a column whose
// mean phase is `mean`: 180 below -90, 90 below 0, else nothing.
float MtPhaseShift(float mean);

// The base name of a chosen path (after the last "/" or "\"), or "" when none.
std::string_view MtBaseName(std::string_view path);
// The first 24 bytes of a base name (cut at a letter's boundary), blanked from its first "." on.
SoundingNameText SoundingNameFromFileName(std::string_view baseName);

// Obtains the work record's arrays, presets every value to 1e20 and every mask
// FALSE, and sets SoundingName, DataType, KCALC(1) = 2, UseSecondMisfit TRUE
// and PointCount 0. Returns 0, or non-zero when an array cannot be had.
int StartMtWorkRecord(SoundingRecord& work, const SoundingNameText& name);

// Removes the rows 1..PointCount whose frequency is missing or breaks the MT
// editor's rule (editors/abscissa_check.h: positive, finite, normal),
// keeping the others in order; `rowFlags` (one entry per row, may be null) is
// compacted the same way. PointCount becomes the rows kept.
void DropRowsWithoutFrequency(SoundingRecord& work, std::vector<int>* rowFlags);

// Counts and flags of a work record whose PointCount is set: ValueCount 6,
// FrameCount 2, LOGDAT (TRUE, FALSE), LMASK columns 1 and 2 FALSE, SweepCount
// and AbscissaRows 1, NSET(1) = PointCount, the three validity flags FALSE,
// UseMasks FALSE.
void FinishMtWorkRecord(SoundingRecord& work);

// Step A over the work record's PointCount rows.
void ComputeWorkInvariant(SoundingRecord& work);

// True when the mode's resistivity column holds at least one value (not
// missing) among the work record's PointCount rows.
bool MtModeHasValues(const SoundingRecord& work, int mode);

// Step B: lays the preview frames out from the work record and draws them on
// the main window's data graph. DrawMtPreviewAgain draws with the frames as
// they are (repaint and resize while the dialog is open).
void DrawMtPreview(MtPreviewFrames& frames, SoundingRecord& work);
void DrawMtPreviewAgain(MtPreviewFrames& frames, SoundingRecord& work);

// Step C: the semi-modeless dialog with its own message loop. `choice` comes in
// as the import's remembered mode (0: "xy Rotation") and holds the last button
// read from the dialog afterwards, also after Cancel. Buttons of modes without
// values are greyed. Returns true for OK (choice is then a mode with values),
// false for Cancel.
bool ChooseMtMode(MtPreviewFrames& frames, SoundingRecord& work, int& choice);

// Step D: the chosen mode becomes the sounding s ("Magnetotelluric Data", two
// values per point). Every new array is obtained before anything of s changes:
// returns 0, or non-zero with s untouched. The name gets "XY" or "YX" when its
// trimmed length is at most 22, "Inv" when at most 21. The header is that of a
// new MT sounding (FreshSoundingHeader), the per-sweep arrays those of one new
// sweep (FreshSweepArrays), SVOLT 0; UseSecondMisfit TRUE only when the chosen
// mode has a usable error (ErrorsWeighTheData).
int TransferMtMode(const SoundingRecord& work, int mode, SoundingRecord& s);

// Steps A to D for an import whose work record is finished, except the
// invariant when computeInvariant is false. beforeTransfer (may be null) runs
// after OK with the chosen mode, before step D (the EMI masks). status: FALSE
// when the sounding holds the chosen mode, TRUE after Cancel or a failure.
using MtBeforeTransfer = std::function<void(SoundingRecord& work, int mode)>;
void RunMtModeSteps(SoundingRecord& work, bool computeInvariant, MtPreviewFrames& frames, int& choice,
                    SoundingRecord& s, Logical& status, const MtBeforeTransfer& beforeTransfer = {});
