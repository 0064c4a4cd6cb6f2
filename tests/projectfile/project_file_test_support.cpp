/*
 * Builds the documents that the project-file tests write and read, and checks the shapes a reader
 * leaves behind. BuildPlainDocument makes the default sounding and copies its data part into SM.
 * BuildFullDocument extends that with shifts, per-sweep values, results for S and SM and distinct
 * frames. CountsMismatch runs every rule through one Mismatch, which keeps only the first failure.
 * DocumentDifference compares whole-document snapshots of two documents.
 */
#include "project_file_test_support.h"

#include <sstream>

#include "graphs/graph_frame_image.h"
#include "support/document_snapshot.h"

namespace {
// Element k (1-based) becomes base + 0.25k, so Fill(x, 2.0f) gives 2.25, 2.5, 2.75, … Quarter
// steps are exact in float, and the values are all distinct, so a misplaced element shows.
void Fill(FArray<float>& a, float base) {
  for (int k = 1; k <= a.size(); ++k) a(k) = base + 0.25f * static_cast<float>(k);
}
}  // namespace

void BuildPlainDocument(Document& d) {
  // ASSERT_EQ in a void helper returns only from this function, so the calling test keeps running
  // unless it checks for fatal failures.
  ASSERT_EQ(BuildDefaultSounding(d.S, d.SM), 0);
  CopyDataPartToSmooth(d.S, d.SM);
  // Starting unsaved makes a first write record Saved as 0, and a second write record it as -1.
  d.S.Saved = false;
}

void BuildFullDocument(Document& d) {
  BuildPlainDocument(d);
  SoundingRecord& s = d.S;
  SoundingRecord& sm = d.SM;
  SoundingData& data = s.D;
  data.H.SoundingName = "Site 7";
  data.H.Easting = 1234.5f;
  data.H.ShiftCount = 3;
  data.ShiftFactors.allocate(3);
  data.ShiftSegmentStarts.allocate(3);
  for (int k = 1; k <= 3; ++k) {
    data.ShiftFactors(k) = 1.0f + 0.1f * static_cast<float>(k);
    // The shift starts are 1, 8 and 15, and the factors are 1.1, 1.2 and 1.3.
    data.ShiftSegmentStarts(k) = 1 + 7 * (k - 1);
  }
  // This is element 5 of the single value column, which the writer test reads at LMASK payload
  // byte 16.
  data.LMASK(5, 1) = true;
  Fill(data.UVOLTS, 2.0f);
  Fill(data.AMPS, 10.0f);
  Fill(data.RAMP, 0.5f);
  Fill(data.FREQ, 4.0f);
  Fill(data.AREA, 100.0f);
  Fill(data.TSHIFT, 0.01f);

  // n is 13 for the default sounding (the writer test's counts), so RESOLV holds 13·14/2 = 91
  // values, EQUIVA 26 × 13, and ERER 26.
  const int n = s.M.ParameterCount;
  for (int k = 1; k <= n; ++k) {
    s.M.PARU(k) = 1000.0f + static_cast<float>(k);
    s.M.PARD(k) = 0.5f * static_cast<float>(k);
  }
  s.M.LFIX(2) = true;
  s.M.LMTP(3) = true;
  Fill(s.SVOLT, 50.0f);
  s.LogMisfit = 0.0312f;
  s.PercentMisfit = 7.5f;
  s.EquivalenceMaxDepth = 210.0f;
  s.SyntheticsValid = true;
  s.InversionValid = true;
  s.EquivalenceValid = true;
  s.RESOLV.allocate(n * (n + 1) / 2);
  Fill(s.RESOLV, 0.0f);
  s.EQUIVA.allocate(2 * n, n);
  Fill(s.EQUIVA, 3.0f);
  s.PARMIN.allocate(n);
  Fill(s.PARMIN, 1.0f);
  s.PARMAX.allocate(n);
  Fill(s.PARMAX, 90.0f);
  s.ERER.allocate(2 * n);
  Fill(s.ERER, 0.02f);
  s.ZNMIN.allocate(s.M.LayerCount);
  Fill(s.ZNMIN, 5.0f);
  s.ZNMAX.allocate(s.M.LayerCount);
  Fill(s.ZNMAX, 9.0f);

  // Four layers of one value need 4·1 + 4 − 1 = 7 parameters, the count that AllocateModelArrays
  // leaves in ParameterCount.
  sm.M.LayerCount = 4;
  sm.M.ValuesPerLayer = 1;
  ASSERT_EQ(AllocateModelArrays(sm.M), 0);
  const int nm = sm.M.ParameterCount;  // 7
  Fill(sm.M.PAR, 20.0f);
  Fill(sm.M.PARU, 200.0f);
  Fill(sm.M.PARD, 0.1f);
  sm.M.LMTP(1) = true;
  Fill(sm.SVOLT, 60.0f);
  // SyntheticsValid stays false for SM, so SMOOHEAD's first logical is written as 0.
  sm.InversionValid = true;
  sm.EquivalenceValid = true;
  // With nm = 7, RESOLV holds 28 values and EQUIVA holds 14 × 7.
  sm.RESOLV.allocate(nm * (nm + 1) / 2);
  Fill(sm.RESOLV, 0.5f);
  sm.EQUIVA.allocate(2 * nm, nm);
  Fill(sm.EQUIVA, 7.0f);
  for (auto* a : {&sm.PARMIN, &sm.PARMAX}) {
    a->allocate(nm);
    Fill(*a, 11.0f);
  }
  sm.ERER.allocate(2 * nm);
  Fill(sm.ERER, 0.3f);
  for (auto* a : {&sm.ZNMIN, &sm.ZNMAX}) {
    a->allocate(4);
    Fill(*a, 13.0f);
  }
  // Done again after S's arrays were allocated above, so that SM's data part matches S's final
  // arrays.
  CopyDataPartToSmooth(s, sm);

  for (int k = 0; k < 2; ++k) {
    GraphFrame& f = d.dataFrames[k];
    // The two data frames differ in OriginX (1 and 2), and the two model frames differ in OriginY
    // (4 and 5) and MarkerKind (3 and 4), so a swapped frame is caught.
    f.OriginX = 1.0f + static_cast<float>(k);
    f.OriginY = 1.0f;
    f.LengthX = 1.5f;
    f.LengthY = 1.25f;
    f.IntervalsX = 4;
    f.FirstDecadeX = -1;
    f.LogX = true;
    f.ShowTitleY2 = true;
    GraphFrame& g = d.modelFrames[k];
    g.OriginY = 4.0f + static_cast<float>(k);
    g.LengthX = 2.0f;
    g.LengthY = -0.75f;
    g.MarkerKind = 3 + k;
    g.LogY = true;
  }
  // The members in order are improvement ratio, minimum percent misfit and maximum iterations.
  d.control = InversionControl{0.95f, 2.5f, 12};
  d.modelOnData = true;
}

