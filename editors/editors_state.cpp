// The editors' long-lived records.

#include "editors/editors_state.h"

int TimeUnitCode = 2;
ModelEditorRunRecord ModelEditorRun;

namespace {
std::int16_t g_transferNoiseSeed = 0;
}  // namespace

std::int16_t& TransferNoiseSeed() { return g_transferNoiseSeed; }

// Repeats each initializer above, so every record is as at start-up; the seed goes through its
// accessor.
void ResetEditorsState() {
  TimeUnitCode = 2;
  ModelEditorRun = ModelEditorRunRecord{};
  TransferNoiseSeed() = 0;
}
