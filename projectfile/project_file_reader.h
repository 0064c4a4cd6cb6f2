#pragma once
// Reads one project file into the document: the sounding S, the smooth-model
// record SM, the two data-graph and two model-graph frames, the inversion
// settings, the stored model-on-data choice and the last file name.
//
// Tolerant of old and newer files: the magic "ZOLT    " or "Zolta   ", or a
// file that starts with the record MAINHEAD; records of a newer version than
// this reader knows (MODLAXS2 2, every other 1) and unknown records are
// skipped, longer header and fixed records are read with the surplus skipped.
// A header, state or fixed record shorter than its kind holds is never read in
// part: it is skipped as not read (a DATAHEAD so short refuses the file: "FILE
// HOLDS A DAMAGED SOUNDING HEADER (DATAHEAD)"). The skipped records are
// reported at the end, one box per kind
// ("DON'T KNOW HOW TO READ ...", "SKIPPING NEW VERSION: ...", "SKIPPING tag:
// NO header BEFORE IT"): the first few, then "AND n MORE".
//
// A file makes a document only when it gives the sounding's header (DATAHEAD
// of version 1) and reaches ENDFILE. Array records are read only into the
// shapes this file's own headers gave (DATAHEAD for the data and synthetic
// arrays, MODLHEAD and SMOOMODL for the model arrays): one whose header came
// in a newer version refuses the file ("FILE WAS WRITTEN BY A NEWER VERSION
// (NEW tag): " + file name), one that comes before its header is skipped. A
// file without a version-1 DATAHEAD is refused with one message (the newer
// version one where a newer DATAHEAD is the cause, else "FILE HOLDS NO
// SOUNDING HEADER (DATAHEAD): " + file name). A read error, an early end of file or
// a failed allocation ends reading with one message showing the byte position
// and the record (or "THE FILE HEADER"), then ": ", CR LF and the file name
// (the records skipped before it are not reported: the file is not taken);
// tags are shown with non-printable characters as "?". What was read before stays in the records passed in
// (callers pass a new document of their own, FreshProjectDocument, so that
// what the file does not supply is what a new document holds), which are left consistent:
// counts match array extents, FrameCount is 1 or 2 and no more than the value
// columns, NSET lies within the
// points, ShiftCount follows the shift arrays, and a validity flag whose
// result arrays were not read for the current model is cleared.
//
// A file read up to ENDFILE makes a document only when the program can save
// that document and read it back whole: after the repairs it must hold at
// least one point and one value column and keep every invariant of
// DocumentInconsistency. Else it is refused with one message ("FILE HOLDS A
// SOUNDING OF NO POINTS", "FILE HOLDS A SOUNDING OF NO VALUES" or "FILE HOLDS
// AN INCONSISTENT SOUNDING (" + the invariant + ")", then ": ", CR LF and the
// file name), and the records passed in may be left inconsistent (callers
// drop them).
//
// Returns kProjectReadComplete when ENDFILE was reached, else the reason.

#include <string_view>

#include "core/sounding_record.h"
#include "forward/maxmin_fixed_record.h"
#include "graphs/graph_frame.h"
#include "inversion/inversion_control.h"

