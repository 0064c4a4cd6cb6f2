/*
 * Gives a Schlumberger point's MN, either stored in TIME's second column or derived as a tenth of
 * AB/2.
 */
#include "editors/schlumberger_mn.h"

bool SoundingHoldsMn(const SoundingData& d) { return d.H.AbscissaRows >= 2 && d.TIME.extent2() >= 2; }

float SchlumbergerMnOfPoint(const SoundingData& d, int i) {
  if (i < 1 || i > d.TIME.extent1() || d.TIME.extent2() < 1) return 0.0f;
  if (SoundingHoldsMn(d)) return d.TIME(i, 2);
  const float abHalf = d.TIME(i, 1);
  return abHalf == kEmptyValue ? kEmptyValue : 0.1f * abHalf;
}
