#pragma once
// One picture of the whole document, taken before a command begins and given
// back whole when the command ends without effect (a cancel, a New that makes
// no sounding, a failure, memory running out): no command keeps a list of the
// parts it may have touched. The command table runs every command that takes
// effect whole or not at all under one (whole_or_nothing.h); the
// main program may take one before any message and give it back.
//
// What it holds, and why:
//   - S and SM whole, as deep copies: the state words, the data part, the
//     model, the results and the images of what the results were computed
//     from (Basis). Whether SM's data part was a view of S's (the SM copy rule)
//     is held too: given back, SM shares S's given-back arrays again, its own
//     data header as it was.
//   - The graph frames of both graphs, the inversion settings (Control), the
//     status word of the last calculation (ModelStatus), the inversion mode
//     word (InversionMode, which a New and Edit > Data set) and the view flags
//     (a document reset clears some, a calculation in the model editor sets
//     LAYERED): each is written by the commands that change the document.
//   - What is kept beside the document and follows it: the divisions it holds
//     (DivisionsSet), its file (Files), and what was taken when it was last
//     saved (SavedContent, SavedContentTaken, SavedDivisions, SavedFile), so
//     that the given-back document is compared with its own file again. The
//     image of the file (SavedContent) is shared, not copied: no command that
//     may be given back takes it again, and taking it replaces it whole.
//   - The run's words that the New and import dialogs write for the sounding
//     they make: the MaxMin fixed quantities (MaxMinFixedParameters) and the
//     TEM time unit (TimeUnitCode).
//   - What the main window shows of the document's type: its menu bar and
//     toolbar (a document reset rebuilds them for the type it makes).
// Not held: what belongs to the run and not to the document, which a command
// that ends without effect may still have moved on purpose: the noise percent
// of the synthetics commands, the editors' Add To / Multiply By numbers and
// last geometry file, the model editor's status word, the import column
// choices, dialog and window places, the print selection; the well log and
// its frames (the well-log window's own; no command that may end without
// effect writes them); the message loop's and the mouse's state.
//
// A snapshot given back after a command that saved (a save question answered
// Yes) would call the file's content unsaved again: take it after the question.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/settings_records.h"
#include "core/sounding_record.h"
#include "forward/maxmin_fixed_record.h"
#include "graphs/graph_frame.h"
#include "interaction/view_properties_dialog.h"
#include "inversion/inversion_control.h"
#include "kit/kit_files.h"
#include "projectfile/project_file_command.h"
#include "shell/menus_by_type.h"

struct DocumentSnapshotRecord {
  SoundingRecord S;
  SoundingRecord SM;
  bool SmoothSharesData = false;  // SM's data arrays were S's
  DataGraphFrames DataFrames{};
  ModelGraphFrames ModelFrames{};
  InversionControl Control;
  int ModelStatus = 0;
  std::int32_t InversionMode = 0;
  ViewFlagsRecord View;
  MainFrameDivisions DivisionsSet{};
  ProjectFilePaths Files;
  std::shared_ptr<const std::vector<std::uint8_t>> SavedContent;  // shared, not copied
  bool SavedContentTaken = false;
  MainFrameDivisions SavedDivisions{};
  KitFileIdentity SavedFile;
  MaxMinFixedRecord MaxMinFixed;
  int TimeUnit = 2;
  MainMenuShape MenuShape;  // the main window's menu bar and toolbar as shown
};

// out := the document as Shell() and the run's records hold it now. Returns
// 0, or non-zero when memory for the copy could not be had (out then holds
// nothing to give back).
int TakeDocumentSnapshot(DocumentSnapshotRecord& out);

// Puts every part of `snapshot` back (moved out of it: nothing of the document
// is allocated, so it also works when memory has run out), then, while the main window is
// open, shows the document as it now stands again: the menu bar and toolbar
// as they were (rebuilt only when they differ), the graphs drawn, the View
// menu's marks, the title and status-bar parts 1..5 (the cursor readout,
// parts 6 and 7, stays blank until the mouse moves when the command had
// cleared it). The caller's window selection is kept.
void GiveBackDocumentSnapshot(DocumentSnapshotRecord& snapshot);
