#pragma once
// Reading record payloads without trusting their stored lengths: a payload is
// read as far as its destination holds and the rest is skipped; a skip or a
// read that would pass the end of the file is a read failure; allocations
// sized from file contents are bounded by the file's size.

#include <cstdint>

// Reads min(length, capacityBytes) bytes into dest, then skips the rest of
// the payload. 0, or 1 when a read or the skip failed (dest may be partly
// filled). length must not be negative.
int ReadPayloadInto(int handle, void* dest, std::int64_t capacityBytes, std::int32_t length);

// Moves bytes forward from the current position; 0, or 1 when the move failed
// or would pass the end of the file (nothing moved then).
int SkipPayload(int handle, std::int64_t bytes);

// Bytes from the current position to the end of the file (0 when unknown).
std::int64_t BytesLeftInFile(int handle);

// The most bytes a file of this handle may make the reader allocate at once:
// an array set up from counts in the file is never larger than a few times the
// file that describes it.
std::int64_t AllocationBudget(int handle);

// TRUE when elements of elementBytes each fit the budget (and an array index).
bool AllocationFits(std::int64_t elements, std::int64_t elementBytes, std::int64_t budget);
