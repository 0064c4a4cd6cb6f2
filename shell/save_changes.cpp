#include "shell/save_changes.h"

#include <string>

#include "core/core_state.h"
#include "kit/kit_dialog.h"
#include "projectfile/project_file_command.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/resource_types.h"
#include "shell/document_changes.h"
#include "shell/result_validity.h"
#include "shell/shell_state.h"

void SaveChangesDialog(std::string_view name, Logical& yes, Logical& cancelled) {
  WDialogLoad(kDialogSaveChanges);
  // Shown without its trailing blanks, so the field does not open scrolled past the name.
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  WDialogPutString(kFieldSaveChangesName, name);
  WDialogShow(-1, -1, 0, kKitModal);
  const int exitButton = KitInfoDialog(kKitDialogExitButton);
  WDialogUnload(kDialogSaveChanges);
  yes = exitButton == kButtonYes;
  cancelled = exitButton != kButtonYes && exitButton != kButtonNo;
}

bool PromptSaveChanges() {
  ShellStateRecord& sh = Shell();
  NoteResultChanges();    // no stale result is saved
  NoteDocumentChanges();  // what the command that asks has changed so far counts
  if (static_cast<bool>(sh.S.Saved)) return true;
  std::string name = sh.S.D.H.SoundingName.str();
  name.resize(256, ' ');
  Logical yes;
  SaveChangesDialog(name, yes, sh.CommandCancelled);
  if (static_cast<bool>(sh.CommandCancelled)) return false;
  if (!static_cast<bool>(yes)) return true;
  Logical modelOnData = ViewFlags.LMODONDAT;
  ProjectFileCommand(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.Control, "SAVE", modelOnData, sh.Files);
  // A save that failed or was cancelled must not let the unsaved document be replaced.
  if (!static_cast<bool>(sh.S.Saved)) return false;
  TakeSavedDocument();
  return true;
}
