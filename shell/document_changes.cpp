#include "shell/document_changes.h"

#include "projectfile/project_file_writer.h"
#include "shell/shell_state.h"

void TakeSavedDocument() {
  ShellStateRecord& sh = Shell();
  ProjectContentImage(sh.S, sh.SM, sh.Control, sh.SavedContent);
  sh.SavedDivisions = sh.DivisionsSet;
  sh.SavedContentTaken = true;
}

void NoteDocumentChanges() {
  ShellStateRecord& sh = Shell();
  if (!static_cast<bool>(sh.S.Saved)) {
    sh.SavedContentTaken = false;  // taken again when the document is next saved or opened
    return;
  }
  if (!sh.SavedContentTaken) {
    TakeSavedDocument();
    return;
  }
  if (sh.DivisionsSet != sh.SavedDivisions || !SameProjectContent(sh.SavedContent, sh.S, sh.SM, sh.Control))
    sh.S.Saved = false;
}
