#pragma once
// Core's long-lived records (types in settings_records.h and
// numerical_library.h), and the one routine that puts them back to their
// start-up values.
//
//   ViewFlags             the View menu's switches, the window numbers and the
//                         graph choices of the run. Written by the shell's
//                         start-up defaults and the settings file, the View
//                         commands, the model and inversion commands that show
//                         their result, the document reset and the menus by
//                         data type; read by the drawing.
//   WindowGeometry        window and dialog positions and sizes (pixels).
//                         Written by the shell's start-up and settings file, the
//                         command table and the model editor (its position).
//   PrintSelectionFlags   what File > Print prints. Written by the settings file
//                         and the print command's dialog.
//   ImportColumnDefaults  the columns and rows the flat-file imports last read.
//                         Written by the settings file and the flat imports.
//   PrintFontSettings     font and character size of the printed pages. Written
//                         by the settings file and the font dialog.
//   PreparedForName       the organisation on report pages and page titles; a
//                         setting, blank by default. Written by the settings file.
//   SplineTable           the one shared spline workspace. Written by SplineLoad
//                         and the spline routines of numerical_library.h.
//
// Kept inside their units (private, reached through their own routines): the
// sticky cancel flag (cancel_flag.h) and the state of the Gaussian generator
// (gaussian_deviate.h); the reset clears both.

#include "core/fixed_text.h"
#include "core/numerical_library.h"
#include "core/settings_records.h"

extern ViewFlagsRecord ViewFlags;
extern WindowGeometryRecord WindowGeometry;
extern PrintSelectionFlagsRecord PrintSelectionFlags;
extern ImportColumnDefaultsRecord ImportColumnDefaults;
extern PrintFontSettingsRecord PrintFontSettings;
extern FixedText<80> PreparedForName;  // organisation on report pages and page titles
extern SplineTableRecord SplineTable;

// Every record above to its start-up value, the cancel flag cleared and the
// Gaussian generator restarted.
void ResetCoreState();
