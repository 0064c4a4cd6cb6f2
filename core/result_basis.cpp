#include "core/result_basis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// PAR entries before the boundaries (ValuesPerLayer x LayerCount), at most
// PAR's size and at least 0, whatever the counts hold.
int LayerValueCount(const LayerModel& m) {
  const std::int64_t n = std::int64_t{std::max(m.ValuesPerLayer, 0)} * std::max(m.LayerCount, 0);
  return static_cast<int>(std::min<std::int64_t>(n, m.PAR.size()));
}

// The layer boundaries as every forward model reads them: LayerCount - 1
// thicknesses. A model given by depths reads the thickness of layer k >= 2 as
// depth k less depth k - 1, in single or in double precision by model; when
// that difference in double is a single-precision value, at least 1e-15 (the
// smallest depth the EM conductivity model takes) and finite, every model
// reads the same thickness in either precision, and the same layers given by
// thicknesses read alike: the image holds the thicknesses after a 0. Otherwise
// (depths not rising, or a difference single precision cannot hold) a 1 and
// the depths as stored. Thicknesses as given are written as they are.
template <typename Put>
void PutLayerBoundaries(Put& put, const LayerModel& m) {
  const int base = LayerValueCount(m);
  const int count = std::clamp(m.LayerCount - 1, 0, m.PAR.size() - base);
  std::vector<float> thick(static_cast<std::size_t>(count));
  bool asThicknesses = true;
  for (int k = 1; k <= count; ++k) {
    float& t = thick[static_cast<std::size_t>(k - 1)];
    t = m.PAR(base + k);
    if (!static_cast<bool>(m.DepthsGiven)) continue;
    const double h =
        k == 1 ? t : static_cast<double>(m.PAR(base + k)) - static_cast<double>(m.PAR(base + k - 1));
    t = static_cast<float>(h);
    if (static_cast<double>(t) != h || !std::isfinite(t) || !(t >= 1e-15f)) asThicknesses = false;
  }
  Word(put, static_cast<std::int32_t>(count));
  Word(put, static_cast<std::int32_t>(asThicknesses ? 0 : 1));
  if (count > 0) put(asThicknesses ? thick.data() : &m.PAR(base + 1), sizeof(float) * thick.size());
}

// The layered model as the forward models read it: the counts, the layer
// values (resistivity or conductivity, IP) and the parameters after the
// boundaries as stored, the boundaries as PutLayerBoundaries gives them.
template <typename Put>
void PutModelResponse(Put& put, const LayerModel& m) {
  for (std::int32_t v : {m.LayerCount, m.ValuesPerLayer, m.ParameterCount}) Word(put, v);
  const int n = std::clamp(m.ParameterCount, 0, m.PAR.size());
  const int values = std::min(LayerValueCount(m), n);
  const int after =
      static_cast<int>(std::min<std::int64_t>(values + std::int64_t{std::max(m.LayerCount - 1, 0)}, n));
  Word(put, static_cast<std::int32_t>(n));
  if (values > 0) put(&m.PAR(1), sizeof(float) * static_cast<std::size_t>(values));
  PutLayerBoundaries(put, m);
  if (n > after) put(&m.PAR(after + 1), sizeof(float) * static_cast<std::size_t>(n - after));
}

// What the forward models and their misfits read of the data part: the data
// type (which model, which array), the counts, the dipole length, the sounding
// mode, the length and IP units, the shift choices and segments, the
// abscissae and the observed values. The masks as the misfit reads them: the
// MT misfit leaves every masked value out whatever UseMasks says, the others
// only with UseMasks (without it no misfit reads LMASK). The errors only where
// a forward run reads them: the MT second misfit, with UseSecondMisfit.
template <typename Put>
void PutDataResponse(Put& put, const SoundingRecord& r) {
  const SoundingDataHeader& h = r.D.H;
  const SoundingData& d = r.D;
  const bool mt = IsMtType(h.DataType);
  Text(put, h.DataType);
  for (std::int32_t v : {h.ValueCount, h.PointCount, h.AbscissaRows, h.ShiftCount, h.SoundingMode,
                         h.ShiftReference, h.ShiftTarget})
    Word(put, v);
  Word(put, h.DipoleLength);
  Text(put, h.LengthUnits);
  Text(put, h.IpUnits);

  const int np = h.PointCount, nv = h.ValueCount;
  Block(put, d.TIME, np, h.AbscissaRows);
  Block(put, d.VOLTS, np, nv);
  if (!mt) Word(put, h.UseMasks);
  if (mt || static_cast<bool>(h.UseMasks)) Block(put, d.LMASK, np, nv);
  if (mt) {
    Word(put, r.UseSecondMisfit);
    if (static_cast<bool>(r.UseSecondMisfit)) Block(put, d.UVOLTS, np, nv);
  }
  Whole(put, d.ShiftFactors);
  Whole(put, d.ShiftSegmentStarts);
}

template <typename Put>
void PutResponse(Put& put, const SoundingRecord& r) {
  PutDataResponse(put, r);
  PutModelResponse(put, r.M);
}

// What the inversion results of a model also belong to: the fix flags and
// bounds, the damping (OccamFlag), and the form the boundaries are given in
// (the inversion steps and resolves the parameters as stored, depths or
// thicknesses, and the equivalence models are kept in that form).
template <typename Put>
void PutModelFitting(Put& put, const LayerModel& m) {
  Word(put, m.DepthsGiven);
  Word(put, m.OccamFlag);
  Block(put, m.PARU, m.ParameterCount);
  Block(put, m.PARD, m.ParameterCount);
  Block(put, m.LFIX, m.ParameterCount);
  Block(put, m.LMTP, m.ParameterCount);
}

// What the inversion reads of the data part beyond the response: the
// log-scale choices of the value columns; the errors with UseSecondMisfit, and
// that switch, where no forward run reads them; UseMasks where the misfit
// ignores it (MT).
template <typename Put>
void PutFitting(Put& put, const SoundingRecord& r) {
  const SoundingDataHeader& h = r.D.H;
  const bool mt = IsMtType(h.DataType);
  PutModelFitting(put, r.M);
  Block(put, r.D.LOGDAT, h.ValueCount);
  if (mt) {
    Word(put, h.UseMasks);
  } else {
    Word(put, r.UseSecondMisfit);
    if (static_cast<bool>(r.UseSecondMisfit)) Block(put, r.D.UVOLTS, h.PointCount, h.ValueCount);
  }
}

template <typename PutModel>
bool SameImage(const LayerModel& a, const LayerModel& b, PutModel putModel) {
  std::vector<std::uint8_t> image;
  ByteImageAppend take{image};
  putModel(take, a);
  ByteImageCompare compare{image};
  putModel(compare, b);
  return compare.Whole();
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

bool SameModelResponse(const LayerModel& a, const LayerModel& b) {
  return SameImage(a, b, [](auto& put, const LayerModel& m) { PutModelResponse(put, m); });
}

bool SameModel(const LayerModel& a, const LayerModel& b) {
  return SameModelResponse(a, b) &&
         SameImage(a, b, [](auto& put, const LayerModel& m) { PutModelFitting(put, m); });
}
