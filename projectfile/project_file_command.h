#pragma once
// The four project-file operations, chosen by a mode keyword (matched as an
// abbreviation over 10 characters: "S" is Save, "R" Reload, "O" Open):
//   "RELOAD"  read <sounding name>.ZTB without a dialog (the start-up reload);
//   "OPEN"    read a file chosen in the file dialog;
//   "SAVE"    write <sounding name>.ZTB; a name holding "*" (new or
//             transferred data) or one that leaves no plain file name turns
//             Save into Save As;
//   "SAVEAS"  write a file chosen in the file dialog.
// After every write, and after a read that reached ENDFILE, the file's base
// name (up to its first ".", at most 24 characters) becomes the sounding name
// of S and SM. A read that fails (no file, not readable, not a project file,
// ended early) leaves the sounding name as it was before the command, and
// reports kProjectCommandFailed: the caller must not mark the document saved.
// A read that ended early keeps what it read (the reader's rule) and clears
// S's Saved, since the document then matches no file.
//
// Files are replaced safely: the document is written to a temporary file in
// the same folder, forced out to the device, and renamed over the old file
// only once it is complete; any failure leaves the old file whole. A sounding
// name used as a file name is first reduced to a plain base name
// (PlainProjectBaseName).
//
// modelOnData: for Open and Reload it receives the file's stored choice; for
// Save and Save As it is written. lastFileName: set by the writer after a
// complete write, by the reader at ENDFILE.

#include <string>
#include <string_view>

#include "core/fixed_text.h"
#include "core/sounding_record.h"
#include "graphs/graph_frame.h"
#include "inversion/inversion_control.h"

enum ProjectFileCommandStatus {
  kProjectCommandDone = 0,       // read up to ENDFILE, or written and in place
  kProjectCommandCancelled = 1,  // dialog cancelled or no name: nothing happened
  kProjectCommandFailed = 2,     // a message told the user why
};

int ProjectFileCommand(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                       ModelGraphFrames& modelFrames, InversionControl& control, std::string_view mode,
                       Logical& modelOnData, SoundingNameText& lastFileName);

// The file name of the last operation (256 characters, blank-padded; the
// base name with ".ZTB", without folders).
const FixedText<256>& ProjectFileName();

// A sounding name reduced to a plain file base name: folders, a drive letter,
// ".." and the characters not allowed in file names (control characters and
// < > : " / \ | ? *) are removed, trailing blanks dropped. Empty when nothing
// usable is left.
std::string PlainProjectBaseName(std::string_view soundingName);

// The sounding name that a file name gives: the part after the last folder
// separator, up to its first "." (the whole name when it has none or begins
// with it), at most 24 characters. FALSE (name unchanged) for a blank name.
bool SoundingNameFromFile(std::string_view fileName, SoundingNameText& name);
