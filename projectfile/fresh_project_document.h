#pragma once
// The document a project file is read over: what a new document holds, never
// a word of the document that is open, so that what the file does not supply
// (a header record it lacks, skips as a newer version or cannot read, a
// shorter header's tail) comes out the same whatever was open before.
//
//   S:  the data header a new sounding of a type the file will name starts
//       from (FreshSoundingHeader of a blank header: 0, blank, "(ohm-m)",
//       "(meters)", shift choices 1 and 2), no data arrays; the layered model
//       and state words of the start-up sounding (seven layers of 15 ohm-m, no
//       results, misfits 0), not Saved;
//   SM: the start-up smooth-model record: no layers, no parameters, one value
//       per layer, no results; its data part a view of S's;
//   the four graph frames zeroed (the open path lays such a frame out again);
//   the inversion settings at the program's defaults (InversionControl{}).
//
// Returns 0, or non-zero when an allocation failed (the records are then
// left as default-constructed records).

#include "core/sounding_record.h"
#include "graphs/graph_frame.h"
#include "inversion/inversion_control.h"

int FreshProjectDocument(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                         ModelGraphFrames& modelFrames, InversionControl& control);
