#include "core/document_check.h"

#include <cstdint>

#include "core/data_array_fit.h"

namespace {

std::string N(long v) { return std::to_string(v); }

// Collects the first broken invariant; every later test is skipped.
struct Check {
  std::string failure;
  bool ok() const { return failure.empty(); }
  void require(bool holds, const std::string& what) {
    if (ok() && !holds) failure = what;
  }
};

// Exactly n1 points of n2 columns (rows): too few words break the readers
// and the writer, words past the counts are read by no file and would make the
// document in memory differ from the one saved.
template <typename T>
void Covers(Check& c, const char* name, const FArray<T>& a, long n1, long n2) {
  c.require(HoldsExactly(a, n1, n2), std::string(name) + " IS " + N(a.extent1()) + " X " + N(a.extent2()) +
                                         ", THE COUNTS NEED " + N(n1) + " X " + N(n2));
}

// Exactly n entries.
template <typename T>
void Exactly(Check& c, const char* name, const FArray<T>& a, long n, const char* count) {
  c.require(HoldsExactly(a, n),
            std::string(name) + " HAS " + N(a.size()) + " ENTRIES, " + count + " NEEDS " + N(n));
}

// At least n entries (the model and result arrays).
template <typename T>
void AtLeast(Check& c, const char* name, const FArray<T>& a, long n, const char* count) {
  c.require(a.size() >= n,
            std::string(name) + " HAS " + N(a.size()) + " ENTRIES, " + count + " NEEDS " + N(n));
}

template <typename T>
bool SameStorage(const FArray<T>& a, const FArray<T>& b) {
  if (!a.allocated() && !b.allocated()) return true;
  return a.sharesStorageWith(b) && a.extent1() == b.extent1() && a.extent2() == b.extent2();
}

void CheckData(Check& c, const SoundingData& d) {
  const SoundingDataHeader& h = d.H;
  const long p = h.PointCount, v = h.ValueCount, r = h.AbscissaRows, w = h.SweepCount, k = h.ShiftCount;
  c.require(p >= 0 && v >= 0 && r >= 0 && w >= 0 && k >= 0, "A NEGATIVE COUNT: POINTS " + N(p) + ", VALUES " +
                                                                N(v) + ", ROWS " + N(r) + ", SWEEPS " + N(w) +
                                                                ", SHIFTS " + N(k));
  if (!c.ok()) return;
  const bool vi = static_cast<bool>(h.VoltageCurrentData);
  c.require(!vi || IsDcType(h.DataType), "VOLTAGECURRENTDATA IS TRUE FOR " + h.DataType.trimmed());
  if (p >= 1) {
    // What the editors, forward models and pages read of every point: the coil
    // types frequency, spacing and height and two values (in-phase and
    // quadrature, or the two dipoles); every other type an abscissa and a value.
    const bool coil = IsMaxMinType(h.DataType) || IsEmConductivityType(h.DataType);
    const long rows = coil ? 3 : 1, values = coil ? 2 : 1;
    c.require(r >= rows, "ABSCISSAROWS IS " + N(r) + ", " + h.DataType.trimmed() + " NEEDS " + N(rows));
    c.require(v >= values, "VALUECOUNT IS " + N(v) + ", " + h.DataType.trimmed() + " NEEDS " + N(values));
  }
  Covers(c, "TIME", d.TIME, p, r);
  Covers(c, "VOLTS", d.VOLTS, p, v + (vi ? 2 : 0));
  Covers(c, "UVOLTS", d.UVOLTS, p, v);
  Covers(c, "LMASK", d.LMASK, p, v);
  Exactly(c, "LOGDAT", d.LOGDAT, v, "VALUECOUNT");
  Exactly(c, "AMPS", d.AMPS, w, "SWEEPCOUNT");
  Exactly(c, "RAMP", d.RAMP, w, "SWEEPCOUNT");
  Exactly(c, "FREQ", d.FREQ, w, "SWEEPCOUNT");
  Exactly(c, "AREA", d.AREA, w, "SWEEPCOUNT");
  Exactly(c, "TSHIFT", d.TSHIFT, w, "SWEEPCOUNT");
  Exactly(c, "NTURNS", d.NTURNS, w, "SWEEPCOUNT");
  Exactly(c, "NSET", d.NSET, w, "SWEEPCOUNT");
  Exactly(c, "KCALC", d.KCALC, w, "SWEEPCOUNT");
  Exactly(c, "SWEEPINTEGERA", d.SweepIntegerA, w, "SWEEPCOUNT");
  Exactly(c, "SWEEPINTEGERB", d.SweepIntegerB, w, "SWEEPCOUNT");
  Exactly(c, "SHIFT FACTORS", d.ShiftFactors, k, "SHIFTCOUNT");
  Exactly(c, "SHIFT SEGMENT STARTS", d.ShiftSegmentStarts, k, "SHIFTCOUNT");
  if (!c.ok()) return;
  // Each segment boundary is the last point before the spacing restarts: the
  // shifts scale points 1 to it, so the boundaries rise and stay within the points.
  if (const int j = FirstUnsoundSegmentStart(d, static_cast<int>(k)); j != 0) {
    const long boundary = j > 1 ? d.ShiftSegmentStarts(j - 1) : 0;
    c.require(false, "SHIFT SEGMENT START " + N(j) + " IS " + N(d.ShiftSegmentStarts(j)) + " AFTER " +
                         N(boundary) + " WITH " + N(p) + " POINTS");
  }
  if (!c.ok() || w < 1) return;
  // The sweeps of a TEM sounding hold their points one after the other (a
  // sweep may hold none: a USF file can say so); the other types keep every
  // sweep's end at the last point.
  long before = 0;
  for (int j = 1; j <= w && c.ok(); ++j) {
    const long last = d.NSET(j);
    c.require(last >= before && last <= p,
              "NSET(" + N(j) + ") IS " + N(last) + " AFTER " + N(before) + " WITH " + N(p) + " POINTS");
    before = last;
  }
  c.require(before == p, "NSET(" + N(w) + ") IS " + N(before) + ", NOT THE POINT COUNT " + N(p));
}

void CheckModel(Check& c, const char* who, const SoundingRecord& r, const DataTypeName& type) {
  const LayerModel& m = r.M;
  const std::string name(who);
  const long layers = m.LayerCount, n = m.ParameterCount;
  c.require(layers >= 0 && n >= 0, name + " MODEL HAS " + N(layers) + " LAYERS AND " + N(n) + " PARAMETERS");
  // A model without layers holds no parameters: parameters without layers
  // would be a model the window shows nothing of, beside the results of another.
  const long need = layers >= 1 ? static_cast<long>(m.ValuesPerLayer) * layers + layers - 1 : 0;
  c.require(n == need, name + " MODEL HAS " + N(n) + " PARAMETERS FOR " + N(layers) + " LAYERS OF " +
                           N(m.ValuesPerLayer) + " VALUES");
  // A layer holds a resistivity (or conductivity), and with IP data its IP
  // value: the forward models of the other types read the entries after the
  // layer values as thicknesses.
  if (layers >= 1) {
    const long per = m.ValuesPerLayer;
    c.require(per == 1 || per == 2, name + " MODEL HAS " + N(per) + " VALUES PER LAYER, NOT 1 OR 2");
    c.require(per == 1 || IsDcType(type),
              name + " MODEL HAS IP VALUES, " + type.trimmed() + " NEEDS 1 VALUE PER LAYER");
  }
  if (!c.ok()) return;
  AtLeast(c, (name + " PAR").c_str(), m.PAR, n, "PARAMETERCOUNT");
  AtLeast(c, (name + " PARU").c_str(), m.PARU, n, "PARAMETERCOUNT");
  AtLeast(c, (name + " PARD").c_str(), m.PARD, n, "PARAMETERCOUNT");
  AtLeast(c, (name + " LFIX").c_str(), m.LFIX, n, "PARAMETERCOUNT");
  AtLeast(c, (name + " LMTP").c_str(), m.LMTP, n, "PARAMETERCOUNT");
  if (static_cast<bool>(r.InversionValid))
    AtLeast(c, (name + " RESOLV").c_str(), r.RESOLV, n * (n + 1) / 2, "INVERSIONVALID");
  if (static_cast<bool>(r.EquivalenceValid)) {
    AtLeast(c, (name + " EQUIVA").c_str(), r.EQUIVA, 2 * n * n, "EQUIVALENCEVALID");
    AtLeast(c, (name + " PARMIN").c_str(), r.PARMIN, n, "EQUIVALENCEVALID");
    AtLeast(c, (name + " PARMAX").c_str(), r.PARMAX, n, "EQUIVALENCEVALID");
    AtLeast(c, (name + " ERER").c_str(), r.ERER, 2 * n, "EQUIVALENCEVALID");
    AtLeast(c, (name + " ZNMIN").c_str(), r.ZNMIN, layers, "EQUIVALENCEVALID");
    AtLeast(c, (name + " ZNMAX").c_str(), r.ZNMAX, layers, "EQUIVALENCEVALID");
  }
}

void CheckSharing(Check& c, const SoundingData& s, const SoundingData& sm) {
  // The words that shape the arrays; the name and the other words may lag
  // (a Save As renames S first) without harm to what SM reads.
  const SoundingDataHeader &a = s.H, &b = sm.H;
  const char* word = !(a.DataType == b.DataType)        ? "DATATYPE"
                     : a.PointCount != b.PointCount     ? "POINTCOUNT"
                     : a.ValueCount != b.ValueCount     ? "VALUECOUNT"
                     : a.AbscissaRows != b.AbscissaRows ? "ABSCISSAROWS"
                     : a.SweepCount != b.SweepCount     ? "SWEEPCOUNT"
                     : a.ShiftCount != b.ShiftCount     ? "SHIFTCOUNT"
                     : static_cast<bool>(a.VoltageCurrentData) != static_cast<bool>(b.VoltageCurrentData)
                         ? "VOLTAGECURRENTDATA"
                         : nullptr;
  c.require(word == nullptr, std::string("SM'S DATA HEADER DIFFERS FROM S'S IN ") + (word ? word : ""));
  const bool shared =
      SameStorage(s.TIME, sm.TIME) && SameStorage(s.VOLTS, sm.VOLTS) && SameStorage(s.UVOLTS, sm.UVOLTS) &&
      SameStorage(s.AMPS, sm.AMPS) && SameStorage(s.RAMP, sm.RAMP) && SameStorage(s.FREQ, sm.FREQ) &&
      SameStorage(s.AREA, sm.AREA) && SameStorage(s.TSHIFT, sm.TSHIFT) &&
      SameStorage(s.ShiftFactors, sm.ShiftFactors) &&
      SameStorage(s.ShiftSegmentStarts, sm.ShiftSegmentStarts) && SameStorage(s.NTURNS, sm.NTURNS) &&
      SameStorage(s.NSET, sm.NSET) && SameStorage(s.SweepIntegerA, sm.SweepIntegerA) &&
      SameStorage(s.SweepIntegerB, sm.SweepIntegerB) && SameStorage(s.KCALC, sm.KCALC) &&
      SameStorage(s.LMASK, sm.LMASK) && SameStorage(s.LOGDAT, sm.LOGDAT);
  c.require(shared, "SM DOES NOT SHARE S'S DATA ARRAYS");
}

}  // namespace

std::string DocumentInconsistency(const SoundingRecord& s, const SoundingRecord& sm) {
  Check c;
  CheckData(c, s.D);
  if (!c.ok()) return c.failure;
  const long p = s.D.H.PointCount, v = s.D.H.ValueCount;
  Covers(c, "S SVOLT", s.SVOLT, p, v);
  Covers(c, "SM SVOLT", sm.SVOLT, p, v);
  CheckModel(c, "S", s, s.D.H.DataType);
  CheckModel(c, "SM", sm, s.D.H.DataType);
  CheckSharing(c, s.D, sm.D);
  return c.failure;
}

int FirstUnsoundSegmentStart(const SoundingData& d, int count) {
  std::int32_t boundary = 0;
  for (int j = 1; j <= count; ++j) {
    const std::int32_t start = d.ShiftSegmentStarts(j);
    if (start <= boundary || start > d.H.PointCount) return j;
    boundary = start;
  }
  return 0;
}
