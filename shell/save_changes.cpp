#include "shell/save_changes.h"

#include <string>

#include "core/settings_records.h"
#include "kit/kit_dialog.h"
#include "projectfile/project_file_command.h"
#include "shell/shell_state.h"

namespace {

constexpr int kSaveChangesDialog = 127;
constexpr int kNameField = 1002;
constexpr int kYesButton = 6;
constexpr int kNoButton = 7;

}  // namespace

void SaveChangesDialog(std::string_view name, Logical& yes, Logical& cancelled) {
  WDialogLoad(kSaveChangesDialog);
  // Shown without its trailing blanks, so the field does not open scrolled past the name.
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  WDialogPutString(kNameField, name);
  WDialogShow(-1, -1, 0, kKitModal);
  const int exitButton = KitInfoDialog(1);
  WDialogUnload(kSaveChangesDialog);
  yes = exitButton == kYesButton;
  cancelled = exitButton != kYesButton && exitButton != kNoButton;
}

bool PromptSaveChanges() {
  ShellStateRecord& sh = Shell();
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
  return static_cast<bool>(sh.S.Saved);
}
