#pragma once
// The array records of the project file: the headers give the shapes, the
// array records the contents. DATAHEAD sets up every data array of S (and the
// synthetic arrays of S and SM), MODLHEAD / SMOOMODL the model arrays of S /
// SM; the data, model and synthetic records are read in place; the result
// arrays and the two shift arrays are allocated from their own record.
//
// Every action reports kRecordRead, kRecordReadFailed or kRecordAllocFailed.
// A payload is read only as far as its array holds, the rest is skipped. On an
// allocation failure the record concerned is left empty but consistent (its
// counts are 0 and match its arrays), and SM's data part is renewed from S's.

#include <cstdint>

#include "core/sounding_record.h"
#include "forward/maxmin_fixed_record.h"
#include "projectfile/project_file_format.h"

enum RecordActionResult { kRecordRead = 0, kRecordReadFailed = 1, kRecordAllocFailed = 2 };

// The record being read: its tag and payload length L (>= 0, bytes).
struct CurrentRecord {
  int handle = -1;
  RecordTag tag;
  std::int32_t length = 0;
  std::int64_t allocationBudget = 0;  // bytes (AllocationBudget of the file)
};

// After a DATAHEAD header was read: negative counts become 0; TIME (P, R),
// VOLTS and UVOLTS (P, m) with m = V + 2 when VoltageCurrentData else V, the
// per-sweep arrays (W), KCALC (2 W), LMASK (P, V), LOGDAT (V), and SVOLT (P, V)
// of S and SM, allocated anew and zeroed; NTURNS set to 1; SM's data part made
// a copy of S's (sharing the arrays). The shift arrays are not touched.
int SetUpDataArrays(SoundingRecord& s, SoundingRecord& sm, std::int64_t allocationBudget);

// After MODLHEAD / SMOOMODL: PAR, PARU, PARD, LMTP, LFIX of r with r's
// ParameterCount elements (a negative count becomes 0).
int SetUpModelArrays(SoundingRecord& r, std::int64_t allocationBudget);

// The tags read in place into arrays that a header set up (VOLTAGE and
// CURRENT only count while VoltageCurrentData of S is TRUE).
bool IsInPlaceArrayTag(const RecordTag& tag, const SoundingRecord& s);
// The elements a record of such a tag holds in a file the program writes, from
// the counts its header gave: V (LOGDAT), W (the per-sweep records, KCALC
// included), P R (TIME), P V (VOLTS, VOLTAGE, CURRENT, LMASK, UVOLTS and both
// SVOLT), the ParameterCount of S or SM (their model records).
std::int64_t InPlaceRecordElements(const RecordTag& tag, const SoundingRecord& s, const SoundingRecord& sm);
// Reads the payload into its array (VOLTAGE from VOLTS(1, 2), CURRENT from
// VOLTS(1, 3), every other from the first element). After TIME of a MaxMin
// sounding the first point's abscissae become the MaxMin fixed parameters in
// maxMinFixed (the caller's scratch copy; other soundings leave it alone).
int ReadArrayRecord(const CurrentRecord& rec, SoundingRecord& s, SoundingRecord& sm,
                    MaxMinFixedRecord& maxMinFixed);
// The MaxMin fixed parameters (frequency Hz, spacing and height in the
// sounding's length unit) from the abscissae of S's first point, when S is a
// MaxMin sounding whose TIME has a point and three rows; else fixed is left alone.
void TakeMaxMinFixedParameters(const SoundingRecord& s, MaxMinFixedRecord& fixed);

// SHIFTS: ShiftCount of S = L / 8, both shift arrays allocated anew and read,
// SM's data part renewed.
int ReadShiftRecord(const CurrentRecord& rec, SoundingRecord& s, SoundingRecord& sm);

// The result tags (S%RESOLV ... SM%ZNMAX).
bool IsResultTag(const RecordTag& tag);
// Allocates the named result array (L / 4 elements; EQUIVA (2 N, N) of its
// record) and reads the payload into it.
int ReadResultRecord(const CurrentRecord& rec, SoundingRecord& s, SoundingRecord& sm);
