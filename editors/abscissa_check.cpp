/*
 * Checks a frequency, period or gate time in a fixed order (not positive, then infinite, then
 * sub-normal), so each value gets one message. The converted form first turns an exact 0 into the
 * smallest sub-normal, which then reports "below".
 */
#include "editors/abscissa_check.h"

#include <cmath>
#include <limits>

const char* AbscissaFault(float value, int quantity) {
  const bool period = quantity == kAbscissaPeriod, time = quantity == kAbscissaTime;
  // Written negated so that NaN fails here too.
  if (!(value > 0.0f)) {
    return period ? "Period must be positive" : time ? "Time must be positive" : "Frequency must be positive";
  }
  if (!std::isfinite(value)) {
    return period ? "Period beyond single precision"
           : time ? "Time beyond single precision"
                  : "Frequency beyond single precision";
  }
  if (value < std::numeric_limits<float>::min()) {
    return period ? "Period below single precision"
           : time ? "Time below single precision"
                  : "Frequency below single precision";
  }
  return nullptr;
}

const char* ConvertedAbscissaFault(float value, int quantity) {
  return AbscissaFault(value == 0.0f ? std::numeric_limits<float>::denorm_min() : value, quantity);
}
