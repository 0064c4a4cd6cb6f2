#pragma once
// The sticky cancel flag behind the cancel polls of long calculations.
//
// The kit-side poll does, for PollCancel(i):
//   if (i != 0) return ResetCancelRequest();
//   int type = <take one waiting message, -1 when none>;
//   return NoteCancelPollMessage(type);
// Any push-button message a poll takes sets the flag; only a poll with a
// non-zero argument clears it; once set, every later poll reports it. Other
// message types a poll takes are not acted on.

// Message type of a push button (the Cancel button of a progress dialog).
constexpr int kPushButtonMessageType = 3;

// Clears the flag; returns false (the result of a poll with a non-zero argument).
bool ResetCancelRequest();

// Records the type of the message a poll took (-1 when none was waiting):
// a push button sets the flag. Returns the flag.
bool NoteCancelPollMessage(int messageType);

// The flag as it stands (false at start-up).
bool CancelRequested();
