/*
 * Both routines leave their records untouched, set cancelled so the calling command ends as if the
 * user had cancelled, and write one trace line naming the routine. Cancelled sets the flag before
 * Note writes that line.
 */
#include "shell/pending_commands.h"

#include <string>

#include "shell/trace_file.h"

namespace pending {

namespace {

void Note(const char* routine) {
  TraceLine(std::string(routine) + ": not available in this build; nothing changed");
}

void Cancelled(const char* routine, Logical& cancelled) {
  cancelled = true;
  Note(routine);
}

}  // namespace

void ViewPropertiesDialog(SoundingRecord&, SoundingRecord&, DataGraphFrames&, ModelGraphFrames&,
                          Logical& cancelled) {
  Cancelled("ViewPropertiesDialog", cancelled);
}
void WellLogViewPropertiesDialog(WellLogRecord&, WellLogGraphFrames&, Logical& cancelled) {
  Cancelled("WellLogViewPropertiesDialog", cancelled);
}

}  // namespace pending
