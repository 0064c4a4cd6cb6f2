#pragma once
// Writes the whole document into a project file that has just been created:
// the magic, then every record in catalogue order under its condition, then
// ENDFILE. On success S's Saved becomes TRUE (the file itself stores the
// value from before the write) and lastFileName takes S's sounding name.
//
// Every transfer is checked; the first incomplete one ends the writing with
// the message "WRITE ERROR AT BYTE " + position (I8) + ": " + bytes not
// written (I8), followed, when the system gave a reason, by CR LF and
// CannotWriteText for the file of the command (ProjectFileNameText), and
// Saved and lastFileName stay as they were. An array that
// holds fewer elements than its record needs counts as a failed transfer
// (nothing is read past an array).
//
// Returns 0 when ENDFILE was written, else the failed transfer's result.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/sounding_record.h"
#include "graphs/graph_frame.h"
#include "inversion/inversion_control.h"

int WriteProjectFile(int handle, SoundingRecord& s, const SoundingRecord& sm,
                     const DataGraphFrames& dataFrames, const ModelGraphFrames& modelFrames,
                     const InversionControl& control, Logical modelOnData, SoundingNameText& lastFileName);

// The first real word of the document itself (the data header, the
// inversion settings, the data arrays, both records' misfits, synthetics,
// models and results) that WriteProjectFile would write and that is not
// finite, named by its record and place ("INVRTPAR IMPROVEMENT RATIO",
// "VOLTS (3, 1)", "S%M%PAR 2", "LAYRHEAD PERCENT MISFIT"); "" when every one
// is finite. Save refuses such a document: a file holds only finite reals.
std::string FirstNonFiniteSavedWord(const SoundingRecord& s, const SoundingRecord& sm,
                                    const InversionControl& control);
// The first of the four graph frames ("DATAAXS1" .. "MODLAXS2") with a real
// word that is not finite; "" when none. Save lays such a frame out again
// before it writes (LayOutUnusableFrames).
std::string FirstNonFiniteFrameWord(const DataGraphFrames& dataFrames, const ModelGraphFrames& modelFrames);

// What a project file would hold of the document itself, for telling whether
// the document still matches the file it was last saved to or opened from:
// the records WriteProjectFile writes, in its order, except the view's (the
// model-on-data choice and the four graph frames), with both Saved words
// FALSE. The image replaces `image`'s contents.
void ProjectContentImage(const SoundingRecord& s, const SoundingRecord& sm, const InversionControl& control,
                         std::vector<std::uint8_t>& image);
// TRUE when ProjectContentImage would give exactly `image` now; compared as
// the records are formed, nothing copied.
bool SameProjectContent(const std::vector<std::uint8_t>& image, const SoundingRecord& s,
                        const SoundingRecord& sm, const InversionControl& control);
