/*
 * Defines the run-wide TEM time-unit code, initialised to 2.
 */
#include "editors/tem_time_units.h"

std::int32_t TemTimeUnits = 2;
