#include "shell/project_open.h"

#include "core/core_state.h"
#include "core/sounding_record.h"
#include "forward/segment_shifts.h"
#include "graphs/graph_layout.h"
#include "projectfile/project_file_command.h"
#include "projectfile/project_open_rules.h"
#include "shell/document_changes.h"
#include "shell/result_validity.h"
#include "shell/shell_state.h"

int OpenProjectDocument(std::string_view mode) {
  ShellStateRecord& sh = Shell();
  const bool reload = mode == "RELOAD";
  Logical fileModelOnData;
  const int st = ProjectFileCommand(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.Control, mode,
                                    fileModelOnData, sh.Files);
  if (st != kProjectCommandDone && st != kProjectCommandRepaired) return st;
  // The results the file holds belong to what it holds; segments found again
  // below with other factors leave them behind.
  TakeResultBases();
  SetViewFlagsAfterOpen(ViewFlags, sh.S, reload);
  switch (RescaleNeededAfterOpen(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, ViewFlags.LMODONDAT,
                                 fileModelOnData)) {
    case kFindSegmentsRescaleAndLayout:
      SHIFTP(sh.S);
      CopyDataPartToSmooth(sh.S, sh.SM);  // SM sees the segments found
      [[fallthrough]];
    case kRescaleAndLayout:
      SCALE_Y(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames);
      LayoutGraphFrames(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames);
      break;
    case kKeepStoredLayout:
      break;
  }
  // A repaired file matches the document no longer: it stays unsaved.
  sh.S.Saved = st == kProjectCommandDone;
  TakeDocument();
  return st;
}
