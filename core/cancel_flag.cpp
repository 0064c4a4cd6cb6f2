/*
 * Keeps the one cancel flag private to this unit, set, cleared and read only through these
 * routines.
 */
#include "core/cancel_flag.h"

namespace {
bool cancelRequested = false;
}  // namespace

bool ResetCancelRequest() {
  cancelRequested = false;
  return false;
}

bool NoteCancelPollMessage(int messageType) {
  if (messageType == kPushButtonMessageType) cancelRequested = true;
  return cancelRequested;
}

bool CancelRequested() { return cancelRequested; }
