#pragma once
// Writing a whole text file for an export or a Save of the program: the text
// replaces the chosen file in one step (a temporary file in the same folder
// renamed over it), so a failure leaves an old file whole and no temporary
// file behind.

#include <string>

// Replaces the file at `path` with `text`. "" when it was written; otherwise
// the message that says why, as Save says it: "CANNOT WRITE FILE: " + path,
// CR LF and "FILE IS READ-ONLY!" for a file marked read-only (which is not
// replaced), else the system's reason in words (FileWriteErrorWords: "THE
// DISK IS FULL", "THE FOLDER CANNOT BE WRITTEN (THE FILE SYSTEM IS
// READ-ONLY)", ...).
std::string ReplaceFileText(const std::string& path, const std::string& text);
