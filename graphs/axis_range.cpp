// Decades and rounded linear axes from a range of values.

#include "graphs/axis_range.h"

#include <cmath>
#include <utility>

#include "graphs/graph_frame_rules.h"

namespace {

// trunc toward zero of a logarithm; a NaN counts as 0 and infinities are held
// at +-64 decades, beyond any float, so the conversion is always defined.
int TruncLog(float v) {
  if (std::isnan(v)) return 0;
  if (v > 64.0f) return 64;
  if (v < -64.0f) return -64;
  return static_cast<int>(v);
}

// trunc toward zero of a quotient that is known to be of moderate size.
long TruncLog0(float v) { return std::isnan(v) ? 0 : static_cast<long>(v); }

// j whole steps as one float product.
float Steps(long j, float step) { return static_cast<float>(j) * step; }

// The smallest j >= 0 for which done(j) holds (done is monotone in j), searched
// from an estimate.
template <class Done>
long SmallestCount(float estimate, Done done) {
  long j = 0;
  if (estimate > 0.0f && estimate < 4e18f) j = static_cast<long>(estimate);
  while (j > 0 && done(j - 1)) --j;
  while (!done(j)) ++j;
  return j;
}

}  // namespace

float PowerOfTen(int e) {
  // Correctly rounded in single precision; exact for 0 <= e <= 10.
  return static_cast<float>(std::pow(10.0, e));
}

void LogDecades(float a, float b, int& first, int& last) {
  const float A = std::fabs(a) + 1e-20f;
  const float B = std::fabs(b) + 1e-20f;
  const float la = std::log10(A);
  const float lb = std::log10(B);
  first = TruncLog(A >= 1.0f ? la : la - 1.0f);
  last = TruncLog(B < 1.0f ? lb : lb + 1.0f);
  if (last <= first) last = first + 1;
}

namespace {

// NiceLinearAxis on one range, its ticks unchecked.
void DivideRange(float a, float b, float& start, float& step, int& n, int& subdivisions) {
  // 1. Normalise the range into r >= 100 by factors of 10.
  float scale = 1.0f;
  float r = 0.0f;
  for (int pass = 0; pass < 50; ++pass) {
    r = b - a;
    if (r == 0.0f) {
      if (a - 10.0f == a) {
        // Far from zero the fixed widening of 10 units is lost in the rounding;
        // widen by a tenth of the value instead so the axis still holds it.
        const float d = 0.1f * std::fabs(a);
        a = a - d;
        b = b + d;
        r = b - a;
      } else {
        r = 20.0f;
        a = a - 10.0f;
        b = b + 10.0f;
      }
    }
    // An infinite range (an infinite value, or a width beyond the largest float) is
    // treated like a NaN one.
    if (r < 0.0f || !std::isfinite(r)) {
      r = 1.0f;
      a = 0.0f;
      b = 1.0f;
    }
    if (r >= 100.0f) break;
    a = 10.0f * a;
    b = 10.0f * b;
    scale = scale * 0.1f;
  }

  // 2. Step: R = p k divided by k, 2k or 4k, whichever first reaches 4 parts.
  const float p = PowerOfTen(TruncLog(std::log10(r)));
  const int k = static_cast<int>(r / p + 1.1f);
  const float R = p * static_cast<float>(k);
  const int m = k >= 4 ? k : (2 * k >= 4 ? 2 * k : 4 * k);
  step = R / static_cast<float>(m);

  // 3.-5. The start.
  float lo = a >= 0.0f ? 0.0f : -2.0f * R;
  if (a >= lo + 1000.0f * step) {
    // Far above zero: one step below the starting point (here always 0), counted up
    // from there to b and trimmed up to a below. The long runs of whole steps are
    // counted as float products instead of running sums (equal while the sums are
    // exact), so that a huge ratio of value to step costs no time and cannot stall.
    lo = static_cast<float>(TruncLog0(lo / step) - 1) * step;
    const float base = lo + step;
    const long stepsToB =
        SmallestCount((b - base) / step, [&](long j) { return !(base + Steps(j, step) < b); });
    n = static_cast<int>(1 + stepsToB);
    // (No halving: n > 1000 here.)
    const long drop =
        SmallestCount((a - step - lo) / step, [&](long j) { return !(a - (lo + Steps(j, step)) > step); });
    n = static_cast<int>(n - drop);
    lo = lo + Steps(drop, step);
  } else {
    while (a >= lo + step) {
      float next = lo + step;
      if (next == lo) next = lo + 10.0f * step;
      if (next == lo) next = lo + 110.0f * step;
      lo = next;
    }
    while (lo > a) {
      float next = lo - step;
      if (next == lo) next = lo - 11.0f * step;
      if (next == lo) next = lo - 111.0f * step;
      lo = next;
    }

    // 6. Count the intervals up to b. (Far below zero a step can be lost in the
    // rounding of top: the count then ends instead of running for ever.)
    float top = lo + step;
    n = 1;
    while (top < b && top + step != top) {
      n = n + 1;
      top = top + step;
    }

    // 7. Halve the step when few intervals leave half an interval empty.
    if (n <= 4) {
      const float h = step / 2.0f;
      const float over = top - b;
      const float under = a - lo;
      if (over >= h) {
        step = h;
        n = 2 * n - 1;
        if (under >= h) {
          lo = lo + h;
          n = n - 1;
        }
      } else if (under >= h) {
        step = h;
        lo = lo + h;
        n = 2 * n - 1;
      }
    }

    // 8. Trim whole empty intervals below a.
    while (a - lo > step && lo + step != lo) {
      n = n - 1;
      lo = lo + step;
    }
  }

  // 9. Trim whole empty intervals above b.
  while (lo + static_cast<float>(n) * step - b > step && n > 1) n = n - 1;

  // 10. At most five intervals.
  while (n >= 6) {
    step = 2.0f * step;
    n = (n + 1) / 2;
  }

  start = lo * scale;
  step = step * scale;
  subdivisions = 5;
  // A range that reaches near the largest REAL can round the step or the far
  // end to infinity: such an axis is the one of a NaN range.
  if (!std::isfinite(start) || !std::isfinite(start + static_cast<float>(n) * step)) {
    start = 0.0f;
    DivideRange(0.0f, 1.0f, start, step, n, subdivisions);
  }
}

// An axis that serves the range a..b: its ticks keep apart whichever way it
// runs (a zoom keeps a decreasing axis decreasing, the model graph turns a
// linear depth axis down), and it holds a..b but for a hundredth of a step at
// either end (the rounding of its sums).
bool AxisServes(float a, float b, float start, float step, int n, int subdivisions) {
  const float end = start + static_cast<float>(n) * step;
  const float slack = 0.01f * step;
  return LinearTickValues(start, step, n, subdivisions) == LinearTicks::kApart &&
         LinearTickValues(end, -step, n, subdivisions) == LinearTicks::kApart && start - slack <= a &&
         end + slack >= b;
}

}  // namespace

