#include "shell/result_validity.h"

#include <new>

#include "core/model_change.h"
#include "core/result_basis.h"
#include "core/ui/messages.h"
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

namespace {

// DropChangedResults where memory running out must not end the program: a
// record whose basis could not be compared or taken keeps no result on a
// guess, and the user is told once: not again after the command ran out of
// memory and said so.
bool DropChangedResultsOrAll() {
  ShellStateRecord& sh = Shell();
  bool dropped = false, noMemory = false;
  for (SoundingRecord* r : {&sh.S, &sh.SM}) {
    try {
      dropped = DropResultsOfChangedBasis(*r) || dropped;
    } catch (const std::bad_alloc&) {
      DropResultsAfterChange(*r);
      dropped = noMemory = true;
    }
  }
  if (noMemory && !sh.MemoryRunOutTold) {
    InfoMessage("Cannot allocate data arrays");
    sh.MemoryRunOutTold = true;
  }
  return dropped;
}

}  // namespace

void NoteResultChanges() {
  ShellStateRecord& sh = Shell();
  if (!DropChangedResultsOrAll() || !KitWindowIsOpen(kMainWindow)) return;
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
