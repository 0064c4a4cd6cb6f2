/*
 * Sizes and fills a sounding's arrays from project-file records. SetUpDataArrays and
 * SetUpModelArrays size arrays from header counts. Each checks the total against the allocation
 * budget before allocating, and on failure falls back to EmptyDataPart or EmptyModel.
 * ReadArrayRecord then reads in-place records by tag, through the kInPlaceTargets table, into the
 * arrays those headers set up. ReadShiftRecord and ReadResultRecord allocate their arrays from the
 * record's own length. Whenever S's data part changes, CopyDataPartToSmooth is called so that SM's
 * data part follows it.
 */
#include "projectfile/project_file_arrays.h"

#include <algorithm>

#include "forward/maxmin_fixed_record.h"
#include "projectfile/payload_io.h"

namespace {

// A header count below zero is read as 0.
int NonNegative(std::int32_t v) { return v < 0 ? 0 : v; }

// a x b, saturating far above any budget (the operands are never negative).
std::int64_t Mul(std::int64_t a, std::int64_t b) {
  // A product above kHuge (2^60) saturates to kHuge. Since AllocationFits rejects more than
  // INT_MAX / 2 elements, a saturated count can never pass it.
  constexpr std::int64_t kHuge = std::int64_t{1} << 60;
  // Testing for zero first keeps kHuge / b from dividing by 0.
  if (a == 0 || b == 0) return 0;
  return a > kHuge / b ? kHuge : a * b;
}

// Reads the payload of rec into a, starting at the 1-based element first.
template <typename T>
int ReadInto(const CurrentRecord& rec, FArray<T>& a, long first = 1) {
  // available counts the elements from first to the end of a. For example, size 30 and first 11
  // give 20 elements, passed on as a capacity of 80 bytes at 4 bytes each.
  const long available = std::max<long>(0, static_cast<long>(a.size()) - (first - 1));
  // With nothing available, dest is null and the capacity is 0, so the whole payload is skipped.
  T* dest = available > 0 ? a.data() + (first - 1) : nullptr;
  return ReadPayloadInto(rec.handle, dest, static_cast<std::int64_t>(available) * 4, rec.length) == 0
             ? kRecordRead
             : kRecordReadFailed;
}

// Leaves the data part empty and consistent after a failed set-up.
void EmptyDataPart(SoundingRecord& s, SoundingRecord& sm) {
  SoundingData& d = s.D;
  d.H.PointCount = d.H.ValueCount = d.H.AbscissaRows = d.H.SweepCount = 0;
  // VOLTS and UVOLTS keep their two extra columns (with zero rows) while VoltageCurrentData holds,
  // as SetUpDataArrays would give them.
  const int m = static_cast<bool>(d.H.VoltageCurrentData) ? 2 : 0;
  d.TIME.allocate(0, 0);
  d.VOLTS.allocate(0, m);
  d.UVOLTS.allocate(0, m);
  for (auto* a : {&d.AMPS, &d.RAMP, &d.FREQ, &d.AREA, &d.TSHIFT}) a->allocate(0);
  for (auto* a : {&d.NSET, &d.SweepIntegerA, &d.NTURNS, &d.SweepIntegerB, &d.KCALC}) a->allocate(0);
  d.LMASK.allocate(0, 0);
  d.LOGDAT.allocate(0);
  s.SVOLT.allocate(0, 0);
  sm.SVOLT.allocate(0, 0);
  // SM's data part is renewed so that it matches the emptied S.
  CopyDataPartToSmooth(s, sm);
}

void EmptyModel(LayerModel& m) {
  m.LayerCount = 0;
  m.ParameterCount = 0;
  for (auto* a : {&m.PAR, &m.PARU, &m.PARD}) a->allocate(0);
  for (auto* a : {&m.LMTP, &m.LFIX}) a->allocate(0);
}

// The 1-based column where each in-place record starts in its array.
struct InPlaceTarget {
  const char* tag;
  bool smooth;  // SM's array (else S's)
  int column;   // first column filled (2-D arrays), 1 otherwise
};

// Column 2 and column 3 place VOLTAGE and CURRENT after the first column of VOLTS. Entries with
// smooth set read into SM's arrays.
constexpr InPlaceTarget kInPlaceTargets[] = {
    {"LOGDAT", false, 1},   {"NSET", false, 1},     {"KCALC", false, 1},    {"AMPS", false, 1},
    {"NTURNS", false, 1},   {"RAMP", false, 1},     {"FREQ", false, 1},     {"AREA", false, 1},
    {"TSHIFT", false, 1},   {"TIME", false, 1},     {"VOLTS", false, 1},    {"VOLTAGE", false, 2},
    {"CURRENT", false, 3},  {"LMASK", false, 1},    {"UVOLTS", false, 1},   {"S%SVOLT", false, 1},
    {"S%M%PAR", false, 1},  {"S%M%PARU", false, 1}, {"S%M%PARD", false, 1}, {"S%M%LMTP", false, 1},
    {"S%M%LFIX", false, 1}, {"SM%SVOLT", true, 1},  {"SM%M%PAR", true, 1},  {"SM%M%PRU", true, 1},
    {"SM%M%PRD", true, 1},  {"SM%M%LMT", true, 1},  {"SM%M%LFX", true, 1},
};

const InPlaceTarget* FindInPlace(const RecordTag& tag) {
  for (const auto& t : kInPlaceTargets)
    if (tag == t.tag) return &t;
  return nullptr;
}

}  // namespace