void NiceLinearAxis(float a, float b, float& start, float& step, int& n, int& subdivisions) {
  DivideRange(a, b, start, step, n, subdivisions);
  // A reversed or NaN range is 0..1 already.
  if (!(a <= b) || AxisServes(a, b, start, step, n, subdivisions)) return;
  // A range of a few rounding steps of its values (layer values one rounding step
  // apart) divides into steps that single precision loses or that miss the range:
  // the axis is the one of its middle value alone, and where 10 units either side
  // are lost as well, of a tenth of that value either side.
  const float middle = 0.5f * a + 0.5f * b;
  const float tenth = 0.1f * std::fabs(middle);
  for (const auto& [lo, hi] : {std::pair{middle, middle}, std::pair{middle - tenth, middle + tenth}}) {
    DivideRange(lo, hi, start, step, n, subdivisions);
    if (AxisServes(a, b, start, step, n, subdivisions)) return;
  }
  DivideRange(0.0f, 1.0f, start, step, n, subdivisions);
}

void AxisFromRange(float a, float b, bool log, float& start, float& step, std::int32_t& intervals,
                   std::int32_t& first) {
  if (log) {
    int f = 0;
    int l = 0;
    LogDecades(a, b, f, l);
    first = f;
    intervals = l - f > 0 ? l - f : 1;  // at least one decade
    step = 0.0f;
  } else {
    NiceLinearAxis(a, b, start, step, intervals, first);
  }
}

void SetFrameRangeX(float a, float b, GraphFrame& f) {
  AxisFromRange(a, b, static_cast<bool>(f.LogX), f.StartX, f.StepX, f.IntervalsX, f.FirstDecadeX);
}

void SetFrameRangeY(float a, float b, GraphFrame& f) {
  AxisFromRange(a, b, static_cast<bool>(f.LogY), f.StartY, f.StepY, f.IntervalsY, f.FirstDecadeY);
}

void OctaveRange(float a, float b, int& first, int& last) {
  const float la = std::log10(a) / 0.30103f;
  const float lb = std::log10(b) / 0.30103f;
  first = TruncLog(a >= 1.0f ? la : la - 1.0f);
  last = TruncLog(b < 1.0f ? lb : lb + 1.0f);
}

void IntegerRange(const std::int32_t* i, int n, std::int32_t& imin, std::int32_t& imax) {
  for (int k = 0; k < n; ++k) {
    if (i[k] > imax) imax = i[k];
    if (i[k] < imin) imin = i[k];
  }
}
