#pragma once
// Writing a whole text file for an export or a Save of the program: the text
// replaces the chosen file in one step (a temporary file in the same folder
// renamed over it), so a failure leaves an old file whole and no temporary
// file behind.

#include <string>

#include "kit/part_file.h"

// Replaces the file at `path` with `text`. "" when it was written; otherwise
// the message that says why, as Save says it: "CANNOT WRITE FILE: " + path,
// CR LF and "FILE IS READ-ONLY!" for a file marked read-only (which is not
// replaced), the words of RefusedFileWords for anything else kit/part_file.h
// refuses, else the system's reason in words (FileWriteErrorWords: "THE DISK IS
// FULL", "THE FOLDER CANNOT BE WRITTEN (THE FILE SYSTEM IS READ-ONLY)", ...).
std::string ReplaceFileText(const std::string& path, const std::string& text);

// Why a file was refused before anything was replaced (kit/part_file.h), in the
// words of the line after "CANNOT WRITE FILE: " or "CANNOT OPEN FILE: ": the link
// + " IS A LINK THIS USER MAY NOT FOLLOW", the link + " IS A LINK TO SOMETHING THAT
// IS NOT A FILE", the name + " IS NOT A FILE" (a folder, pipe, device or socket
// named directly), the file + " IS ANOTHER USER'S FILE IN A SHARED FOLDER", the
// file + " WAS CHANGED BY SOMEONE ELSE WHILE IT WAS WRITTEN", "FILE IS READ-ONLY!"
// for a file marked read-only, or the file's reason (FileRefusedErrorWords) for one
// that cannot be opened for writing; "" when nothing was refused.
std::string RefusedFileWords(const KitRefusal& refusal);
