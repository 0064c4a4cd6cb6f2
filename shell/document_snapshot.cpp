/*
 * Copies the shell's document and the run's records it depends on into one record, and puts them
 * back from it. A caller takes the snapshot before a command and gives it back when the command
 * ends without effect. Giving back moves each part out of the record, restores SM's sharing of S's
 * data arrays, and redraws the main window if it is open.
 */
#include "shell/document_snapshot.h"

#include <new>
#include <utility>

#include "core/core_state.h"
#include "editors/editors_state.h"
#include "forward/forward_state.h"
#include "graphs/redraw_graphs.h"
#include "inversion/inversion_state.h"
#include "kit/kit.h"
#include "shell/menus_by_type.h"
#include "shell/shell_state.h"
#include "shell/title_status.h"

int TakeDocumentSnapshot(DocumentSnapshotRecord& out) {
  const ShellStateRecord& sh = Shell();
  // The copies that can run out of memory come first. If one fails, `out` is emptied so that
  // nothing half-taken can be given back.
  try {
    out.S = sh.S;
    out.SM = sh.SM;
    out.SavedContent = sh.SavedContent;
    out.Files = sh.Files;
  } catch (const std::bad_alloc&) {
    out = DocumentSnapshotRecord{};
    return 1;
  }
  // Sharing is judged from the TIME array alone. GiveBackDocumentSnapshot uses this flag to make
  // SM a view of S's arrays again.
  out.SmoothSharesData = sh.SM.D.TIME.sharesStorageWith(sh.S.D.TIME);
  out.DataFrames = sh.DataFrames;
  out.ModelFrames = sh.ModelFrames;
  out.Control = sh.Control;
  out.ModelStatus = sh.ModelStatus;
  out.InversionMode = InversionMode;
  out.View = ViewFlags;
  out.DivisionsSet = sh.DivisionsSet;
  out.SavedContentTaken = sh.SavedContentTaken;
  out.SavedDivisions = sh.SavedDivisions;
  out.SavedFile = sh.SavedFile;
  out.MaxMinFixed = MaxMinFixedParameters;
  out.TimeUnit = TimeUnitCode;
  out.MenuShape = ShownMainMenuShape();
  return 0;
}

void GiveBackDocumentSnapshot(DocumentSnapshotRecord& snapshot) {
  ShellStateRecord& sh = Shell();
  sh.S = std::move(snapshot.S);
  sh.SM = std::move(snapshot.SM);
  // Moving S and SM back restores their copies as separate arrays. This step makes SM share S's
  // arrays once more.
  if (snapshot.SmoothSharesData) {
    // SM's copy of S's arrays goes; its own header stays as it was.
    const SoundingDataHeader header = sh.SM.D.H;
    CopyDataPartToSmooth(sh.S, sh.SM);
    sh.SM.D.H = header;
  }
  sh.DataFrames = snapshot.DataFrames;
  sh.ModelFrames = snapshot.ModelFrames;
  sh.Control = snapshot.Control;
  sh.ModelStatus = snapshot.ModelStatus;
  InversionMode = snapshot.InversionMode;
  ViewFlags = snapshot.View;
  sh.DivisionsSet = snapshot.DivisionsSet;
  sh.Files = std::move(snapshot.Files);
  sh.SavedContent = std::move(snapshot.SavedContent);
  sh.SavedContentTaken = snapshot.SavedContentTaken;
  sh.SavedDivisions = snapshot.SavedDivisions;
  sh.SavedFile = snapshot.SavedFile;
  MaxMinFixedParameters = snapshot.MaxMinFixed;
  TimeUnitCode = snapshot.TimeUnit;
  // With no main window there is nothing to show.
  if (!KitWindowIsOpen(kMainWindow)) return;
  // A dialog may have drawn over the graphs (the MT imports' preview, the
  // model editor's calculations): the window shows the given-back document.
  const int selected = KitSelectedWindow();
  // A document reset rebuilt the menus for the type it made.
  if (ShownMainMenuShape() != snapshot.MenuShape) PutBackMainMenuShape(snapshot.MenuShape);
  // The main window is selected while it is redrawn, and the caller's selection `selected` is put
  // back at the end.
  KitWindowSelect(kMainWindow);
  RedrawGraphs(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);
  UpdateViewMenuStates(sh.S, sh.SM);
  UpdateTitleAndStatus(sh.S, sh.SM);
  KitWindowSelect(selected);
}
