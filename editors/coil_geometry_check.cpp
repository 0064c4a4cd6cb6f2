#include "editors/coil_geometry_check.h"

#include "editors/abscissa_check.h"
#include "forward/maxmin_fixed_record.h"

const char* CoilGeometryFault(float value, int quantity) {
  if (quantity == kCoilHeight) return !(value >= 0.0f) ? "Height must not be negative" : nullptr;
  if (quantity == kCoilSpacing) return !(value > 0.0f) ? "Spacing must be positive" : nullptr;
  // A frequency beyond single precision or below its normal range gives no
  // synthetic either, as an MT frequency does not.
  return AbscissaFault(value, kAbscissaFrequency);
}

const char* MaxMinFixedFault(const MaxMinFixedRecord& f, int mode) {
  const char* first = nullptr;
  const char* second = nullptr;
  if (mode == 3) {
    first = CoilGeometryFault(f.Frequency, kCoilFrequency);
    second = CoilGeometryFault(f.Spacing, kCoilSpacing);
  } else if (mode == 2) {
    first = CoilGeometryFault(f.Height, kCoilHeight);
    second = CoilGeometryFault(f.Frequency, kCoilFrequency);
  } else {
    first = CoilGeometryFault(f.Spacing, kCoilSpacing);
    second = CoilGeometryFault(f.Height, kCoilHeight);
  }
  return first ? first : second;
}
