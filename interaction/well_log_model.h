#pragma once
// Set Layered Model: the well log's segments become the layered model of the
// sounding, one layer per segment.

#include "core/sounding_record.h"
#include "core/well_log_record.h"
#include "graphs/graph_frame.h"

// What LayeredModelFromWellLog returns for a log whose boundary depths neither
// increase nor decrease all the way (or are not numbers); the command that
// meets it shows kWellLogDepthsMessage (core/well_log_depths.h).
inline constexpr int kWellLogDepthsRefused = -1;

// The layered model of m from the log's segments: LayerCount = SegmentCount - 1,
// ValuesPerLayer and DepthsGiven kept (a model without values gets 1 per
// layer). Layer i takes segment i's resistivity in ohm-m, or for a
// conductivity sounding its conductivity in mS/m (1000 / ohm-m); a segment
// without a finite value leaves 10.0, as do IP values. Each boundary is the
// model depth (WellLogModelDepths) of the segment's lower end when DepthsGiven,
// else the layer's thickness (layer 1 from depth 0: the depth of its lower
// end), so every thickness is positive. Bounds 0, nothing fixed or kept within
// bounds. The arrays are built aside: returns 0 with m replaced, or the
// allocation status, or kWellLogDepthsRefused, with m as it was. A log without
// two boundaries returns 0 and changes nothing.
int LayeredModelFromWellLog(LayerModel& m, bool conductivity, const WellLogRecord& log);

// The command: the model above into s, synthetics, inversion and equivalence
// no longer valid, the graphs laid out (SCALE_Y with the model on
// the data graph, else LayoutGraphFrames) and redrawn in the main window. No
// forward model runs; sm and the log stay. A failed allocation ends the
// command with its status in modelStatus (traced) and s untouched; a log whose
// depths are refused shows kWellLogDepthsMessage and changes nothing.
void SetModelFromWellLog(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                         ModelGraphFrames& modelFrames, int& modelStatus, const WellLogRecord& log);
