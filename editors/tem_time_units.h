#pragma once
// The time units of TEM gate times as typed or imported, kept for the run:
// 1 micro seconds, 2 milli seconds (at start-up), 3 seconds. The new TEM
// sounding dialog sets it; the flat TEM import converts times to ms by it.

#include <cstdint>

extern std::int32_t TemTimeUnits;
