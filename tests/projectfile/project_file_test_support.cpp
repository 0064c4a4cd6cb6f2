#include "project_file_test_support.h"

namespace {
void Fill(FArray<float>& a, float base) {
  for (int k = 1; k <= a.size(); ++k) a(k) = base + 0.25f * static_cast<float>(k);
}
}  // namespace

void BuildPlainDocument(Document& d) {
  ASSERT_EQ(BuildDefaultSounding(d.S, d.SM), 0);
  CopyDataPartToSmooth(d.S, d.SM);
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
    data.ShiftSegmentStarts(k) = 1 + 7 * (k - 1);
  }
  data.LMASK(5, 1) = true;
  Fill(data.UVOLTS, 2.0f);
  Fill(data.AMPS, 10.0f);
  Fill(data.RAMP, 0.5f);
  Fill(data.FREQ, 4.0f);
  Fill(data.AREA, 100.0f);
  Fill(data.TSHIFT, 0.01f);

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

  sm.M.LayerCount = 4;
  sm.M.ValuesPerLayer = 1;
  ASSERT_EQ(AllocateModelArrays(sm.M), 0);
  const int nm = sm.M.ParameterCount;  // 7
  Fill(sm.M.PAR, 20.0f);
  Fill(sm.M.PARU, 200.0f);
  Fill(sm.M.PARD, 0.1f);
  sm.M.LMTP(1) = true;
  Fill(sm.SVOLT, 60.0f);
  sm.InversionValid = true;
  sm.EquivalenceValid = true;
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
  CopyDataPartToSmooth(s, sm);

  for (int k = 0; k < 2; ++k) {
    GraphFrame& f = d.dataFrames[k];
    f.OriginX = 1.0f + static_cast<float>(k);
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
  d.control = InversionControl{0.95f, 2.5f, 12};
  d.modelOnData = true;
}
