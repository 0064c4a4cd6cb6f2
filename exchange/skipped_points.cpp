/*
 * Collects the points an MT or TEM reader does not take and words them as one message.
 * NoteSkippedPoint counts each point and keeps each broken rule once. MtFrequenciesBreakingTheRule
 * applies the abscissa rule to each frequency of an MT work record.
 */
#include "exchange/skipped_points.h"

#include <algorithm>
#include <cmath>

#include "editors/abscissa_check.h"

void NoteSkippedPoint(SkippedPoints& skipped, const char* rule, int line) {
  // The post-increment tests the count from before this point, so firstLine holds the line of the
  // first point noted and is never overwritten.
  if (skipped.points++ == 0) skipped.firstLine = line;
  if (std::find(skipped.rules.begin(), skipped.rules.end(), rule) == skipped.rules.end())
    skipped.rules.emplace_back(rule);
}

std::string SkippedPointsMessage(const SkippedPoints& skipped) {
  if (skipped.points < 1) return "";
  std::string text =
      skipped.points == 1 ? "1 point skipped: " : std::to_string(skipped.points) + " points skipped: ";
  for (std::size_t k = 0; k < skipped.rules.size(); ++k) text += (k > 0 ? ", " : "") + skipped.rules[k];
  return text;
}

SkippedPoints MtFrequenciesBreakingTheRule(const SoundingRecord& work) {
  SkippedPoints skipped;
  const SoundingData& d = work.D;
  // PointCount is held between 0 and the rows of TIME, so a count that is negative or too large
  // never indexes outside the array.
  const int n = std::clamp(d.H.PointCount, 0, d.TIME.extent1());
  for (int i = 1; i <= n; ++i) {
    const float f = d.TIME(i, 1);
    if (f >= kMissingValue && std::isfinite(f)) continue;  // no frequency (the missing value)
    if (const char* rule = AbscissaFault(f, kAbscissaFrequency)) NoteSkippedPoint(skipped, rule);
  }
  return skipped;
}
