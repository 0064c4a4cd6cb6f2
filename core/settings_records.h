#pragma once
// The user's display choices, window placement, print choices, import column
// defaults and printed-text font: long-lived global records owned for the
// whole run, filled by the settings file at start-up and written back at
// shut-down. Read by the graphs, the well log, the imports and the reports.

#include <cstdint>

#include "core/fixed_text.h"
#include "core/logical.h"

struct ViewFlagsRecord {
  Logical LZOOM;                         // zoom mode (rubber box)
  Logical LEQUIV = true;                 // equivalent models of the layered model
  Logical ShowSmoothEquivalence = true;  // equivalent models of the smooth model
  Logical LAYERED = true;                // layered model and its synthetic curve
  Logical LSMOOTH;                       // smooth model and its synthetic curve
  Logical LMODONDAT;                     // model drawn on the data graph
  Logical LBOSTICK;                      // MT Bostick transform
  Logical LNIBLETT;                      // MT Niblett transform
  Logical LREDLINE;                      // reference line 10 ohm-m, 1 Hz
  Logical ShowVoltage;                   // TEM as received voltage
  Logical LinearTimeScale;               // TEM voltage on a linear time axis
  Logical LGRIDJD, LGRIDND;              // major/minor grid, data graph
  Logical LGRIDJM, LGRIDNM;              // major/minor grid, model graph
  Logical LGRIDJL, LGRIDNL;              // major/minor grid, well-log panel
  Logical LGRIDJC, LGRIDNC;              // major/minor grid, conductance panel
  Logical WellLogShowLog = true;
  Logical WellLogShowSegments = true;
  Logical WellLogShowConductance = true;
  Logical WellLogShowLayered = true;
  // The title offsets and the line width live in the graphs' AxisTitleTable.
  std::int32_t MainWindowNumber = 0;  // kit handle of the main window
  Logical PropertiesInInches;         // View Properties shows inches
};

struct WindowGeometryRecord {
  // Screen pixels; X or Y of -1 lets the window system choose; state 1 is normal.
  std::int32_t DialogX = 0, DialogY = -1;
  std::int32_t WindowX = 0, WindowY = -1, WindowW = 0, WindowH = 0;
  std::int32_t WindowState = 1;
  std::int32_t FrameHeightDelta = 0;  // client height taken by the toolbar
  std::int32_t WellLogX = -1, WellLogY = -1, WellLogW = 0, WellLogH = 0;
  std::int32_t WellLogState = 1;
};

struct PrintSelectionFlagsRecord {
  Logical LPGRAPH = true, LPDATA = true, LPMODEL = true, LPBOUND = true, LPRESOLV = true, LPMODELS = true;
  Logical LPBOUNDS, LPRESOLVS, LPWORK;
};

// Column numbers (from 1) offered first by the flat ASCII imports, and the row range.
struct ImportColumnDefaultsRecord {
  std::int32_t SpacingColumn = 2, ResistivityColumn = 3, MNColumn = 3, CurrentColumn = 6;
  std::int32_t IPDataColumn = 4, FrequencyColumn = 1, InPhaseColumn = 2, QuadratureColumn = 4;
  std::int32_t SpaceColumn = 3, HeightColumn = 4, VoltageColumn = 3, TimeColumn = 2;
  std::int32_t RhoErrorColumn = 4, PhaseErrorColumn = 6, ModelResistColumn = 2, DistanceColumn = 3;
  std::int32_t WellDepthColumn = 1, WellResistColumn = 3;
  std::int32_t FirstRow = 0, LastRow = 0;
  Logical LX1000;  // well log: depths times 1000
};

struct PrintFontSettingsRecord {
  std::int32_t IFont = 103;  // 101 Courier, 102 Helvetica/Arial, 103 Times Roman
  std::int32_t IStyle = 1;   // bit 0 bold, bit 1 italic
  float FWidth = 0.022f;     // character width
  float FHeight = 0.04f;     // character height
};
