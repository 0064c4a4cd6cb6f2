#include "shell/document_changes.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "kit/kit_files.h"
#include "projectfile/project_file_writer.h"
#include "shell/shell_state.h"

void TakeDocument() {
  ShellStateRecord& sh = Shell();
  if (static_cast<bool>(sh.S.Saved)) {
    TakeSavedDocument();
    return;
  }
  sh.DivisionsSet = DivisionsOf(sh.DataFrames, sh.ModelFrames);
  sh.SavedContentTaken = false;  // taken when the document is saved
}

void TakeSavedDocument() {
  ShellStateRecord& sh = Shell();
  auto image = std::make_shared<std::vector<std::uint8_t>>();
  ProjectContentImage(sh.S, sh.SM, sh.Control, *image);
  sh.SavedContent = std::move(image);
  // The frames as taken are the ones the file holds: what a zoom or View
  // Properties did to another document, or before this save, is not the file's.
  sh.DivisionsSet = DivisionsOf(sh.DataFrames, sh.ModelFrames);
  sh.SavedDivisions = sh.DivisionsSet;
  sh.SavedFile = KitFileIdentityOf(sh.Files.DocumentPath);
  sh.SavedContentTaken = true;
}

void NoteDocumentChanges() {
  ShellStateRecord& sh = Shell();
  if (!static_cast<bool>(sh.S.Saved)) {
    sh.SavedContentTaken = false;  // taken again when the document is next taken saved
    return;
  }
  if (!sh.SavedContentTaken) {
    TakeSavedDocument();
    return;
  }
  // The file holds the document no longer once anything but a save wrote over it:
  // every writer of the program puts a new file in its place (another inode).
  const bool fileKept =
      sh.Files.DocumentPath.empty() || KitFileIdentityOf(sh.Files.DocumentPath) == sh.SavedFile;
  if (!fileKept || sh.DivisionsSet != sh.SavedDivisions || !sh.SavedContent ||
      !SameProjectContent(*sh.SavedContent, sh.S, sh.SM, sh.Control)) {
    sh.S.Saved = false;
    sh.SavedContentTaken = false;  // nothing the file holds is known until the next take
  }
}