namespace {

// Each check does nothing once text holds a message, so the result names the earliest broken rule
// in call order.
struct Mismatch {
  std::ostringstream text;
  template <typename T>
  void Extents(const char* what, const FArray<T>& a, std::int64_t n1, std::int64_t n2 = 1) {
    if (!text.str().empty()) return;
    // An empty array has no shape worth comparing (released: (0, 0); allocated empty: (0, 1)).
    const bool same = n1 * n2 == 0 ? a.size() == 0 : a.extent1() == n1 && a.extent2() == n2;
    if (!same)
      text << what << " is (" << a.extent1() << ", " << a.extent2() << "), counts say (" << n1 << ", " << n2
           << ")";
  }
  template <typename T>
  void AtLeast(const char* what, const FArray<T>& a, std::int64_t n) {
    // Larger arrays pass; only a shortfall is reported.
    if (text.str().empty() && a.size() < n) text << what << " holds " << a.size() << " < " << n;
  }
  void Check(bool ok, const std::string& what) {
    if (text.str().empty() && !ok) text << what;
  }
  // b is a view of a: the same storage (or both empty) and the same shape.
  template <typename T>
  void View(const char* what, const FArray<T>& a, const FArray<T>& b) {
    // data() pointers are compared as well as extents, so a copy with equal contents fails.
    Check(a.extent1() == b.extent1() && a.extent2() == b.extent2() && a.data() == b.data(),
          std::string("SM's ") + what + " is not a view of S's");
  }
};

void CheckModel(Mismatch& m, const char* who, const SoundingRecord& r) {
  const LayerModel& mo = r.M;
  const std::int64_t n = mo.ParameterCount, layers = mo.LayerCount;
  m.Check(n >= 0 && layers >= 0, std::string(who) + " negative model counts");
  m.Check(mo.ValuesPerLayer >= 1 && mo.ValuesPerLayer <= 2, std::string(who) + " ValuesPerLayer out of 1..2");
  // For S: 7 layers of one value give 7 + 6 = 13 ≤ 13.
  m.Check(mo.ValuesPerLayer * layers + layers - 1 <= n, std::string(who) + " more layers than parameters");
  m.Extents("PAR", mo.PAR, n);
  m.Extents("PARU", mo.PARU, n);
  m.Extents("PARD", mo.PARD, n);
  m.Extents("LMTP", mo.LMTP, n);
  m.Extents("LFIX", mo.LFIX, n);
  // Results marked invalid are not checked, whatever their size.
  if (static_cast<bool>(r.InversionValid)) m.AtLeast("RESOLV", r.RESOLV, n * (n + 1) / 2);
  if (static_cast<bool>(r.EquivalenceValid)) {
    m.Extents("EQUIVA", r.EQUIVA, 2 * n, n);
    m.AtLeast("PARMIN", r.PARMIN, n);
    m.AtLeast("PARMAX", r.PARMAX, n);
    m.AtLeast("ERER", r.ERER, 2 * n);
    m.AtLeast("ZNMIN", r.ZNMIN, layers);
    m.AtLeast("ZNMAX", r.ZNMAX, layers);
  }
}

}  // namespace

