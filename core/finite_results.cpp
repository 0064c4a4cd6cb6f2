#include "core/finite_results.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

std::int64_t Count(std::int32_t v) { return std::max<std::int32_t>(v, 0); }

// Whether all n reals from p are finite. The main loop asks after every
// command, over arrays of millions of words (a smooth model's resolution
// matrix): the exponent bits of each word are tested without a branch, which
// the compiler can turn into vector instructions, and a real is looked at only
// when one is there.
bool AllFinite(const float* p, std::int64_t n) {
  // Two reals to a 64-bit word: all eight exponent bits of a real set (infinite
  // or not a number) carry into its sign bit, and never into the other real.
  constexpr std::uint64_t kExponents = 0x7F8000007F800000u, kCarry = 0x0080000000800000u,
                          kSigns = 0x8000000080000000u;
  std::uint64_t notFinite = 0;
  std::int64_t k = 0;
  for (; k + 2 <= n; k += 2) {
    std::uint64_t pair;
    std::memcpy(&pair, p + k, sizeof pair);
    notFinite |= ((pair & kExponents) + kCarry) & kSigns;
  }
  for (; k < n; ++k) {
    std::uint32_t word;
    std::memcpy(&word, p + k, sizeof word);
    notFinite |= ((word & 0x7F800000u) + 0x00800000u) & 0x80000000u;
  }
  return notFinite == 0;
}

// The first non-finite element among the first `count` of a, from element
// `first` (1-based), as "TAG k" (one column) or "TAG (i, j)"; "" when none.
std::string NonFiniteIn(const char* tag, const FArray<float>& a, std::int64_t count, std::int64_t first = 1) {
  const std::int64_t last = std::min<std::int64_t>(a.size(), first - 1 + count);
  if (last < first || AllFinite(a.data() + (first - 1), last - first + 1)) return {};
  for (std::int64_t k = first; k <= last; ++k) {
    if (std::isfinite(a.data()[k - 1])) continue;
    if (a.extent2() <= 1) return std::string(tag) + " " + std::to_string(k);
    const std::int64_t rows = a.extent1();
    return std::string(tag) + " (" + std::to_string((k - 1) % rows + 1) + ", " +
           std::to_string((k - 1) / rows + 1) + ")";
  }
  return {};
}

// Collects the first word found; later checks are skipped.
struct FirstWord {
  std::string found;
  void check(const char* tag, const FArray<float>& a, std::int64_t count, std::int64_t first = 1) {
    if (found.empty()) found = NonFiniteIn(tag, a, count, first);
  }
};

}  // namespace

bool FiniteValues(const FArray<float>& a, std::int64_t count) {
  const std::int64_t n = std::clamp<std::int64_t>(count, 0, a.size());
  return n == 0 || AllFinite(a.data(), n);
}

bool ResolutionFinite(const SoundingRecord& r) {
  const std::int64_t n = std::max(r.M.ParameterCount, 0);
  return FiniteValues(r.RESOLV, n * (n + 1) / 2);
}

bool EquivalenceFinite(const SoundingRecord& r) {
  const std::int64_t n = std::max(r.M.ParameterCount, 0), layers = std::max(r.M.LayerCount, 0);
  return std::isfinite(r.EquivalenceMaxDepth) && FiniteValues(r.EQUIVA, 2 * n * n) &&
         FiniteValues(r.PARMIN, n) && FiniteValues(r.PARMAX, n) && FiniteValues(r.ERER, 2 * n) &&
         FiniteValues(r.ZNMIN, layers) && FiniteValues(r.ZNMAX, layers);
}

std::string FirstNonFiniteHeaderWord(const SoundingDataHeader& h) {
  const std::pair<const char*, float> header[] = {
      {"EASTING", h.Easting},          {"NORTHING", h.Northing},       {"ELEVATION", h.Elevation},
      {"AZIMUTH", h.Azimuth},          {"LOOP SIZE X", h.LoopSize[0]}, {"LOOP SIZE Y", h.LoopSize[1]},
      {"COIL X", h.CoilLocation[0]},   {"COIL Y", h.CoilLocation[1]},  {"DIPOLE LENGTH", h.DipoleLength},
      {"STATIC SHIFT", h.StaticShift}, {"SURVEY TIME", h.SurveyTime}};
  for (const auto& [name, v] : header)
    if (!std::isfinite(v)) return std::string("DATAHEAD ") + name;
  return {};
}

