/*
 * Runs a command body between a document snapshot and a give-back, so the document either keeps
 * all of the command's work or returns to the snapshot. The snapshot is given back on allocation
 * failure, on a cancel when cancelGivesBack is set, on a new non-finite value, or when a document
 * that was whole before fails the check. Every give-back sets CommandCancelled.
 */
#include "shell/whole_or_nothing.h"

#include <new>
#include <string>

#include "core/finite_results.h"
#include "core/ui/messages.h"
#include "projectfile/project_file_command.h"
#include "shell/document_check_after_command.h"
#include "shell/save_changes.h"
#include "shell/shell_state.h"

bool RunWholeOrNothing(const WholeOrNothingRun& how,
                       const std::function<void(const DocumentSnapshotRecord&)>& body) {
  ShellStateRecord& sh = Shell();
  DocumentSnapshotRecord before;
  bool taken = false;
  try {
    if (how.askToSave && !PromptSaveChanges()) return false;
    // A failed snapshot takes the bad_alloc path; taken stays false there, so no partial snapshot
    // is given back.
    if (TakeDocumentSnapshot(before) != 0) throw std::bad_alloc();
    taken = true;
    // A document that already holds such a value, or was already broken (none
    // should be), is not made the reason to take back every later command:
    // only what this command broke is.
    const bool wasFinite = FirstNonFiniteDocumentWord(sh.S, sh.SM).empty();
    const bool wasWhole = wasFinite && DocumentSaveRefusal(sh.S, sh.SM, sh.Control).empty();
    sh.CommandCancelled = false;
    body(before);
    if (how.cancelGivesBack && static_cast<bool>(sh.CommandCancelled)) {
      GiveBackDocumentSnapshot(before);
      return false;
    }
    // A document that was non-finite before skips both later checks and keeps the work.
    if (!wasFinite) return true;
    if (const std::string word = FirstNonFiniteDocumentWord(sh.S, sh.SM); !word.empty()) {
      GiveBackDocumentSnapshot(before);
      sh.CommandCancelled = true;
      WarningMessage(std::string(how.name) + ": nothing is stored, a value would not be finite (" + word +
                     ")");
      return false;
    }
    // The check runs and reports even when the document was broken before, but only a whole-before
    // document is given back.
    if (!CheckDocumentAfterCommand(how.name, wasWhole).empty() && wasWhole) {
      GiveBackDocumentSnapshot(before);
      sh.CommandCancelled = true;
      return false;
    }
    return true;
  } catch (const std::bad_alloc&) {
    if (taken) GiveBackDocumentSnapshot(before);
    sh.CommandCancelled = true;
    InfoMessage("Cannot allocate data arrays");
    sh.MemoryRunOutTold = true;
    return false;
  }
}

bool RunStoringOnlyFinite(std::string_view name, const std::function<void()>& command) {
  return RunWholeOrNothing({name, false, false}, [&command](const DocumentSnapshotRecord&) { command(); });
}
