#include "core/result_basis.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "core/byte_image_sinks.h"
#include "core/model_change.h"

namespace {

template <typename Put>
void Word(Put& put, std::int32_t v) {
  put(&v, sizeof v);
}
template <typename Put>
void Word(Put& put, float v) {
  put(&v, sizeof v);
}
template <typename Put>
void Word(Put& put, Logical v) {
  Word(put, static_cast<std::int32_t>(static_cast<bool>(v)));
}
template <typename Put, std::size_t N>
void Text(Put& put, const FixedText<N>& t) {
  put(t.data(), N);
}

// Columns 1..n2 of rows 1..n1 (clipped to the extents), after the two counts
// taken: spare rows and columns an editor sized anew do not count.
template <typename Put, typename T>
void Block(Put& put, const FArray<T>& a, int n1, int n2 = 1) {
  n1 = std::clamp(n1, 0, a.extent1());
  n2 = std::clamp(n2, 0, a.extent2());
  Word(put, static_cast<std::int32_t>(n1));
  Word(put, static_cast<std::int32_t>(n2));
  for (int j = 1; j <= n2 && n1 > 0; ++j) {
    if constexpr (std::is_same_v<T, Logical>) {
      for (int i = 1; i <= n1; ++i) Word(put, a(i, j));
    } else {
      put(&a(1, j), sizeof(T) * static_cast<std::size_t>(n1));
    }
  }
}
template <typename Put, typename T>
void Whole(Put& put, const FArray<T>& a) {
  Block(put, a, a.extent1(), a.extent2());
}

template <typename Put>
void PutResponse(Put& put, const SoundingRecord& r) {
  const SoundingDataHeader& h = r.D.H;
  const SoundingData& d = r.D;
  Text(put, h.DataType);
  Text(put, h.SystemName);
  for (std::int32_t v : {h.ValueCount, h.PointCount, h.AbscissaRows, h.SweepCount, h.ShiftCount,
                         h.SoundingMode, h.ShiftReference, h.ShiftTarget})
    Word(put, v);
  for (float v :
       {h.LoopSize[0], h.LoopSize[1], h.CoilLocation[0], h.CoilLocation[1], h.DipoleLength, h.StaticShift})
    Word(put, v);
  for (Logical v : {h.TemImportFlag, h.VoltageCurrentData, h.UseMasks, r.UseSecondMisfit}) Word(put, v);
  Text(put, h.ValueUnits);
  Text(put, h.LengthUnits);
  Text(put, h.IpUnits);
  Text(put, h.VoltageUnits);

  const int np = h.PointCount, nv = h.ValueCount, ns = h.SweepCount;
  Block(put, d.TIME, np, h.AbscissaRows);
  Block(put, d.VOLTS, np, nv + (static_cast<bool>(h.VoltageCurrentData) ? 2 : 0));
  Block(put, d.UVOLTS, np, nv);
  Block(put, d.LMASK, np, nv);
  Block(put, d.LOGDAT, nv);
  for (const FArray<float>* a : {&d.AMPS, &d.RAMP, &d.FREQ, &d.AREA, &d.TSHIFT}) Block(put, *a, ns);
  Block(put, d.NTURNS, ns);
  Block(put, d.NSET, ns);
  Whole(put, d.ShiftFactors);
  Whole(put, d.ShiftSegmentStarts);

  const LayerModel& m = r.M;
  for (std::int32_t v : {m.LayerCount, m.ValuesPerLayer, m.ParameterCount}) Word(put, v);
  Word(put, m.DepthsGiven);
  Block(put, m.PAR, m.ParameterCount);
}

template <typename Put>
void PutFitting(Put& put, const SoundingRecord& r) {
  const LayerModel& m = r.M;
  Block(put, m.PARU, m.ParameterCount);
  Block(put, m.PARD, m.ParameterCount);
  Block(put, m.LFIX, m.ParameterCount);
  Block(put, m.LMTP, m.ParameterCount);
}

}  // namespace

void TakeResultBasis(SoundingRecord& r) {
  r.Basis.response.clear();
  r.Basis.fitting.clear();
  ByteImageAppend response{r.Basis.response};
  PutResponse(response, r);
  ByteImageAppend fitting{r.Basis.fitting};
  PutFitting(fitting, r);
}

BasisChange CompareResultBasis(const SoundingRecord& r) {
  if (r.Basis.response.empty()) return BasisChange::kNotTaken;
  ByteImageCompare response{r.Basis.response};
  PutResponse(response, r);
  if (!response.Whole()) return BasisChange::kResponse;
  ByteImageCompare fitting{r.Basis.fitting};
  PutFitting(fitting, r);
  return fitting.Whole() ? BasisChange::kSame : BasisChange::kFitting;
}

bool DropResultsOfChangedBasis(SoundingRecord& r) {
  if (!static_cast<bool>(r.SyntheticsValid) && !static_cast<bool>(r.InversionValid) &&
      !static_cast<bool>(r.EquivalenceValid))
    return false;
  switch (CompareResultBasis(r)) {
    case BasisChange::kSame:
      return false;
    case BasisChange::kNotTaken:
      TakeResultBasis(r);
      return false;
    case BasisChange::kFitting:
      DropInversionResults(r);
      return true;
    case BasisChange::kResponse:
      DropResultsAfterChange(r);
      return true;
  }
  return false;
}
