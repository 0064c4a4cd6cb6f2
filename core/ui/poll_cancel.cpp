/*
 * Polls the kit for at most one waiting message per call and hands its type to the cancel flag.
 */
#include "core/ui/poll_cancel.h"

#include "core/cancel_flag.h"

bool PollCancelWithEvent(int i, int& type, KitMessage& message) {
  if (i != 0) return ResetCancelRequest();
  KitPeekMessage(type, message);
  return NoteCancelPollMessage(type);
}

bool PollCancel(int i) {
  static int type = kKitNoMessage;
  static KitMessage message;
  return PollCancelWithEvent(i, type, message);
}