void TakeMaxMinFixedParameters(const SoundingRecord& s, MaxMinFixedRecord& fixed) {
  // Only MaxMin soundings qualify. TIME must have a point and three rows, so that t(1,1) through
  // t(1,3) exist.
  if (!IsMaxMinType(s.D.H.DataType)) return;
  const FArray<float>& t = s.D.TIME;
  if (t.extent1() < 1 || t.extent2() < 3) return;
  fixed.Frequency = t(1, 1);
  fixed.Spacing = t(1, 2);
  fixed.Height = t(1, 3);
}

int SetUpDataArrays(SoundingRecord& s, SoundingRecord& sm, std::int64_t allocationBudget) {
  SoundingDataHeader& h = s.D.H;
  // Counts are clamped in the header itself, so the header and the arrays sized from it agree.
  h.PointCount = NonNegative(h.PointCount);
  h.ValueCount = NonNegative(h.ValueCount);
  h.AbscissaRows = NonNegative(h.AbscissaRows);
  h.SweepCount = NonNegative(h.SweepCount);
  const std::int64_t p = h.PointCount, v = h.ValueCount, r = h.AbscissaRows, w = h.SweepCount;
  // m adds two columns, for voltage and current, when VoltageCurrentData holds.
  const std::int64_t m = static_cast<bool>(h.VoltageCurrentData) ? v + 2 : v;

  // Every shape is checked against the budget before anything is released.
  const std::int64_t elements = Mul(p, r) + Mul(p, m) + 10 * w + Mul(4 * p, v) + v;
  if (!AllocationFits(elements, 4, allocationBudget)) {
    EmptyDataPart(s, sm);
    return kRecordAllocFailed;
  }

  SoundingData& d = s.D;
  int st = 0;
  // Exactly the words the counts name (the shift arrays come with their record).
  st |= d.TIME.allocate(p, r);
  st |= d.VOLTS.allocate(p, m);
  st |= d.UVOLTS.allocate(p, v);
  for (auto* a : {&d.AMPS, &d.RAMP, &d.FREQ, &d.AREA, &d.TSHIFT}) st |= a->allocate(w);
  for (auto* a : {&d.NSET, &d.SweepIntegerA, &d.NTURNS, &d.SweepIntegerB, &d.KCALC}) st |= a->allocate(w);
  st |= d.LMASK.allocate(p, v);
  st |= d.LOGDAT.allocate(v);
  st |= s.SVOLT.allocate(p, v);
  st |= sm.SVOLT.allocate(p, v);
  if (st != 0) {
    EmptyDataPart(s, sm);
    return kRecordAllocFailed;
  }
  // Each sweep's NTURNS starts at 1; an NTURNS record read later overwrites it.
  d.NTURNS.fill(1);
  CopyDataPartToSmooth(s, sm);
  return kRecordRead;
}

int SetUpModelArrays(SoundingRecord& r, std::int64_t allocationBudget) {
  LayerModel& m = r.M;
  m.ParameterCount = NonNegative(m.ParameterCount);
  const long n = m.ParameterCount;
  // Five arrays of n elements each.
  if (!AllocationFits(5 * static_cast<std::int64_t>(n), 4, allocationBudget)) {
    EmptyModel(m);
    return kRecordAllocFailed;
  }
  int st = 0;
  for (auto* a : {&m.PAR, &m.PARU, &m.PARD}) st |= a->allocate(n);
  for (auto* a : {&m.LMTP, &m.LFIX}) st |= a->allocate(n);
  if (st != 0) {
    EmptyModel(m);
    return kRecordAllocFailed;
  }
  return kRecordRead;
}

