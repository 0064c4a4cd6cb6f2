#pragma once
// Why a file could not be written, in the program's words, from the system's
// error number (errno) of the failed create, write, flush or rename.

#include <string>

// "THE DISK IS FULL" (no space, or the user's quota), "THE FOLDER CANNOT BE
// WRITTEN (...)" (a read-only file system, no permission), and the like; any
// other number gives "THE FILE SYSTEM REFUSED IT (" + the system's text + ")".
// "" for 0 (no system error behind the failure).
std::string FileWriteErrorWords(int error);
