#include "shell/pending_commands.h"

#include <string>

#include "shell/trace_file.h"

namespace pending {

namespace {

void Note(const char* routine) {
  TraceLine(std::string(routine) + ": not available in this build; nothing changed");
}

}  // namespace

void ClearWellLogSegments() { Note("ClearWellLogSegments"); }
void SetModelFromWellLog(SoundingRecord&) { Note("SetModelFromWellLog"); }

}  // namespace pending
