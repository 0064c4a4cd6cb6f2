#pragma once
// Why a file could not be written, in the program's words, from the system's
// error number (errno) of the failed create, write, flush or rename.

#include <string>
#include <string_view>

// "THE DISK IS FULL" (no space, or the user's quota), "THE FOLDER CANNOT BE
// WRITTEN (...)" (a read-only file system, no permission), "THE FILE IS TOO
// LARGE FOR THE USER'S FILE SIZE LIMIT" (EFBIG while a limit is set, else "... FOR
// THE FILE SYSTEM"), and the like; any
// other number gives "THE FILE SYSTEM REFUSED IT (" + the system's text + ")".
// "" for 0 (no system error behind the failure).
std::string FileWriteErrorWords(int error);

// Why an existing file refused to be opened for writing, in the file's words
// where the folder is not the cause: "THE FILE CANNOT BE WRITTEN (NO PERMISSION)"
// (the file's permissions, another user's file, an immutable file); any other
// number as FileWriteErrorWords.
std::string FileRefusedErrorWords(int error);

// "CANNOT WRITE FILE: " + path (trailing blanks dropped), then CR LF and the
// reason in words (FileWriteErrorWords) when error (an errno) is not 0; the
// reason alone for a blank path.
std::string CannotWriteText(std::string_view path, int error);
