#pragma once
// The layer table of one model (S's layered model or SM's smooth model): per
// layer its number, value(s), thickness, depth of the base (one-value table),
// elevation of the base, longitudinal conductance (S) and transverse
// resistance (ohm-m^2), "*" beside fixed parameters, and a closing line. Two
// heading lines, repeated after a page break before a row.
//
// Thickness and depth in the sounding's length unit: the depth of a base is
// the running sum of the thicknesses, or the model's own depth where the model
// gives depths (the thickness then the difference of depths); the elevation
// of a base is the surface elevation less that depth, so a base at the depth
// of the surface elevation prints 0.0 (surface 10, thicknesses 6.7 and 3.3).
//
// Conductance h / rho (EM conductivity: h sigma / 1000) and resistance h rho
// (EM conductivity: h 1000 / sigma); for "(feet)" lengths both times 0.3048,
// for "(Ohm-feet)" values the conductance divided and the resistance
// multiplied by 0.3048, so both come out in siemens and ohm-m^2. A quotient by
// a layer value of 0 prints asterisks (no division is made).

#include "core/sounding_record.h"

// The heading lines: an advance, line 1, an advance, line 2, an advance of 1.5 lines.
void PrintLayerTable(const SoundingRecord& r, int& page, float& y);
// The two heading lines of the two-value table (line 1, an advance, line 2).
void PrintTwoParameterLayerTable(const SoundingRecord& r, int& page, float& y);

// The whole listing at the print position; two values per layer go to
// PrintModelListingTwoParameter. A negative LayerCount prints no rows, nor does
// a model whose PAR or LFIX is shorter than its layers need.
void PrintModelListing(const SoundingRecord& r, int& page, float& y);
void PrintModelListingTwoParameter(const SoundingRecord& r, int& page, float& y);