bool IsInPlaceArrayTag(const RecordTag& tag, const SoundingRecord& s) {
  const InPlaceTarget* t = FindInPlace(tag);
  if (!t) return false;
  // VOLTAGE and CURRENT count only while VoltageCurrentData is set, because only then does VOLTS
  // have columns 2 and 3.
  if (t->column > 1) return static_cast<bool>(s.D.H.VoltageCurrentData);
  return true;
}

std::int64_t InPlaceRecordElements(const RecordTag& tag, const SoundingRecord& s, const SoundingRecord& sm) {
  const InPlaceTarget* t = FindInPlace(tag);
  if (!t) return 0;
  const SoundingDataHeader& h = s.D.H;
  const std::int64_t p = NonNegative(h.PointCount), v = NonNegative(h.ValueCount);
  // For example, with p 10 and v 3, LOGDAT holds 3 elements and VOLTS 30.
  if (tag == "LOGDAT") return v;
  if (tag == "TIME") return Mul(p, NonNegative(h.AbscissaRows));
  for (const char* perSweep : {"NSET", "KCALC", "AMPS", "NTURNS", "RAMP", "FREQ", "AREA", "TSHIFT"})
    if (tag == perSweep) return NonNegative(h.SweepCount);
  // Model records take the ParameterCount of S or SM, as the table's smooth flag picks.
  if (tag.view().starts_with("S%M%") || tag.view().starts_with("SM%M%"))
    return NonNegative((t->smooth ? sm : s).M.ParameterCount);
  return Mul(p, v);  // VOLTS, VOLTAGE, CURRENT, LMASK, UVOLTS, S%SVOLT, SM%SVOLT
}

int ReadArrayRecord(const CurrentRecord& rec, SoundingRecord& s, SoundingRecord& sm,
                    MaxMinFixedRecord& maxMinFixed) {
  const InPlaceTarget* t = FindInPlace(rec.tag);
  if (!t) return kRecordReadFailed;
  SoundingData& d = s.D;
  SoundingRecord& r = t->smooth ? sm : s;
  const RecordTag& tag = rec.tag;
  if (tag == "LOGDAT") return ReadInto(rec, d.LOGDAT);
  if (tag == "NSET") return ReadInto(rec, d.NSET);
  if (tag == "KCALC") return ReadInto(rec, d.KCALC);
  if (tag == "AMPS") return ReadInto(rec, d.AMPS);
  if (tag == "NTURNS") return ReadInto(rec, d.NTURNS);
  if (tag == "RAMP") return ReadInto(rec, d.RAMP);
  if (tag == "FREQ") return ReadInto(rec, d.FREQ);
  if (tag == "AREA") return ReadInto(rec, d.AREA);
  if (tag == "TSHIFT") return ReadInto(rec, d.TSHIFT);
  if (tag == "TIME") {
    const int st = ReadInto(rec, d.TIME);
    if (st == kRecordRead) TakeMaxMinFixedParameters(s, maxMinFixed);
    return st;
  }
  if (tag == "VOLTS" || tag == "VOLTAGE" || tag == "CURRENT") {
    // first is the column-major start of the target column. For example, with VOLTS at 10 rows,
    // CURRENT (column 3) starts at element 21.
    const long first = static_cast<long>(t->column - 1) * d.VOLTS.extent1() + 1;
    return ReadInto(rec, d.VOLTS, first);
  }
  if (tag == "LMASK") return ReadInto(rec, d.LMASK);
  if (tag == "UVOLTS") return ReadInto(rec, d.UVOLTS);
  // r is S or SM as the table entry says, so each S% tag and its SM% counterpart share one read.
  if (tag == "S%SVOLT" || tag == "SM%SVOLT") return ReadInto(rec, r.SVOLT);
  if (tag == "S%M%PAR" || tag == "SM%M%PAR") return ReadInto(rec, r.M.PAR);
  if (tag == "S%M%PARU" || tag == "SM%M%PRU") return ReadInto(rec, r.M.PARU);
  if (tag == "S%M%PARD" || tag == "SM%M%PRD") return ReadInto(rec, r.M.PARD);
  if (tag == "S%M%LMTP" || tag == "SM%M%LMT") return ReadInto(rec, r.M.LMTP);
  return ReadInto(rec, r.M.LFIX);  // S%M%LFIX, SM%M%LFX
}

