/*
 * Shows the project file dialog with the ZOLT filter and gives back the chosen path only when the
 * user answers OK.
 */
#include "projectfile/project_file_dialog.h"

#include "kit/kit_dialog.h"

bool SelectProjectFile(int flags, std::string& path) {
  std::string name;
  WSelectFile("ZOLT Binary File|*.ZTB|", flags, name, "ZOLT Binary File");
  // On any answer other than OK, path keeps its old value and the name the dialog filled is
  // dropped.
  if (KitInfoDialog(kKitDialogOutcome) != kKitAnswerOk) return false;
  path = name;
  return true;
}