enum ProjectReadStatus {
  kProjectReadComplete = 0,
  kProjectNotAProjectFile = 1,  // nothing of the document changed
  kProjectReadError = 2,        // read failure, failed move or early end of file
  kProjectAllocationError = 3,
  // Read up to ENDFILE, but counts, flags or values had to be repaired
  // (negative counts, arrays that do not fit their counts, array records of
  // another length than their header's counts give, cut or filled with 0 and
  // each listed, results that do not fit the model, NaN or infinite model
  // values set to 10.0, NaN or infinite reals of the data header and the
  // sweeps set to 0, each listed, NaN or infinite data values set to the
  // empty value 1e20 with their points masked, each listed, a point of a
  // voltage and current sounding whose voltage, current or V/I is NaN or
  // infinite given the empty value in its voltage, current and apparent
  // resistivity and masked ("V/I POINT 5"), NaN or infinite shift factors set
  // to 1.0 ("SHIFTS FACTOR 2"), NaN or infinite inversion controls of
  // INVRTPAR set to the program's defaults ("IMPROVEMENT RATIO 0.98",
  // "MINIMUM PERCENT MISFIT 1"), each listed, NaN or infinite results dropped, each record listed by its tag
  // ("S%EQUIVA"; a resolution matrix drops the inversion and equivalence results, an equivalence array or an
  // equivalence depth "LAYRHEAD EQUIVALENCE DEPTH" the equivalence results) and a NaN or infinite misfit word
  // made unrated, 1e20, never shown ("SMOOHEAD LOG MISFIT"), a graph frame that the graphs cannot take
  // (GraphFrameFault for the use the document makes of it: drawn as a data or model panel, or only kept)
  // replaced by a zeroed record for the open path to lay out again, listed by its record DATAAXS1, DATAAXS2,
  // MODLAXS1 or MODLAXS2): one message said what, and S's Saved is FALSE. A repair that changed the data or a
  // model drops the results computed from what the file held before (synthetics and misfit, inversion,
  // equivalence): the data's of both records, a model's of its own record; the message says so ("RESULTS OF
  // THE LAYERED MODEL DROPPED: COMPUTED BEFORE THE REPAIR", the same for THE SMOOTH MODEL).
  // Also a file that lost a state or model header record (LAYRHEAD, SMOOHEAD, MODLHEAD, SMOOMODL): one
  // skipped as a newer version or as shorter than its kind, or one not found while the file holds the other
  // header record of the same model (every file of the program writes both) or records that needed it (a
  // damaged tag reads as an unknown record). Its words stay those of the records passed in; the message lists
  // it ("RECORDS SKIPPED OR NOT FOUND, THEIR WORDS SET AS IN A NEW DOCUMENT:", then the tags), and the
  // results of its record, which the file no longer backs, are dropped. The same list names every other
  // record that every file of the program holds and this one lost (missing, an unknown tag, a newer version,
  // shorter than its image): MODONDAT, INVRTPAR and the four frames (a pair record DATAAXES or MODLAXES
  // stands for its two); SHIFTS when it holds no whole entries, another count than DATAHEAD's, a start
  // outside the points or not after the one before, or is missing while DATAHEAD counts segments (the
  // segments are dropped, and with them the results of both models); a result record this file's state
  // words claim that is missing, skipped, or of another length than its model's counts give (those results
  // dropped). An array record that every file of the program holds for its counts (NTURNS included) and this
  // one lacks is listed, whether or not the state words claim results ("MISSING RECORDS, THEIR VALUES SET TO
  // 0:"), and the results computed from it dropped; those of a model whose header was lost, or that the file
  // never held, keep that new model's values and are not listed. A model header whose layer count its
  // parameter count cannot hold ((N + 1) / (values per layer + 1)) has the count cut to fit and is named
  // ("LAYER COUNTS THEIR PARAMETERS CANNOT HOLD, CUT TO FIT:", then MODLHEAD or SMOOMODL); its model's
  // results are dropped.
  kProjectReadRepaired = 4,
  kProjectWrittenByNewerVersion = 5,  // a header it needs is of a newer version
  kProjectNoSoundingHeader = 6,       // no DATAHEAD of version 1 before ENDFILE
  // Read up to ENDFILE, but after the repairs the sounding holds no point or
  // no value column, or breaks an invariant of DocumentInconsistency: the
  // program could not save it and read it back. Refused with one message.
  kProjectUnusableSounding = 7,
};

// handle: open for reading, positioned at byte 0. fileName (blank-padded,
// usually 256 characters) is shown only when the file is not a project file.
// lastFileName is set to the stored sounding name at ENDFILE. maxMinFixed
// receives the MaxMin fixed parameters (frequency, spacing and height of the
// first point of a MaxMin sounding; left alone for other soundings): a
// scratch copy that the caller makes the forward model's only after a
// complete read.
int ReadProjectFile(int handle, SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                    ModelGraphFrames& modelFrames, InversionControl& control, Logical& modelOnData,
                    std::string_view fileName, SoundingNameText& lastFileName,
                    MaxMinFixedRecord& maxMinFixed);
