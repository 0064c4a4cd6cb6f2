#include "shell/result_validity.h"

#include "core/result_basis.h"
#include "graphs/redraw_graphs.h"
#include "kit/kit.h"
#include "shell/menus_by_type.h"
#include "shell/shell_state.h"

bool DropChangedResults() {
  ShellStateRecord& sh = Shell();
  bool dropped = false;
  for (SoundingRecord* r : {&sh.S, &sh.SM}) dropped = DropResultsOfChangedBasis(*r) || dropped;
  return dropped;
}

void NoteResultChanges() {
  ShellStateRecord& sh = Shell();
  if (!DropChangedResults() || !KitWindowIsOpen(kMainWindow)) return;
  // The curves drawn before belong to no result now.
  const int selected = KitSelectedWindow();
  KitWindowSelect(kMainWindow);
  RedrawGraphs(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);
  UpdateViewMenuStates(sh.S, sh.SM);
  KitWindowSelect(selected);
}

void TakeResultBases() {
  ShellStateRecord& sh = Shell();
  for (SoundingRecord* r : {&sh.S, &sh.SM}) TakeResultBasis(*r);
}
