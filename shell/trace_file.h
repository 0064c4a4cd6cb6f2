#pragma once
// The trace file "ZOLT.dbg": a plain text file in the directory that is current
// at start-up, into which the shell writes one line per message while a layer
// drag or zoom box is active, one line per calculation that ends with a
// non-zero status, and the notes of commands whose subsystem is not built.
// Opened once at start-up; the first line written in a run replaces what an
// earlier run left, so a run that writes nothing leaves the old file as it was.

#include <string>
#include <string_view>

#include "kit/kit.h"

inline constexpr const char* kTraceFileName = "ZOLT.dbg";

// Opens (creating when missing) the trace file in the current directory and
// remembers its full path. Only a plain file named so is used, never a link of
// that name, a read-only file or, in a shared sticky folder, another user's file
// (kit/kept_file_open.h). Returns false when it cannot be opened; tracing is
// then switched off for the run, silently.
bool OpenTraceFile();
// Closes the trace file (the end of a run).
void CloseTraceFile();
// The full path of the trace file ("" while none is open).
std::string TraceFilePath();

// Appends one line (the line end is added).
void TraceLine(std::string_view line);

// "ERROR:" and the status as a list-directed record, when status is not 0.
void TraceModelStatus(int status);

// A label and the message type and sixteen fields, as a list-directed record
// ("Rubber Model:", "Rubber Box:").
void TraceMessage(std::string_view label, int type, const KitMessage& message);