std::string CountsMismatch(const SoundingRecord& s, const SoundingRecord& sm) {
  Mismatch m;
  const SoundingData& d = s.D;
  const SoundingDataHeader& h = d.H;
  const std::int64_t p = h.PointCount, v = h.ValueCount, r = h.AbscissaRows, w = h.SweepCount;
  // With voltage and current data, VOLTS holds two more columns, so V = 1 gives (P, 3).
  const std::int64_t cols = static_cast<bool>(h.VoltageCurrentData) ? v + 2 : v;
  m.Check(p >= 0 && v >= 0 && r >= 0 && w >= 0 && h.ShiftCount >= 0, "negative data counts");
  m.Check(h.FrameCount >= 1 && h.FrameCount <= 2, "FrameCount out of 1..2");
  m.Extents("TIME", d.TIME, p, r);
  m.Extents("VOLTS", d.VOLTS, p, cols);
  m.Extents("UVOLTS", d.UVOLTS, p, v);
  m.Extents("LMASK", d.LMASK, p, v);
  m.Extents("LOGDAT", d.LOGDAT, v);
  m.Extents("S%SVOLT", s.SVOLT, p, v);
  m.Extents("SM%SVOLT", sm.SVOLT, p, v);
  m.Extents("AMPS", d.AMPS, w);
  m.Extents("RAMP", d.RAMP, w);
  m.Extents("FREQ", d.FREQ, w);
  m.Extents("AREA", d.AREA, w);
  m.Extents("TSHIFT", d.TSHIFT, w);
  m.Extents("NSET", d.NSET, w);
  m.Extents("NTURNS", d.NTURNS, w);
  m.Extents("SweepIntegerA", d.SweepIntegerA, w);
  m.Extents("SweepIntegerB", d.SweepIntegerB, w);
  m.Extents("KCALC", d.KCALC, w);
  m.Extents("ShiftFactors", d.ShiftFactors, h.ShiftCount);
  m.Extents("ShiftSegmentStarts", d.ShiftSegmentStarts, h.ShiftCount);
  // Each NSET entry must lie in 0..P.
  for (int k = 1; k <= d.NSET.size(); ++k)
    m.Check(d.NSET(k) >= 0 && d.NSET(k) <= p, "NSET(" + std::to_string(k) + ") outside the points");
  CheckModel(m, "S", s);
  CheckModel(m, "SM", sm);

  // Comparing packed images covers every header field without naming each one.
  std::uint8_t a[kDataHeaderBytes], b[kDataHeaderBytes];
  PackDataHeader(h, a);
  PackDataHeader(sm.D.H, b);
  m.Check(std::memcmp(a, b, kDataHeaderBytes) == 0, "SM's data header differs from S's");
  const SoundingData& e = sm.D;
  m.View("TIME", d.TIME, e.TIME);
  m.View("VOLTS", d.VOLTS, e.VOLTS);
  m.View("UVOLTS", d.UVOLTS, e.UVOLTS);
  m.View("AMPS", d.AMPS, e.AMPS);
  m.View("RAMP", d.RAMP, e.RAMP);
  m.View("FREQ", d.FREQ, e.FREQ);
  m.View("AREA", d.AREA, e.AREA);
  m.View("TSHIFT", d.TSHIFT, e.TSHIFT);
  m.View("ShiftFactors", d.ShiftFactors, e.ShiftFactors);
  m.View("ShiftSegmentStarts", d.ShiftSegmentStarts, e.ShiftSegmentStarts);
  m.View("NTURNS", d.NTURNS, e.NTURNS);
  m.View("NSET", d.NSET, e.NSET);
  m.View("SweepIntegerA", d.SweepIntegerA, e.SweepIntegerA);
  m.View("SweepIntegerB", d.SweepIntegerB, e.SweepIntegerB);
  m.View("KCALC", d.KCALC, e.KCALC);
  m.View("LMASK", d.LMASK, e.LMASK);
  m.View("LOGDAT", d.LOGDAT, e.LOGDAT);
  return m.text.str();
}

std::string DocumentDifference(const Document& a, const Document& b) {
  // The "model on data" field is added by hand because it is not among the fields that OfDocument
  // is given.
  auto picture = [](const Document& d) {
    recordsnap::Snapshot s = recordsnap::OfDocument(
        {d.S, d.SM, d.dataFrames, d.modelFrames, d.control, d.paths.DocumentPath, d.paths.LastFileName});
    s.AddText("model on data", recordsnap::Value(d.modelOnData));
    // These tests keep "before" as a copy of the document, which shares no
    // storage: sharing is proved by the shell's snapshots, taken in place.
    std::erase_if(s.fields, [](const recordsnap::Field& f) { return f.name == "SM shares S's data"; });
    return s;
  };
  // b is passed first, so the changes are reported going from b to a.
  return recordsnap::Changed(picture(b), picture(a));
}
