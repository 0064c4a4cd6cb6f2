#include "editors/abscissa_check.h"

#include <cmath>

const char* AbscissaFault(float value, int quantity) {
  if (!(value > 0.0f)) {
    if (quantity == kAbscissaPeriod) return "Period must be positive";
    return quantity == kAbscissaTime ? "Time must be positive" : "Frequency must be positive";
  }
  if (!std::isfinite(value)) {
    if (quantity == kAbscissaPeriod) return "Period beyond single precision";
    return quantity == kAbscissaTime ? "Time beyond single precision" : "Frequency beyond single precision";
  }
  return nullptr;
}
