#pragma once
// The four project-file operations, chosen by a mode keyword (matched as an
// abbreviation over 10 characters: "S" is Save, "R" Reload, "O" Open):
//   "RELOAD"  read the file named by paths.LastFileName without a dialog (the
//             start-up reload); a relative name lies in the current folder,
//             and ".ZTB" is added when the name has no extension;
//   "OPEN"    read a file chosen in the file dialog;
//   "SAVE"    write the document back to its own file (paths.DocumentPath)
//             while the sounding name is still the one that file gives; else
//             <sounding name>.ZTB in that file's folder (the current folder for
//             a document without a file). A name holding "*" (new or
//             transferred data) or one that leaves no plain file name turns
//             Save into Save As;
//   "SAVEAS"  write a file chosen in the file dialog.
//
// Reads build a new document apart from the open one (FreshProjectDocument):
// every word the file does not supply is what a new document holds, never a
// word of the document that was open. S, SM, the frames, the inversion
// settings, modelOnData and the MaxMin fixed quantities (from a fresh start's
// zeros: a MaxMin file sets them from its first point) take what was read only
// after a complete read (ENDFILE), without the result arrays that no validity flag claims (Save
// writes none of them). A read that fails (no file, not readable, not a project
// file, written by a newer version, no sounding header, ended early,
// allocation failed, a sounding without points or values or one that breaks
// an invariant of DocumentInconsistency, which Save would refuse) or a
// cancelled dialog leaves all of
// them, the paths and the current folder exactly as they were, and reports
// kProjectCommandFailed (or kProjectCommandCancelled). A complete read whose
// counts, flags or model values had to be repaired says so in one message and
// reports kProjectCommandRepaired: the document then matches no file and must
// not be marked saved.
//
// After a complete read or write the file's base name (up to its first ".",
// at most 24 bytes, cut at a letter's boundary) becomes the sounding name of S and SM, and the full
// path of the file becomes paths.DocumentPath and paths.LastFileName. A write
// that fails (the file or its folder cannot be written, the disk is full)
// leaves the old file whole and the name, the paths and Saved as they were;
// a file that cannot be opened is reported as "CANNOT OPEN FILE: " + path,
// with the reason on a second line ("FILE IS READ-ONLY!", "PERMISSION DENIED"
// for a file this user may not reach, or in words for a write: "THE DISK IS
// FULL", "THE FOLDER CANNOT BE WRITTEN (...)"); a failed
// write, flush or rename as the writer's text and "CANNOT WRITE FILE: " + path
// with the reason in words. A document that breaks one of its invariants
// (DocumentInconsistency) is not written at all: one message,
// "CANNOT SAVE AN INCONSISTENT SOUNDING: " + the invariant, and
// kProjectCommandFailed, before any file is created or replaced; nor is one
// that holds a real the file would keep that is not finite
// (FirstNonFiniteSavedWord, FirstNonFiniteFrameWord): "CANNOT SAVE A VALUE
// THAT IS NOT FINITE: " + the word. DocumentSaveRefusal gives these reasons.
//
// Save and Save As first lay out again every frame that the graphs cannot
// take (LayOutUnusableFrames): no frame value that is not finite, and none the
// reader would lay out again, is written.
//
// Files are replaced safely: the document is written to a temporary file in
// the same folder, forced out to the device, and renamed over the old file
// only once it is complete. A sounding name used as a file name is first
// reduced to a plain base name (PlainProjectBaseName).
//
// modelOnData: for Open and Reload it receives the file's stored choice; for
// Save and Save As it is written.

#include <string>
#include <string_view>

#include "core/fixed_text.h"
#include "core/sounding_record.h"
#include "graphs/graph_frame.h"
#include "inversion/inversion_control.h"

enum ProjectFileCommandStatus {
  kProjectCommandDone = 0,       // read up to ENDFILE, or written and in place
  kProjectCommandCancelled = 1,  // dialog cancelled or no name: nothing happened
  kProjectCommandFailed = 2,     // a message told the user why; nothing of the document changed
  kProjectCommandRepaired = 3,   // read whole, but damaged values were repaired (a message said which)
};

// Where the document's files are. Kept by the shell for the whole run.
struct ProjectFilePaths {
  // Full path of the file the document was last read whole from or written
  // to; empty for a document that has no file.
  std::string DocumentPath;
  // "Last File=": full path of the project last read whole or written, reopened
  // at the next start-up. Empty when none.
  std::string LastFileName;
};

int ProjectFileCommand(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                       ModelGraphFrames& modelFrames, InversionControl& control, std::string_view mode,
                       Logical& modelOnData, ProjectFilePaths& paths);

// Why Save would refuse the document as it stands, in the words that follow
// "CANNOT SAVE ": "AN INCONSISTENT SOUNDING: " + the first broken invariant
// (DocumentInconsistency), else "A VALUE THAT IS NOT FINITE: " + the first such
// word of the document (FirstNonFiniteSavedWord); "" when it would be
// written. The graph frames are not asked: Save lays out again a frame that
// cannot serve. A document with a reason is broken: the main loop checks it
// after every command (shell/document_check_after_command.h).
std::string DocumentSaveRefusal(const SoundingRecord& s, const SoundingRecord& sm,
                                const InversionControl& control);

// The file of the last operation as its messages show it: the full path,
// blank-padded to at least 256 characters.
const std::string& ProjectFileName();

// The file the start-up reload reads for a "Last File=" value: control
// characters blanked (letters beyond ASCII kept as they are), trailing blanks dropped, ".ZTB" added when the
// name has no extension, a relative name taken in the current folder. Empty for a blank value.
std::string ProjectPathToReload(std::string_view lastFileName);

// A sounding name reduced to a plain file base name: folders, a drive letter,
// ".." and the characters not allowed in file names (control characters and
// < > : " / \ | ? *) are removed, trailing blanks dropped. Empty when nothing
// usable is left.
std::string PlainProjectBaseName(std::string_view soundingName);

// The sounding name that a file name gives: the part after the last folder
// separator, up to its first "." (the whole name when it has none or begins
// with it), at most 24 bytes, cut at a letter's boundary. FALSE (name unchanged) for a blank name.
bool SoundingNameFromFile(std::string_view fileName, SoundingNameText& name);
