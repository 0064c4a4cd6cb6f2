// Core's long-lived records.

#include "core/core_state.h"

#include "core/cancel_flag.h"
#include "core/gaussian_deviate.h"

ViewFlagsRecord ViewFlags;
WindowGeometryRecord WindowGeometry;
PrintSelectionFlagsRecord PrintSelectionFlags;
ImportColumnDefaultsRecord ImportColumnDefaults;
PrintFontSettingsRecord PrintFontSettings;
FixedText<80> PreparedForName;
SplineTableRecord SplineTable;

// Each record takes its default member values by assignment from a value-initialised temporary;
// the cancel flag and the generator's state are private to their own units, so they are put back
// only through those units' reset routines.
void ResetCoreState() {
  ViewFlags = ViewFlagsRecord{};
  WindowGeometry = WindowGeometryRecord{};
  PrintSelectionFlags = PrintSelectionFlagsRecord{};
  ImportColumnDefaults = ImportColumnDefaultsRecord{};
  PrintFontSettings = PrintFontSettingsRecord{};
  PreparedForName = FixedText<80>{};
  SplineTable = SplineTableRecord{};
  ResetCancelRequest();
  ResetGaussianGenerator();
}
