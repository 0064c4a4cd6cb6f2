/*
 * Defines the single shared instance of each settings record the header declares.
 */
#include "core/settings_records.h"

ViewFlagsRecord ViewFlags;
WindowGeometryRecord WindowGeometry;
PrintSelectionFlagsRecord PrintSelectionFlags;
ImportColumnDefaultsRecord ImportColumnDefaults;
PrintFontSettingsRecord PrintFontSettings;
FixedText<80> PreparedForName;
