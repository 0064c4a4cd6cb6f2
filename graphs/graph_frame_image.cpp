// The 144-byte little-endian image of a graph frame, as the project file stores it.

#include "graphs/graph_frame_image.h"

#include "core/byte_image.h"
#include "graphs/graph_frame.h"

namespace {

// The 36 words in file order: REAL fields, then INTEGER fields, then LOGICAL fields.
constexpr int kRealWords = 20;
constexpr int kIntegerWords = 7;
constexpr int kLogicalWords = 9;
// Twenty reals, seven integers and nine logicals at four bytes each make the 144 bytes; a count
// changed without the others stops the build.
static_assert((kRealWords + kIntegerWords + kLogicalWords) * 4 == kGraphFrameBytes);

// Templated on F so one list serves both directions: for Pack's const frame P is a const pointer,
// for Unpack's frame a mutable one. List order is file order, so OriginX lands at byte 0 and
// ClipYMax at byte 76.
template <class F>
auto Reals(F& f) {
  using P = decltype(&f.OriginX);
  return std::array<P, kRealWords>{&f.OriginX,   &f.OriginY,        &f.LengthX,        &f.LengthY,
                                   &f.StartX,    &f.StartY,         &f.StepX,          &f.StepY,
                                   &f.OffsetX,   &f.OffsetY,        &f.ScaleX,         &f.ScaleY,
                                   &f.TickLimit, &f.LabelExtent[0], &f.LabelExtent[1], &f.LabelExtent[2],
                                   &f.ClipXMin,  &f.ClipXMax,       &f.ClipYMin,       &f.ClipYMax};
}
template <class F>
auto Integers(F& f) {
  using P = decltype(&f.IntervalsX);
  return std::array<P, kIntegerWords>{&f.IntervalsX, &f.IntervalsY, &f.FirstDecadeX, &f.FirstDecadeY,
                                      &f.MarkerKind, &f.Spare1,     &f.Spare2};
}
template <class F>
auto Logicals(F& f) {
  using P = decltype(&f.LogX);
  return std::array<P, kLogicalWords>{
      &f.LogX,        &f.LogY,       &f.TickLimitOn, &f.NegativeMarkers, &f.AbscissaIsDepth,
      &f.SingleTicks, &f.ShowTitleX, &f.ShowTitleY,  &f.ShowTitleY2};
}

}  // namespace

// Each word advances p by four: the reals fill bytes 0 to 79, the integers 80 to 107 and the
// logicals 108 to 143, matching the offsets in the header.
void PackGraphFrame(const GraphFrame& f, std::uint8_t out[kGraphFrameBytes]) {
  std::uint8_t* p = out;
  for (const float* r : Reals(f)) {
    PutReal(p, *r);
    p += 4;
  }
  for (const std::int32_t* i : Integers(f)) {
    PutInt32(p, *i);
    p += 4;
  }
  for (const Logical* l : Logicals(f)) {
    PutLogical(p, *l);
    p += 4;
  }
}

// Reads in the order Pack writes, overwriting every field of f; in must hold the full 144 bytes.
void UnpackGraphFrame(const std::uint8_t in[kGraphFrameBytes], GraphFrame& f) {
  const std::uint8_t* p = in;
  for (float* r : Reals(f)) {
    *r = GetReal(p);
    p += 4;
  }
  for (std::int32_t* i : Integers(f)) {
    *i = GetInt32(p);
    p += 4;
  }
  for (Logical* l : Logicals(f)) {
    *l = GetLogical(p);
    p += 4;
  }
}
