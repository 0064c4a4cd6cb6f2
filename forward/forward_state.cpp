// The forward models' long-lived records.

#include "forward/forward_state.h"

#include "forward/dc_filters.h"
#include "forward/maxmin_layered_earth.h"

MaxMinArrays MaxMinWork;
MaxMinFixedRecord MaxMinFixedParameters;

void ResetForwardState() {
  // The work arrays are released before MaxMinWork is overwritten with a default-constructed
  // record.
  ReleaseMaxMinArrays();
  MaxMinWork = MaxMinArrays{};
  MaxMinFixedParameters = MaxMinFixedRecord{};
  ResetHankelCache();
}