int ReadShiftRecord(const CurrentRecord& rec, SoundingRecord& s, SoundingRecord& sm) {
  SoundingData& d = s.D;
  // The payload must be in the file before anything is allocated from its length.
  if (rec.length > BytesLeftInFile(rec.handle)) return kRecordReadFailed;
  // Each shift takes 8 bytes: all the 4-byte factors come first, then all the 4-byte segment
  // starts. For example, length 20 gives k 2, reads 16 bytes and skips a 4-byte tail.
  const int k = rec.length / 8;
  d.H.ShiftCount = k;
  const int st = d.ShiftFactors.allocate(k) | d.ShiftSegmentStarts.allocate(k);
  if (st != 0) {
    // The count goes back to 0 so that it matches the emptied arrays.
    d.H.ShiftCount = 0;
    d.ShiftFactors.allocate(0);
    d.ShiftSegmentStarts.allocate(0);
    CopyDataPartToSmooth(s, sm);
    return kRecordAllocFailed;
  }
  if (k > 0) {
    if (ReadPayloadInto(rec.handle, d.ShiftFactors.data(), 4 * k, 4 * k) != 0 ||
        ReadPayloadInto(rec.handle, d.ShiftSegmentStarts.data(), 4 * k, 4 * k) != 0) {
      // SM's data part is renewed even after a failed read, because S's shift arrays were
      // replaced.
      CopyDataPartToSmooth(s, sm);
      return kRecordReadFailed;
    }
  }
  // A length that is not a multiple of 8 leaves a tail the next header must not start in.
  const int tail = SkipPayload(rec.handle, rec.length - 8 * k);
  CopyDataPartToSmooth(s, sm);
  return tail == 0 ? kRecordRead : kRecordReadFailed;
}

namespace {
struct ResultTarget {
  const char* tag;
  bool smooth;
  FArray<float> SoundingRecord::*array;
};
constexpr ResultTarget kResultTargets[] = {
    {"S%RESOLV", false, &SoundingRecord::RESOLV}, {"S%EQUIVA", false, &SoundingRecord::EQUIVA},
    {"S%PARMIN", false, &SoundingRecord::PARMIN}, {"S%PARMAX", false, &SoundingRecord::PARMAX},
    {"S%ERER", false, &SoundingRecord::ERER},     {"S%ZNMIN", false, &SoundingRecord::ZNMIN},
    {"S%ZNMAX", false, &SoundingRecord::ZNMAX},   {"SM%RESLV", true, &SoundingRecord::RESOLV},
    {"SM%EQUVA", true, &SoundingRecord::EQUIVA},  {"SM%PARMN", true, &SoundingRecord::PARMIN},
    {"SM%PARMX", true, &SoundingRecord::PARMAX},  {"SM%ERER", true, &SoundingRecord::ERER},
    {"SM%ZNMIN", true, &SoundingRecord::ZNMIN},   {"SM%ZNMAX", true, &SoundingRecord::ZNMAX},
};
const ResultTarget* FindResult(const RecordTag& tag) {
  for (const auto& t : kResultTargets)
    if (tag == t.tag) return &t;
  return nullptr;
}
}  // namespace

bool IsResultTag(const RecordTag& tag) { return FindResult(tag) != nullptr; }

int ReadResultRecord(const CurrentRecord& rec, SoundingRecord& s, SoundingRecord& sm) {
  const ResultTarget* t = FindResult(rec.tag);
  if (!t) return kRecordReadFailed;
  SoundingRecord& r = t->smooth ? sm : s;
  // The pointer-to-member picks which result array of S or SM to fill.
  FArray<float>& a = r.*(t->array);
  // This check comes before any allocation from the length, so a length beyond the file allocates
  // nothing.
  if (rec.length > BytesLeftInFile(rec.handle)) return kRecordReadFailed;
  std::int64_t n1 = rec.length / 4, n2 = 1;
  // EQUIVA takes its shape (2 N, N) from ParameterCount N, not from the length. ReadInto then
  // skips whatever part of the payload does not fit.
  if (t->array == &SoundingRecord::EQUIVA) {
    n2 = NonNegative(r.M.ParameterCount);
    n1 = 2 * n2;
  }
  // On any failure the array is deallocated, so no partly sized array remains.
  if (!AllocationFits(Mul(n1, n2), 4, rec.allocationBudget) || a.allocate(n1, n2) != 0) {
    a.deallocate();
    return kRecordAllocFailed;
  }
  return ReadInto(rec, a);
}
