#pragma once
// The cancel poll of long calculations: between steps it takes at most one
// waiting message from the kit; a push button (the Cancel of a progress
// dialog, or any other) sets the sticky cancel flag (core/cancel_flag.h).
// Other messages taken are dropped.

#include "kit/kit.h"

// i != 0: clears the flag and returns false (called once before the loop).
// i == 0: polls; returns the flag (true from the first push button on).
bool PollCancel(int i);
// The same with the caller's message variables: after a poll (i == 0) they hold
// the message taken (type -1 when none was waiting); i != 0 leaves them alone.
bool PollCancelWithEvent(int i, int& type, KitMessage& message);