std::string FirstNonFiniteDataWord(const SoundingData& d) {
  const SoundingDataHeader& h = d.H;
  const std::int64_t p = Count(h.PointCount), v = Count(h.ValueCount), rows = Count(h.AbscissaRows);
  const std::int64_t sweeps = Count(h.SweepCount);
  FirstWord w;
  w.check("AMPS", d.AMPS, sweeps);
  w.check("RAMP", d.RAMP, sweeps);
  w.check("FREQ", d.FREQ, sweeps);
  w.check("AREA", d.AREA, sweeps);
  w.check("TSHIFT", d.TSHIFT, sweeps);
  w.check("TIME", d.TIME, p * rows);
  w.check("VOLTS", d.VOLTS, p * v);
  if (static_cast<bool>(h.VoltageCurrentData)) {
    const std::int64_t column = d.VOLTS.extent1();
    w.check("VOLTS", d.VOLTS, p * v, column + 1);
    w.check("VOLTS", d.VOLTS, p * v, 2 * column + 1);
  }
  w.check("SHIFTS", d.ShiftFactors, Count(h.ShiftCount));
  w.check("UVOLTS", d.UVOLTS, p * v);
  return w.found;
}

std::string FirstNonFiniteRecordWord(const SoundingRecord& r, bool smooth) {
  const std::string state = smooth ? "SMOOHEAD" : "LAYRHEAD";
  const std::pair<const char*, float> words[] = {{" LOG MISFIT", r.LogMisfit},
                                                 {" PERCENT MISFIT", r.PercentMisfit},
                                                 {" SECOND MISFIT", r.SecondMisfit},
                                                 {" EQUIVALENCE DEPTH", r.EquivalenceMaxDepth}};
  for (const auto& [name, v] : words)
    if (!std::isfinite(v)) return state + name;
  if (smooth && r.M.ParameterCount <= 0) return {};  // SM's records are written only with a model
  const std::int64_t n = Count(r.M.ParameterCount), layers = Count(r.M.LayerCount);
  FirstWord w;
  w.check(smooth ? "SM%SVOLT" : "S%SVOLT", r.SVOLT, Count(r.D.H.PointCount) * Count(r.D.H.ValueCount));
  w.check(smooth ? "SM%M%PAR" : "S%M%PAR", r.M.PAR, n);
  w.check(smooth ? "SM%M%PRU" : "S%M%PARU", r.M.PARU, n);
  w.check(smooth ? "SM%M%PRD" : "S%M%PARD", r.M.PARD, n);
  if (static_cast<bool>(r.InversionValid))
    w.check(smooth ? "SM%RESLV" : "S%RESOLV", r.RESOLV, n * (n + 1) / 2);
  if (static_cast<bool>(r.EquivalenceValid)) {
    w.check(smooth ? "SM%EQUVA" : "S%EQUIVA", r.EQUIVA, 2 * n * n);
    w.check(smooth ? "SM%PARMN" : "S%PARMIN", r.PARMIN, n);
    w.check(smooth ? "SM%PARMX" : "S%PARMAX", r.PARMAX, n);
    w.check(smooth ? "SM%ERER" : "S%ERER", r.ERER, 2 * n);
    w.check(smooth ? "SM%ZNMIN" : "S%ZNMIN", r.ZNMIN, layers);
    w.check(smooth ? "SM%ZNMAX" : "S%ZNMAX", r.ZNMAX, layers);
  }
  return w.found;
}

std::string FirstNonFiniteDocumentWord(const SoundingRecord& s, const SoundingRecord& sm) {
  if (std::string found = FirstNonFiniteHeaderWord(s.D.H); !found.empty()) return found;
  if (std::string found = FirstNonFiniteDataWord(s.D); !found.empty()) return found;
  if (std::string found = FirstNonFiniteRecordWord(s, false); !found.empty()) return found;
  return FirstNonFiniteRecordWord(sm, true);
}
