#pragma once
// What the main program owns for the whole run: the document (the sounding S,
// the smooth-model record SM, the graph frames, the inversion settings), the
// status words of the last command, the names kept for the settings file, the
// well-log window's handle and the message loop's state. One instance,
// reached through Shell(); ResetShellState() (called by MainStartUp()) puts
// every field back to its start value. Written by the main program, the
// command table and the commands it runs; the mouse controller keeps its state
// in Shell().Pick.
//
// Kept inside its unit: the trace file (trace_file.h), open for the run.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/fixed_text.h"
#include "core/logical.h"
#include "core/sounding_record.h"
#include "core/well_log_record.h"
#include "graphs/graph_frame.h"
#include "interaction/mouse_state.h"
#include "interaction/view_properties_dialog.h"
#include "inversion/inversion_control.h"
#include "kit/kit.h"
#include "kit/kit_files.h"
#include "projectfile/project_file_command.h"

struct ShellStateRecord {
  // The document.
  SoundingRecord S;
  SoundingRecord SM;
  DataGraphFrames DataFrames{};
  ModelGraphFrames ModelFrames{};
  WellLogGraphFrames WellLogFrames{};
  InversionControl Control;
  WellLogRecord WellLog;

  // Status of the calculation or redraw of the message being handled (0 success;
  // 0 again at the start of every message); traced, never shown.
  int ModelStatus = 0;
  // The message being handled already ended as memory running out, with its
  // box; FALSE again at the start of every message. One refusal, one box.
  bool MemoryRunOutTold = false;
  // Some text page was ticked when the print selection was last closed with OK.
  Logical TextPagesWanted;
  // Set by dialogs, readers and editors when the user cancelled or nothing was done.
  Logical CommandCancelled;
  // Noise in percent last entered for synthetics turned into data (Transfer Synthetic
  // to Data and the two synthetics exports share it); 0 at start.
  float NoisePercent = 0.0f;

  // "Last File=" as read at start-up (a full path, or a bare name in old
  // settings files); the document's file and the last project, kept by the
  // project file commands ("Last File=" at the next start).
  std::string StartupProjectName;
  ProjectFilePaths Files;

  // What the project file held of the document (ProjectContentImage) when it
  // was last saved, opened or started, while S is Saved; see document_changes.h.
  // Replaced whole when taken again, never written in place: a document
  // snapshot shares it rather than copying an image as large as the document.
  std::shared_ptr<const std::vector<std::uint8_t>> SavedContent;
  bool SavedContentTaken = false;
  // The divisions the document holds: the frames' own when the document was
  // last taken (document_changes.h), or as View Properties last set them
  // since; and as they stood when SavedContent was taken. The frames
  // themselves are not compared: a zoom changes the same words.
  MainFrameDivisions DivisionsSet{};
  MainFrameDivisions SavedDivisions{};
  // The document's file (Files.DocumentPath) as it was when SavedContent was
  // taken: a write over it by anything but Save and Save As replaces it.
  KitFileIdentity SavedFile;

  // Why the document was found broken after the last message that was checked
  // (document_check_after_command.h); "" while it is whole.
  std::string BrokenDocumentReported;

  // Kit handle of the well-log window; 0 while it is closed.
  int WellLogWindowHandle = 0;

  // The message loop.
  int CurrentMessageType = 0;
  KitMessage CurrentMessage;
  int LastMessageWindow = 0;       // window field of the message taken last (0 before the first)
  PickStateRecord Pick;            // the mouse controller's state
  bool ShutdownRequested = false;  // the close request or Exit let the shut-down through
};

ShellStateRecord& Shell();

// Shell() to its start-up value.
void ResetShellState();

// The main window's handle.
inline constexpr int kMainWindow = 0;
