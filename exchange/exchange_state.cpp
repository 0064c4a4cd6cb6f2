// The exchange's long-lived records.

#include "exchange/exchange_state.h"

// These are the start-up values; ResetExchangeState assigns the same ones, so changing one here
// means changing it there too.
std::int32_t HmdColumn = 0;
Logical FlatMtPeriodInput;
std::int32_t FlatModelIpColumn = 0;
double ImportProgressDelaySeconds = 0.5;

namespace {
// Reached only through UsfImportRunState.
UsfImportState g_usfImportRunState;
}  // namespace

UsfImportState& UsfImportRunState() { return g_usfImportRunState; }

void ResetExchangeState() {
  HmdColumn = 0;
  FlatMtPeriodInput = false;
  FlatModelIpColumn = 0;
  ImportProgressDelaySeconds = 0.5;
  UsfImportRunState() = UsfImportState{};
}
