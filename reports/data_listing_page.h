#pragma once
// The data and synthetics listing: one line per point of S with its number,
// abscissae and observed values, the layered model's synthetics (S) and the
// smooth model's (SM) each with the difference observed - synthetic (percent of
// the observed value, or plain for a second value and for MaxMin; blank where
// the observed value is missing or the synthetic not computed: from 1e10 on,
// the empty value 1e20 among them, or not finite), "*" at
// masked points, and a closing line. Four heading lines by layout family,
// repeated at the top of every page the listing begins. Every observed value
// prints under its own heading whatever synthetics exist: without the layered
// model's, the two values of a two-value family (an IP sounding's too) in
// short form at 1.77 and 2.27, a single value in free form at 2.32.

#include "core/sounding_record.h"

// kOtherIp: the other electrode arrays with IP (ValueCount 2 or more), headed
// as the Schlumberger IP columns; kTem: gate times (ms) and voltages in the
// sounding's voltage units, the first value of each point alone.
enum class DataListingFamily {
  kSchlumbergerIp,
  kSchlumberger,
  kMaxMin,
  kEmConductivity,
  kMt,
  kOther,
  kOtherIp,
  kTem
};

DataListingFamily DataListingFamilyOf(const SoundingRecord& s);

// The four heading lines of S's family (each after a line advance), then an
// advance of 1.5 lines.
void PrintDataHeadings(const SoundingRecord& s, int& page, float& y);

// The whole listing at the print position. Synthetic columns of a record whose
// SVOLT is shorter than its counts, and value columns beyond the arrays, are
// left out; a percent difference from an observed 0 prints asterisks.
void PrintDataListing(const SoundingRecord& s, const SoundingRecord& sm, int& page, float& y);
